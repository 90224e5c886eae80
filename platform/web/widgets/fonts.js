// The widgets' fonts as the browser lays them out: a family's ascent and descent, the CSS size for a design's font
// height, a control's font, and the measures taken again when a face arrives late.
plimsaWidgets({
  // Ascent and descent of a font family, per pixel of font size, as the browser lays out its text.
  metrics: function (family) {
    var known = Plimsa.knownMetrics || (Plimsa.knownMetrics = new Map());
    if (!known.has(family)) {
      var probe = 100;
      var context = document.createElement('canvas').getContext('2d');
      context.font = probe + 'px ' + family;
      var m = context.measureText('\u500b');
      known.set(family, m.fontBoundingBoxAscent !== undefined ?
        {ascent: m.fontBoundingBoxAscent / probe, descent: m.fontBoundingBoxDescent / probe} :
        Plimsa.laidOutMetrics(family, probe));
    }
    return known.get(family);
  },

  // The same, where the canvas does not measure a font's box (Firefox before 116): read from the page's layout, a
  // line of text in the font and a mark on its baseline.
  laidOutMetrics: function (family, probe) {
    var line = document.createElement('div');
    line.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap;line-height:normal;font:' + probe +
                         'px ' + family;
    var text = document.createElement('span'), baseline = document.createElement('span');
    text.textContent = '\u500b';
    baseline.style.cssText = 'display:inline-block;width:1px;height:0;vertical-align:baseline';
    line.append(text, baseline);
    document.body.appendChild(line);
    var top = text.getBoundingClientRect().top, height = text.getBoundingClientRect().height;
    var ascent = baseline.getBoundingClientRect().bottom - top;
    line.remove();
    return {ascent: ascent / probe, descent: (height - ascent) / probe};
  },

  // The CSS font size for a design height: a negative height is the character height itself; a positive one the
  // whole character cell, ascent plus descent.
  fontSize: function (family, height) {
    if (height < 0) return -height;
    var m = Plimsa.metrics(family);
    return height / (m.ascent + m.descent);
  },

  // A face the page waited for in vain has arrived: the board's text is measured and drawn again in it.
  facesChanged: function () {
    Plimsa.knownMetrics = null;
    if (Plimsa.canvas) _plimsa_web_redraw();
  },
}, {
  plimsa_web_font: function (id, family, height) {
    var element = Plimsa.elements[id], css = UTF8ToString(family);
    element.style.fontFamily = css;
    element.style.fontSize = Plimsa.fontSize(css, height) + 'px';
  },

  plimsa_web_text_height: function (family, height) {
    if (height > 0) return height;
    var css = UTF8ToString(family), m = Plimsa.metrics(css);
    return Math.round(-height * (m.ascent + m.descent));
  },
});
