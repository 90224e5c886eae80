// The modal error box the program's error report shows, and the window going out of use when the program stops.
plimsaWidgets({
  // The errors reported and not yet closed, the one shown first.
  errors: [],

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

  openError: function () {
    var box = Plimsa.errorBox, error = Plimsa.errors[0];
    box.querySelector('.title').textContent = error.caption;
    box.querySelector('.message').textContent = error.message;
    box.querySelector('.ok').textContent = error.button;
    box.showModal();
    box.querySelector('.ok').focus();
  },

  // The program has stopped: the window goes out of use (the page puts a note in its place).
  stop: function () {
    if (Plimsa.errorBox && Plimsa.errorBox.open) Plimsa.errorBox.close();
    Plimsa.window.remove();
  },
}, {
  plimsa_web_error: function (caption, message, button) {
    Plimsa.showError(UTF8ToString(caption), UTF8ToString(message), UTF8ToString(button));
  },
});
