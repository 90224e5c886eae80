// The default error report in the tests' build of the page: a range error raised inside the press handler reaches
// the page's modal box through the host's dispatch, and the game goes on once it is closed.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {pageSession} from './session.mjs';
import {readBoard, readLabels, findGroup, cellPoint} from './board.mjs';

const session = pageSession('PLIMSA_TEST_PAGE');

test('a range error in a handler shows the modal box, changes nothing, and the game goes on', async () => {
  const page = await session.open();
  const board = await readBoard(page);
  const labels = await readLabels(page);
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);

  await page.evaluate(() => Module._plimsa_web_test_fault_next_press());
  await page.mouse.click(point.x, point.y);
  const box = await page.$eval('dialog', (d) => ({
    open: d.open,
    modal: d.matches(':modal'),
    caption: d.querySelector('.title').textContent,
    message: d.querySelector('.message').textContent,
    buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
    stopSign: d.querySelector('svg.stop') !== null,
  }));
  assert.deepEqual(box, {open: true, modal: true, caption: 'plimsa', message: '範囲チェックエラー.', buttons: ['OK'],
                         stopSign: true});
  assert.deepEqual(await readBoard(page), board);
  assert.deepEqual(await readLabels(page), labels);

  // While the box is up, the window hears neither keys nor presses.
  await page.keyboard.press('KeyB');
  await page.mouse.click(point.x, point.y);
  assert.deepEqual(await readBoard(page), board);

  await page.click('dialog button');
  assert.equal(await page.$eval('dialog', (d) => d.open), false);
  await page.mouse.click(point.x, point.y);
  assert.equal((await readLabels(page))[0].text, `${group.length}個 `);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Enter closes the box as its OK button does', async () => {
  const page = await session.open();
  const point = await cellPoint(page, 10, 8);
  await page.evaluate(() => Module._plimsa_web_test_fault_next_press());
  await page.mouse.click(point.x, point.y);
  assert.equal(await page.$eval('dialog', (d) => d.open), true);
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('dialog', (d) => d.open), false);
  await page.close();
});
