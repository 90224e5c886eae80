// The board's bitmap on the page: the canvas that shows it, made at the board's ratio, and the pixels the C++ canvas
// drew in the module's memory put on it.
plimsaWidgets({
  // The board's canvas, its context and its device pixel ratio.
  canvas: null,
  context: null,
  ratio: 1,
}, {
  plimsa_web_bitmap: function (id, width, height) {
    // The bitmap holds the screen's own pixels: the board's ratio (the device pixel ratio times the window's scale)
    // times the logical size, by the program's rule of device pixels. It is made again on the same canvas when that ratio changes (a zoom, a move to
    // another screen, a phone turned).
    var ratio = Plimsa.ratio = Plimsa.boardRatio();
    var canvas = Plimsa.canvas;
    if (!canvas) {
      canvas = Plimsa.canvas = document.createElement('canvas');
      Plimsa.elements[id].appendChild(canvas);
      Plimsa.watchRatio();
    }
    // The canvas is shown at exactly its own device pixels, never resampled by the browser (which would blur lines
    // across the board): its size on the page is a whole number of steps of the pixel grid, so that it spans whole
    // device pixels, and Plimsa.place puts the image's corner on a device pixel. The bitmap fills its top-left part;
    // the image clips the rest.
    var step = Plimsa.gridStep(ratio);
    var cssWidth = Math.ceil(width / step) * step, cssHeight = Math.ceil(height / step) * step;
    canvas.width = _plimsa_web_device_pixel(cssWidth, ratio);
    canvas.height = _plimsa_web_device_pixel(cssHeight, ratio);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    var context = Plimsa.context = canvas.getContext('2d', {alpha: false});
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    Plimsa.sizeRing(canvas);
    Plimsa.image = null;
    if (!Plimsa.firstFrame) Plimsa.place();
    return ratio;
  },

  plimsa_web_present: function (pixels, width, height, x, y, w, h) {
    // One ImageData over the bitmap in the module's memory serves every event; a new one is made only when the
    // memory has grown (its old buffer is then detached) or the bitmap has moved.
    var image = Plimsa.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || Plimsa.imagePixels !== pixels || image.width !== width ||
        image.height !== height) {
      image = Plimsa.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                                           height);
      Plimsa.imagePixels = pixels;
    }
    Plimsa.context.putImageData(image, 0, 0, x, y, w, h);
  },
});
