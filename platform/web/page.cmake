# Writes the page's folder DIR, run at build time by plimsa_web_page (cmake -P):
#   SOURCE   platform/web: index.html, plimsa.css, manifest.webmanifest, serviceworker.js
#   FONTS    the fonts' folder: plimsa-mincho.woff2, plimsa-pgothic.woff2, LICENSE-fonts.txt
#   ICONS    the icons' folder: plimsa-192.png, plimsa-512.png, plimsa-maskable-512.png
#   FACES    the style sheet's rule that names the form's face (faces.css, printed by plimsa_page_faces)
#   SCRIPT   the program's script, which names its module plimsa.wasm
#   MODULE   the program's module
#
# Every file the page loads carries the first 8 hex digits of its SHA-256 in its name (plimsa.3f2a9c1e.js), so that
# a server may let browsers keep it for good, and no cache can pair one build's file with another's. A file that
# names others is hashed after their names are written into it: the style sheet names the fonts, the script its
# module; a change to a font or to the module thus renames the sheet or the script as well. Three files keep their
# names, since browsers ask for them by name: index.html, the manifest and the service worker, sw.js, which lists
# every other file for its cache under a version that is a hash of that list.
cmake_minimum_required(VERSION 3.25)

foreach(input SOURCE FONTS ICONS FACES SCRIPT MODULE DIR)
    if(NOT ${input})
        message(FATAL_ERROR "page.cmake needs -D${input}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")  # the folder is this script's alone: older builds' files go with it
set(page_files)  # the files' hashed names, as the page asks for them

# hashed_name(NAME PLAIN HASH): PLAIN (a path in the folder, "fonts/x.woff2") with HASH (a SHA-256 in hex) cut to 8
# digits and put before its extension.
function(hashed_name out plain hash)
    string(SUBSTRING "${hash}" 0 8 hash)
    string(REGEX REPLACE "\\.([^./]+)$" ".${hash}.\\1" name "${plain}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# put_text(PLAIN TEXT): writes TEXT under its hashed name, noted for the service worker and as hashed_PLAIN.
function(put_text plain text)
    string(SHA256 hash "${text}")
    hashed_name(name "${plain}" "${hash}")
    file(WRITE "${DIR}/${name}" "${text}")
    set(page_files ${page_files} "${name}" PARENT_SCOPE)
    set(hashed_${plain} "${name}" PARENT_SCOPE)
endfunction()

# put_file(PLAIN FILE): the same for a binary file, copied as it is (file(READ) of a binary file yields text).
function(put_file plain file)
    file(SHA256 "${file}" hash)
    hashed_name(name "${plain}" "${hash}")
    get_filename_component(folder "${DIR}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${file}" "${DIR}/${name}")
    set(page_files ${page_files} "${name}" PARENT_SCOPE)
    set(hashed_${plain} "${name}" PARENT_SCOPE)
endfunction()

# rename_in(VAR PLAIN...): in the text VAR, each file's plain name replaced by its hashed one. Each must be named
# there (between quotes or in url()), so that a file renamed in the sources, and no longer found, stops the build
# rather than leaving a page that asks for a file no longer there.
function(rename_in var)
    set(text "${${var}}")
    foreach(plain ${ARGN})
        set(found FALSE)
        foreach(quote "\"" "'" "(")
            set(close "${quote}")
            if(quote STREQUAL "(")
                set(close ")")
            endif()
            string(FIND "${text}" "${quote}${plain}${close}" at)
            if(at GREATER -1)
                string(REPLACE "${quote}${plain}${close}" "${quote}${hashed_${plain}}${close}" text "${text}")
                set(found TRUE)
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "${plain} is not named where the page's build expects it")
        endif()
    endforeach()
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The fonts, and the style sheet that declares them.
foreach(font plimsa-mincho plimsa-pgothic)
    put_file(fonts/${font}.woff2 "${FONTS}/${font}.woff2")
endforeach()
file(COPY_FILE "${FONTS}/LICENSE-fonts.txt" "${DIR}/fonts/LICENSE-fonts.txt")
file(READ "${SOURCE}/plimsa.css" css)
rename_in(css fonts/plimsa-mincho.woff2 fonts/plimsa-pgothic.woff2)
# The form's face, which the sheet leaves to the program's list of faces, in place of the comment that says so.
file(READ "${FACES}" faces)
set(faces_place "/* The form's face: written here by the build. */\n")
string(FIND "${css}" "${faces_place}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "plimsa.css has no place for the form's face")
endif()
string(REPLACE "${faces_place}" "${faces}" css "${css}")
put_text(plimsa.css "${css}")

# The module, and the script that loads it.
put_file(plimsa.wasm "${MODULE}")
file(READ "${SCRIPT}" script)
# Each runtime function the widgets call must be in the script: an emscripten release that no longer has one, or
# keeps it out unless asked, would leave a page that throws at the first key.
file(STRINGS "${SOURCE}/widgets/runtime.js" runtime REGEX "^var PlimsaRuntime = \\[")
string(REGEX MATCHALL "'[A-Za-z0-9_$]+'" runtime "${runtime}")
if(NOT runtime)
    message(FATAL_ERROR "page.cmake: no list of runtime functions (var PlimsaRuntime = [...]) in widgets/runtime.js")
endif()
foreach(name ${runtime})
    string(REPLACE "'" "" name "${name}")
    if(NOT script MATCHES "function ${name}\\(|[ ,;\n]${name} *=[^=]")
        message(FATAL_ERROR "page.cmake: the program's script does not define ${name}, which the widgets call")
    endif()
endforeach()
rename_in(script plimsa.wasm)
put_text(plimsa.js "${script}")

# The icons, and the manifest that names them.
set(icons icons/plimsa-192.png icons/plimsa-512.png icons/plimsa-maskable-512.png)
foreach(icon ${icons})
    get_filename_component(file "${icon}" NAME)
    put_file(${icon} "${ICONS}/${file}")
endforeach()
file(READ "${SOURCE}/manifest.webmanifest" manifest)
rename_in(manifest ${icons})
file(WRITE "${DIR}/manifest.webmanifest" "${manifest}")

# The page, which names the sheet, the fonts (preloaded), the script and the touch icon. The module is not
# preloaded: WebKit does not serve the script's fetch of it from a preload, and would download it twice.
file(READ "${SOURCE}/index.html" html)
rename_in(html plimsa.css fonts/plimsa-mincho.woff2 fonts/plimsa-pgothic.woff2 plimsa.js
          icons/plimsa-maskable-512.png)
file(WRITE "${DIR}/index.html" "${html}")

# The service worker, with the page's files and their version written above its own text.
list(SORT page_files)
list(PREPEND page_files ./ manifest.webmanifest)
string(SHA256 version "${page_files};${html};${manifest}")
string(SUBSTRING "${version}" 0 8 version)
list(JOIN page_files "',\n  '" quoted)
file(READ "${SOURCE}/serviceworker.js" worker)
file(WRITE "${DIR}/sw.js" "const PageFiles = [\n  '${quoted}',\n];\nconst PageVersion = '${version}';\n\n${worker}")
