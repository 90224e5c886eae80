// The conformance table (tests/conformance/cases.txt) read and run in JavaScript, step for step as the C++ reader and
// runner do (table.cpp, runner.cpp), so that the browser plays the very cases every other back end plays. The table
// is read from the source tree at run time. A driver plays the window and reads what it shows; its methods are the
// C++ Driver's, in camel case and asynchronous.
import {readFile} from 'node:fs/promises';
import {isDeepStrictEqual} from 'node:util';

export const TableFile = new URL('../conformance/cases.txt', import.meta.url);

// Label fills as TColor values (0x00BBGGRR), by the names the table gives them.
const Colours = {
  clOlive: 0x008080, clRed: 0x0000ff, clLime: 0x00ff00, clYellow: 0x00ffff, clBlue: 0xff0000, clFuchsia: 0xff00ff,
  clAqua: 0xffff00,
};

// ---- Reading ----

// A line the reader cannot read fails the whole run with the line's number, so that a mistake in the table never
// passes as a case that checks nothing.
function fail(line, why) {
  throw new Error(`cases.txt:${line}: ${why}`);
}

// Splits a line into words at spaces; "a quoted text" is one word.
function words(line, number) {
  const result = [];
  let i = 0;
  while (i < line.length) {
    if (line[i] === ' ') {
      ++i;
    } else if (line[i] === '"') {
      const end = line.indexOf('"', i + 1);
      if (end < 0) fail(number, 'unterminated quote');
      result.push(line.slice(i + 1, end));
      i = end + 1;
    } else {
      const space = line.indexOf(' ', i);
      const end = space < 0 ? line.length : space;
      result.push(line.slice(i, end));
      i = end;
    }
  }
  return result;
}

// The table's cases: {title, line, steps: [{line, words}], skips: Map(back end -> reason)}.
export function readTable(text) {
  const cases = [];
  text.split('\n').forEach((line, index) => {
    const number = index + 1;
    if (line === '' || line.startsWith('#')) return;
    if (line.startsWith('case ')) {
      cases.push({title: line.slice(5), line: number, steps: [], skips: new Map()});
      return;
    }
    if (!cases.length || !line.startsWith('  ')) fail(number, 'a step belongs under a case, indented by two spaces');
    const w = words(line, number);
    if (!w.length) return;
    if (w[0] === 'skip') {
      if (w.length < 3) fail(number, 'skip BACKEND REASON');
      cases.at(-1).skips.set(w[1], line.slice(line.indexOf(w[1]) + w[1].length + 1));
      return;
    }
    cases.at(-1).steps.push({line: number, words: w});
  });
  return cases;
}

export async function readTableFile() {
  return readTable(await readFile(TableFile, 'utf8'));
}

// ---- Running ----

function number(word) {
  if (word === undefined || !/^-?\d+$/.test(word)) throw new Error(`not a number: ${word}`);
  return Number(word);
}

function buttonOf(word) {
  if (!['left', 'right', 'middle'].includes(word)) throw new Error(`not a mouse button: ${word}`);
  return word;
}

// "cell C R [BUTTON]" or "pixel X Y [BUTTON]", from w[1] on: the image's logical pixel and the button.
function pointOf(w) {
  if (w.length < 4 || w.length > 5) throw new Error('cell|pixel X Y [BUTTON]');
  const [a, b] = [number(w[2]), number(w[3])];
  const button = w.length === 5 ? buttonOf(w[4]) : 'left';
  if (w[1] === 'cell') return {x: a * 20 + 10, y: b * 22 + 11, button};
  if (w[1] === 'pixel') return {x: a, y: b, button};
  throw new Error(`cell or pixel: ${w[1]}`);
}

// {name, shift, alt, ctrl, times}: the key as the table names it, the modifiers held, and how many times it is typed.
function keyOf(w) {
  if (w.length < 2) throw new Error('key NAME [shift] [alt] [ctrl] [times N]');
  const key = {name: w[1], shift: false, alt: false, ctrl: false, times: 1};
  let modifiers = w.slice(2);
  if (w.length >= 4 && w.at(-2) === 'times') {
    key.times = number(w.at(-1));
    modifiers = w.slice(2, -2);
  }
  for (const modifier of modifiers) {
    if (!['shift', 'alt', 'ctrl'].includes(modifier)) throw new Error(`not a modifier: ${modifier}`);
    key[modifier] = true;
  }
  return key;
}

// Rows resting on the bottom-left corner of the rectangle, padded with empty cells above and to the right.
function settled(rows, rect) {
  const width = rect.length ? rect[0].length : 0;
  if (rows.length > rect.length) throw new Error('more rows than the active rectangle has');
  for (const row of rows)
    if (row.length > width) throw new Error(`a row wider than the active rectangle: ${row}`);
  return [...Array(rect.length - rows.length).fill(''), ...rows].map((row) => row.padEnd(width, '.'));
}

function check(shown, wanted, what) {
  if (!isDeepStrictEqual(shown, wanted))
    throw new Error(`${what}: the window shows ${JSON.stringify(shown)}, the case wants ${JSON.stringify(wanted)}`);
}

async function expectation(w, d, errorsBefore) {
  const what = w[1];
  if (what === 'caption') {
    check(await d.caption(w[2]), w[3], `caption of ${w[2]}`);
  } else if (what === 'color') {
    if (!(w[3] in Colours)) throw new Error(`not a colour: ${w[3]}`);
    check(await d.color(w[2]), Colours[w[3]], `colour of ${w[2]} (${w[3]})`);
  } else if (what === 'focus') {
    check(await d.focus(), w[2], 'focus');
  } else if (what === 'cell') {
    check(await d.focusedCell(), w[2], 'focused cell');
  } else if (what === 'checked') {
    check(await d.checked(w[2]), number(w[3]), `checked item of ${w[2]}`);
  } else if (what === 'rows') {
    const shown = await d.activeRows();
    check(shown, settled(w.slice(2), shown), 'active rectangle');
  } else if (what === 'errors') {
    check((await d.errors()).length - errorsBefore, number(w[2]), 'error boxes shown');
  } else if (what === 'error') {
    const errors = await d.errors();
    if (errors.length <= errorsBefore) throw new Error('no error box');
    check(errors.at(-1), {caption: await d.title(), message: w[2]}, 'the last error box');
  } else if (what === 'clicks') {
    check(await d.clicks(w[2]), number(w[3]), `clicks of ${w[2]}`);
  } else if (what === 'closed' || what === 'open') {
    check(await d.closed(), what === 'closed', 'closed');
  } else {
    throw new Error(`nothing to expect called ${what}`);
  }
}

async function step(w, d, errorsBefore) {
  const verb = w[0];
  if (verb === 'board') {
    await d.loadRect(settled(w.slice(1), await d.activeRows()));
  } else if (verb === 'cell') {
    await d.setCell(number(w[1]), number(w[2]), number(w[3]));
  } else if (verb === 'total') {
    await d.setTotal(number(w[1]));
  } else if (verb === 'press') {
    const p = pointOf(w);
    await d.press(p.x, p.y, p.button);
  } else if (verb === 'dblclick') {
    const p = pointOf(w);
    await d.doubleClick(p.x, p.y, p.button);
  } else if (verb === 'tripleclick') {
    const p = pointOf(w);
    await d.tripleClick(p.x, p.y, p.button);
  } else if (verb === 'key') {
    const {times, ...key} = keyOf(w);
    for (let i = 0; i < times; i++) await d.key(key);
  } else if (verb === 'hold' || verb === 'release') {
    if (w.length !== 2) throw new Error(`${verb} NAME`);
    const key = {name: w[1], shift: false, alt: false, ctrl: false};
    await (verb === 'hold' ? d.hold(key) : d.release(key));
  } else if (verb === 'click') {
    await d.click(w[1]);
  } else if (verb === 'choose') {
    await d.choose(w[1], number(w[2]));
  } else if (verb === 'activate') {
    if (w.length !== 4 || w[1] !== 'cell') throw new Error('activate cell COLUMN ROW');
    await d.activate(number(w[2]), number(w[3]));
  } else if (verb === 'resize') {
    await d.resize(number(w[1]), number(w[2]));
  } else if (verb === 'expect') {
    await expectation(w, d, errorsBefore);
  } else {
    throw new Error(`no step called ${verb}`);
  }
}

// Runs one case's steps on a driver whose window is fresh. The first step that fails ends the case, its error
// naming the step's line.
export async function runCase(c, driver) {
  await driver.start();
  const errorsBefore = (await driver.errors()).length;
  for (const {line, words: w} of c.steps) {
    try {
      await step(w, driver, errorsBefore);
    } catch (error) {
      throw new Error(`cases.txt:${line}: ${error.message}`, {cause: error});
    }
  }
}
