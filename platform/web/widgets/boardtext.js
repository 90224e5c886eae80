// The board's text as the page's renderer draws it: the board's font, and opaque text boxes drawn in it on a canvas
// of their own, whose pixels the C++ canvas copies into the board's bitmap.
plimsaWidgets({
  // The board font: CSS font, height of the character cell and ascent in logical pixels; and the canvas on which
  // the last text box was drawn.
  boardFont: null,
  textBox: null,

  // The canvas the text boxes are drawn on, in the board's font.
  textContext: function () {
    var box = Plimsa.textBox || (Plimsa.textBox = document.createElement('canvas'));
    var context = box.getContext('2d', {willReadFrequently: true});
    context.font = Plimsa.boardFont.css;
    return context;
  },

  // Draws text opaquely on the text box canvas, on the device pixels the program gives it: its box is filled with
  // the brush and the text written in its colour, centred in the box's logical width (a fixed-pitch font's columns
  // may be wider than the text, so that a face with narrower glyphs still covers each cell of the board whole).
  drawTextBox: function (text, color, brush, logical, deviceWidth, deviceHeight) {
    var font = Plimsa.boardFont, ratio = Plimsa.ratio;
    var context = Plimsa.textContext(), box = context.canvas;
    var width = context.measureText(text).width;
    box.width = deviceWidth;
    box.height = deviceHeight;
    // The brush fills every device pixel of the box. Filled in logical pixels, a box 22 high at 1.75 (38.5 device
    // pixels) would leave its last row half transparent, and that row shows as a dark line across the board.
    context.fillStyle = Plimsa.css(brush);
    context.fillRect(0, 0, box.width, box.height);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.font = font.css;
    context.fillStyle = Plimsa.css(color);
    context.textBaseline = 'alphabetic';
    context.fillText(text, (logical - width) / 2, font.ascent);
    return context.getImageData(0, 0, box.width, box.height).data;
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

  plimsa_web_text_box_height: function () {
    return Plimsa.boardFont.cell;
  },

  plimsa_web_text_width: function (text, length) {
    return Math.round(Plimsa.textContext().measureText(UTF8ToString(text, length)).width);
  },

  plimsa_web_text_box: function (text, length, color, brush, width, deviceWidth, deviceHeight, pixels) {
    HEAPU8.set(Plimsa.drawTextBox(UTF8ToString(text, length), color, brush, width, deviceWidth, deviceHeight), pixels);
  },
});
