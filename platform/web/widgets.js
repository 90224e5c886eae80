// The page's widgets: the elements that stand for the form and its controls, the board's canvas, the error box, and
// the listeners that hand the page's events to the C++ host (the exported plimsa_web_* entry points). A library of
// the web back end: the C++ side calls the functions below; each control is named by its index in the form.

// The runtime functions the widgets call besides their own. Older emscripten releases (Debian 12's) have them in
// every runtime; newer ones (Debian 13's) keep them in their library, to be named as dependencies, and leave out
// what is not named. page.cmake checks that the built script defines each of them.
var PlimsaRuntime = ['withStackSave', 'stackAlloc', 'lengthBytesUTF8', 'stringToUTF8', 'UTF8ToString'];

var PlimsaWidgets = {
  $Plimsa__deps: PlimsaRuntime.filter(function (name) { return ('$' + name) in LibraryManager.library; })
                              .map(function (name) { return '$' + name; }),
  $Plimsa: {
    // The window's element and each control's, by index.
    window: null,
    elements: [],
    // Logical sizes of the controls, for mapping presses from the screen.
    sizes: [],
    // The board's canvas, its context and its device pixel ratio.
    canvas: null,
    context: null,
    ratio: 1,
    // The board font: CSS font, height of the character cell and ascent in logical pixels; and the canvas on which
    // the last text box was drawn.
    boardFont: null,
    textBox: null,
    errors: [],
    // Between showing the window and its first frame: the control to focus then.
    firstFrame: false,
    firstFocus: null,

    // A copy of a string in the stack's memory, as the C++ entry points take it: call within withStackSave.
    stackString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var copy = stackAlloc(size);
      stringToUTF8(text, copy, size);
      return copy;
    },

    css: function (color) {
      // TColor is 0x00BBGGRR.
      var r = color & 0xff, g = (color >> 8) & 0xff, b = (color >> 16) & 0xff;
      return 'rgb(' + r + ',' + g + ',' + b + ')';
    },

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

    // A control's invisible hit box (plimsa.css places it where the window is shrunk): a press on it is a press on
    // the element it is in, a button or a radio item's label.
    hitBox: function () {
      var box = document.createElement('span');
      box.className = 'hit';
      return box;
    },

    make: function (id, parent, tag, className) {
      var element = document.createElement(tag);
      element.className = className;
      element.dataset.control = id;
      (parent >= 0 ? Plimsa.elements[parent] : Plimsa.window).appendChild(element);
      Plimsa.elements[id] = element;
      return element;
    },

    // The control an element belongs to, or -1.
    controlOf: function (element) {
      var owner = element && element.closest ? element.closest('[data-control]') : null;
      return owner ? Number(owner.dataset.control) : -1;
    },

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

    // A face the page waited for in vain has arrived: the board's text is measured and drawn again in it.
    facesChanged: function () {
      Plimsa.knownMetrics = null;
      if (Plimsa.canvas) _plimsa_web_redraw();
    },

    // The device pixel of the board's bitmap under a point on the page, however the page is zoomed or the window
    // scaled; the host maps it to the logical pixel whose device pixels hold it.
    boardPixel: function (image, id, at) {
      var r = Plimsa.imageOnPage(image), size = Plimsa.sizes[id], ratio = Plimsa.ratio;
      var device = function (offset, shown, logical) { return Math.floor(offset * logical / shown * ratio + 1e-6); };
      return {x: device(at.x - r.left, r.width, size.width), y: device(at.y - r.top, r.height, size.height)};
    },

    // The mouse events some browsers still make up after a tap come within this time (milliseconds) of it.
    TouchMouseDelay: 1000,
    touched: null,

    listen: function () {
      var win = Plimsa.window;
      // A long press on the window brings no menu: the window is a game's, not a document's.
      win.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      window.addEventListener('resize', Plimsa.viewChanged);
      // A press on anything but a control keeps the focus where it is, as on the desktop, where the panel and the
      // image take no focus. A press on a button's hit box is one on the button.
      win.addEventListener('mousedown', function (e) {
        if (!e.target.closest('button, input, label')) e.preventDefault();
      });
      win.addEventListener('focusin', function (e) {
        _plimsa_web_focus_changed(Plimsa.controlOf(e.target));
      });
      // The focus leaving the window (a click beside it, another tab) leaves the form with no control focused, so
      // that a Space or Enter pressed then clicks nothing.
      win.addEventListener('focusout', function (e) {
        if (!e.relatedTarget || !win.contains(e.relatedTarget)) _plimsa_web_focus_changed(-1);
      });
      document.addEventListener('keydown', Plimsa.keyDown, true);
      document.addEventListener('keyup', Plimsa.keyUp, true);
    },

    // The browser acts on a key only when the form has not used it.
    keyDown: function (e) {
      if (e.metaKey || e.isComposing || Plimsa.errorBox && Plimsa.errorBox.open || !Plimsa.window.isConnected)
        return;
      var used = withStackSave(function () {
        return _plimsa_web_key(Plimsa.stackString(e.key), Plimsa.stackString(e.code), e.shiftKey, e.altKey,
                               e.ctrlKey);
      });
      if (used) {
        e.preventDefault();
        e.stopPropagation();
      }
    },

    // The release of a key goes to the form, which uses it when it used the press (and clicks a button on Space's
    // release). The browser does not get a used one: its button, which clicks on Space's release too, must not click
    // as well (nor the error box's button, should the form's click have raised one). The browser repeats a held key
    // as presses only.
    keyUp: function (e) {
      if (!Plimsa.window.isConnected) return;
      var used = withStackSave(function () {
        return _plimsa_web_key_up(Plimsa.stackString(e.key), Plimsa.stackString(e.code), e.shiftKey, e.altKey,
                                  e.ctrlKey);
      });
      if (used) {
        e.preventDefault();
        e.stopPropagation();
      }
    },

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

    // The modal error box: the caption on its title bar, a stop sign, the message, one OK button. A second error
    // while one is shown waits for the first to be closed.
    showError: function (caption, message, button) {
      var box = Plimsa.errorBox;
      if (!box) {
        box = Plimsa.errorBox = document.createElement('dialog');
        box.className = 'error-box';
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-labelledby', 'plimsa-error-title');
        box.setAttribute('aria-describedby', 'plimsa-error-message');
        box.innerHTML = '<div class="title" id="plimsa-error-title"></div><div class="body"><svg class="stop" ' +
          'viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#d42a1d" stroke="#9c1b12"/>' +
          '<path d="M10 10 22 22M22 10 10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg>' +
          '<p class="message" id="plimsa-error-message"></p></div>' +
          '<div class="buttons"><button type="button" class="ok"></button></div>';
        box.querySelector('.ok').addEventListener('click', function () { box.close(); });
        box.addEventListener('close', function () {
          Plimsa.errors.shift();
          if (Plimsa.errors.length) Plimsa.openError();
        });
        document.body.appendChild(box);
      }
      Plimsa.errors.push({caption: caption, message: message, button: button});
      if (!box.open) Plimsa.openError();
    },

    // The program has stopped: the window goes out of use (the page puts a note in its place).
    stop: function () {
      if (Plimsa.errorBox && Plimsa.errorBox.open) Plimsa.errorBox.close();
      Plimsa.window.remove();
    },

    openError: function () {
      var box = Plimsa.errorBox, error = Plimsa.errors[0];
      box.querySelector('.title').textContent = error.caption;
      box.querySelector('.message').textContent = error.message;
      box.querySelector('.ok').textContent = error.button;
      box.showModal();
      box.querySelector('.ok').focus();
    },
  },

  plimsa_web_form__deps: ['$Plimsa'],
  plimsa_web_form: function (caption, color) {
    document.title = UTF8ToString(caption);
    document.body.style.background = Plimsa.css(color);
    var win = Plimsa.window = document.createElement('div');
    win.className = 'plimsa-window';
    win.style.background = Plimsa.css(color);
    win.hidden = true;
    // What the form announces (plimsa_web_announce) is said by one polite live region, out of sight: a plain
    // container (a section to a screen reader), not a status. Orca 48 takes a text change that comes within a tenth
    // of a second of another in the same program for a flood and drops it, unless a live section made it; and the
    // labels change with every announcement, just before it.
    var announcer = Plimsa.announcer = document.createElement('div');
    announcer.className = 'announcer';
    announcer.setAttribute('aria-live', 'polite');
    announcer.setAttribute('aria-atomic', 'true');
    win.appendChild(announcer);
    document.body.appendChild(win);
    Plimsa.listen();
  },

  plimsa_web_announce__deps: ['$Plimsa'],
  plimsa_web_announce: function (text) {
    Plimsa.announcer.textContent = UTF8ToString(text);
  },

  plimsa_web_panel__deps: ['$Plimsa'],
  plimsa_web_panel: function (id, parent) {
    Plimsa.make(id, parent, 'div', 'panel');
  },

  plimsa_web_image__deps: ['$Plimsa'],
  plimsa_web_image: function (id, parent) {
    var image = Plimsa.make(id, parent, 'div', 'image');
    // A mouse press comes as a mousedown, which carries the system's click count. A mouse event places the pointer
    // at whole CSS pixels, which at a fractional ratio span parts of two device pixels; the pointer event of the same
    // press, just before it, may place it within the device pixel, and its place is taken where the browser gives one
    // that lies in the same CSS pixel.
    var pointer = null;
    image.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse') {
        pointer = {x: e.pageX, y: e.pageY};
        return;
      }
      // A finger or a pen presses as the left button, at once, not when it lifts. No mouse events are made up for
      // it afterwards, and the browser neither selects text nor scrolls (touch-action) for it. The browser counts no
      // taps: the host counts them.
      e.preventDefault();
      if (!e.isPrimary) return;
      Plimsa.touched = e.timeStamp;
      var at = Plimsa.boardPixel(image, id, {x: e.pageX, y: e.pageY});
      _plimsa_web_mouse_down(0, e.shiftKey, e.altKey, e.ctrlKey, at.x, at.y, Plimsa.ratio, 0, e.timeStamp);
    });
    image.addEventListener('mousedown', function (e) {
      e.preventDefault();
      var at = pointer && Math.abs(pointer.x - e.pageX) < 1 && Math.abs(pointer.y - e.pageY) < 1 ? pointer
                                                                                                 : {x: e.pageX, y: e.pageY};
      pointer = null;
      // The mouse events some browsers still make up after a tap have been pressed already.
      if (e.button > 2 || Plimsa.touched !== null && e.timeStamp - Plimsa.touched < Plimsa.TouchMouseDelay) return;
      at = Plimsa.boardPixel(image, id, at);
      _plimsa_web_mouse_down(e.button, e.shiftKey, e.altKey, e.ctrlKey, at.x, at.y, Plimsa.ratio, e.detail,
                             e.timeStamp);
    });
  },

  plimsa_web_button__deps: ['$Plimsa'],
  plimsa_web_button: function (id, parent) {
    var button = Plimsa.make(id, parent, 'button', 'button');
    button.type = 'button';
    button.addEventListener('click', function () { _plimsa_web_click(id); });
  },

  plimsa_web_radio_group__deps: ['$Plimsa'],
  plimsa_web_radio_group: function (id, parent, caption, items, columns, checked) {
    var group = Plimsa.make(id, parent, 'fieldset', 'radio-group');
    var legend = document.createElement('legend');
    legend.textContent = UTF8ToString(caption);
    group.appendChild(legend);
    var grid = document.createElement('div');
    grid.className = 'items';
    grid.style.gridTemplateColumns = 'repeat(' + columns + ', 1fr)';
    group.appendChild(grid);
    UTF8ToString(items).split('\n').forEach(function (text, index) {
      var label = document.createElement('label');
      var input = document.createElement('input');
      input.type = 'radio';
      input.name = 'group' + id;
      input.checked = index === checked;
      input.addEventListener('change', function () {
        if (input.checked) _plimsa_web_item_clicked(id, index);
      });
      label.appendChild(input);
      label.appendChild(document.createTextNode(text));
      label.appendChild(Plimsa.hitBox());
      grid.appendChild(label);
    });
    group.style.setProperty('--columns', columns);
  },

  plimsa_web_item_place__deps: ['$Plimsa'],
  plimsa_web_item_place: function (id, index, column, row) {
    var group = Plimsa.elements[id], style = group.querySelectorAll('label')[index].style;
    style.gridColumn = column + 1;
    style.gridRow = row + 1;
    // The item's hit box is its cell's share of the group (plimsa.css).
    style.setProperty('--column', column);
    style.setProperty('--row', row);
    var rows = Number(group.style.getPropertyValue('--rows')) || 0;
    group.style.setProperty('--rows', Math.max(rows, row + 1));
  },

  plimsa_web_label__deps: ['$Plimsa'],
  plimsa_web_label: function (id, parent) {
    // The window's announcer tells of a label's changes, once for all the labels an event changed, so the label
    // itself is not live, whatever its role.
    var label = Plimsa.make(id, parent, 'div', 'label');
    label.setAttribute('aria-live', 'off');
    label.appendChild(document.createElement('span'));
  },

  // The face the form gives a control, or the window (-1), in ARIA: the role, the name as aria-label, the description
  // in a hidden element the control is described by, the keys as aria-keyshortcuts. Shown again when it changes (a
  // label's name holds its caption).
  plimsa_web_accessible__deps: ['$Plimsa'],
  plimsa_web_accessible: function (id, role, name, description, keys) {
    var element = id >= 0 ? Plimsa.elements[id] : Plimsa.window;
    var texts = {'role': UTF8ToString(role), 'aria-label': UTF8ToString(name), 'aria-keyshortcuts': UTF8ToString(keys)};
    for (var attribute in texts) {
      if (texts[attribute]) element.setAttribute(attribute, texts[attribute]);
      else element.removeAttribute(attribute);
    }
    var describedBy = 'plimsa-description-' + id, text = document.getElementById(describedBy);
    description = UTF8ToString(description);
    if (description && !text) {
      // Beside the controls, not in them: a caption replaces what a button holds.
      text = document.createElement('span');
      text.id = describedBy;
      text.hidden = true;
      Plimsa.window.appendChild(text);
    }
    if (text) text.textContent = description;
    if (description) element.setAttribute('aria-describedby', describedBy);
    else element.removeAttribute('aria-describedby');
  },

  plimsa_web_font__deps: ['$Plimsa'],
  plimsa_web_font: function (id, family, height) {
    var element = Plimsa.elements[id], css = UTF8ToString(family);
    element.style.fontFamily = css;
    element.style.fontSize = Plimsa.fontSize(css, height) + 'px';
  },

  plimsa_web_bounds__deps: ['$Plimsa'],
  plimsa_web_bounds: function (id, left, top, width, height) {
    var style = Plimsa.elements[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.setProperty('--width', width + 'px');
    style.setProperty('--height', height + 'px');
    Plimsa.sizes[id] = {width: width, height: height};
    Plimsa.moved();
  },

  plimsa_web_caption__deps: ['$Plimsa'],
  plimsa_web_caption: function (id, before, accelerator, after, captionTop) {
    var element = Plimsa.elements[id];
    if (element instanceof HTMLButtonElement) {
      var letter = document.createElement('u');
      letter.textContent = UTF8ToString(accelerator);
      element.replaceChildren(UTF8ToString(before), letter, UTF8ToString(after), Plimsa.hitBox());
    } else {
      // The same caption written again is no news: the live region hears only a change.
      var text = element.firstChild, caption = UTF8ToString(before);
      if (text.textContent !== caption) text.textContent = caption;
      text.style.top = captionTop + 'px';
    }
  },

  plimsa_web_color__deps: ['$Plimsa'],
  plimsa_web_color: function (id, color) {
    Plimsa.elements[id].style.backgroundColor = Plimsa.css(color);
  },

  plimsa_web_item_index__deps: ['$Plimsa'],
  plimsa_web_item_index: function (id, index) {
    var inputs = Plimsa.elements[id].querySelectorAll('input');
    for (var i = 0; i < inputs.length; i++) inputs[i].checked = i === index;
  },

  plimsa_web_focus__deps: ['$Plimsa'],
  plimsa_web_focus: function (id, item) {
    var element = Plimsa.elements[id];
    if (element && item >= 0) element = element.querySelectorAll('input')[item];
    if (!element) return;
    if (Plimsa.firstFrame) Plimsa.firstFocus = element;
    else element.focus({preventScroll: true});
  },

  plimsa_web_client_size__deps: ['$Plimsa'],
  plimsa_web_client_size: function (width, height) {
    Plimsa.clientSize = {width: width, height: height};
    Plimsa.window.style.width = width + 'px';
    Plimsa.window.style.height = height + 'px';
    Plimsa.place();
    // A new size may shrink the window by another scale, and the board is then drawn again at its new ratio: once
    // the program has done with the change of size it is in the middle of.
    if (Plimsa.canvas && Plimsa.boardRatio() !== Plimsa.ratio) setTimeout(Plimsa.viewChanged);
  },

  plimsa_web_show__deps: ['$Plimsa'],
  plimsa_web_show: function () {
    var loading = document.querySelector('.page-note:not([data-note])');
    if (loading) loading.remove();
    Plimsa.window.hidden = false;
    Plimsa.moved();
    performance.mark('plimsa-shown');
    // Moving the focus lays out the whole window at once; until the first frame that shows it, the focus waits for
    // that frame's own layout, so the first board comes to the screen sooner and with the focus already on it. The
    // page is ready, its focus placed, at the mark "plimsa-ready".
    Plimsa.firstFrame = true;
    requestAnimationFrame(function () {
      Plimsa.firstFrame = false;
      Plimsa.place();
      if (Plimsa.firstFocus) Plimsa.firstFocus.focus({preventScroll: true});
      Plimsa.firstFocus = null;
      performance.mark('plimsa-ready');
    });
  },

  plimsa_web_closed__deps: ['$Plimsa'],
  plimsa_web_closed: function () {
    // A page cannot close its own tab: the window goes, the page stays in the form's colour.
    Plimsa.window.remove();
  },

  plimsa_web_text_height__deps: ['$Plimsa'],
  plimsa_web_text_height: function (family, height) {
    if (height > 0) return height;
    var css = UTF8ToString(family), m = Plimsa.metrics(css);
    return Math.round(-height * (m.ascent + m.descent));
  },

  plimsa_web_error__deps: ['$Plimsa'],
  plimsa_web_error: function (caption, message, button) {
    Plimsa.showError(UTF8ToString(caption), UTF8ToString(message), UTF8ToString(button));
  },

  plimsa_web_bitmap__deps: ['$Plimsa'],
  plimsa_web_bitmap: function (id, width, height) {
    // The bitmap holds the screen's own pixels: the board's ratio (the device pixel ratio times the window's scale)
    // times the logical size, rounded. It is made again on the same canvas when that ratio changes (a zoom, a move to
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
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    var context = Plimsa.context = canvas.getContext('2d', {alpha: false});
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    Plimsa.image = null;
    if (!Plimsa.firstFrame) Plimsa.place();
    return ratio;
  },

  plimsa_web_present__deps: ['$Plimsa'],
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

  plimsa_web_canvas_font__deps: ['$Plimsa'],
  plimsa_web_canvas_font: function (family, height) {
    var css = UTF8ToString(family), m = Plimsa.metrics(css), size = Plimsa.fontSize(css, height);
    Plimsa.boardFont = {
      css: size + 'px ' + css,
      cell: height > 0 ? height : Math.round(size * (m.ascent + m.descent)),
      ascent: size * m.ascent,
    };
  },

  plimsa_web_text_box__deps: ['$Plimsa'],
  plimsa_web_text_box: function (text, length, color, brush, least) {
    return Plimsa.drawTextBox(UTF8ToString(text, length), color, brush, least);
  },

  plimsa_web_text_box_height__deps: ['$Plimsa'],
  plimsa_web_text_box_height: function () {
    return Plimsa.boardFont.cell;
  },

  plimsa_web_text_box_pixels__deps: ['$Plimsa'],
  plimsa_web_text_box_pixels: function (pixels) {
    var box = Plimsa.textBox;
    HEAPU8.set(box.getContext('2d').getImageData(0, 0, box.width, box.height).data, pixels);
  },
};

mergeInto(LibraryManager.library, PlimsaWidgets);
