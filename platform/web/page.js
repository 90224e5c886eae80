// Start-up of the page's program: main() deals and draws the first board at once, and text drawn before its face has
// arrived would stay in a fallback face (the board is drawn only when the game changes it). So the program waits for
// the page's two faces, which load while the WebAssembly module compiles.
Module['preRun'] = [function () {
  addRunDependency('fonts');
  var faces = ['22px "Plimsa Mincho"', '12px "Plimsa PGothic"'];
  Promise.all(faces.map(function (face) { return document.fonts.load(face, '\u2605\u500b'); }))
    .catch(function () {})  // the installed faces stand in for a face that did not load
    .then(function () { removeRunDependency('fonts'); });
}];
