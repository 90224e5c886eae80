// The game's own page as it opens: the window, the first board, the labels, and what the page may and may not do:
// its Content-Security-Policy, its requests, its storage. Screenshots at 1x and 2x are saved for the README.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdir, readdir} from 'node:fs/promises';
import path from 'node:path';

import {screenshotName, ratioSkip, serve, launch, openPage} from './harness.mjs';
import {pageSession} from './session.mjs';
import {readBoard, activeRect, Columns, Rows} from './board.mjs';

const Caption = '\u3000'.repeat(15) + 'ゲーム\u3000プリムサ';
// What a visit loads: the page, and its style sheet, faces, script and module, each with a hash of its content in
// its name.
const PageFiles = ['/', ...(await readdir(process.env.PLIMSA_PAGE, {recursive: true}))
  .filter((file) => /\.[0-9a-f]{8}\.(css|woff2|js|wasm)$/.test(file)).map((file) => `/${file}`)];

const session = pageSession('PLIMSA_PAGE');

// Phones have ratios of 2.5 to 3.5, a desktop zoomed in 4; the bitmap grows with the square of the ratio.
for (const scale of [1, 2, 2.5, 3, 4]) {
  test(`opens at ${scale}x with the window and the first 中 board`, {skip: ratioSkip(scale)}, async () => {
    const page = await session.open(scale);
    assert.equal(await page.title(), Caption);
    const window = await page.$eval('.plimsa-window', (w) => {
      const r = w.getBoundingClientRect();
      return {width: r.width, height: r.height, color: getComputedStyle(w).backgroundColor,
              page: getComputedStyle(document.body).backgroundColor};
    });
    assert.deepEqual(window, {width: 537, height: 374, color: 'rgb(240, 240, 240)', page: 'rgb(240, 240, 240)'});
    assert.equal(await page.$eval('.image canvas', (c) => `${c.width}x${c.height}`), `${440 * scale}x${374 * scale}`);

    // 中, four marks: the dealt rectangle is grey with a mark in every cell, the rest black.
    const board = await readBoard(page);
    const rect = activeRect(1);
    for (let x = 0; x < Columns; x++)
      for (let y = 0; y < Rows; y++) {
        const inside = x >= rect.colFirst && x <= rect.colLast && y >= rect.rowFirst && y <= rect.rowLast;
        assert.equal(board.grounds[x][y], inside ? 'gray' : 'black', `cell ${x},${y}`);
        if (inside) assert.ok(board.marks[x][y] >= 1 && board.marks[x][y] <= 4, `mark at ${x},${y}`);
        else assert.equal(board.marks[x][y], 0, `cell ${x},${y}`);
      }

    assert.deepEqual(page.problems, []);

    const folder = process.env.PLIMSA_SCREENSHOTS;
    await mkdir(folder, {recursive: true});
    await page.screenshot({path: path.join(folder, screenshotName(`web-${scale}x.png`))});
    await page.close();
  });
}

test('draws the marks and captions in the page\'s own faces', async () => {
  const page = await session.open();
  // A face's family, as the engine serializes it: Firefox quotes the name, Chromium does not.
  const faces = await page.evaluate(() => [...document.fonts].filter((f) => f.status === 'loaded')
    .map((f) => f.family.replace(/^"(.*)"$/, '$1')));
  assert.deepEqual(faces.sort(), ['Plimsa Mincho', 'Plimsa PGothic']);
  await page.close();
});

test('runs under its Content-Security-Policy, which refuses code from text', async () => {
  const page = await session.open();
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
  assert.match(policy, /default-src 'none'/);
  // Loading the page broke no rule of it.
  assert.deepEqual(page.problems, []);
  // Code the page itself would run from text: an inline script, a timer given a string, a script from a data URL.
  // (The driver's own evaluation is exempt from the policy, so each attempt goes through the page's DOM.)
  const refused = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
    window.ran = [];
    const inline = document.createElement('script');
    inline.textContent = 'window.ran.push("inline")';
    document.body.appendChild(inline);
    setTimeout('window.ran.push("timer")', 0);
    const data = document.createElement('script');
    data.src = 'data:text/javascript,window.ran.push("data")';
    document.body.appendChild(data);
    await new Promise((resolve) => setTimeout(resolve, 200));
    return {ran: window.ran, violations: violations.map((v) => v.replace(/-elem$/, '')).sort()};
  });
  assert.deepEqual(refused, {ran: [], violations: ['script-src', 'script-src', 'script-src']});

  await page.close();
});

test('loads only its own files, and once its worker has stored them requests nothing and stores nothing else',
     async () => {
  // A first visit, in a browser of its own: the session's is served by the page's service worker already.
  const server = await serve(process.env.PLIMSA_PAGE);
  const browser = await launch();
  try {
    const page = await openPage(browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The page registers its worker once its window is shown: the requests before it are the page's own, and the
    // manifest and icons that the browser asks for as it likes (Chromium for its install prompt, Firefox for the
    // touch icon).
    const byPage = (paths) => paths.filter((p) => p !== '/manifest.webmanifest' && !p.startsWith('/icons/'));
    const paths = server.requests.map((r) => r.path);
    assert.deepEqual(byPage(paths.slice(0, paths.indexOf('/sw.js'))).sort(), [...PageFiles].sort());

    // Nothing more reaches the server.
    const settled = server.requests.length;
    const canvas = await page.$eval('.image canvas', (c) => {
      const r = c.getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    for (let i = 0; i < 20; i++) await page.mouse.click(canvas.x + 100 + 11 * i, canvas.y + 80 + 7 * i);
    await page.keyboard.press('KeyP');
    await page.keyboard.press('KeyB');
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(byPage(server.requests.slice(settled).map((r) => r.path)), []);

    const stored = await page.evaluate(async () => ({
      cookies: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
      caches: await caches.keys(),
    }));
    // One cache: the worker's, of this build.
    assert.match(stored.caches.join(), /^plimsa-[0-9a-f]{8}$/);
    delete stored.caches;
    assert.deepEqual(stored, {cookies: '', local: 0, session: 0, databases: 0});
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('its server answers a path it cannot decode with 400 and goes on serving', async () => {
  const bad = await fetch(`${session.server.url}%`);
  assert.equal(bad.status, 400);
  const good = await fetch(session.server.url);
  assert.equal(good.status, 200);
});
