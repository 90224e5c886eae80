// The page on a phone, played by touch: the window fitted to the viewport in both orientations, whole games by taps
// and double-taps checked against the rules from the board's pixels, and a page that never zooms or scrolls under
// the fingers. Touch input is Chromium's (its phone emulation and CDP touch events).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {setTimeout as sleep} from 'node:timers/promises';

import {engine} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, afterTake, findGroup, price, activeRect, cellPoint} from './board.mjs';

const skip = engine === 'chromium' ? false : 'touch input is emulated through Chromium only';
const session = pageSession('PLIMSA_TEST_PAGE');

const Phone = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile ' +
              'Safari/537.36';
function phone(width, height) {
  return {viewport: {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, userAgent: Phone};
}

// What the page shows of itself under the fingers: the window's box, the zoom and the scrolling.
function view(page) {
  return page.evaluate(() => {
    const r = document.querySelector('.plimsa-window').getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight,
            zoom: visualViewport.scale, scrolled: [scrollX, scrollY, document.scrollingElement.scrollTop]};
  });
}

// The middle of a control found by its caption, in the viewport.
function controlPoint(page, caption) {
  return page.evaluate((caption) => {
    const found = [...document.querySelectorAll('button, label')].find((e) => e.textContent === caption);
    const r = found.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  }, caption);
}

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

// Two taps on a cell, as a finger double-taps: well within the double-click time.
async function doubleTap(page, x, y) {
  const point = await cellPoint(page, x, y);
  await tap(page, point);
  await tap(page, {x: point.x + 1, y: point.y - 1});
}

// The two ways a finger takes a group.
const takes = [
  async (page, x, y) => {
    await tap(page, await cellPoint(page, x, y));
    await tap(page, await controlPoint(page, '取る P'));
  },
  doubleTap,
];

// 390 x 844 holds a window 537 wide only shrunk; 844 x 390 holds it at its own size.
for (const [width, height, scale] of [[390, 844, 390 / 537], [844, 390, 1]]) {
  test(`a whole game by taps on a ${width} x ${height} phone at ratio 3, fitted and never zoomed`, {skip},
       async () => {
    const page = await session.open(phone(width, height));
    const start = await view(page);
    assert.ok(Math.abs((start.right - start.left) - 537 * scale) < 0.5, `window width ${start.right - start.left}`);
    assert.ok(start.left >= 0 && start.top >= 0 && start.right <= width && start.bottom <= height, 'inside');

    // A game of 小, six marks, lone marks taken: tapped items and the start button.
    for (const item of ['小', '６', '取れる', '開始\u3000B']) await tap(page, await controlPoint(page, item));
    const rect = activeRect(2);
    let board = await readBoard(page);
    let total = 0, move = 0;
    for (let found = findGroup(board.marks, 2); found; found = findGroup(board.marks, 2)) {
      await takes[move++ % takes.length](page, found.x, found.y);
      total += price(found.group.length);
      const expected = afterTake(board.marks, found.group, rect);
      board = await readBoard(page);
      assert.deepEqual(board.marks, expected, `move ${move}`);
      assert.equal((await readLabels(page))[2].text, `${total}点\u3000`, `move ${move}`);
      // After a double-tap the second tap has selected whatever moved under it: the next take starts afresh.
      await sleep(600);
    }
    assert.ok(move > 1);
    assert.deepEqual(await view(page), start);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('a tap selects at once, as the finger touches; a long press brings no menu and selects no text', {skip},
     async () => {
  const page = await session.open(phone(390, 844));
  await page.evaluate(() => {
    window.menus = [];
    document.addEventListener('contextmenu', (e) => window.menus.push(e.defaultPrevented));
  });
  const board = await readBoard(page);
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);
  const touch = await page.createCDPSession();
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: point.x, y: point.y}]});
  // Held: the group is selected before the finger lifts.
  const held = await readBoard(page);
  assert.deepEqual(group.map(([gx, gy]) => held.grounds[gx][gy]), group.map(() => 'white'));
  await sleep(1200);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  assert.ok((await page.evaluate(() => window.menus)).every((refused) => refused));
  assert.equal(await page.evaluate(() => getSelection().toString()), '');
  assert.ok((await readLabels(page))[0].text.includes(`${group.length}個`));
  await touch.detach();
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a window given a size the phone cannot hold shrinks further, its board drawn again at the new scale', {skip},
     async () => {
  const page = await session.open(phone(390, 844));
  await page.evaluate(() => Module._plimsa_web_test_resize(640, 420));
  await page.waitForFunction(() => Math.abs(Plimsa.ratio - 3 * 390 / 640) < 1e-9, {timeout: 5000});
  const shown = await page.evaluate(() => {
    const canvas = document.querySelector('.image canvas'), r = canvas.getBoundingClientRect();
    return {device: r.width * devicePixelRatio, bitmap: canvas.width};
  });
  assert.ok(Math.abs(shown.device - shown.bitmap) < 1, `${shown.bitmap} pixels shown on ${shown.device}`);
  const board = await readBoard(page);
  const {x, y, group} = findGroup(board.marks, 2);
  await tap(page, await cellPoint(page, x, y));
  const after = await readBoard(page);
  assert.deepEqual(group.map(([gx, gy]) => after.grounds[gx][gy]), group.map(() => 'white'));
  assert.deepEqual(page.problems, []);
  await page.close();
});
