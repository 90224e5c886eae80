// In the browser, at device pixel ratios 1, 1.75, 2 and 3: a press and a take of a small group (2 to 10 cells) on a
// dealt board, what a player does most; a board of one mark drawn, its 300-cell group selected and taken; a new
// game's deal and redraw; and, for scale, one plain copy of the whole bitmap onto the board's canvas. On the tests' build of the
// page in headless Chromium. Each event goes in as the page's own listeners receive it,
// and each is followed by a one-pixel read of the board's canvas, which makes the browser carry out every drawing
// command so far: the time includes the drawing, not only its recording.
//
// Usage: node bench/web/press_take.mjs PAGE_DIR [ROUNDS]    (the tests' page: build-web/tests/web/page)
// The browser's clock is coarse (0.1 ms), so each figure is the time of a batch divided by the batch's size; the
// median of ROUNDS batches is printed.
import path from 'node:path';
import {serve, launch, openPage, chooseItem, clickButton} from '../../tests/web/harness.mjs';

const [pageDir, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 15);
const batch = rounds > 3 ? 200 : 5;

const server = await serve(path.resolve(pageDir));
const browser = await launch();
let dealtBoard = null;
try {
  for (const scale of [1, 1.75, 2, 3]) {
  const page = await openPage(browser, server.url, scale);
  await chooseItem(page, 'サイズ', '大');
  await chooseItem(page, 'マーク数', '６');
  await clickButton(page, '開始\u3000B');
  const {figures, board} = await page.evaluate(async (rounds, batch, given) => {
    const image = document.querySelector('.image');
    const context = document.querySelector('.image canvas').getContext('2d');
    const flush = () => context.getImageData(0, 0, 1, 1);
    const box = image.getBoundingClientRect();
    const press = () => image.dispatchEvent(new MouseEvent('mousedown', {
      bubbles: true, cancelable: true, button: 0, detail: 1, clientX: box.left + 30, clientY: box.top + 33}));
    const key = (code, key) => document.dispatchEvent(new KeyboardEvent('keydown', {bubbles: true, cancelable: true,
                                                                                     key, code}));
    const fill = () => Module._plimsa_web_test_one_mark_board();
    // The dealt board (the first ratio's, at every ratio), its rows put back before each small take, and a cell of a
    // group of 2 to 10 cells on it, searched from the middle column outwards as the other back ends' benchmarks search.
    const dealt = given ?? UTF8ToString(Module._plimsa_web_test_active_rows()).trim().split('\n');
    const restore = () => withStackSave(() => Module._plimsa_web_test_load_rect(Plimsa.stackString(dealt.join('\n'))));
    const groupSize = (x, y) => {
      const mark = dealt[y]?.[x];
      const seen = new Set();
      const open = [[x, y]];
      while (open.length) {
        const [cx, cy] = open.pop();
        if (mark === '0' || dealt[cy]?.[cx] !== mark || seen.has(`${cx},${cy}`)) continue;
        seen.add(`${cx},${cy}`);
        open.push([cx - 1, cy], [cx + 1, cy], [cx, cy - 1], [cx, cy + 1]);
      }
      return seen.size;
    };
    const columns = dealt[0].length;
    let small;
    for (let step = 0; step < columns && !small; step++) {
      const x = (columns >> 1) + (step % 2 ? -((step + 1) >> 1) : step >> 1);
      for (let y = 0; y < dealt.length && !small; y++)
        if (groupSize(x, y) >= 2 && groupSize(x, y) <= 10) small = [x, y];
    }
    // The rows start at the grid's first column and row, 20 by 22 pixels a cell.
    const pressCell = ([x, y]) => image.dispatchEvent(new MouseEvent('mousedown', {
      bubbles: true, cancelable: true, button: 0, detail: 1, clientX: box.left + 20 * (x + 1) + 10,
      clientY: box.top + 22 * (y + 1) + 11}));
    const canvas = document.querySelector('.image canvas');
    const whole = new ImageData(canvas.width, canvas.height);
    const time = (step) => {
      const start = performance.now();
      for (let i = 0; i < batch; i++) step();
      return (performance.now() - start) / batch;
    };
    const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
    const steps = {
      fillPressTake: () => { fill(); flush(); press(); flush(); key('KeyP', 'p'); flush(); },
      newGame: () => { key('KeyB', 'b'); flush(); },
      restore: () => { restore(); flush(); },
      restorePressTake: () => { restore(); flush(); pressCell(small); flush(); key('KeyP', 'p'); flush(); },
      copy: () => { context.putImageData(whole, 0, 0); flush(); },
    };
    const results = Object.fromEntries(Object.keys(steps).map((name) => [name, []]));
    for (let r = 0; r < rounds; r++)
      for (const [name, step] of Object.entries(steps)) results[name].push(time(step));
    const m = Object.fromEntries(Object.entries(results).map(([name, values]) => [name, median(values)]));
    // The canvas writes only the cells whose drawing changed, so a step's cost depends on the board before it: a
    // figure is the difference of two batches only where the steps subtracted leave the board as they found it.
    return {board: dealt, figures: {
      [`press and take of a small group (${groupSize(...small)} cells), the deal put back`]:
          m.restorePressTake - m.restore,
      'a board of one mark, its 300-cell group selected and taken, each shown (every cell changes three times)':
          m.fillPressTake,
      'new game on 大: deal and draw 300 cells': m.newGame,
      'one plain copy of the whole bitmap onto the canvas': m.copy,
    }};
  }, rounds, batch, dealtBoard);
  dealtBoard = board;
  console.log(`At ${scale}x (${rounds} rounds of ${batch}; medians):`);
  for (const [name, ms] of Object.entries(figures)) console.log(`${(ms * 1000).toFixed(0).padStart(6)} µs  ${name}`);
  // The page's memory: the module's (the board's bitmap lives there), the board canvas's store, and the script heap.
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metrics = Object.fromEntries((await client.send('Performance.getMetrics').catch(() => ({metrics: []})))
      .metrics?.map((m) => [m.name, m.value]) ?? []);
  const memory = await page.evaluate(() => {
    const canvas = document.querySelector('.image canvas');
    return {module: HEAPU8.length, canvas: canvas.width * canvas.height * 4};
  });
  const mb = (bytes) => (bytes / 1048576).toFixed(1).padStart(6);
  console.log(`${mb(memory.module)} MB  the module's memory`);
  console.log(`${mb(memory.canvas)} MB  the board canvas's pixels`);
  if (metrics.JSHeapUsedSize) console.log(`${mb(metrics.JSHeapUsedSize)} MB  the script heap in use`);
  await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
