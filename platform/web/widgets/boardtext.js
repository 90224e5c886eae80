// The board's text as the page's renderer draws it: the board's font, and opaque text boxes drawn in it on a canvas
// of their own, whose pixels the C++ canvas copies into the board's bitmap.
plimsaWidgets({
  // The board font: CSS font, height of the character cell and ascent in logical pixels; and the canvas on which
  // the last text box was drawn.
  boardFont: null,
  textBox: null,

  // Draws text opaquely on the text box canvas: its box is filled with the brush and the text written in its
  // colour. The box is at least least logical pixels wide (a fixed-pitch font's columns, which the program works
  // out), so that a face with narrower glyphs still covers each cell of the board whole; the text is centred in a
  // box wider than itself. Returns the box's width in logical pixels; its device pixels are that width times the
  // ratio, rounded up, so that the box covers the device pixels its logical width spans wherever it is put.
  drawTextBox: function (text, color, brush, least) {
    var font = Plimsa.boardFont, ratio = Plimsa.ratio;
    var box = Plimsa.textBox || (Plimsa.textBox = document.createElement('canvas'));
    var context = box.getContext('2d', {willReadFrequently: true});
    context.font = font.css;
    var width = context.measureText(text).width;
    var logical = Math.max(Math.round(width), least);
    box.width = Math.ceil(logical * ratio);
    box.height = Math.round(font.cell * ratio);
    // The brush fills every device pixel of the box. Filled in logical pixels, a box 22 high at 1.75 (38.5 device
    // pixels) would leave its last row half transparent, and that row shows as a dark line across the board.
    context.fillStyle = Plimsa.css(brush);
    context.fillRect(0, 0, box.width, box.height);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.font = font.css;
    context.fillStyle = Plimsa.css(color);
    context.textBaseline = 'alphabetic';
    context.fillText(text, (logical - width) / 2, font.ascent);
    return logical;
  },
}, {
  plimsa_web_canvas_font: function (family, height) {
    var css = UTF8ToString(family), m = Plimsa.metrics(css), size = Plimsa.fontSize(css, height);
    Plimsa.boardFont = {
      css: size + 'px ' + css,
      cell: height > 0 ? height : Math.round(size * (m.ascent + m.descent)),
      ascent: size * m.ascent,
    };
  },

  plimsa_web_text_box: function (text, length, color, brush, least) {
    return Plimsa.drawTextBox(UTF8ToString(text, length), color, brush, least);
  },

  plimsa_web_text_box_height: function () {
    return Plimsa.boardFont.cell;
  },

  plimsa_web_text_box_pixels: function (pixels) {
    var box = Plimsa.textBox;
    HEAPU8.set(box.getContext('2d').getImageData(0, 0, box.width, box.height).data, pixels);
  },
});
