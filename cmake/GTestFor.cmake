# GoogleTest for this build: Debian's installed libraries for a native build; for the Windows and web builds, compiled from
# Debian's googletest sources with the cross compiler (no pthreads under emscripten).
if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest REQUIRED)
elseif(NOT TARGET GTest::gtest_main)
    if(EMSCRIPTEN)
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Newer googletest sources name their targets GTest:: themselves.
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
endif()
