// Playing in the tests' build of the page, read back from the board's pixels: what a press draws, presses after the
// board has moved on the screen, the window laid out anew at a new size, and whole games at every setting, each move
// checked against the rules. The rules as the form applies them are the conformance table's.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {clickButton, chooseItem} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, groupAt, afterTake, findGroup, price, activeRect, cellPoint, Columns, Rows}
  from './board.mjs';

const Sizes = ['大', '中', '小'];
const MarkCounts = ['２', '４', '６'];
const LoneRules = ['取れる', '取れない'];

const session = pageSession('PLIMSA_TEST_PAGE');

// The grounds the board must show: black outside the rectangle, white on the selected cells, grey elsewhere.
function expectedGrounds(rect, selected = []) {
  const white = new Set(selected.map(([x, y]) => x * Rows + y));
  const grounds = [];
  for (let x = 0; x < Columns; x++) {
    grounds.push([]);
    for (let y = 0; y < Rows; y++) {
      const inside = x >= rect.colFirst && x <= rect.colLast && y >= rect.rowFirst && y <= rect.rowLast;
      grounds[x].push(!inside ? 'black' : white.has(x * Rows + y) ? 'white' : 'gray');
    }
  }
  return grounds;
}

async function press(page, x, y, button = 'left') {
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y, {button});
}

// Two clicks as one sequence of presses: Firefox counts the clicks within one sequence only.
async function doubleClick(page, x, y) {
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y, {count: 2});
}

// The first cell, column by column, that accept takes and whose middle is in view (WebDriver BiDi refuses a pointer
// outside it), or null.
async function cellInView(page, accept) {
  const view = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
  for (let x = 0; x < Columns; x++)
    for (let y = 0; y < Rows; y++) {
      if (!accept(x, y)) continue;
      const point = await cellPoint(page, x, y);
      if (point.x > 0 && point.y > 0 && point.x < view.width && point.y < view.height) return {x, y};
    }
  return null;
}

// Deals a new game with the given settings (indices into the three radio groups) by the start button.
async function newGame(page, size, marks, lone) {
  await chooseItem(page, 'サイズ', Sizes[size]);
  await chooseItem(page, 'マーク数', MarkCounts[marks]);
  await chooseItem(page, '１つだけ', LoneRules[lone]);
  await clickButton(page, '開始\u3000B');
}

test('a press of any button draws exactly its group on white', async () => {
  const page = await session.open();
  const rect = activeRect(1);
  for (const button of ['left', 'right', 'middle']) {
    const before = await readBoard(page);
    // A group not selected yet: the selected one is on white.
    const unselected = before.marks.map((column, x) => column.map((m, y) => before.grounds[x][y] === 'gray' ? m : 0));
    const {x, y, group} = findGroup(unselected, 2);
    await press(page, x, y, button);
    const after = await readBoard(page);
    assert.deepEqual(after.marks, before.marks, button);
    assert.deepEqual(after.grounds, expectedGrounds(rect, group), button);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a window given a new size is laid out anew, the board image filling what the panel leaves', async () => {
  const page = await session.open();
  // A page large enough for the window at its new size, shown unscaled.
  await page.setViewport({width: 800, height: 600});
  await page.evaluate(() => Module._plimsa_web_test_resize(640, 420));
  const boxes = await page.evaluate(() => [document.querySelector('.plimsa-window'), document.querySelector('.image')]
    .map((e) => {
      const r = e.getBoundingClientRect();
      return [r.width, r.height];
    }));
  assert.deepEqual(boxes, [[640, 420], [640 - 97, 420]]);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a press selects the group under the pointer after the board has moved on the screen', async () => {
  const page = await session.open();
  const rect = activeRect(1);
  // Each step moves the window, and the board with it, after a press has been made where it was: a larger page
  // centres it elsewhere, a page smaller than the window shrinks it to fit, a narrower one more, a resized window
  // re-centres it.
  const moves = [
    () => page.setViewport({width: 900, height: 700}),
    () => page.setViewport({width: 400, height: 300}),
    () => page.setViewport({width: 300, height: 500}),
    () => page.evaluate(() => Module._plimsa_web_test_resize(600, 400)),
  ];
  for (const [step, move] of moves.entries()) {
    const before = await readBoard(page);
    const frame = await cellInView(page, (x, y) => before.grounds[x][y] === 'black');
    await press(page, frame.x, frame.y);  // a press on the black frame
    await move();
    // The page hears of a new viewport at its next frame, and places the window then.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    // A group not selected yet (the selected one is on white), pressed at a cell in view.
    const unselected = before.marks.map((column, x) => column.map((m, y) => before.grounds[x][y] === 'gray' ? m : 0));
    const {x, y} = await cellInView(page, (x, y) => groupAt(unselected, x, y).length >= 2);
    const group = groupAt(unselected, x, y);
    await press(page, x, y);
    assert.deepEqual((await readBoard(page)).grounds, expectedGrounds(rect, group), `move ${step}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The three ways to take a group.
const takes = {
  'the P key': async (page, x, y) => { await press(page, x, y); await page.keyboard.press('KeyP'); },
  'the take button': async (page, x, y) => { await press(page, x, y); await clickButton(page, '取る P'); },
  'a double-click': doubleClick,
};

test('whole games at every setting, each take checked against the rules', async () => {
  const page = await session.open();
  const ways = Object.values(takes);
  let move = 0;
  for (let size = 0; size < 3; size++)
    for (let marks = 0; marks < 3; marks++)
      for (let lone = 0; lone < 2; lone++) {
        const setting = `${Sizes[size]} ${MarkCounts[marks]} ${LoneRules[lone]}`;
        await newGame(page, size, marks, lone);
        const rect = activeRect(size);
        let board = await readBoard(page);
        assert.deepEqual(board.grounds, expectedGrounds(rect), setting);
        let total = 0;
        for (let found = findGroup(board.marks, 2); found; found = findGroup(board.marks, 2)) {
          await ways[move++ % ways.length](page, found.x, found.y);
          total += price(found.group.length);
          const marksAfter = afterTake(board.marks, found.group, rect);
          board = await readBoard(page);
          assert.deepEqual(board.marks, marksAfter, `${setting}, move ${move}`);
          assert.equal((await readLabels(page))[2].text, `${total}点\u3000`, `${setting}, move ${move}`);
          // A double-click may have selected the group that moved under the pointer; a press on an empty cell
          // of the board gives nothing up, so start the next move from the board as it is.
        }
      }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the board opens no context menu', async () => {
  const page = await session.open();
  await page.evaluate(() => {
    window.contextMenuRefused = null;
    document.addEventListener('contextmenu', (e) => { window.contextMenuRefused = e.defaultPrevented; });
  });
  await press(page, 10, 8, 'right');
  assert.equal(await page.evaluate(() => window.contextMenuRefused), true);
  await page.close();
});
