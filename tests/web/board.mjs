// The board as the tests see it: read back from the canvas's pixels, and the game's rules over what was read, to say
// what the board must show after a press or a take.
export const Columns = 22;
export const Rows = 17;
export const CellWidth = 20;
export const CellHeight = 22;

// The active rectangle of a size setting (0 大, 1 中, 2 小).
export function activeRect(size) {
  return {colFirst: 3 * size + 1, colLast: 20 - 3 * size, rowFirst: 2 * size + 1, rowLast: 15 - 2 * size};
}

// Each cell's mark (0 for none) and its background ('black', 'gray' or 'white'), as board.marks[x][y] and
// board.grounds[x][y]: in each cell's own pixels, the commonest of the pure mark colours and of the backgrounds.
// The whole board is read in one evaluation, pixels compared as numbers (0xBBGGRR): a game played to its end reads
// it after every take.
export async function readBoard(page) {
  return page.evaluate(([columns, rows, cellWidth, cellHeight]) => {
    const canvas = document.querySelector('.image canvas');
    // The bitmap's own ratio: the device pixel ratio times the window's scale, where the window is shrunk to fit.
    const ratio = Plimsa.ratio;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = (i) => data[i] | data[i + 1] << 8 | data[i + 2] << 16;
    const marks = new Map([[0x0000ff, 1], [0x00ff00, 2], [0x00ffff, 3], [0xff0000, 4], [0xff00ff, 5], [0xffff00, 6]]);
    const grounds = new Map([[0x000000, 'black'], [0x808080, 'gray'], [0xffffff, 'white']]);
    const board = {marks: [], grounds: []};
    for (let x = 0; x < columns; x++) {
      board.marks.push([]);
      board.grounds.push([]);
      for (let y = 0; y < rows; y++) {
        const counts = new Map();
        for (let py = Math.round(y * cellHeight * ratio); py < Math.round((y + 1) * cellHeight * ratio); py++) {
          for (let px = Math.round(x * cellWidth * ratio); px < Math.round((x + 1) * cellWidth * ratio); px++) {
            const key = rgb((py * canvas.width + px) * 4);
            if (marks.has(key) || grounds.has(key)) counts.set(key, (counts.get(key) || 0) + 1);
          }
        }
        let mark = 0, markCount = 0, ground = null, groundCount = 0;
        for (const [key, count] of counts) {
          if (marks.has(key) && count > markCount) [mark, markCount] = [marks.get(key), count];
          if (grounds.has(key) && count > groundCount) [ground, groundCount] = [grounds.get(key), count];
        }
        // A mark covers far more than a few stray pixels of its colour.
        board.marks[x].push(markCount >= 20 * ratio * ratio ? mark : 0);
        board.grounds[x].push(ground);
      }
    }
    return board;
  }, [Columns, Rows, CellWidth, CellHeight]);
}

// The cells of the group at (x, y): same mark, joined edge to edge.
export function groupAt(marks, x, y) {
  const mark = marks[x][y];
  const cells = [];
  if (mark === 0) return cells;
  const seen = new Set();
  const stack = [[x, y]];
  while (stack.length) {
    const [cx, cy] = stack.pop();
    const key = cx * Rows + cy;
    if (cx < 0 || cx >= Columns || cy < 0 || cy >= Rows || seen.has(key) || marks[cx][cy] !== mark) continue;
    seen.add(key);
    cells.push([cx, cy]);
    stack.push([cx - 1, cy], [cx + 1, cy], [cx, cy - 1], [cx, cy + 1]);
  }
  return cells;
}

// A group's price: what a take adds to the total.
export function price(count) {
  return count === 1 ? -20 : (count - 1) * (count - 1);
}

// The marks after the group is taken: the cells above fall into the gaps, emptied columns close up to the left.
export function afterTake(marks, group, rect) {
  const removed = new Set(group.map(([x, y]) => x * Rows + y));
  const columns = [];
  for (let x = rect.colFirst; x <= rect.colLast; x++) {
    const kept = [];
    for (let y = rect.rowFirst; y <= rect.rowLast; y++)
      if (marks[x][y] !== 0 && !removed.has(x * Rows + y)) kept.push(marks[x][y]);
    if (kept.length) columns.push(kept);
  }
  const result = marks.map((column) => column.map(() => 0));
  columns.forEach((kept, i) => {
    kept.forEach((mark, j) => { result[rect.colFirst + i][rect.rowLast - kept.length + 1 + j] = mark; });
  });
  return result;
}

// A cell's group of at least min cells, the first found column by column, or null.
export function findGroup(marks, min, max = Infinity) {
  for (let x = 0; x < Columns; x++)
    for (let y = 0; y < Rows; y++) {
      const group = groupAt(marks, x, y);
      if (group.length >= min && group.length <= max) return {x, y, group};
    }
  return null;
}

// The page coordinates of a cell's middle, on the board canvas. (Read by one evaluation rather than through element
// handles, which cost WebDriver BiDi several round trips each.)
export async function cellPoint(page, x, y) {
  const box = await page.evaluate(() => {
    const canvas = document.querySelector('.image canvas'), r = canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / canvas.offsetWidth};
  });
  return {x: box.left + (x * CellWidth + CellWidth / 2) * box.scale,
          y: box.top + (y * CellHeight + CellHeight / 2) * box.scale};
}

// The three score labels: caption and fill.
export async function readLabels(page) {
  return page.evaluate(() => [...document.querySelectorAll('.label')].map((label) => ({
    text: label.textContent,
    color: getComputedStyle(label).backgroundColor,
  })));
}
