// Start-up of the page's program: main() deals and draws the first board at once, and text drawn before its face has
// arrived would stay in a fallback face (the board is drawn only when the game changes it). So the program waits for
// the page's two faces. The script runs as soon as it has arrived, beside the style sheet and the fonts, and the
// module starts compiling then; the faces are asked for from that moment too, not only once the module is ready (the
// run-time calls preRun then): they are declared by the style sheet, so it is awaited first, and main() needs the
// body to put its window in.
var plimsaPageReady = (function () {
  var parsed = document.readyState !== 'loading' ? Promise.resolve() : new Promise(function (resolve) {
    document.addEventListener('DOMContentLoaded', resolve, {once: true});
  });
  return parsed.then(function () {
    var sheet = document.querySelector('link[rel="stylesheet"]');
    if (!sheet || sheet.sheet) return;
    return new Promise(function (resolve) {
      sheet.addEventListener('load', resolve);
      sheet.addEventListener('error', resolve);
    });
  }).then(function () {
    var faces = ['22px "Plimsa Mincho"', '12px "Plimsa PGothic"'];
    return Promise.all(faces.map(function (face) { return document.fonts.load(face, '\u2605\u500b'); }));
  }).catch(function () {});  // the installed faces stand in for a face that did not load
})();

Module['preRun'] = [function () {
  addRunDependency('fonts');
  plimsaPageReady.then(function () { removeRunDependency('fonts'); });
}];

// Should the program stop (its memory cannot grow any more, or anything else aborts it), the page says so where the
// window was, instead of leaving it blank or frozen.
Module['onAbort'] = function (what) {
  Plimsa.stopped(what);
};
