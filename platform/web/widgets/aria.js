// What a screen reader is told: each control's face in ARIA, and the window's announcements.
plimsaWidgets({
  // What the form announces (plimsa_web_announce) is said by one polite live region in the window, out of sight: a
  // plain container (a section to a screen reader), not a status. Orca 48 takes a text change that comes within a
  // tenth of a second of another in the same program for a flood and drops it, unless a live section made it; and
  // the labels change with every announcement, just before it.
  makeAnnouncer: function (win) {
    var announcer = Plimsa.announcer = document.createElement('div');
    announcer.className = 'announcer';
    announcer.setAttribute('aria-live', 'polite');
    announcer.setAttribute('aria-atomic', 'true');
    win.appendChild(announcer);
  },
}, {
  plimsa_web_announce: function (text) {
    Plimsa.announcer.textContent = UTF8ToString(text);
  },

  // The face the form gives a control, or the window (-1), in ARIA: the role, the name as aria-label, the description
  // in a hidden element the control is described by, the keys as aria-keyshortcuts. Shown again when it changes (a
  // label's name holds its caption).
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
});
