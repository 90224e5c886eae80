// The floor the page's start-up is measured against: load a trivial WebAssembly module and fill one canvas of the
// board's size with the colour it gives, then mark the moment as the page does when its board is first shown.
const canvas = document.createElement('canvas');
canvas.width = 440 * devicePixelRatio;
canvas.height = 374 * devicePixelRatio;
canvas.style.width = '440px';
canvas.style.height = '374px';
document.body.appendChild(canvas);
WebAssembly.instantiateStreaming(fetch('bare.wasm')).then(({instance}) => {
  const context = canvas.getContext('2d', {alpha: false});
  context.fillStyle = '#' + instance.exports.colour().toString(16).padStart(6, '0');
  context.fillRect(0, 0, canvas.width, canvas.height);
  performance.mark('plimsa-shown');
});
