// The page's size and start-up, for docs/performance.md.
//  - Size: every file the page transfers (the page's files, its manifest, service worker and icons), compressed as a
//    server would send it (gzip -9 and brotli), the fonts apart.
//  - Start-up: from navigation to the first drawn board, against a bare page that loads a trivial WebAssembly module and fills
//    one canvas (perf/web/bare), in one headless Chromium, the two in turn, A B B A ..., each load fresh (the server
//    forbids caching, and each load has a browser context of its own, which no service worker serves yet). Measured
//    twice: to the first contentful paint (the first frame that shows the board), and to the moment the board is
//    drawn and the window shown (the pages' "plimsa-shown" mark, before that frame). The ratio is the median of the
//    pairwise ratios.
//  - A repeat visit: the game's page loaded again and again in one browser context, served by its service worker.
//
//  - Before and after: given a second page folder (the page as built before a change), the three pages are loaded in
//    turn, the order reversed every other round, and each game page is measured against the bare page of its round.
//
// Usage: node perf/web/startup.mjs PAGE_DIR [PAIRS [BEFORE_DIR]]   (the game's page: build-web/page; default 15 pairs)
// with PLIMSA_NODE_MODULES=build-web/tests/web/npm/node_modules.
import {readFile, readdir, mkdtemp, copyFile, writeFile, rm} from 'node:fs/promises';
import {gzipSync, brotliCompressSync, constants} from 'node:zlib';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {serve, launch} from '../../tests/web/harness.mjs';

const [pageDir, pairsArg, beforeDir] = process.argv.slice(2);
const pairs = Number(pairsArg || 15);
const here = path.dirname(new URL(import.meta.url).pathname);

// Every file in the page's folder but the fonts' licence, which the page never loads.
async function sizes(dir) {
  const files = (await readdir(dir, {recursive: true, withFileTypes: true}))
    .filter((entry) => entry.isFile() && !entry.name.endsWith('.txt'))
    .map((entry) => path.relative(dir, path.join(entry.parentPath ?? entry.path, entry.name))).sort();
  const rows = [];
  for (const file of files) {
    const body = await readFile(path.join(dir, file));
    rows.push({file, raw: body.length, gzip: gzipSync(body, {level: 9}).length,
               brotli: brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length});
  }
  return rows;
}

// The bare page with its module: (func (export "colour") (result i32) (i32.const 0x808080)).
async function barePage() {
  const dir = await mkdtemp(path.join(tmpdir(), 'plimsa-bare-'));
  for (const file of ['index.html', 'bare.js']) await copyFile(path.join(here, 'bare', file), path.join(dir, file));
  const module = Uint8Array.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,                                      // type: () -> i32
    0x03, 0x02, 0x01, 0x00,                                                        // one function
    0x07, 0x0a, 0x01, 0x06, 0x63, 0x6f, 0x6c, 0x6f, 0x75, 0x72, 0x00, 0x00,        // export "colour"
    0x0a, 0x09, 0x01, 0x07, 0x00, 0x41, 0x80, 0x81, 0x82, 0x04, 0x0b]);            // i32.const 0x808080
  await writeFile(path.join(dir, 'bare.wasm'), module);
  return dir;
}

// The first contentful paint: the first frame that shows the page's window, its board drawn, or the bare page's
// filled canvas (both pages paint nothing before). Also the page's own mark, set as it shows the window.
async function firstBoard(context, url) {
  const page = await context.newPage();
  await page.setViewport({width: 537, height: 374});
  await page.goto(url);
  // The page paints its loading note first: the board may be shown after that paint.
  await page.waitForFunction(() => ['first-contentful-paint', 'plimsa-shown']
    .every((name) => performance.getEntriesByName(name).length > 0), {timeout: 20000});
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    shown: performance.getEntriesByName('plimsa-shown')[0].startTime,
  }));
  await page.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const rows = await sizes(pageDir);
const isFont = (r) => r.file.startsWith('fonts/');
const sum = (list, field) => list.reduce((total, r) => total + r[field], 0);
console.log('file                                      raw      gzip    brotli');
for (const r of rows)
  console.log(`${r.file.padEnd(38)}${String(r.raw).padStart(8)}${String(r.gzip).padStart(10)}${String(r.brotli).padStart(10)}`);
// WOFF2 is compressed already: the fonts count as they are.
console.log(`page without fonts: ${sum(rows.filter((r) => !isFont(r)), 'gzip')} bytes with gzip, ` +
            `${sum(rows.filter((r) => !isFont(r)), 'brotli')} with brotli; fonts: ${sum(rows.filter(isFont), 'raw')} bytes`);

const bareDir = await barePage();
const game = await serve(path.resolve(pageDir));
const bare = await serve(bareDir);
const before = beforeDir && await serve(path.resolve(beforeDir));
const servers = {game, bare, ...(before && {before})};
const browser = await launch();
// A load in a browser context of its own, thrown away after it.
async function freshBoard(url) {
  const context = await browser.createBrowserContext();
  try {
    return await firstBoard(context, url);
  } finally {
    await context.close();
  }
}
try {
  const names = Object.keys(servers);
  for (const name of names) await freshBoard(servers[name].url);  // one warm-up load of each
  const runs = Object.fromEntries(names.map((name) => [name, []]));
  for (let i = 0; i < pairs; i++) {
    const order = i % 2 ? [...names].reverse() : names;
    for (const name of order) runs[name].push(await freshBoard(servers[name].url));
  }
  for (const name of names.filter((n) => n !== 'bare')) {
    for (const measure of ['paint', 'shown']) {
      const g = runs[name].map((t) => t[measure]), b = runs.bare.map((t) => t[measure]);
      const ratios = g.map((t, i) => t / b[i]);
      console.log(`${name === 'before' ? 'before: ' : ''}` +
                  `${measure === 'paint' ? 'first paint of the board' : 'board drawn, window shown'}: ` +
                  `game ${median(g).toFixed(1)} ms, bare page ${median(b).toFixed(1)} ms, ` +
                  `ratio ${median(ratios).toFixed(2)} (median of ${pairs} pairs)`);
    }
  }

  // The repeat visits: once the service worker serves the page, no file comes from the server.
  const context = await browser.createBrowserContext();
  const installing = await context.newPage();
  await installing.goto(game.url);
  await installing.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
  await installing.close();
  const served = game.requests.length;
  const repeats = [];
  for (let i = 0; i < pairs; i++) repeats.push(await firstBoard(context, game.url));
  await context.close();
  console.log(`repeat visit, served by the service worker: first paint ${median(repeats.map((t) => t.paint)).toFixed(1)} ms, ` +
              `board drawn ${median(repeats.map((t) => t.shown)).toFixed(1)} ms (median of ${pairs}; ` +
              `${game.requests.length - served} requests reached the server)`);
} finally {
  await browser.close();
  await game.close();
  await bare.close();
  await before?.close();
  await rm(bareDir, {recursive: true, force: true});
}
