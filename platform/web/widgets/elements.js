// The window and its controls as elements of the page: made, placed, captioned, checked, focused, shown and closed
// as the C++ side says. Each control's element carries its number (data-control), by which the page's events name
// it.
plimsaWidgets({
  // The window's element and each control's, by number.
  window: null,
  elements: [],
  // Between showing the window and its first frame: the control to focus then.
  firstFrame: false,
  firstFocus: null,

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
}, {
  plimsa_web_form: function (caption, color) {
    document.title = UTF8ToString(caption);
    document.body.style.background = Plimsa.css(color);
    var win = Plimsa.window = document.createElement('div');
    win.className = 'plimsa-window';
    win.style.background = Plimsa.css(color);
    win.hidden = true;
    Plimsa.makeAnnouncer(win);
    document.body.appendChild(win);
    Plimsa.listen();
    Plimsa.watchSize();
  },

  plimsa_web_panel: function (id, parent) {
    Plimsa.make(id, parent, 'div', 'panel');
  },

  plimsa_web_image: function (id, parent) {
    var image = Plimsa.make(id, parent, 'div', 'image');
    Plimsa.listenToPresses(image, id);
    Plimsa.listenToCells(image, id);
  },

  plimsa_web_button: function (id, parent) {
    var button = Plimsa.make(id, parent, 'button', 'button');
    button.type = 'button';
    button.addEventListener('click', function () { _plimsa_web_click(id); });
  },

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

  plimsa_web_label: function (id, parent) {
    // The window's announcer tells of a label's changes, once for all the labels an event changed, so the label
    // itself is not live, whatever its role.
    var label = Plimsa.make(id, parent, 'div', 'label');
    label.setAttribute('aria-live', 'off');
    label.appendChild(document.createElement('span'));
  },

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

  plimsa_web_item_index: function (id, index) {
    var inputs = Plimsa.elements[id].querySelectorAll('input');
    for (var i = 0; i < inputs.length; i++) inputs[i].checked = i === index;
  },

  plimsa_web_focus: function (id, item) {
    var element = Plimsa.elements[id];
    if (element && item >= 0) element = element.querySelectorAll('input')[item];
    if (!element) return;
    if (Plimsa.firstFrame) Plimsa.firstFocus = element;
    else element.focus({preventScroll: true});
  },

  plimsa_web_show: function () {
    var loading = document.querySelector('.page-note:not([data-note])');
    if (loading) loading.remove();
    Plimsa.window.hidden = false;
    Plimsa.moved();
    performance.mark('plimsa-shown');
    // Moving the focus lays out the whole window at once; until the first frame that shows it, the focus waits for
    // that frame's own layout, so the first board comes to the screen sooner and with the focus already on it. The
    // board's cells are made in a task of their own once that frame is out (widgets/grid.js). The page is ready,
    // its focus placed and its cells made, at the mark "plimsa-ready".
    Plimsa.firstFrame = true;
    requestAnimationFrame(function () {
      Plimsa.firstFrame = false;
      Plimsa.place();
      if (Plimsa.firstFocus) Plimsa.firstFocus.focus({preventScroll: true});
      Plimsa.firstFocus = null;
      setTimeout(function () {
        Plimsa.doGridWork(function () { performance.mark('plimsa-ready'); });
      });
    });
  },

  plimsa_web_closed: function () {
    // A page cannot close its own tab: the window goes, the page stays in the form's colour.
    Plimsa.window.remove();
  },
});
