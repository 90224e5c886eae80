// The board's grid of cells for assistive technology, and the ring that shows the keyboard's cursor on it. Each cell
// is an element laid over its cell of the canvas, in rows: a screen reader reads the board cell by cell, the
// keyboard's cursor cell has the native focus while the board has the form's, and a screen reader's press on a
// cell (a click on its element) presses it. The elements show nothing and take no pointer: the mouse and fingers
// press the canvas as before. The ring is drawn on a canvas of its own over the board's, never into the board.
plimsaWidgets({
  // The cells' elements, cells[row][column].
  cells: [],
  // While the grid is made again its focused cell may go: that is no loss of the window's focus.
  reshaping: false,

  // The ring's canvas and its boxes as the program gave them ([left, top, right, bottom, colour] in the bitmap's
  // device pixels).
  ring: null,
  ringBoxes: [],

  // A cell's element, which the focus reaches only from the program (tabindex -1: never by Tab).
  makeCell: function (column, width, height) {
    var cell = document.createElement('span');
    cell.setAttribute('role', 'gridcell');
    cell.tabIndex = -1;
    cell.dataset.column = column;
    cell.style.left = column * width + 'px';
    cell.style.width = width + 'px';
    cell.style.height = height + 'px';
    return cell;
  },

  // A click on a cell's element that no press of the pointer made is a screen reader's press (or a script's): the
  // cell is pressed. The mouse and fingers pressed the board already, on their mousedown or pointerdown, and the
  // click after it is theirs; some browsers press an element for a screen reader with a mousedown of their own
  // first, which presses it the same way.
  listenToCells: function (image, id) {
    image.addEventListener('click', function (e) {
      var cell = e.target.closest('[role="gridcell"]'), pressed = Plimsa.pressed;
      Plimsa.pressed = null;
      if (!cell || pressed !== null && e.timeStamp - pressed < Plimsa.TouchMouseDelay) return;
      _plimsa_web_cell_pressed(id, Number(cell.dataset.column), Number(cell.parentElement.dataset.row));
    });
  },

  setIfChanged: function (element, attribute, value) {
    if (element.getAttribute(attribute) !== value) element.setAttribute(attribute, value);
  },

  // The ring's canvas, over the board's at the same device size: made with it, and made again (which clears it)
  // with it, its boxes drawn again.
  sizeRing: function (board) {
    var ring = Plimsa.ring;
    if (!ring) {
      ring = Plimsa.ring = document.createElement('canvas');
      ring.className = 'ring';
      board.after(ring);
    }
    ring.width = board.width;
    ring.height = board.height;
    ring.style.width = board.style.width;
    ring.style.height = board.style.height;
    Plimsa.drawRing();
  },

  drawRing: function () {
    var ring = Plimsa.ring, context = ring.getContext('2d');
    context.clearRect(0, 0, ring.width, ring.height);
    Plimsa.ringBoxes.forEach(function (box) {
      context.fillStyle = Plimsa.css(box[4]);
      context.fillRect(box[0], box[1], box[2] - box[0], box[3] - box[1]);
    });
  },
}, {
  plimsa_web_grid: function (id, left, top, width, height, columns, rows) {
    var image = Plimsa.elements[id];
    image.setAttribute('aria-rowcount', rows);
    image.setAttribute('aria-colcount', columns);
    Plimsa.reshaping = true;
    image.querySelectorAll('[role="row"]').forEach(function (row) { row.remove(); });
    Plimsa.reshaping = false;
    Plimsa.cells = [];
    for (var r = 0; r < rows; r++) {
      var row = document.createElement('div');
      row.setAttribute('role', 'row');
      row.dataset.row = r;
      row.style.left = left + 'px';
      row.style.top = top + r * height + 'px';
      row.style.width = columns * width + 'px';
      row.style.height = height + 'px';
      var cells = [];
      for (var c = 0; c < columns; c++) cells.push(row.appendChild(Plimsa.makeCell(c, width, height)));
      Plimsa.cells.push(cells);
      image.appendChild(row);
    }
  },

  plimsa_web_cell: function (id, column, row, name, place, selected) {
    var cell = Plimsa.cells[row][column];
    Plimsa.setIfChanged(cell, 'aria-label', UTF8ToString(name));
    Plimsa.setIfChanged(cell, 'aria-description', UTF8ToString(place));
    Plimsa.setIfChanged(cell, 'aria-selected', selected ? 'true' : 'false');
  },

  plimsa_web_focus_cell: function (id, column, row) {
    var cell = Plimsa.cells[row] && Plimsa.cells[row][column];
    if (cell) cell.focus({preventScroll: true});
  },

  plimsa_web_ring: function (boxes, count) {
    Plimsa.ringBoxes = [];
    for (var i = 0, at = boxes / 4; i < count; i++, at += 5) Plimsa.ringBoxes.push(Array.from(HEAP32.subarray(at, at + 5)));
    if (Plimsa.ring) Plimsa.drawRing();
  },
});
