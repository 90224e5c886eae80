// The game's page while it loads and when it cannot: a loading text that the window replaces, a note in Japanese in
// its place for every failure to start (no module, no WebAssembly, a page opened from a file), and faces that may
// fail or come late without costing the board its marks.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {cp, mkdtemp, readdir, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {engine, serve} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, activeRect} from './board.mjs';

const session = pageSession('PLIMSA_PAGE');
const copies = [];
after(() => Promise.all(copies.map((dir) => rm(dir, {recursive: true, force: true}))));

// A copy of the game's page folder without the files whose names match, served.
async function servedWithout(pattern) {
  const dir = await mkdtemp(path.join(tmpdir(), 'plimsa-page-'));
  copies.push(dir);
  await cp(process.env.PLIMSA_PAGE, dir, {recursive: true});
  for (const entry of await readdir(dir, {recursive: true}))
    if (pattern.test(path.basename(entry))) await rm(path.join(dir, entry));
  return serve(dir);
}

// The note the page shows in place of the window, and the text its page holds for that note.
async function noteOf(page) {
  const note = await page.waitForSelector('.page-note[data-note]', {timeout: 20000});
  return note.evaluate((n) => ({
    note: n.dataset.note,
    role: n.getAttribute('role'),
    shown: n.textContent,
    held: document.getElementById('page-notes').content.querySelector(`[data-note="${n.dataset.note}"]`).textContent,
    window: document.querySelector('.plimsa-window') !== null,
  }));
}

function assertNote(found, note) {
  assert.equal(found.note, note);
  assert.equal(found.role, 'alert');
  assert.equal(found.shown, found.held);
  assert.match(found.shown, /ください。$/);
  assert.equal(found.window, false);
}

test('says it is loading until the window takes the text\'s place', async () => {
  const served = await (await fetch(session.server.url)).text();
  assert.match(served, /<p class="page-note" role="status">読み込み中…<\/p>/);
  const page = await session.browser.newPage();
  await page.setViewport({width: 537, height: 374});
  await page.goto(session.server.url);
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  assert.equal(await page.$('.page-note'), null);
  await page.close();
});

// Each way the game cannot start, on a page that otherwise loads.
const Failures = [
  {name: 'a missing module', note: 'load', without: /\.wasm$/},
  {name: 'a module whose request fails', note: 'load', refuse: /\.wasm$/},
  {name: 'a browser without WebAssembly', note: 'no-wasm', prepare: () => { delete globalThis.WebAssembly; }},
];

// A test that changes the browser before the page's script runs cannot run where the driver has no hook for it.
const beforePage = engine === 'webkit' ? 'WebKitWebDriver runs no script before the page\'s own' : false;

function failureSkip(failure) {
  if (failure.refuse && engine !== 'chromium') return 'refuses a request through Chromium\'s interception';
  return failure.prepare ? beforePage : false;
}

for (const failure of Failures) {
  const skip = failureSkip(failure);
  test(`names ${failure.name} in Japanese instead of a blank page`, {skip}, async () => {
    const server = failure.without ? await servedWithout(failure.without) : session.server;
    const page = await session.browser.newPage();
    if (failure.prepare) await page.evaluateOnNewDocument(failure.prepare);
    if (failure.refuse) {
      // Past the page's service worker, which an earlier visit may have installed, to the network.
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (failure.refuse.test(request.url())) request.abort('internetdisconnected');
        else request.continue();
      });
    }
    await page.goto(server.url);
    assertNote(await noteOf(page), failure.note);
    await page.close();
    if (server !== session.server) await server.close();
  });
}

// Chromium lets a page opened from a file fetch nothing beside it; Firefox lets it fetch files of its own folder,
// and the game plays there.
test('a page opened from a file plays, or says to open it from a web server where the browser refuses', async () => {
  const page = await session.browser.newPage();
  await page.setViewport({width: 537, height: 374});
  await page.goto(pathToFileURL(path.resolve(process.env.PLIMSA_PAGE, 'index.html')).href);
  if (engine === 'firefox') {
    await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
    await assertMarked(page);
    assert.equal(await page.$('.page-note'), null);
  } else {
    assertNote(await noteOf(page), 'file');
  }
  await page.close();
});

// The marks of the first board: every cell of the dealt rectangle shows one.
async function assertMarked(page) {
  const board = await readBoard(page);
  const rect = activeRect(1);
  for (let x = rect.colFirst; x <= rect.colLast; x++)
    for (let y = rect.rowFirst; y <= rect.rowLast; y++) assert.ok(board.marks[x][y] > 0, `mark at ${x},${y}`);
}

test('without its own faces the game starts, in the installed ones, after a short wait', async () => {
  const server = await servedWithout(/\.woff2$/);
  const page = await session.browser.newPage();
  await page.setViewport({width: 537, height: 374});
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  await assertMarked(page);
  await page.close();
  await server.close();
});

test('where the canvas measures no font box, the board is laid out from the page\'s text', {skip: beforePage},
     async () => {
  const page = await session.open();
  const measured = await page.evaluate(() => Plimsa.boardFont);
  const older = await session.browser.newPage();
  await older.evaluateOnNewDocument(() => {
    for (const name of ['fontBoundingBoxAscent', 'fontBoundingBoxDescent'])
      Object.defineProperty(TextMetrics.prototype, name, {get: () => undefined});
  });
  await older.setViewport({width: 537, height: 374});
  await older.goto(session.server.url);
  await older.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  const laidOut = await older.evaluate(() => Plimsa.boardFont);
  assert.equal(laidOut.cell, measured.cell);
  assert.ok(Math.abs(laidOut.ascent - measured.ascent) <= 1, `ascent ${laidOut.ascent} against ${measured.ascent}`);
  await assertMarked(older);
  await page.close();
  await older.close();
});

test('a face that comes late is drawn on the board once it has arrived',
     {skip: engine === 'chromium' ? false : 'holds requests back through Chromium\'s request interception'},
     async () => {
  const page = await session.browser.newPage();
  // The faces' requests are held until the game has started without them.
  const held = [];
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('.woff2')) held.push(request);
    else request.continue();
  });
  await page.setViewport({width: 537, height: 374});
  await page.goto(session.server.url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  assert.equal(await page.evaluate(() => document.fonts.check('22px "Plimsa Mincho"', '\u2605')), false);
  await assertMarked(page);
  for (const request of held) await request.continue();
  // Both faces: the page draws again once it has all it waited for.
  await page.waitForFunction(() => ['22px "Plimsa Mincho"', '12px "Plimsa PGothic"']
    .every((face) => document.fonts.check(face, '\u500b')), {timeout: 20000});
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  // Drawn again by the page, the board equals what a redraw in the arrived face gives.
  const pixels = () => page.evaluate(() => {
    const canvas = document.querySelector('.image canvas');
    return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.join();
  });
  const shown = await pixels();
  await page.evaluate(() => Module._plimsa_web_redraw());
  assert.equal(await pixels(), shown);
  await page.close();
});
