// The widgets' colours: a TColor as CSS, and a control's background.
plimsaWidgets({
  css: function (color) {
    // TColor is 0x00BBGGRR.
    var r = color & 0xff, g = (color >> 8) & 0xff, b = (color >> 16) & 0xff;
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  },
}, {
  plimsa_web_color: function (id, color) {
    Plimsa.elements[id].style.backgroundColor = Plimsa.css(color);
  },
});
