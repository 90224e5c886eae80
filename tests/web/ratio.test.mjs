// The board at every device pixel ratio players have: desktops scaled or zoomed from 1 to 4, phones at 2.5 to 3.5.
// At each, the first board is whole, the screen shows the canvas's own pixels (nothing resampled, so no light seams
// between rows at 1.25 or 1.75), a press on any corner pixel of a cell selects that cell, and a take redraws the
// board whole. A change of ratio while playing draws the board again at the new one, as it was. Should the memory
// not suffice, the page says so.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {engine, ratioSkip} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, readLabels, activeRect, CellWidth, CellHeight} from './board.mjs';

const session = pageSession('PLIMSA_TEST_PAGE');
const Ratios = [1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4];

// The cells sampled for presses: the dealt rectangle's four corners and one inside it.
const rect = activeRect(1);
const SampleCells = [[rect.colFirst, rect.rowFirst], [rect.colLast, rect.rowFirst], [rect.colFirst, rect.rowLast],
                     [rect.colLast, rect.rowLast], [9, 7]];

// The device pixels of logical [from, to), as the canvas draws them.
const devicePixels = (from, to, ratio) => [Math.round(from * ratio), Math.round(to * ratio)];

// Every cell's mark differs from its four neighbours', so that a press selects that one cell, whatever was dealt.
const Checkered = Array.from({length: rect.rowLast - rect.rowFirst + 1},
                             (_, y) => Array.from({length: rect.colLast - rect.colFirst + 1},
                                                  (_, x) => 1 + (x + y) % 2 + 2 * (y % 2)).join(''));

// A column of stars down the left of the rectangle, no other star: a group to take.
const TakeOneColumn = Checkered.map((row, y) => '1' + row.slice(1).replace(/1/g, y % 2 ? '3' : '2'));

async function loadRect(page, rows) {
  await page.evaluate(
      (text) => withStackSave(() => Module._plimsa_web_test_load_rect(Plimsa.stackString(text))), rows.join('\n'));
}

// The device pixels of the dealt rectangle that are not opaque, or darker than grey and every mark colour and any
// blend of grey and one: a box edge half filled is a row of half-transparent pixels, which shows on the screen as a
// dark line across the board.
function darkPixels(page) {
  return page.evaluate((area) => {
    const ratio = window.devicePixelRatio;
    const [left, top, right, bottom] = area.map((v) => Math.round(v * ratio));
    const data = document.querySelector('.image canvas').getContext('2d')
        .getImageData(left, top, right - left, bottom - top).data;
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) dark += data[i + 3] < 255 || Math.max(data[i], data[i + 1], data[i + 2]) < 100;
    return dark;
  }, [rect.colFirst * CellWidth, rect.rowFirst * CellHeight, (rect.colLast + 1) * CellWidth,
      (rect.rowLast + 1) * CellHeight]);
}

// The first board whole: the dealt rectangle grey with a mark in every cell, the rest black, and no dark line
// across the rectangle.
async function assertWhole(page, ratio) {
  const board = await readBoard(page);
  for (let x = 0; x < 22; x++)
    for (let y = 0; y < 17; y++) {
      const inside = x >= rect.colFirst && x <= rect.colLast && y >= rect.rowFirst && y <= rect.rowLast;
      assert.equal(board.grounds[x][y], inside ? 'gray' : 'black', `ground of cell ${x},${y} at ${ratio}x`);
      assert.equal(board.marks[x][y] > 0, inside, `mark of cell ${x},${y} at ${ratio}x`);
    }
  assert.equal(await darkPixels(page), 0, `dark pixels in the dealt rectangle at ${ratio}x`);
}

// What the screen shows of the dealt rectangle, device pixel for device pixel, against the canvas's own pixels: the
// number of pixels that differ at the best whole-pixel placement of the canvas on the screen. A canvas resampled by
// the browser shows light seams between rows and columns.
async function screenAgainstCanvas(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png, area) => {
    const ratio = window.devicePixelRatio;
    const canvas = document.querySelector('.image canvas');
    const own = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const screen = document.createElement('canvas');
    screen.width = image.naturalWidth;
    screen.height = image.naturalHeight;
    const context = screen.getContext('2d');
    context.drawImage(image, 0, 0);
    const shown = context.getImageData(0, 0, screen.width, screen.height).data;
    const r = canvas.getBoundingClientRect();
    const [left, top, right, bottom] = area.map((v) => Math.round(v * ratio));
    let best = Infinity;
    for (const dx of [Math.floor(r.left * ratio), Math.ceil(r.left * ratio)])
      for (const dy of [Math.floor(r.top * ratio), Math.ceil(r.top * ratio)]) {
        let differ = 0;
        for (let y = top; y < bottom; y++)
          for (let x = left; x < right; x++) {
            const i = (y * canvas.width + x) * 4, j = ((dy + y) * screen.width + dx + x) * 4;
            if (own[i] !== shown[j] || own[i + 1] !== shown[j + 1] || own[i + 2] !== shown[j + 2]) differ++;
          }
        best = Math.min(best, differ);
      }
    return best;
  }, shot, [rect.colFirst * CellWidth, rect.rowFirst * CellHeight, (rect.colLast + 1) * CellWidth,
            (rect.rowLast + 1) * CellHeight]);
}

// How many pixels of the canvas's device row y, columns left to right - 1, are white.
function whiteInRow(page, y, left, right) {
  return page.evaluate((y, left, right) => {
    const data = document.querySelector('.image canvas').getContext('2d').getImageData(left, y, right - left, 1).data;
    let white = 0;
    for (let i = 0; i < data.length; i += 4) white += data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
    return white;
  }, y, left, right);
}

// Presses the board at (x, y) CSS pixels from its corner.
async function pressAt(page, x, y) {
  const box = await page.$eval('.image', (image) => {
    const r = image.getBoundingClientRect();
    return {left: r.left, top: r.top};
  });
  // The driver gives each click a click count of its own, one: no press makes a double-click with the one before.
  await page.mouse.click(box.left + x, box.top + y, {delay: 0});
}

// Presses the device pixel (dx, dy) of the board, counted from the canvas's corner, at the middle of that pixel.
const pressDevicePixel = (page, ratio, dx, dy) => pressAt(page, (dx + 0.5) / ratio, (dy + 0.5) / ratio);

// Presses at a cell's four corners, as far into them as a press can be placed. Chromium places a press anywhere
// within a device pixel: the cell's corner device pixels. Firefox only at whole CSS pixels, rounded to the nearest:
// the outermost whole CSS pixels whose half a pixel either way lies in the cell's device pixels.
function cornerPresses(x, y, ratio) {
  const [left, right] = devicePixels(x * CellWidth, (x + 1) * CellWidth, ratio);
  const [top, bottom] = devicePixels(y * CellHeight, (y + 1) * CellHeight, ratio);
  if (engine === 'firefox') {
    const first = (start) => Math.ceil(start / ratio + 0.5), last = (end) => Math.floor(end / ratio - 0.5);
    return [[first(left), first(top)], [last(right), first(top)], [first(left), last(bottom)],
            [last(right), last(bottom)]]
        .map(([cx, cy]) => ({name: `CSS pixel ${cx},${cy}`, press: (page) => pressAt(page, cx, cy)}));
  }
  return [[left, top], [right - 1, top], [left, bottom - 1], [right - 1, bottom - 1]]
      .map(([dx, dy]) => ({name: `device pixel ${dx},${dy}`, press: (page) => pressDevicePixel(page, ratio, dx, dy)}));
}

for (const ratio of Ratios) {
  test(`at ${ratio}x the screen shows the board's pixels as drawn, first and after a take`, {skip: ratioSkip(ratio)},
       async () => {
    const page = await session.open(ratio);
    assert.equal(await screenAgainstCanvas(page), 0, 'screen pixels that differ from the canvas');
    await loadRect(page, TakeOneColumn);
    await pressAt(page, rect.colFirst * CellWidth + 3, rect.rowLast * CellHeight + 3);
    await page.keyboard.press('KeyP');
    assert.equal(await screenAgainstCanvas(page), 0, 'screen pixels that differ from the canvas after the take');
    await page.close();
  });

  test(`at ${ratio}x the board is whole, presses map exactly, a take redraws it whole`, {skip: ratioSkip(ratio)},
       async () => {
    const page = await session.open(ratio);
    // The canvas holds at least the bitmap's device pixels, and spans exactly as many on the screen.
    const canvas = await page.$eval('.image canvas', (c) => {
      const r = c.getBoundingClientRect();
      return {width: c.width, height: c.height, shownWidth: r.width * devicePixelRatio,
              shownHeight: r.height * devicePixelRatio};
    });
    assert.ok(canvas.width >= Math.round(440 * ratio) && canvas.height >= Math.round(374 * ratio), `${canvas.width}`);
    assert.equal(canvas.shownWidth, canvas.width);
    assert.equal(canvas.shownHeight, canvas.height);
    await assertWhole(page, ratio);

    // Each corner pixel of each sampled cell selects that cell, which then shows on white.
    await loadRect(page, Checkered);
    for (const [x, y] of SampleCells) {
      for (const corner of cornerPresses(x, y, ratio)) {
        await corner.press(page);
        const board = await readBoard(page);
        assert.equal(board.grounds[x][y], 'white', `cell ${x},${y} pressed at ${corner.name}`);
        // The selected cell's white stays inside its device pixels: none in the first row below it.
        const [left, right] = devicePixels(x * CellWidth, (x + 1) * CellWidth, ratio);
        const [below] = devicePixels((y + 1) * CellHeight, 0, ratio);
        assert.equal(await whiteInRow(page, below, left, right), 0, `white below cell ${x},${y} at ${ratio}x`);
        // A lone cell is priced, not taken, while lone cells are refused: one selected.
        assert.equal((await readLabels(page))[0].text.trim(), '1個');
      }
    }

    // A take of a real group redraws the whole board at this ratio: one column of stars, taken.
    await loadRect(page, TakeOneColumn);
    await pressAt(page, rect.colFirst * CellWidth + 3, rect.rowLast * CellHeight + 3);
    await page.keyboard.press('KeyP');
    // The columns closed up to the left: the dealt rectangle's last column lost its marks, the rest kept theirs.
    const board = await readBoard(page);
    for (let x = 0; x < 22; x++)
      for (let y = 0; y < 17; y++) {
        const inside = x >= rect.colFirst && x <= rect.colLast && y >= rect.rowFirst && y <= rect.rowLast;
        assert.equal(board.grounds[x][y], inside ? 'gray' : 'black', `after the take: ground of cell ${x},${y}`);
        assert.equal(board.marks[x][y] > 0, inside && x < rect.colLast, `after the take: mark of cell ${x},${y}`);
      }
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('a change of ratio while playing draws the board again at the new ratio, selection and labels kept', {
  skip: engine === 'webkit' && 'WebKitGTK keeps the device pixel ratio its browser started with (GDK_SCALE): no zoom',
}, async () => {
  const page = await session.open(1);
  await loadRect(page, Checkered.map((row) => row.replace(/[34]/g, '2')));
  const [x, y] = [rect.colFirst + 1, rect.rowLast];
  await pressAt(page, x * CellWidth + 5, y * CellHeight + 5);
  const before = {board: await readBoard(page), labels: await readLabels(page)};
  assert.equal(before.board.grounds[x][y], 'white');

  for (const ratio of [2, 1.75, 3]) {
    // A zoom, as the browser reports it: a new device pixel ratio, and the page's size in CSS pixels with it.
    await page.setViewport({width: 560 + 20 * ratio, height: 400 + 20 * ratio, deviceScaleFactor: ratio});
    await page.waitForFunction((r) => document.querySelector('.image canvas').width >= Math.round(440 * r) &&
                               document.querySelector('.image canvas').width < Math.round(440 * r) + 8 * r, {}, ratio);
    assert.deepEqual(await readBoard(page), before.board, `the board at ${ratio}x`);
    assert.deepEqual(await readLabels(page), before.labels, `the labels at ${ratio}x`);
    assert.equal(await screenAgainstCanvas(page), 0, `screen pixels that differ from the canvas at ${ratio}x`);
  }
  // Presses map at the new ratio too.
  const [left] = devicePixels((x + 1) * CellWidth, 0, 3);
  const [top] = devicePixels(y * CellHeight, 0, 3);
  await pressDevicePixel(page, 3, left, top);
  assert.equal((await readBoard(page)).grounds[x + 1][y], 'white');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('says so in Japanese, instead of a blank page, when the memory for the board runs out', async () => {
  // The tests' page may grow its memory to 48 MB only: a ratio of 10 needs 66 MB for the board's bitmap alone.
  const page = await session.browser.newPage();
  await page.setViewport({width: 537, height: 374, deviceScaleFactor: 10});
  await page.goto(session.server.url);
  const note = await page.waitForSelector('.page-note[role="alert"]', {timeout: 20000});
  assert.match(await note.evaluate((n) => n.textContent), /^メモリが足りないため、ゲームを続けられません。/);
  assert.equal(await note.evaluate((n) => n.getAttribute('role')), 'alert');
  assert.equal(await page.$('.plimsa-window'), null);
  await page.close();
});
