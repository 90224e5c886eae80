// What the browser tests, the benchmarks and scripts/play-web share: a static server for a page folder, bound to
// 127.0.0.1 and recording every request, and a browser driven through puppeteer-core: Debian's Chromium (over CDP)
// or Debian's Firefox ESR (over WebDriver BiDi), or WebKitGTK through puppeteer's API over WebDriver (webdriver.mjs),
// as PLIMSA_BROWSER names it.
import {createServer} from 'node:http';
import {readFile, mkdtemp, rm} from 'node:fs/promises';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {launchWebKit} from './webdriver.mjs';

export const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves the files of root, nothing else, on 127.0.0.1 (on a free port unless one is asked for). Every request is
// kept in requests.
export async function serve(root, port = 0) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push({path: url.pathname, time: Date.now()});
    let relative;
    try {
      relative = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    } catch {
      // A path that is no valid percent-encoding ("/%") is the client's error; the server goes on serving.
      response.writeHead(400).end();
      return;
    }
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
    // A browser opens connections ahead of the requests it may make; one that never carries a request is no idle
    // connection to the server, which would wait for it up to its headers timeout (a minute and more) before
    // closing. The test is done with the server: every connection goes.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// puppeteer-core from the node_modules that `npm ci` made (the build directory's, named by PLIMSA_NODE_MODULES,
// or this folder's).
function puppeteer() {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const modules = path.resolve(process.env.PLIMSA_NODE_MODULES || path.join(here, 'node_modules'));
  return createRequire(path.join(modules, 'noop.js'))('puppeteer-core');
}

// The engine the tests drive: PLIMSA_BROWSER=chromium (the default), firefox or webkit. A test that needs what only
// Chromium offers (a CDP session, touch emulation) gives node:test's skip option a reason where engine is another,
// and so does one that WebKitGTK cannot drive (a device pixel ratio that is no whole number).
export const engine = process.env.PLIMSA_BROWSER || 'chromium';

// Why the engine cannot open a page at a device pixel ratio, for node:test's skip option, or false: WebKitGTK takes
// its ratio from GDK_SCALE, which GTK reads as a whole number.
export function ratioSkip(ratio) {
  return engine === 'webkit' && !Number.isInteger(ratio) &&
    `WebKitGTK takes whole device pixel ratios only (GDK_SCALE), not ${ratio}`;
}

// A screenshot's file name: the Chromium ones keep their plain names (the README shows them), the others carry the
// engine's name in front.
export function screenshotName(name) {
  return engine === 'chromium' ? name : `${engine}-${name}`;
}

// Firefox's background services, each of which would otherwise make requests of its own: updates, telemetry and
// data reporting, studies (normandy, nimbus), remote settings, safe browsing, the captive portal and connectivity
// checks, DNS over HTTPS, prefetching and speculative connections, push, the region and geolocation look-ups,
// add-on and system add-on updates, the new tab page's feeds. Addresses that must stay set point at a closed port
// of this machine. Remote settings takes another server only where non-local connections are disabled (the
// environment variable below, which also makes Firefox refuse any connection off this machine), and with this one,
// its tests' dummy, it does nothing at all.
const Nowhere = 'http://127.0.0.1:9/';
const QuietFirefox = {
  'app.update.auto': false,
  'app.update.enabled': false,
  'app.update.staging.enabled': false,
  'app.normandy.enabled': false,
  'app.normandy.api_url': '',
  'app.shield.optoutstudies.enabled': false,
  'messaging-system.rsexperimentloader.enabled': false,
  'nimbus.rollouts.enabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false,
  'toolkit.telemetry.archive.enabled': false,
  'toolkit.telemetry.server': Nowhere,
  'toolkit.telemetry.shutdownPingSender.enabled': false,
  'toolkit.telemetry.newProfilePing.enabled': false,
  'toolkit.telemetry.firstShutdownPing.enabled': false,
  'toolkit.telemetry.updatePing.enabled': false,
  'toolkit.telemetry.bhrPing.enabled': false,
  'toolkit.coverage.opt-out': true,
  'toolkit.coverage.endpoint.base': '',
  'datareporting.healthreport.uploadEnabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.usage.uploadEnabled': false,
  'browser.ping-centre.telemetry': false,
  'services.settings.server': 'data:,#remote-settings-dummy/v1',
  'security.remote_settings.crlite_filters.enabled': false,
  'security.remote_settings.intermediates.enabled': false,
  'security.OCSP.enabled': 0,
  'extensions.blocklist.enabled': false,
  'extensions.update.enabled': false,
  'extensions.update.autoUpdateDefault': false,
  'extensions.systemAddon.update.enabled': false,
  'extensions.systemAddon.update.url': '',
  'extensions.getAddons.cache.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.downloads.remote.enabled': false,
  'browser.safebrowsing.blockedURIs.enabled': false,
  'browser.safebrowsing.update.enabled': false,
  'browser.safebrowsing.provider.google.updateURL': '',
  'browser.safebrowsing.provider.google4.updateURL': '',
  'browser.safebrowsing.provider.mozilla.updateURL': '',
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.trr.mode': 5,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.predictor.enabled': false,
  'network.http.speculative-parallel-limit': 0,
  'dom.push.enabled': false,
  'dom.push.connection.enabled': false,
  'dom.push.serverURL': '',
  'browser.region.update.enabled': false,
  'browser.region.network.url': '',
  'browser.search.update': false,
  'browser.search.geoSpecificDefaults': false,
  'geo.enabled': false,
  'geo.provider.network.url': '',
  'media.gmp-manager.updateEnabled': false,
  'media.gmp-gmpopenh264.enabled': false,
  'browser.newtabpage.enabled': false,
  'browser.newtabpage.activity-stream.feeds.system.topstories': false,
  'browser.newtabpage.activity-stream.feeds.section.topstories': false,
  'browser.newtabpage.activity-stream.feeds.telemetry': false,
  'browser.newtabpage.activity-stream.telemetry': false,
  'browser.topsites.contile.enabled': false,
  'browser.urlbar.quicksuggest.enabled': false,
  'browser.discovery.enabled': false,
  'browser.translations.enable': false,
  'browser.aboutwelcome.enabled': false,
  'identity.fxaccounts.enabled': false,
};

// A key as puppeteer names it, in the name both drivers know: WebDriver BiDi has no "Space", only the character the
// space bar types (which Chromium's driver knows as well).
export function keyName(key) {
  return key === 'Space' ? ' ' : key;
}

// The engines' launch options. Chromium runs as root here, so without its sandbox, with every background service
// that could make a request of its own turned off by its switches; Firefox by the prefs above.
const Engines = {
  chromium: {
    browser: 'chrome',
    executablePath: process.env.PLIMSA_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
           '--disable-default-apps', '--mute-audio', '--font-render-hinting=none'],
  },
  firefox: {
    browser: 'firefox',
    executablePath: process.env.PLIMSA_FIREFOX || '/usr/bin/firefox-esr',
    extraPrefsFirefox: QuietFirefox,
    env: {...process.env, MOZ_DISABLE_NONLOCAL_CONNECTIONS: '1'},
  },
};

// The engine headless, in a fresh profile that is removed on close; WebKitGTK in an X server of its own, in
// MiniBrowser's automation mode, which keeps no profile.
export async function launch() {
  if (engine === 'webkit') return launchWebKit();
  const options = Engines[engine];
  if (!options) throw new Error(`PLIMSA_BROWSER: ${engine} is none of chromium, firefox and webkit`);
  const profile = await mkdtemp(path.join(tmpdir(), `plimsa-${engine}-`));
  const browser = await puppeteer().launch({...options, headless: true, userDataDir: profile});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, {recursive: true, force: true});
  };
  return browser;
}

// Opens the page at a device pixel ratio, on a viewport that puppeteer's page.setViewport describes, or on a device
// that its page.emulate describes (a phone, say, with touch; Chromium's only), and
// waits until the window is shown with its first board and the focus is on its first control. Errors of the page's
// script and CSP violations are collected on the page object.
export async function openPage(browser, url, view = 1) {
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
  if (typeof view === 'number') await page.setViewport({width: 537, height: 374, deviceScaleFactor: view});
  else if (view.viewport) await page.emulate(view);
  else await page.setViewport(view);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('plimsa-ready').length > 0, {timeout: 20000});
  return page;
}

// The form's controls on the page, found as a user finds them: a button by its caption, a radio item by its group's
// caption and its own text.
// Each is found by one evaluation, then clicked with the mouse: a handle per candidate costs WebDriver BiDi several
// round trips.
async function clickFound(page, find, ...args) {
  const handle = await page.evaluateHandle(find, ...args);
  const element = handle.asElement();
  if (!element) {
    await handle.dispose();
    return false;
  }
  await element.click();
  await element.dispose();
  return true;
}

export async function clickButton(page, caption) {
  const found = await clickFound(page, (c) => [...document.querySelectorAll('button.button')]
    .find((b) => b.textContent === c) ?? null, caption);
  if (!found) throw new Error(`no button ${caption}`);
}

export async function chooseItem(page, group, item) {
  const found = await clickFound(page, (g, i) => [...document.querySelectorAll('fieldset.radio-group label')]
    .find((l) => l.closest('fieldset').querySelector('legend').textContent === g && l.textContent === i) ?? null,
  group, item);
  if (!found) throw new Error(`no item ${item} in ${group}`);
}
