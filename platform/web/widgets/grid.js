// The board's grid of cells for assistive technology, and the ring that shows the keyboard's cursor on it. Each cell
// is an element laid over its cell of the canvas, in rows: a screen reader reads the board cell by cell, the
// keyboard's cursor cell has the native focus while the board has the form's, and a screen reader's press on a
// cell (a click on its element) presses it. The elements show nothing and take no pointer: the mouse and fingers
// press the canvas as before. The ring is drawn on a canvas of its own over the board's, never into the board.
//
// The first board's cells wait for the window's first frame: several hundred elements made and laid out would
// hold that frame back (300 cells take 10 to 30 ms of a CPU slowed four times, as Lighthouse takes a phone's), and
// no one reads them before it. Then they are made a row at a time, each row a task of its own, so that no task
// keeps the page from answering a tap for long.
plimsaWidgets({
  // The cells' elements, cells[row][column].
  cells: [],
  // The grid's changes asked for before the window's first frame, done after it (doGridWork); null from then on.
  gridWork: [],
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

  // Does a change of the grid now, or after the first frame when that is yet to come.
  gridLater: function (change) {
    if (Plimsa.gridWork) Plimsa.gridWork.push(change);
    else change();
  },

  // Does the changes asked for so far, a slice of them a task, each slice as long as a frame at most; then done().
  // Changes asked for meanwhile wait their turn behind them.
  doGridWork: function (done) {
    var work = Plimsa.gridWork, start = performance.now(), next = 0;
    while (next < work.length && performance.now() - start < Plimsa.GridSlice) work[next++]();
    work.splice(0, next);
    if (work.length) {
      setTimeout(function () { Plimsa.doGridWork(done); });
      return;
    }
    Plimsa.gridWork = null;
    done();
  },
  GridSlice: 8,

  // The grid's rows made anew in the image's element, for a grid of columns x rows cells of width x height pixels,
  // the top-left one at (left, top): the old rows go at once, the new ones come one change each, in order.
  makeGrid: function (image, left, top, width, height, columns, rows) {
    Plimsa.gridLater(function () {
      image.setAttribute('aria-rowcount', rows);
      image.setAttribute('aria-colcount', columns);
      Plimsa.reshaping = true;
      image.querySelectorAll('[role="row"]').forEach(function (row) { row.remove(); });
      Plimsa.reshaping = false;
      Plimsa.cells = [];
    });
    for (var r = 0; r < rows; r++)
      Plimsa.gridLater(Plimsa.makeRow.bind(null, image, r, left, top + r * height, width, height, columns));
  },

  makeRow: function (image, r, left, top, width, height, columns) {
    var row = document.createElement('div');
    row.setAttribute('role', 'row');
    row.dataset.row = r;
    row.style.left = left + 'px';
    row.style.top = top + 'px';
    row.style.width = columns * width + 'px';
    row.style.height = height + 'px';
    var cells = [];
    for (var c = 0; c < columns; c++) cells.push(row.appendChild(Plimsa.makeCell(c, width, height)));
    Plimsa.cells.push(cells);
    image.appendChild(row);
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
    Plimsa.makeGrid(Plimsa.elements[id], left, top, width, height, columns, rows);
  },

  plimsa_web_cell: function (id, column, row, name, place, selected) {
    var texts = {'aria-label': UTF8ToString(name), 'aria-description': UTF8ToString(place),
                 'aria-selected': selected ? 'true' : 'false'};
    Plimsa.gridLater(function () {
      var cell = Plimsa.cells[row][column];
      for (var attribute in texts) Plimsa.setIfChanged(cell, attribute, texts[attribute]);
    });
  },

  plimsa_web_focus_cell: function (id, column, row) {
    Plimsa.gridLater(function () {
      var cell = Plimsa.cells[row] && Plimsa.cells[row][column];
      if (cell) cell.focus({preventScroll: true});
    });
  },

  plimsa_web_ring: function (boxes, count) {
    Plimsa.ringBoxes = [];
    for (var i = 0, at = boxes / 4; i < count; i++, at += 5)
      Plimsa.ringBoxes.push(Array.from(HEAP32.subarray(at, at + 5)));
    if (Plimsa.ring) Plimsa.drawRing();
  },
});
