// The window's controls under a fingertip: the window draws its radio items, and shrunk to fit a phone's screen its
// buttons, smaller than the 24 × 24 CSS pixels a target needs (WCAG 2.2, 2.5.8), and each takes presses on a larger
// box. Every control's target, the points of the page whose press reaches it, is measured from the browser's
// own hit testing; a press on the edge of an enlarged radio item's target, outside what the item draws, checks it.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {engine, ratioSkip} from './harness.mjs';
import {pageSession} from './session.mjs';

const session = pageSession('PLIMSA_PAGE');

// A phone's viewport (430 × 932 CSS pixels) holds the window 537 pixels wide only shrunk, to 0.8 of its size; a
// viewport of the window's size shows it as designed.
const Least = 24;
const Phone = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile ' +
              'Safari/537.36';

// The viewport at a ratio: by mouse, the viewport alone; by touch, as Chromium emulates a phone.
function view(width, height, ratio, input) {
  const viewport = {width, height, deviceScaleFactor: ratio};
  return input === 'touch' ? {viewport: {...viewport, isMobile: true, hasTouch: true}, userAgent: Phone} : viewport;
}

// Every control's target: the largest rectangle around the control's own box in which every point the browser hit
// tests, in steps of half a CSS pixel, lands on the control (a radio item's label, or a button), grown from
// the control's middle one step at a time on each side while the new row or column lands on it whole.
function targets(page) {
  return page.evaluate(() => {
    const Step = 0.5;
    const controls = [...document.querySelectorAll('.plimsa-window button, .plimsa-window .radio-group label')];
    const owner = (x, y) => document.elementFromPoint(x, y)?.closest('button, label') ?? null;
    return controls.map((control) => {
      const r = control.getBoundingClientRect();
      const box = {left: r.left + r.width / 2, right: r.left + r.width / 2, top: r.top + r.height / 2,
                   bottom: r.top + r.height / 2};
      const rowHits = (y) => {
        for (let x = box.left; x <= box.right; x += Step) if (owner(x, y) !== control) return false;
        return true;
      };
      const columnHits = (x) => {
        for (let y = box.top; y <= box.bottom; y += Step) if (owner(x, y) !== control) return false;
        return true;
      };
      for (let grown = true; grown;) {
        grown = false;
        if (columnHits(box.left - Step)) { box.left -= Step; grown = true; }
        if (columnHits(box.right + Step)) { box.right += Step; grown = true; }
        if (rowHits(box.top - Step)) { box.top -= Step; grown = true; }
        if (rowHits(box.bottom + Step)) { box.bottom += Step; grown = true; }
      }
      return {name: control.textContent, drawn: {left: r.left, top: r.top, right: r.right, bottom: r.bottom},
              left: box.left, top: box.top, width: box.right - box.left + Step, height: box.bottom - box.top + Step};
    });
  });
}

// Touch is Chromium's emulation only; the mouse presses in every engine.
const cases = [
  {width: 430, height: 932, ratio: 1, input: 'mouse'},
  {width: 430, height: 932, ratio: 2, input: 'mouse'},
  {width: 430, height: 932, ratio: 3, input: 'mouse'},
  {width: 430, height: 932, ratio: 3, input: 'touch'},
  {width: 537, height: 374, ratio: 1, input: 'mouse'},
  {width: 537, height: 374, ratio: 2, input: 'touch'},
];

for (const {width, height, ratio, input} of cases) {
  const skip = ratioSkip(ratio) || input === 'touch' && engine !== 'chromium' && 'touch is emulated in Chromium only';
  test(`on a ${width} x ${height} viewport at ratio ${ratio}, every control's target is at least ${Least} x ${Least} ` +
       `CSS pixels, and a ${input} press on a radio item's target's edge checks the item`, {skip}, async () => {
    const page = await session.open(view(width, height, ratio, input));
    const found = await targets(page);
    assert.equal(found.length, 3 + 3 + 2 + 3, 'three buttons and eight radio items');
    for (const target of found) {
      assert.ok(target.width >= Least && target.height >= Least,
                `${target.name}: ${target.width} x ${target.height} CSS pixels`);
    }

    // Each radio item pressed in the middle of the edge of its target farthest from what it draws, on the first whole
    // pixel at least two pixels inside (the drivers press at whole pixels; the browser hit tests at device pixels, a
    // finger's touch unrounded). Not at a corner: Chromium takes a touch near the board's edge to the board.
    const items = await page.evaluate(() => [...document.querySelectorAll('.radio-group label')]
      .map((label) => label.textContent));
    for (const target of found.filter((t) => items.includes(t.name))) {
      const right = Math.floor(target.left + target.width - 2), left = Math.ceil(target.left + 2);
      const bottom = Math.floor(target.top + target.height - 2), top = Math.ceil(target.top + 2);
      const middle = {x: Math.round(target.left + target.width / 2), y: Math.round(target.top + target.height / 2)};
      const edges = [
        {beyond: target.drawn.left - left, point: {x: left, y: middle.y}},
        {beyond: right - target.drawn.right, point: {x: right, y: middle.y}},
        {beyond: target.drawn.top - top, point: {x: middle.x, y: top}},
        {beyond: bottom - target.drawn.bottom, point: {x: middle.x, y: bottom}},
      ];
      const {beyond, point} = edges.reduce((a, b) => (b.beyond > a.beyond ? b : a));
      assert.ok(beyond > 0, `${target.name}: the edge lies outside the item's box`);
      if (input === 'touch') await page.touchscreen.tap(point.x, point.y);
      else await page.mouse.click(point.x, point.y);
      const checked = await page.evaluate(() => [...document.querySelectorAll('.radio-group label')]
        .filter((label) => label.querySelector('input').checked).map((label) => label.textContent));
      assert.ok(checked.includes(target.name), `${target.name} pressed at ${point.x}, ${point.y}: ${checked}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}
