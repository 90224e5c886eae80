// The page's input handed to the form: presses on the board (mouse, finger, pen), keys pressed and released, and
// the focus moving among the controls or leaving the window.
plimsaWidgets({
  // The mouse events some browsers still make up after a tap come within this time (milliseconds) of it.
  TouchMouseDelay: 1000,
  touched: null,
  // When the pointer (mouse, finger or pen) last pressed the board: the click that follows is the same press.
  pressed: null,

  listen: function () {
    var win = Plimsa.window;
    // A long press on the window brings no menu: the window is a game's, not a document's.
    win.addEventListener('contextmenu', function (e) { e.preventDefault(); });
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
      if (Plimsa.reshaping) return;
      if (!e.relatedTarget || !win.contains(e.relatedTarget)) _plimsa_web_focus_changed(-1);
    });
    document.addEventListener('keydown', Plimsa.keyDown, true);
    document.addEventListener('keyup', Plimsa.keyUp, true);
  },

  // The browser acts on a key only when the form has not used it.
  keyDown: function (e) {
    if (e.metaKey || e.isComposing || Plimsa.errorBox && Plimsa.errorBox.open || !Plimsa.window.isConnected)
      return;
    Plimsa.handKey(_plimsa_web_key, e);
  },

  // The release of a key goes to the form, which uses it when it used the press (and clicks a button on Space's
  // release). The browser does not get a used one: its button, which clicks on Space's release too, must not click
  // as well (nor the error box's button, should the form's click have raised one). The browser repeats a held key
  // as presses only.
  keyUp: function (e) {
    if (!Plimsa.window.isConnected) return;
    Plimsa.handKey(_plimsa_web_key_up, e);
  },

  // Hands a key event to the form through its entry point, and keeps from the browser a key the form has used.
  handKey: function (entry, e) {
    var used = withStackSave(function () {
      return entry(Plimsa.stackString(e.key), Plimsa.stackString(e.code), e.shiftKey, e.altKey, e.ctrlKey);
    });
    if (used) {
      e.preventDefault();
      e.stopPropagation();
    }
  },

  // Presses on the board image, control id. A mouse press comes as a mousedown, which carries the system's click
  // count. A mouse event places the pointer at whole CSS pixels, which at a fractional ratio span parts of two device
  // pixels; the pointer event of the same press, just before it, may place it within the device pixel, and its place
  // is taken where the browser gives one that lies in the same CSS pixel.
  listenToPresses: function (image, id) {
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
      Plimsa.touched = Plimsa.pressed = e.timeStamp;
      var at = Plimsa.boardPixel(image, id, {x: e.pageX, y: e.pageY});
      _plimsa_web_mouse_down(0, e.shiftKey, e.altKey, e.ctrlKey, at.x, at.y, Plimsa.ratio, 0, e.timeStamp);
    });
    image.addEventListener('mousedown', function (e) {
      e.preventDefault();
      var at = pointer && Math.abs(pointer.x - e.pageX) < 1 && Math.abs(pointer.y - e.pageY) < 1 ? pointer
                                                                                                 : {x: e.pageX, y: e.pageY};
      pointer = null;
      Plimsa.pressed = e.timeStamp;
      // The mouse events some browsers still make up after a tap have been pressed already.
      if (e.button > 2 || Plimsa.touched !== null && e.timeStamp - Plimsa.touched < Plimsa.TouchMouseDelay) return;
      at = Plimsa.boardPixel(image, id, at);
      _plimsa_web_mouse_down(e.button, e.shiftKey, e.altKey, e.ctrlKey, at.x, at.y, Plimsa.ratio, e.detail,
                             e.timeStamp);
    });
  },
}, {});
