// The page as a screen reader reads it, from Chromium's accessibility tree: the window an application, the roles,
// names and descriptions of its parts, one polite live region that says what a press or a take changed in the
// labels, the error box as an alert dialog described by its message, and a focus ring a keyboard user can see. The
// board is a grid of cells, in every engine: each cell's element lies on its cell of the canvas, named by what the
// canvas shows there, its place its description, selected with the group a press selects; F6 gives the focus to
// the cursor's cell, which a ring shows over the board's canvas, every pixel of the canvas kept as it was.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import path from 'node:path';
import {mkdir} from 'node:fs/promises';

import {engine, keyName, ratioSkip, screenshotName} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, findGroup, cellPoint, groupAt, afterTake, activeRect, CellWidth, CellHeight} from './board.mjs';

const skip = engine === 'chromium' ? false : 'reads the accessibility tree over Chromium\'s CDP';
const session = pageSession('PLIMSA_TEST_PAGE');

// The tree's nodes that a screen reader meets (ignored ones left out), each as role, name, description and the
// properties asked for.
async function readTree(page) {
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored).map((node) => {
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    return {role: node.role?.value, name: node.name?.value ?? '', description: node.description?.value ?? '',
            live: property('live'), atomic: property('atomic'), keys: property('keyshortcuts'),
            selected: property('selected')};
  });
}

function find(tree, role, name) {
  const found = tree.find((node) => node.role === role && (name === undefined || node.name === name));
  assert.ok(found, `no ${role} ${name ?? ''} in ${JSON.stringify(tree.map((n) => `${n.role}:${n.name}`))}`);
  return found;
}

// What the design gives each part, as the tree must show it.
const Parts = [
  {role: 'application', name: 'ゲーム\u3000プリムサ'},
  {role: 'grid', name: '盤面', description: /^マークの並ぶ盤。/},
  {role: 'group', name: '操作パネル'},
  {role: 'radiogroup', name: 'サイズ'},
  {role: 'radiogroup', name: 'マーク数'},
  {role: 'radiogroup', name: '１つだけ'},
  {role: 'button', name: '開始\u3000B', keys: 'Alt+B'},
  {role: 'button', name: '取る P', keys: 'Alt+P'},
  {role: 'button', name: '終了 X', keys: 'Alt+X'},
  {role: 'status', name: '選んだかたまりの個数 個', live: 'off'},
  {role: 'status', name: '選んだかたまりを取ると入る点 点', live: 'off'},
  {role: 'status', name: '合計点 点', live: 'off'},
  // The announcer: a plain live container (widgets/aria.js says why it is not a status).
  {role: 'generic', name: '', live: 'polite', atomic: true},
];

test('every part of the window has the role, name and description a screen reader expects', {skip}, async () => {
  const page = await session.open();
  const tree = await readTree(page);
  for (const part of Parts) {
    const node = find(tree, part.role, part.name);
    if (part.description) assert.match(node.description, part.description, part.name);
    // A region that is not live has no live property in Chromium's tree.
    const shown = {...node, live: node.live ?? 'off'};
    for (const key of ['live', 'atomic', 'keys'])
      if (part[key] !== undefined) assert.equal(shown[key], part[key], `${part.name}: ${key}`);
  }
  assert.equal(tree.filter((node) => node.role === 'radio').length, 3 + 3 + 2);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The live region's text, what a screen reader says when it changes, and how often it changed.
function announced(page) {
  return page.evaluate(() => ({text: document.querySelector('.announcer').textContent, changes: window.mutations}));
}

test('a press announces the count and the price, a take the total, once each; nothing else is announced', {skip},
     async () => {
  const page = await session.open();
  await page.evaluate(() => {
    window.mutations = 0;
    new MutationObserver(() => { window.mutations += 1; })
      .observe(document.querySelector('.announcer'), {subtree: true, childList: true, characterData: true});
  });
  const board = await readBoard(page);
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
  const price = (group.length - 1) ** 2;
  assert.deepEqual(await announced(page), {text: `${group.length}個、${price}点`, changes: 1});
  // The same press again changes no label: nothing to announce.
  await page.mouse.click(point.x, point.y);
  assert.equal((await announced(page)).changes, 1);
  await page.keyboard.press('KeyP');
  assert.deepEqual(await announced(page), {text: `合計 ${price}点`, changes: 2});
  const labels = await page.$$eval('.label', (all) => all.map((label) => label.textContent.trim()));
  assert.deepEqual(labels, [`${group.length}個`, `${price}点`, `${price}点`]);
  // Each label's name follows what it shows.
  const tree = await readTree(page);
  for (const name of [`選んだかたまりの個数 ${group.length}個`, `選んだかたまりを取ると入る点 ${price}点`, `合計点 ${price}点`])
    find(tree, 'status', name);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the error box is an alert dialog named by its caption and described by its message', {skip}, async () => {
  const page = await session.open();
  await page.evaluate(() => Module._plimsa_web_test_set_cell(0, 5, 1));
  const point = await cellPoint(page, 0, 5);
  await page.mouse.click(point.x, point.y);
  const message = await page.$eval('dialog .message', (m) => m.textContent);
  const box = find(await readTree(page), 'alertdialog');
  assert.equal(box.name, await page.$eval('dialog .title', (t) => t.textContent));
  assert.equal(box.description, message);
  await page.keyboard.press(keyName('Enter'));
  await page.close();
});

test('the focused button shows a ring two pixels wide to the keyboard', {skip}, async () => {
  const page = await session.open();
  // From 開始, focused first, to the next control and back, by the keyboard.
  await page.keyboard.press('Tab');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const ring = await page.evaluate(() => {
    const button = document.activeElement;
    return button instanceof HTMLButtonElement ? getComputedStyle(button).outlineWidth : null;
  });
  assert.equal(ring, '2px');
  await page.close();
});

// ---- The board's cells ----

// The design's name of each mark as board.mjs reads it (0: none), and what a selected cell's name adds.
const CellNames = ['空き', '星・赤', '丸・緑', 'ひし形・黄', '四角・青', '三角・紫', '逆三角・水色'];
const SelectedMark = '・選択中';
const rect = activeRect(1);
const gridColumns = rect.colLast - rect.colFirst + 1, gridRows = rect.rowLast - rect.rowFirst + 1;

// The grid as the page shows it: the board element's role, name and counts, and each cell's element, row by row:
// its role, name, description, selection, whether it can take the focus (and not by Tab), and its box relative to
// the board's canvas, in the canvas's CSS pixels.
function readGrid(page) {
  return page.evaluate(() => {
    const image = document.querySelector('.image'), canvas = image.querySelector('canvas');
    const origin = canvas.getBoundingClientRect(), scale = origin.width / canvas.offsetWidth;
    return {
      role: image.getAttribute('role'), name: image.getAttribute('aria-label'),
      rowCount: Number(image.getAttribute('aria-rowcount')), colCount: Number(image.getAttribute('aria-colcount')),
      rows: [...image.querySelectorAll('[role="row"]')].map((row) => [...row.children].map((cell) => {
        const r = cell.getBoundingClientRect();
        return {role: cell.getAttribute('role'), name: cell.getAttribute('aria-label'),
                place: cell.getAttribute('aria-description'), selected: cell.getAttribute('aria-selected'),
                tabIndex: cell.tabIndex, box: [r.left - origin.left, r.top - origin.top, r.width, r.height]
                  .map((v) => Math.round(v / scale * 100) / 100)};
      })),
    };
  });
}

// Every cell of the grid against the board read from the canvas: on its cell, named by its mark, its place said
// from 1, selected exactly when in selection.
function assertGridShows(grid, marks, selection, when) {
  assert.equal(grid.role, 'grid');
  assert.equal(grid.name, '盤面');
  assert.deepEqual([grid.rowCount, grid.colCount, grid.rows.length], [gridRows, gridColumns, gridRows], when);
  const selected = new Set(selection.map(([x, y]) => `${x},${y}`));
  grid.rows.forEach((cells, row) => {
    assert.equal(cells.length, gridColumns, `${when}: cells in row ${row}`);
    cells.forEach((cell, column) => {
      const [x, y] = [rect.colFirst + column, rect.rowFirst + row];
      const isSelected = selected.has(`${x},${y}`);
      assert.deepEqual(cell, {
        role: 'gridcell', name: CellNames[marks[x][y]] + (isSelected ? SelectedMark : ''),
        place: `${row + 1}行${column + 1}列`, selected: String(isSelected), tabIndex: -1,
        box: [x * CellWidth, y * CellHeight, CellWidth, CellHeight],
      }, `${when}: cell ${x},${y}`);
    });
  });
}

// Every engine and a ratio that is no whole number, where the window is not shrunk: the cells lie on the canvas's
// logical pixels whatever the device pixels.
for (const ratio of [1, 1.5]) {
  test(`at ${ratio}x the board is a grid of cells on the canvas's cells, named, placed and selected as it shows, ` +
       'before and after a press and a take', {skip: ratioSkip(ratio)}, async () => {
    const page = await session.open(ratio);
    const board = await readBoard(page);
    assertGridShows(await readGrid(page), board.marks, [], 'first board');
    const {x, y, group} = findGroup(board.marks, 2);
    const point = await cellPoint(page, x, y);
    await page.mouse.click(point.x, point.y);
    assertGridShows(await readGrid(page), board.marks, group, 'after a press');
    await page.keyboard.press('KeyP');
    const taken = afterTake(board.marks, group, rect);
    assert.deepEqual((await readBoard(page)).marks, taken, 'the canvas after the take');
    assertGridShows(await readGrid(page), taken, [], 'after the take');
    // A press on a cell whose element lies over it reaches the canvas as before: the group there is selected.
    const next = findGroup(taken, 2);
    const nextPoint = await cellPoint(page, next.x, next.y);
    await page.mouse.click(nextPoint.x, nextPoint.y);
    assertGridShows(await readGrid(page), taken, groupAt(taken, next.x, next.y), 'after a second press');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('in Chromium\'s accessibility tree the board is a grid of rows of cells, each named, described by its place ' +
     'and selected with its group', {skip}, async () => {
  const page = await session.open();
  const board = await readBoard(page);
  const cellsOf = (tree) => tree.filter((node) => node.role === 'gridcell');
  const tree = await readTree(page);
  find(tree, 'grid', '盤面');
  assert.equal(tree.filter((node) => node.role === 'row').length, gridRows);
  assert.equal(cellsOf(tree).length, gridRows * gridColumns);
  // Row by row, as the tree lists them.
  const expected = (marks, selection) => {
    const selected = new Set(selection.map(([x, y]) => `${x},${y}`));
    const all = [];
    for (let row = 0; row < gridRows; row++)
      for (let column = 0; column < gridColumns; column++) {
        const [x, y] = [rect.colFirst + column, rect.rowFirst + row], on = selected.has(`${x},${y}`);
        all.push({name: CellNames[marks[x][y]] + (on ? SelectedMark : ''), description: `${row + 1}行${column + 1}列`,
                  selected: on});
      }
    return all;
  };
  const shown = (tree) => cellsOf(tree).map(({name, description, selected}) => ({name, description, selected}));
  assert.deepEqual(shown(await readTree(page)), expected(board.marks, []));
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
  assert.deepEqual(shown(await readTree(page)), expected(board.marks, group));
  await page.keyboard.press('KeyP');
  assert.deepEqual(shown(await readTree(page)), expected(afterTake(board.marks, group, rect), []));
  assert.deepEqual(page.problems, []);
  await page.close();
});

// ---- The focus ring ----

// The board's canvas against the pixels it had when kept (keep: keeps them now): how many bytes differ; the ring's
// canvas: its size, how many of its pixels are drawn, and the pixels at points [x, y] of the device pixels.
function readCanvases(page, points = [], keep = false) {
  return page.evaluate((points, keep) => {
    const [board, ring] = document.querySelectorAll('.image canvas');
    const read = (canvas) => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = read(board);
    if (keep) window.keptBoard = pixels;
    const ringPixels = read(ring);
    let changed = 0, drawn = 0;
    for (let i = 0; i < pixels.length; i++) changed += pixels[i] !== window.keptBoard[i];
    for (let i = 3; i < ringPixels.length; i += 4) drawn += ringPixels[i] !== 0;
    return {changed, drawn, size: [ring.width, ring.height], sameSize: ring.width === board.width &&
            ring.height === board.height,
            at: points.map(([x, y]) => Array.from(ringPixels.slice((y * ring.width + x) * 4,
                                                                  (y * ring.width + x) * 4 + 4)))};
  }, points, keep);
}

const Black = [0, 0, 0, 255], White = [255, 255, 255, 255], Clear = [0, 0, 0, 0];

for (const ratio of [1, 1.5, 2]) {
  test(`at ${ratio}x F6 rings the cursor's cell, black then white outside it, over the canvas, which keeps every ` +
       'pixel; the ring goes with the focus', {skip: ratioSkip(ratio)}, async () => {
    const page = await session.open(ratio);
    const first = await readCanvases(page, [], true);
    assert.ok(first.sameSize, 'the ring canvas has the board canvas\'s size');
    assert.equal(first.drawn, 0, 'no ring before F6');
    await page.keyboard.press('F6');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    // The cursor's cell (1, 1) of the grid, in device pixels, as the board draws its cells.
    const d = (logical) => Math.round(logical * ratio);
    const left = d((rect.colFirst + 1) * CellWidth), top = d((rect.rowFirst + 1) * CellHeight);
    const right = d((rect.colFirst + 2) * CellWidth), bottom = d((rect.rowFirst + 2) * CellHeight);
    const middleY = Math.floor((top + bottom) / 2), middleX = Math.floor((left + right) / 2);
    const samples = [
      [left - 1, middleY, Black], [left - d(2), middleY, Black], [left - d(2) - 1, middleY, White],
      [left - d(3) - 1, middleY, Clear], [right, middleY, Black], [right + d(2), middleY, White],
      [middleX, top - 1, Black], [middleX, top - d(2) - 1, White], [middleX, bottom, Black],
      [middleX, bottom + d(2), White], [left, middleY, Clear], [middleX, middleY, Clear], [right - 1, middleY, Clear],
      [0, 0, Clear],
    ];
    const ringed = await readCanvases(page, samples.map(([x, y]) => [x, y]));
    assert.equal(ringed.changed, 0, 'the board canvas unchanged by the ring');
    samples.forEach(([x, y, wanted], i) => assert.deepEqual(ringed.at[i], wanted, `ring pixel ${x},${y} at ${ratio}x`));
    // The ring follows the cursor: the old place is clear.
    await page.keyboard.press('ArrowLeft');
    const moved = await readCanvases(page, [[right + d(2) - 1, middleY], [left - 1 - d(CellWidth), middleY]]);
    assert.deepEqual(moved.at, [Clear, Black], 'the ring moved to the cell on the left');
    if (ratio === 2 && engine === 'chromium') {
      const folder = process.env.PLIMSA_SCREENSHOTS;
      await mkdir(folder, {recursive: true});
      await page.screenshot({path: path.join(folder, screenshotName('web-board-focused-2x.png'))});
    }
    // F6 again gives the focus back to 開始: no ring, the board's canvas as it was.
    await page.keyboard.press('F6');
    const after = await readCanvases(page);
    assert.deepEqual([after.drawn, after.changed], [0, 0],
                     'no ring once the board has lost the focus, the board as before');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}
