// The conformance table in the browser: every case on a fresh page of the tests' build, played with the browser's own
// input (the mouse at the board's pixels, keys with their modifiers held, clicks on the buttons and radio items),
// and read back from what the page shows. Only the set-up and the board's cells go through the tests' hooks.
import {test} from 'node:test';
import assert from 'node:assert/strict';

import {pageSession} from './session.mjs';
import {readTableFile, runCase} from './conformance.mjs';

const session = pageSession('PLIMSA_TEST_PAGE');
const cases = await readTableFile();

// The table's keys as puppeteer names them: a letter by its physical key, so that Shift types it in upper case; the
// space bar by the character it types, the one name for it that both drivers know.
const NamedKeys = {Tab: 'Tab', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
                   Space: ' ', Enter: 'Enter', F6: 'F6'};

function keyName(name) {
  if (name in NamedKeys) return NamedKeys[name];
  if (/^[a-z]$/.test(name)) return `Key${name.toUpperCase()}`;
  if (/^[0-9]$/.test(name)) return `Digit${name}`;
  throw new Error(`not a key: ${name}`);
}

// The window of one page, as a player drives it and sees it.
class PageDriver {
  // Each element of a control carries the control's index (data-control); the hooks name the control.
  static async open() {
    const page = await session.open();
    const names = await page.evaluate(() => [...document.querySelectorAll('[data-control]')].map((e) => {
      const id = Number(e.dataset.control);
      return [id, UTF8ToString(Module._plimsa_web_test_control_name(id))];
    }));
    return new PageDriver(page, new Map(names));
  }

  constructor(page, names) {
    this.page = page;
    this.names = names;
    this.ids = new Map([...names].map(([id, name]) => [name, id]));
    // The error boxes the page has shown, each read and closed by its OK button when the action that raised it is
    // over.
    this.shown = [];
  }

  selector(control) {
    if (!this.ids.has(control)) throw new Error(`no control ${control}`);
    return `[data-control="${this.ids.get(control)}"]`;
  }

  // ---- Set-up ----
  // Through the tests' hooks; texts cross as the widgets copy them (Plimsa.stackString), globals of the page's script.

  async start() {
    await this.page.evaluate(() => Module._plimsa_web_test_count_clicks());
  }

  async loadRect(rows) {
    await this.page.evaluate(
      (text) => withStackSave(() => Module._plimsa_web_test_load_rect(Plimsa.stackString(text))), rows.join('\n'));
  }

  async setCell(column, row, value) {
    await this.page.evaluate((c, r, v) => Module._plimsa_web_test_set_cell(c, r, v), column, row, value);
  }

  async setTotal(total) {
    await this.page.evaluate((n) => Module._plimsa_web_test_set_total(n), total);
  }

  // ---- What the player does ----

  // A page point inside a logical pixel of the board image: the page is not zoomed, so a CSS pixel is a logical one.
  // WebDriver BiDi takes whole CSS pixels only (puppeteer rounds), so the point is the first whole one inside the
  // pixel: its left or top edge when the image sits on whole pixels, its middle when the centred window sits on a
  // half one.
  async point(x, y) {
    const box = await this.page.$eval('.image', (image) => {
      const r = image.getBoundingClientRect();
      return {left: r.left, top: r.top};
    });
    return {x: Math.ceil(box.left + x), y: Math.ceil(box.top + y)};
  }

  // One click, or two or three in quick succession, which the browser counts in its events' detail. Each goes as one
  // sequence of moves and presses: Firefox counts the clicks within one sequence only.
  async clickAt(x, y, button, count) {
    const point = await this.point(x, y);
    await this.page.mouse.click(point.x, point.y, {button, count});
    await this.readErrors();
  }

  press(x, y, button) { return this.clickAt(x, y, button, 1); }

  doubleClick(x, y, button) { return this.clickAt(x, y, button, 2); }

  tripleClick(x, y, button) { return this.clickAt(x, y, button, 3); }

  async key({name, shift, alt, ctrl}) {
    const held = [[shift, 'Shift'], [alt, 'Alt'], [ctrl, 'Control']].filter(([on]) => on).map(([, key]) => key);
    for (const modifier of held) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(keyName(name));
    for (const modifier of held.reverse()) await this.page.keyboard.up(modifier);
    await this.readErrors();
  }

  // Held again before its release, puppeteer sends the key's press as the keyboard's repeat (event.repeat).
  async hold({name}) {
    await this.page.keyboard.down(keyName(name));
    await this.readErrors();
  }

  async release({name}) {
    await this.page.keyboard.up(keyName(name));
    await this.readErrors();
  }

  async click(button) {
    await (await this.page.$(`button${this.selector(button)}`)).click();
    await this.readErrors();
  }

  async choose(group, item) {
    const inputs = await this.page.$$(`${this.selector(group)} input[type="radio"]`);
    if (!inputs[item]) throw new Error(`no item ${item} in ${group}`);
    await inputs[item].click();
    await this.readErrors();
  }

  // A screen reader's press on a cell of the whole grid: a click on the cell's element, as the browser makes it for
  // the screen reader, with no pointer; a place with no element (off the dealt rectangle) is pressed by no one.
  async activate(column, row) {
    await this.page.evaluate((c, r) => {
      const rect = UTF8ToString(Module._plimsa_web_test_active_rect()).split(' ').map(Number);
      Plimsa.cells[r - rect[1]]?.[c - rect[0]]?.click();
    }, column, row);
    await this.readErrors();
  }

  // The window takes the size, and the browser's viewport grows to show all of it, as a screen would.
  async resize(width, height) {
    await this.page.evaluate((w, h) => Module._plimsa_web_test_resize(w, h), width, height);
    const viewport = this.page.viewport();
    await this.page.setViewport({...viewport, width: Math.max(viewport.width, width),
                                 height: Math.max(viewport.height, height)});
  }

  // Reads each error box the page shows, closes it with its OK button, and waits for the next one, if any, to open.
  async readErrors() {
    for (;;) {
      const box = await this.page.$('dialog.error-box[open]');
      if (!box) return;
      this.shown.push(await box.evaluate((d) => ({caption: d.querySelector('.title').textContent,
                                                  message: d.querySelector('.message').textContent})));
      await box.evaluate((d) => {
        window.errorBoxClosed = new Promise((resolve) => d.addEventListener('close', resolve, {once: true}));
      });
      await (await box.$('button.ok')).click();
      await this.page.evaluate(() => window.errorBoxClosed);
    }
  }

  // ---- What the player sees ----

  // A button's caption with an "&" before its underlined letter; a label's text.
  async caption(control) {
    return this.page.$eval(this.selector(control), (e) => [...e.childNodes].map((n) =>
      n.nodeName === 'U' && n.textContent ? `&${n.textContent}` : n.textContent).join(''));
  }

  // A label's fill as a TColor value, 0x00BBGGRR.
  async color(label) {
    const [r, g, b] = await this.page.$eval(this.selector(label),
                                            (e) => getComputedStyle(e).backgroundColor.match(/\d+/g).map(Number));
    return r | g << 8 | b << 16;
  }

  async focus() {
    const id = await this.page.evaluate(() => {
      const owner = document.activeElement?.closest('.plimsa-window [data-control]');
      return owner ? Number(owner.dataset.control) : -1;
    });
    return this.names.get(id) ?? 'none';
  }

  // The focused cell as a screen reader reads it: its name and its place, from the element that has the focus.
  async focusedCell() {
    return this.page.evaluate(() => {
      const cell = document.activeElement;
      return cell?.getAttribute('role') === 'gridcell'
        ? `${cell.getAttribute('aria-label')} ${cell.getAttribute('aria-description')}` : 'none';
    });
  }

  async checked(group) {
    return this.page.$$eval(`${this.selector(group)} input[type="radio"]`,
                            (inputs) => inputs.findIndex((input) => input.checked));
  }

  async activeRows() {
    const text = await this.page.evaluate(() => UTF8ToString(Module._plimsa_web_test_active_rows()));
    return text.split('\n').slice(0, -1);
  }

  async errors() { return this.shown; }

  async clicks(button) {
    return this.page.evaluate(
      (name) => withStackSave(() => Module._plimsa_web_test_clicks(Plimsa.stackString(name))), button);
  }

  // The error box's caption: the program's name, which the page's program takes from its script, plimsa.js.
  async title() { return 'plimsa'; }

  async closed() { return (await this.page.$('.plimsa-window')) === null; }
}

// The back end's name in the table's skip lines.
const BackEnd = 'web';

for (const c of cases) {
  test(c.title, {skip: c.skips.get(BackEnd) ?? false}, async () => {
    const driver = await PageDriver.open();
    await runCase(c, driver);
    assert.deepEqual(driver.page.problems, []);
    await driver.page.close();
  });
}
