// The keyboard in the tests' build of the page: the accelerator letters alone, with Shift and with Alt; Tab round
// the tab stops; arrows from a button; Space and Enter on the focused button; a radio group's own arrows.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {clickButton} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, findGroup, cellPoint, activeRect, Olive} from './board.mjs';

const session = pageSession('PLIMSA_TEST_PAGE');

// The focused control as a user reads it: a button's caption, or a radio group's caption and checked item.
function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    if (e instanceof HTMLButtonElement) return e.textContent;
    if (e instanceof HTMLInputElement) return `${e.closest('fieldset').querySelector('legend').textContent}:${e.parentElement.textContent}`;
    return e.tagName;
  });
}

// Presses a key with modifiers held, as "Shift+Tab" or "Alt+KeyB".
async function chord(page, keys) {
  const parts = keys.split('+');
  const key = parts.pop();
  for (const modifier of parts) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

const Begin = '開始\u3000B', Pick = '取る P', Close = '終了 X';
const Size = 'サイズ:中', Marks = 'マーク数:４', Lone = '１つだけ:取れない';

const walks = {
  'Tab goes round the tab stops, skipping the take and quit buttons': [
    ['Tab', Size], ['Tab', Marks], ['Tab', Lone], ['Tab', Begin], ['Tab', Size]],
  'Shift+Tab goes round backwards': [['Shift+Tab', Lone], ['Shift+Tab', Marks], ['Shift+Tab', Size],
                                     ['Shift+Tab', Begin]],
  'arrows from a button reach every control of the panel in tab order': [
    ['ArrowDown', Close], ['ArrowRight', Pick], ['ArrowDown', Size], ['Tab', Marks], ['Shift+Tab', Size]],
  'arrows from a button go back with Left and Up, Shift held or not': [
    ['ArrowDown', Close], ['Shift+ArrowDown', Pick], ['ArrowUp', Close], ['Control+ArrowLeft', Begin]],
  'in a radio group the arrows are the group\'s own: they check the next item': [
    ['Tab', Size], ['ArrowRight', 'サイズ:小'], ['Tab', Marks], ['ArrowLeft', 'マーク数:２']],
};

for (const [name, steps] of Object.entries(walks)) {
  test(name, async () => {
    const page = await session.open();
    assert.equal(await focused(page), Begin);
    for (const [keys, expected] of steps) {
      await chord(page, keys);
      assert.equal(await focused(page), expected, `after ${keys}`);
    }
    await page.close();
  });
}

test('a button clicked with the mouse takes the focus, and Tab goes on from it', async () => {
  const page = await session.open();
  await clickButton(page, Pick);
  assert.equal(await focused(page), Pick);
  await chord(page, 'Tab');
  assert.equal(await focused(page), Size);
  await page.close();
});

const newGameKeys = ['KeyB', 'Shift+KeyB', 'Alt+KeyB', 'Alt+Shift+KeyB', 'Space', 'Enter'];
for (const keys of newGameKeys) {
  test(`${keys} starts a new game`, async () => {
    const page = await session.open();
    await chord(page, 'Tab');
    await chord(page, 'ArrowRight');  // サイズ: 小, dealt at the new game
    await chord(page, 'Shift+Tab');
    assert.equal(await focused(page), Begin);
    await chord(page, keys);
    assert.deepEqual((await readBoard(page)).grounds.map((c) => c.map((g) => g === 'black')),
                     (await readBoardShape(activeRect(2))));
    assert.equal((await readLabels(page))[2].text, '0点\u3000');
    await page.close();
  });
}

// Where a board of a rectangle is black.
async function readBoardShape(rect) {
  return [...Array(22).keys()].map((x) => [...Array(17).keys()].map((y) =>
    !(x >= rect.colFirst && x <= rect.colLast && y >= rect.rowFirst && y <= rect.rowLast)));
}

for (const keys of ['KeyP', 'Alt+KeyP', 'Shift+KeyP', 'ArrowDown ArrowDown Space']) {
  test(`${keys} takes the selected group`, async () => {
    const page = await session.open();
    const {x, y, group} = findGroup((await readBoard(page)).marks, 2);
    const point = await cellPoint(page, x, y);
    await page.mouse.click(point.x, point.y);
    for (const step of keys.split(' ')) await chord(page, step);
    assert.deepEqual((await readLabels(page))[2], {text: `${(group.length - 1) ** 2}点\u3000`, color: Olive});
    await page.close();
  });
}

for (const keys of ['KeyX', 'Alt+KeyX', 'ArrowDown Enter']) {
  test(`${keys} closes the window`, async () => {
    const page = await session.open();
    for (const step of keys.split(' ')) await chord(page, step);
    assert.equal(await page.$('.plimsa-window'), null);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('Ctrl with a letter and other keys are left alone', async () => {
  const page = await session.open();
  const board = await readBoard(page);
  for (const keys of ['Control+KeyB', 'Control+KeyX', 'KeyA', 'Digit1', 'Escape'])
    await chord(page, keys);
  assert.deepEqual(await readBoard(page), board);
  assert.notEqual(await page.$('.plimsa-window'), null);
  await page.close();
});
