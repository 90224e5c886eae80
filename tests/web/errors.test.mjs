// The error box in the tests' build of the page: a range error raised inside the press handler (a mark put beyond
// the dealt rectangle, as the conformance table does) shows the page's modal box, which keeps every event from the
// window until the player closes it. What the error changes, and how often it is reported, is the table's.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {keyName} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, cellPoint} from './board.mjs';

const session = pageSession('PLIMSA_TEST_PAGE');

// Opens a page and raises the range error by a press on the grid's first column.
async function raise() {
  const page = await session.open();
  await page.evaluate(() => Module._plimsa_web_test_set_cell(0, 5, 1));
  const point = await cellPoint(page, 0, 5);
  await page.mouse.click(point.x, point.y);
  return page;
}

test('the box is modal, with the program\'s name, a stop sign, the message and one OK button', async () => {
  const page = await raise();
  const box = await page.$eval('dialog', (d) => ({
    open: d.open,
    modal: d.matches(':modal'),
    caption: d.querySelector('.title').textContent,
    message: d.querySelector('.message').textContent,
    buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
    stopSign: d.querySelector('svg.stop') !== null,
    focus: document.activeElement.textContent,
  }));
  assert.deepEqual(box, {open: true, modal: true, caption: 'plimsa', message: '範囲チェックエラー.', buttons: ['OK'],
                         stopSign: true, focus: 'OK'});
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('while the box is up, the window hears neither keys nor presses', async () => {
  const page = await raise();
  const board = await readBoard(page);
  const labels = await readLabels(page);
  await page.keyboard.press('KeyB');
  const point = await cellPoint(page, 10, 8);
  await page.mouse.click(point.x, point.y);
  assert.deepEqual(await readBoard(page), board);
  assert.deepEqual(await readLabels(page), labels);
  await page.click('dialog button');
  assert.equal(await page.$eval('dialog', (d) => d.open), false);
  await page.close();
});

for (const key of ['Enter', 'Space']) {
  test(`${key} closes the box as its OK button does`, async () => {
    const page = await raise();
    assert.equal(await page.$eval('dialog', (d) => d.open), true);
    await page.keyboard.press(keyName(key));
    assert.equal(await page.$eval('dialog', (d) => d.open), false);
    await page.close();
  });
}
