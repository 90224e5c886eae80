// The page's widgets: the elements that stand for the form and its controls, the board's canvas, the error box, and
// the listeners that hand the page's events to the C++ host (the exported plimsa_web_* entry points). A library of
// the web back end in several files, one job each, linked in the order CMakeLists.txt lists them, this one first:
// the C++ side calls the functions they define (bridge.h); each control is named by its number, which the host
// gives it.
//
// This file holds the one object they share, Plimsa, and how the other files add to it.

// The runtime functions the widgets call besides their own. Older emscripten releases (Debian 12's) have them in
// every runtime; newer ones (Debian 13's) keep them in their library, to be named as dependencies, and leave out
// what is not named. page.cmake checks that the built script defines each of them.
var PlimsaRuntime = ['withStackSave', 'stackAlloc', 'lengthBytesUTF8', 'stringToUTF8', 'UTF8ToString'];

mergeInto(LibraryManager.library, {
  $Plimsa__deps: PlimsaRuntime.filter(function (name) { return ('$' + name) in LibraryManager.library; })
                              .map(function (name) { return '$' + name; }),
  $Plimsa: {
    // A copy of a string in the stack's memory, as the C++ entry points take it: call within withStackSave.
    stackString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var copy = stackAlloc(size);
      stringToUTF8(text, copy, size);
      return copy;
    },
  },
});

// Each of the other files adds its part: members, the state and functions of its job, to Plimsa; and entry points,
// the functions the C++ side calls, each of which uses Plimsa. (The files are read one after another while the
// program is linked, all in one scope.)
function plimsaWidgets(members, entries) {
  Object.assign(LibraryManager.library.$Plimsa, members);
  var library = {};
  Object.keys(entries).forEach(function (name) {
    library[name + '__deps'] = ['$Plimsa'];
    library[name] = entries[name];
  });
  mergeInto(LibraryManager.library, library);
}
