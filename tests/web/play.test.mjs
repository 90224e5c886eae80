// Playing with the mouse and the take key in the tests' build of the page: presses, takes, the lone-cell rule, the
// settings, presses beyond the board, and whole games at every setting, each move checked against the rules.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {clickButton, chooseItem} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, groupAt, afterTake, findGroup, price, activeRect, cellPoint, MarkColors, Olive,
        Columns, Rows} from './board.mjs';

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

async function doubleClick(page, x, y) {
  const point = await cellPoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down({clickCount: 1});
  await page.mouse.up({clickCount: 1});
  await page.mouse.down({clickCount: 2});
  await page.mouse.up({clickCount: 2});
}

// Deals a new game with the given settings (indices into the three radio groups) by the start button.
async function newGame(page, size, marks, lone) {
  await chooseItem(page, 'サイズ', Sizes[size]);
  await chooseItem(page, 'マーク数', MarkCounts[marks]);
  await chooseItem(page, '１つだけ', LoneRules[lone]);
  await clickButton(page, '開始\u3000B');
}

test('a press of any button selects exactly its group on white and shows its count and price in its colour',
  async () => {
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
      const color = MarkColors[before.marks[x][y]];
      assert.deepEqual(await readLabels(page), [
        {text: `${group.length}個 `, color}, {text: `${price(group.length)}点 `, color},
        {text: '点\u3000', color: Olive}], button);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

test('a press on the selected group, an empty cell or the black frame changes nothing', async () => {
  const page = await session.open();
  const {x, y} = findGroup((await readBoard(page)).marks, 2);
  await press(page, x, y);
  const board = await readBoard(page);
  const labels = await readLabels(page);
  for (const [px, py] of [[x, y], [0, 0], [21, 16], [2, 8]]) {
    await press(page, px, py);
    assert.deepEqual(await readBoard(page), board, `cell ${px},${py}`);
    assert.deepEqual(await readLabels(page), labels, `cell ${px},${py}`);
  }
  await page.close();
});

const takes = {
  'the P key': async (page, x, y) => { await press(page, x, y); await page.keyboard.press('KeyP'); },
  'the take button': async (page, x, y) => { await press(page, x, y); await clickButton(page, '取る P'); },
  'a double-click': doubleClick,
};

for (const [way, take] of Object.entries(takes)) {
  test(`${way} takes the group: the cells above fall, empty columns close up, the total grows`, async () => {
    const page = await session.open();
    const rect = activeRect(1);
    const before = await readBoard(page);
    const {x, y, group} = findGroup(before.marks, 2);
    await take(page, x, y);
    const marks = afterTake(before.marks, group, rect);
    const after = await readBoard(page);
    assert.deepEqual(after.marks, marks);
    // A double-click's own press then lands on whatever has moved under the pointer.
    const selected = way === 'a double-click' ? groupAt(marks, x, y) : [];
    assert.deepEqual(after.grounds, expectedGrounds(rect, selected));
    const labels = await readLabels(page);
    assert.deepEqual(labels[2], {text: `${price(group.length)}点\u3000`, color: Olive});
    if (selected.length)
      assert.equal(labels[0].text, `${selected.length}個 `);
    await page.close();
  });
}

test('under 取れない a lone cell is priced but not taken; under 取れる, after a new game, it is', async () => {
  const page = await session.open();
  for (const lone of [1, 0]) {
    await newGame(page, 1, 2, lone);
    let before = await readBoard(page);
    while (!findGroup(before.marks, 1, 1)) {
      await clickButton(page, '開始\u3000B');
      before = await readBoard(page);
    }
    const {x, y} = findGroup(before.marks, 1, 1);
    await press(page, x, y);
    const selected = await readBoard(page);
    const labels = await readLabels(page);
    assert.deepEqual(labels.slice(0, 2).map((l) => l.text), ['1個 ', '-20点 ']);
    if (lone === 1) {
      await page.keyboard.press('KeyP');
      await clickButton(page, '取る P');
      await doubleClick(page, x, y);
      assert.deepEqual(await readBoard(page), selected);
      assert.deepEqual(await readLabels(page), labels);
    } else {
      await page.keyboard.press('KeyP');
      assert.deepEqual((await readBoard(page)).marks, afterTake(before.marks, [[x, y]], activeRect(1)));
      assert.equal((await readLabels(page))[2].text, '-20点\u3000');
    }
  }
  await page.close();
});

test('a changed setting takes effect only at the next new game, by button or by B', async () => {
  const page = await session.open();
  const {x, y} = findGroup((await readBoard(page)).marks, 2);
  await press(page, x, y);
  const board = await readBoard(page);
  const labels = await readLabels(page);
  await chooseItem(page, 'サイズ', '大');
  await chooseItem(page, 'マーク数', '２');
  assert.deepEqual(await readBoard(page), board);
  assert.deepEqual(await readLabels(page), labels);

  await page.keyboard.press('KeyB');
  const dealt = await readBoard(page);
  assert.deepEqual(dealt.grounds, expectedGrounds(activeRect(0)));
  assert.ok(dealt.marks.flat().every((m) => m <= 2));
  // The count and price keep the last group of the previous game; the total starts again.
  assert.deepEqual(await readLabels(page), [labels[0], labels[1], {text: '0点\u3000', color: Olive}]);
  await page.close();
});

test('a press beyond the board of an enlarged window changes nothing and reports nothing', async () => {
  const page = await session.open();
  await page.evaluate(() => Module._plimsa_web_test_resize(640, 420));
  const image = await page.$eval('.image', (i) => {
    const r = i.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  assert.deepEqual([image.width, image.height], [640 - 97, 420]);
  const board = await readBoard(page);
  const labels = await readLabels(page);
  for (const [px, py] of [[470, 100], [100, 400], [520, 410]]) {
    await page.mouse.click(image.left + px, image.top + py);
    assert.deepEqual(await readBoard(page), board);
    assert.deepEqual(await readLabels(page), labels);
  }
  assert.equal(await page.$('dialog[open]'), null);
  // The board still answers inside.
  const {x, y, group} = findGroup(board.marks, 2);
  await press(page, x, y);
  assert.equal((await readLabels(page))[0].text, `${group.length}個 `);
  await page.close();
});

test('a press selects the group under the pointer after the board has moved on the screen', async () => {
  const page = await session.open();
  const rect = activeRect(1);
  // Each step moves the window, and the board with it, after a press has been made where it was: a larger page
  // centres it elsewhere, a page smaller than the window scrolls it, a resized window re-centres it.
  const moves = [
    () => page.setViewport({width: 900, height: 700}),
    async () => {
      await page.setViewport({width: 400, height: 300});
      await page.evaluate(() => window.scrollTo(90, 50));
    },
    () => page.evaluate(() => window.scrollTo(20, 10)),
    () => page.evaluate(() => Module._plimsa_web_test_resize(600, 400)),
  ];
  for (const [step, move] of moves.entries()) {
    const before = await readBoard(page);
    await press(page, 0, 0);  // a press on the black frame
    await move();
    // A group not selected yet (the selected one is on white), pressed at a cell in view.
    const unselected = before.marks.map((column, x) => column.map((m, y) => before.grounds[x][y] === 'gray' ? m : 0));
    const view = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
    let found = null;
    for (let x = 0; x < Columns && !found; x++)
      for (let y = 0; y < Rows && !found; y++) {
        const point = await cellPoint(page, x, y);
        const group = groupAt(unselected, x, y);
        if (group.length >= 2 && point.x > 0 && point.y > 0 && point.x < view.width && point.y < view.height)
          found = {x, y, group};
      }
    const {x, y, group} = found;
    await press(page, x, y);
    assert.deepEqual((await readBoard(page)).grounds, expectedGrounds(rect, group), `move ${step}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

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
