// What the browser tests, the benchmarks and scripts/play-web share: a static server for a page folder, bound to
// 127.0.0.1 and recording every request, and Debian's Chromium driven through puppeteer-core.
import {createServer} from 'node:http';
import {readFile, mkdtemp, rm} from 'node:fs/promises';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of root, nothing else, on 127.0.0.1 (on a free port unless one is asked for). Every request is
// kept in requests.
export async function serve(root, port = 0) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push({path: url.pathname, time: Date.now()});
    const relative = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const file = path.resolve(root, relative);
    if (!file.startsWith(path.resolve(root) + path.sep) || !(path.extname(file) in types)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': types[path.extname(file)], 'Cache-Control': 'no-store'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// puppeteer-core from the node_modules that `npm ci` made (the build directory's, named by PLIMSA_NODE_MODULES,
// or this folder's).
function puppeteer() {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const modules = path.resolve(process.env.PLIMSA_NODE_MODULES || path.join(here, 'node_modules'));
  return createRequire(path.join(modules, 'noop.js'))('puppeteer-core');
}

// Debian's Chromium, headless, in a fresh profile that is removed on close. It runs as root here, so without its
// sandbox, and with every background service that could make a request of its own turned off.
export async function launch() {
  const profile = await mkdtemp(path.join(tmpdir(), 'plimsa-chromium-'));
  const browser = await puppeteer().launch({
    executablePath: process.env.PLIMSA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
           '--disable-default-apps', '--mute-audio', '--font-render-hinting=none'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, {recursive: true, force: true});
  };
  return browser;
}

// Opens the page at a device pixel ratio and waits until the window is shown with its first board and the focus is
// on its first control. Errors of the page's script and CSP violations are collected on the page object.
export async function openPage(browser, url, scale = 1) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`CSP violation: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  await page.setViewport({width: 537, height: 374, deviceScaleFactor: scale});
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  return page;
}

// The form's controls on the page, found as a user finds them: a button by its caption, a radio item by its group's
// caption and its own text.
export async function clickButton(page, caption) {
  const buttons = await page.$$('button.button');
  for (const button of buttons)
    if (await button.evaluate((b) => b.textContent) === caption) return button.click();
  throw new Error(`no button ${caption}`);
}

export async function chooseItem(page, group, item) {
  const labels = await page.$$('fieldset.radio-group label');
  for (const label of labels) {
    const [legend, text] = await label.evaluate((l) => [l.closest('fieldset').querySelector('legend').textContent,
                                                       l.textContent]);
    if (legend === group && text === item) return label.click();
  }
  throw new Error(`no item ${item} in ${group}`);
}
