// Start-up of the page's program. The page says it is loading until the window takes the text's place; should the
// game be unable to start, the page says why, in one of its notes.
//
// main() deals and draws the first board at once, and text drawn in a fallback face would stay in it (the board is
// drawn again only when the game changes it, or when the faces change, below). So the program waits for the page's
// two faces, for a time: a face still missing then is stood in for by an installed one, and the board is drawn
// again when it arrives. The script runs as soon as it has arrived, beside the style sheet and the fonts, and the
// module starts compiling then; the faces are asked for from that moment too, not only once the module is ready (the
// run-time calls preRun then): they are declared by the style sheet, so it is awaited first, and main() needs the
// body to put its window in. The faces are the style sheet's own, as it declares them: the page names neither them
// nor the sizes the program writes in.
var PlimsaFaceWait = 3000;  // milliseconds

var plimsaPageParsed = document.readyState !== 'loading' ? Promise.resolve() : new Promise(function (resolve) {
  document.addEventListener('DOMContentLoaded', resolve, {once: true});
});

var plimsaPageReady = plimsaPageParsed.then(function () {
  var sheet = document.querySelector('link[rel="stylesheet"]');
  if (!sheet || sheet.sheet) return;
  return new Promise(function (resolve) {
    sheet.addEventListener('load', resolve);
    sheet.addEventListener('error', resolve);
  });
}).then(function () {
  var faces = Array.from(document.fonts);
  var loaded = Promise.all(faces.map(function (face) { return face.load().catch(function () {}); }));
  var late = new Promise(function (resolve) { setTimeout(resolve, PlimsaFaceWait); });
  return Promise.race([loaded, late]).then(function () {
    if (!faces.every(function (face) { return face.status === 'loaded'; }))
      loaded.then(function () { Plimsa.facesChanged(); });
  });
});

// The page's note in place of the window, from the notes the page holds (its template): shown in the paragraph that
// says the page is loading, or in a new one once the window has taken that one's place. A note that says the game
// cannot start or go on stays: a later failure, the abort that follows a failed load, say, does not replace it.
// The script may run before the page's body is there: the notes wait for it, in the order they were given.
function plimsaNote(name) {
  plimsaPageParsed.then(function () { plimsaShowNote(name); });
}

function plimsaShowNote(name) {
  var shown = document.querySelector('.page-note');
  if (shown && shown.dataset.note) return;
  var notes = document.getElementById('page-notes');
  var text = notes && notes.content.querySelector('[data-note="' + name + '"]');
  if (!shown) {
    shown = document.createElement('p');
    shown.className = 'page-note';
    document.body.appendChild(shown);
  }
  shown.dataset.note = name;
  shown.setAttribute('role', 'alert');
  shown.textContent = text ? text.textContent : name;
}

// A browser without WebAssembly cannot run the program: the page says so at once, and the run-time's own failure
// that follows changes nothing. Most browsers let a page opened from a file fetch nothing, not even itself, and the
// run-time is not told when its fetch of the module fails so: the page asks for itself, and says to come from a
// web server if it cannot have it.
if (typeof WebAssembly !== 'object') plimsaNote('no-wasm');
else if (location.protocol === 'file:') fetch(location.href).catch(function () { plimsaNote('file'); });

Module['preRun'] = [function () {
  addRunDependency('fonts');
  plimsaPageReady.then(function () { removeRunDependency('fonts'); });
}];

// Should the program fail to load, or stop once it has shown its window (its memory cannot grow any more, or
// anything else aborts it), the page says so where the window was, instead of leaving it blank or frozen.
function plimsaStopped(what) {
  var started = plimsaStarted();
  if (started) Plimsa.stop();
  if (!started) plimsaNote('load');
  else plimsaNote(/OOM|enlarge memory|out of memory/i.test(String(what)) ? 'memory' : 'stopped');
}

function plimsaStarted() {
  return typeof Plimsa !== 'undefined' && Plimsa.window !== null;
}

Module['onAbort'] = plimsaStopped;

// A fetch of the module that fails outright (no network, a file page's request refused) rejects a promise of the
// run-time's that nothing awaits, and the run-time never hears of it. Before the window is there, that is the
// program failing to load; after, the program goes on.
window.addEventListener('unhandledrejection', function (e) {
  if (!plimsaStarted()) plimsaStopped(e.reason);
});
