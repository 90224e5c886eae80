// Where the window and its board lie on the page, and at which ratio the board is drawn: the window centred, or
// shrunk to fit a small screen; the board image's corner on a device pixel; the board's ratio of device pixels to
// logical ones, watched for a change; and a point on the page as a device pixel of the board's bitmap.
plimsaWidgets({
  // Logical sizes of the controls, for mapping presses from the screen.
  sizes: [],

  // The image's box on the page (not in the viewport, so that scrolling leaves it right), kept between presses:
  // asked of the browser on every press, it would lay out there and then whatever the last event changed, the
  // labels and the focused button, which the next frame lays out anyway. A new size of the page, of the window
  // or of a control, or a zoom, forgets it.
  imageBox: null,
  imageOnPage: function (image) {
    if (!Plimsa.imageBox) {
      var r = image.getBoundingClientRect();
      Plimsa.imageBox = {left: r.left + window.scrollX, top: r.top + window.scrollY, width: r.width, height: r.height};
    }
    return Plimsa.imageBox;
  },
  moved: function () {
    Plimsa.imageBox = null;
  },

  // The smallest whole number of CSS pixels that spans a whole number of device pixels at a ratio: 4 at 1.75 (7
  // device pixels), 2 at 1.5, 1 at whole ratios. A ratio with no such step below 64 (a zoom of 133 %, say) gets 1:
  // there the browser resamples a little whatever we do.
  gridStep: function (ratio) {
    for (var step = 1; step < 64; step++)
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
    return 1;
  },

  // The window's designed size (its client area), and the scale it is shown at: 1 where the page's viewport holds
  // it, less on a smaller screen (a phone, either way round), where the whole window shrinks to fit and keeps its
  // proportions. It is never shown larger than designed.
  clientSize: null,
  fitScale: function () {
    var size = Plimsa.clientSize, view = Plimsa.viewport();
    if (!size || !size.width || !size.height) return 1;
    return Math.min(1, view.width / size.width, view.height / size.height);
  },

  // The viewport's size in CSS pixels, kept until the page's size or ratio changes: the browser reads it from the
  // page's layout, and each read while the program builds its window (the start asks several times) would lay
  // out there and then all it has built so far.
  viewportSize: null,
  viewport: function () {
    if (!Plimsa.viewportSize) {
      var view = document.documentElement;
      Plimsa.viewportSize = {width: view.clientWidth, height: view.clientHeight};
    }
    return Plimsa.viewportSize;
  },

  // The device pixels of the screen per logical pixel of the board: the device pixel ratio, times the scale the
  // window is shown at. The board's bitmap holds its pixels at this ratio, so that even a shrunk window's board is
  // drawn crisp rather than resampled.
  boardRatio: function () {
    return (window.devicePixelRatio || 1) * Plimsa.fitScale();
  },

  // At its designed size the window stays centred in the page, moved by less than a grid step so that the board
  // image's corner falls on a device pixel. Shrunk, it is centred in the viewport on a device pixel. Done again
  // whenever the page's size or ratio changes.
  place: function () {
    Plimsa.moved();
    var win = Plimsa.window, image = Plimsa.canvas && Plimsa.canvas.parentElement;
    if (!win || !image || win.hidden) return;
    var fit = Plimsa.fitScale(), ratio = window.devicePixelRatio || 1;
    win.style.left = win.style.top = win.style.transform = '';
    win.classList.toggle('fitted', fit < 1);
    if (fit < 1) {
      var view = Plimsa.viewport(), size = Plimsa.clientSize;
      var onDevice = function (at) { return Math.round(at * ratio) / ratio + 'px'; };
      win.style.left = onDevice((view.width - size.width * fit) / 2);
      win.style.top = onDevice((view.height - size.height * fit) / 2);
      win.style.transform = 'scale(' + fit + ')';
      return;
    }
    var step = Plimsa.gridStep(ratio);
    var box = image.getBoundingClientRect();
    var left = box.left + window.scrollX, top = box.top + window.scrollY;
    win.style.left = Math.round(left / step) * step - left + 'px';
    win.style.top = Math.round(top / step) * step - top + 'px';
  },

  // The page's resize tells of a new size of the viewport.
  watchSize: function () {
    window.addEventListener('resize', Plimsa.viewChanged);
  },

  // The device pixel ratio changes when the page is zoomed or its window moves to a screen of another density;
  // the board is then drawn again for the new one. A media query for the ratio in force tells of the change.
  watchRatio: function () {
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      Plimsa.watchRatio();
      Plimsa.viewChanged();
    }, {once: true});
  },

  // The page's size or ratio has changed (a zoom changes both, turning a phone the size): the board is drawn again
  // should its ratio be new, and the window placed again.
  viewChanged: function () {
    Plimsa.viewportSize = null;
    if (Plimsa.canvas && Plimsa.boardRatio() !== Plimsa.ratio) _plimsa_web_redraw();
    Plimsa.place();
  },

  // The device pixel of the board's bitmap under a point on the page, however the page is zoomed or the window
  // scaled; the host maps it to the logical pixel whose device pixels hold it.
  boardPixel: function (image, id, at) {
    var r = Plimsa.imageOnPage(image), size = Plimsa.sizes[id], ratio = Plimsa.ratio;
    var device = function (offset, shown, logical) { return Math.floor(offset * logical / shown * ratio + 1e-6); };
    return {x: device(at.x - r.left, r.width, size.width), y: device(at.y - r.top, r.height, size.height)};
  },
}, {
  plimsa_web_client_size: function (width, height) {
    Plimsa.clientSize = {width: width, height: height};
    Plimsa.window.style.width = width + 'px';
    Plimsa.window.style.height = height + 'px';
    Plimsa.place();
    // A new size may shrink the window by another scale, and the board is then drawn again at its new ratio: once
    // the program has done with the change of size it is in the middle of.
    if (Plimsa.canvas && Plimsa.boardRatio() !== Plimsa.ratio) setTimeout(Plimsa.viewChanged);
  },
});
