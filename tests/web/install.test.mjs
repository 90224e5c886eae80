// The game's own page as an installable, offline page: its service worker keeps its files, so that with the server
// gone it still opens and plays; a new build's worker takes the older build's place; every file but the page, its
// manifest and its worker carries a hash of its content in its name; and Chromium finds the page installable.
// Each test has its own server and browser (a fresh profile): a service worker stays registered with its origin.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {cp, readFile, writeFile, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {serve, launch, openPage, engine} from './harness.mjs';
import {readBoard, findGroup, cellPoint} from './board.mjs';

const Folder = process.env.PLIMSA_PAGE;
// The files asked for by name, which a browser must find again after any build: all others are named by these.
const Unhashed = ['/', '/manifest.webmanifest', '/sw.js'];
const Hashed = /\.([0-9a-f]{8})\.[a-z0-9]+$/;
const ChromiumOnly = engine === 'chromium' ? false : 'needs a CDP session, which only Chromium has';

// A browser and a server of the page, for one test; both end with it.
async function withPage(folder, run) {
  const server = await serve(folder);
  const browser = await launch();
  try {
    await run(server, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

// Opens the page and waits until its service worker has stored the files and serves the page.
async function openInstalled(browser, url) {
  const page = await openPage(browser, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
  return page;
}

// After a reload, the first board is shown again, ready to play.
async function reloadReady(page) {
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
}

// Polls a condition of the test's own (the server's requests) until it holds.
async function waitFor(condition, timeout = 20000) {
  for (const start = Date.now(); !condition(); await new Promise((resolve) => setTimeout(resolve, 50)))
    if (Date.now() - start > timeout) throw new Error('timed out');
}

// A press on a group of two or more selects it: its cells, and only those, turn white.
async function pressSelects(page) {
  const board = await readBoard(page);
  const {x, y, group} = findGroup(board.marks, 2);
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
  const after = await readBoard(page);
  const white = [];
  after.grounds.forEach((column, cx) => column.forEach((ground, cy) => {
    if (ground === 'white') white.push([cx, cy]);
  }));
  const sorted = (cells) => cells.map(([cx, cy]) => `${cx},${cy}`).sort();
  assert.deepEqual(sorted(white), sorted(group));
}

test('opens and plays with the server gone, once its service worker has stored it', async () => {
  await withPage(Folder, async (server, browser) => {
    const page = await openInstalled(browser, server.url);
    await server.close();
    await reloadReady(page);
    await pressSelects(page);
    assert.deepEqual(page.problems, []);
  });
});

test('a new build\'s worker replaces the older build\'s stored files', async () => {
  // The page's folder as a later build leaves it: the same files, a worker of another version.
  const folder = await mkdtemp(path.join(tmpdir(), 'plimsa-page-'));
  try {
    await cp(Folder, folder, {recursive: true});
    const worker = path.join(folder, 'sw.js');
    const older = await readFile(worker, 'utf8');
    const version = older.match(/^const PageVersion = '([0-9a-f]{8})';$/m)[1];
    const later = version === '00000000' ? '11111111' : '00000000';
    await withPage(folder, async (server, browser) => {
      const page = await openInstalled(browser, server.url);
      assert.deepEqual(await page.evaluate(() => caches.keys()), [`plimsa-${version}`]);

      await writeFile(worker, older.replace(`'${version}'`, `'${later}'`));
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForFunction((name) => caches.keys().then((keys) => keys.length === 1 && keys[0] === name),
        {timeout: 20000}, `plimsa-${later}`);
      await reloadReady(page);
      await pressSelects(page);
      assert.deepEqual(page.problems, []);
    });
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
});

test('plays on, and says nothing, where its worker cannot be registered', async () => {
  // A server that serves the page without its worker: the registration fails, once the window is shown.
  const folder = await mkdtemp(path.join(tmpdir(), 'plimsa-page-'));
  try {
    await cp(Folder, folder, {recursive: true});
    await rm(path.join(folder, 'sw.js'));
    await withPage(folder, async (server, browser) => {
      const page = await openPage(browser, server.url);
      await page.waitForFunction(() => document.readyState === 'complete');
      await waitFor(() => server.requests.some((r) => r.path === '/sw.js'));
      await pressSelects(page);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
      // Chromium reports the missing script on the console itself, as it would any file not found; the page adds
      // nothing to that, neither an error of its own nor a rejection left unhandled.
      assert.deepEqual(page.problems.filter((p) => !p.startsWith('console: A bad HTTP response code (404)')), []);
    });
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
});

test('names every file it loads by its content, and its manifest\'s icons load', async () => {
  await withPage(Folder, async (server, browser) => {
    // What was asked of the server, the page and worker and manifest aside: by the page as it opens, then by its
    // worker as it stores the page's files.
    const asked = () => [...new Set(server.requests.map((r) => r.path))].filter((p) => !Unhashed.includes(p));
    const page = await openPage(browser, server.url);
    const loaded = asked();
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(asked().filter((p) => !Hashed.test(p)), []);
    // The hash in a name is the file's own: the first 8 hex digits of its SHA-256.
    for (const file of asked()) {
      const hash = createHash('sha256').update(await readFile(path.join(Folder, file))).digest('hex');
      assert.equal(file.match(Hashed)[1], hash.slice(0, 8), file);
    }
    // Every file the page loaded, its worker has stored.
    const stored = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys())
      .map((request) => new URL(request.url).pathname));
    assert.deepEqual(loaded.filter((p) => !stored.includes(p)), []);

    // Each icon as the page shows it, under its policy: the size the manifest gives.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      return Promise.all(manifest.icons.map((icon) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve({src: icon.src, sizes: icon.sizes,
                                      loaded: `${image.naturalWidth}x${image.naturalHeight}`});
        image.onerror = () => resolve({src: icon.src, sizes: icon.sizes, loaded: 'failed'});
        image.src = new URL(icon.src, document.baseURI).href;
      })));
    });
    assert.ok(icons.length >= 3);
    for (const icon of icons) {
      assert.match(icon.src, Hashed);
      assert.equal(icon.loaded, icon.sizes, icon.src);
    }
    assert.deepEqual(page.problems, []);
  });
});

test('is installable', {skip: ChromiumOnly}, async () => {
  await withPage(Folder, async (server, browser) => {
    const page = await openInstalled(browser, server.url);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const {url, errors} = await cdp.send('Page.getAppManifest');
    assert.equal(url, `${server.url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    assert.deepEqual(page.problems, []);
  });
});
