// The keyboard in the tests' build of the page, as far as the browser is concerned: the page keeps from the browser
// exactly the keys the form used, press and release, and a click moves the focus natively. What the keys do is the
// conformance table's (conformance.test.mjs).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';

import {clickButton, engine, keyName} from './harness.mjs';
import {pageSession} from './session.mjs';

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
  await page.keyboard.press(keyName(key));
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

// From the first focus on 開始, one after the other: each key, and whether the form uses it.
const KeysUsed = [
  ['Control+KeyB', false], ['KeyQ', false], ['Escape', false], ['Alt+ArrowDown', false],
  ['KeyP', true], ['Tab', true], ['Space', false], ['ArrowRight', true], ['Shift+Tab', true], ['Enter', true],
  // F6 to the board and back, which the browser would take to move among its own parts; with Ctrl it is left alone
  // (and Firefox moves to its next tab by it: the last key).
  ['F6', true], ['ArrowDown', true], ['Shift+F6', true], ['Control+F6', false],
];

test('the browser acts on a key, pressed or released, exactly when the form has not used it', async () => {
  const page = await session.open();
  // Seen first, before the page's own listeners; whether the page prevented the default is read once it is over.
  await page.evaluate(() => {
    window.keyEvents = [];
    for (const type of ['keydown', 'keyup']) window.addEventListener(type, (e) => window.keyEvents.push(e), true);
  });
  for (const [keys, used] of KeysUsed) {
    await page.evaluate(() => { window.keyEvents = []; });
    await chord(page, keys);
    // The events of the key itself, not of the modifiers held: told apart by the key's value, since the drivers
    // differ in the physical key they name for some (Firefox's presses Enter as the keypad's).
    const prevented = await page.evaluate(() => window.keyEvents
      .filter((e) => !['Shift', 'Control', 'Alt'].includes(e.key))
      .map((e) => `${e.type} ${e.defaultPrevented}`));
    assert.deepEqual(prevented, [`keydown ${used}`, `keyup ${used}`], keys);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a button clicked with the mouse takes the focus, and Tab goes on from it', async () => {
  const page = await session.open();
  await clickButton(page, '取る P');
  assert.equal(await focused(page), '取る P');
  await chord(page, 'Tab');
  assert.equal(await focused(page), 'サイズ:中');
  await page.close();
});

test('after a click beside the window, Space and Enter click no button (開始, focused first, deals no game)', async () => {
  const page = await session.open();
  await page.setViewport({width: 800, height: 500});
  const total = () => page.$$eval('.label', (labels) => labels.map((l) => l.textContent).join('|'));
  await page.evaluate(() => Module._plimsa_web_test_set_total(100));
  const before = await total();
  const board = await page.evaluate(() => UTF8ToString(Module._plimsa_web_test_active_rows()));
  const win = await page.$eval('.plimsa-window', (w) => w.getBoundingClientRect().left);
  await page.mouse.click(win / 2, 20);
  await chord(page, 'Space');
  await chord(page, 'Enter');
  assert.equal(await total(), before);
  assert.equal(await page.evaluate(() => UTF8ToString(Module._plimsa_web_test_active_rows())), board);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A Russian or Greek layout types и, з, β, π on the keys printed B and P: the accelerators go by the key. A letter
// key that is no accelerator stays the browser's, and a Latin layout's own letters are read as typed.
const OtherLayouts = [
  ['и', 'KeyB', true], ['з', 'KeyP', true], ['β', 'KeyB', true], ['π', 'KeyP', true], ['ф', 'KeyA', false],
  ['q', 'KeyA', false],
  // WebKitGTK names Shift+Tab by its physical key only.
  ['Unidentified', 'Tab', true],
];

test('accelerators follow the physical key on a layout of another script, and unnamed keys theirs', async () => {
  const page = await session.open();
  for (const [key, code, used] of OtherLayouts) {
    const prevented = await page.evaluate((key, code) => {
      const target = document.activeElement;
      const press = new KeyboardEvent('keydown', {key, code, bubbles: true, cancelable: true});
      target.dispatchEvent(press);
      target.dispatchEvent(new KeyboardEvent('keyup', {key, code, bubbles: true, cancelable: true}));
      return press.defaultPrevented;
    }, key, code);
    assert.equal(prevented, used, `${key} on ${code}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The drivers hand their keys to the page itself; a player's F6 comes from the keyboard, through the browser, which
// moves among its own parts by it where the page lets it. Chromium and Firefox are played so under Orca
// (orca_in_browser.sh keyboard); WebKitGTK's browser runs in an X server of the tests' own, where the key is typed
// as a keyboard types it.
test('WebKitGTK gives the page the F6 the keyboard types: the board takes the focus and Shift+F6 gives it back', {
  skip: engine !== 'webkit' && 'the other engines run headless here: their F6 is typed under Orca',
}, async () => {
  const page = await session.open();
  const env = {...process.env, DISPLAY: session.browser.x.display};
  const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--classname', 'MiniBrowser'], {env})
    .toString().split('\n');
  execFileSync('xdotool', ['windowfocus', '--sync', window], {env});
  const focusedRole = (role) => page.waitForFunction(
    (role) => (document.activeElement?.getAttribute('role') ?? document.activeElement?.localName) === role,
    {timeout: 20000}, role);
  execFileSync('xdotool', ['key', 'F6'], {env});
  await focusedRole('gridcell');
  execFileSync('xdotool', ['key', 'Down'], {env});
  await page.waitForFunction(() => document.activeElement?.getAttribute('aria-description') === '2行1列',
                             {timeout: 20000});
  execFileSync('xdotool', ['key', 'shift+F6'], {env});
  await focusedRole('button');
  assert.equal(await focused(page), '開始\u3000B');
  assert.deepEqual(page.problems, []);
  await page.close();
});
