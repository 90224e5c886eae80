// WebKitGTK, the engine of Safari, for the browser tests: Debian's WebKitWebDriver and its MiniBrowser, driven over
// the plain W3C WebDriver HTTP API with Node's fetch, behind the part of puppeteer's Browser, Page and ElementHandle
// that the tests use. puppeteer speaks neither to this driver nor to WebKit's inspector protocol.
//
// MiniBrowser draws into a window, so the browser has an X server of its own (Xvfb). GTK takes the device pixel ratio
// from GDK_SCALE when a browser process starts, a whole number only: each ratio has its own driver and MiniBrowser,
// and a page asks for its ratio before it loads (setViewport, as openPage does). A new session costs seconds, so a
// closed page's session waits for the next page at the same ratio; one of another ratio ends it.
import {spawn} from 'node:child_process';
import {EventEmitter} from 'node:events';
import {readdirSync, readFileSync} from 'node:fs';
import {mkdir, mkdtemp, writeFile} from 'node:fs/promises';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

const MiniBrowser = process.env.PLIMSA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const Driver = process.env.PLIMSA_WEBKITDRIVER || '/usr/bin/WebKitWebDriver';

// ---- Processes ----

// The shell each process runs under, in a process group of its own: stop() ends the whole group (the driver, its
// MiniBrowser and their web and network processes), and so does the shell once its standard input closes, when this
// Node process dies however it dies (CTest's time-out, say), so that no run leaves a browser or an X server behind.
// The shell itself outlives the signal it sends, to remove the folder it was given, if any.
const Guard = 'remove=$1; shift; "$@" & trap "" TERM; read _; kill -TERM -$$; [ -z "$remove" ] || rm -rf "$remove"';

function startGuarded(command, args, {env = process.env, fd3 = false, remove = ''} = {}) {
  const child = spawn('sh', ['-c', Guard, 'guard', remove, command, ...args],
                      {detached: true, env, stdio: ['pipe', 'ignore', 'pipe', ...(fd3 ? ['pipe'] : [])]});
  // What the process says last, for an error when it does not start.
  let said = '';
  child.stderr.on('data', (data) => { said = (said + data).slice(-2000); });
  // Nothing here keeps Node running: a test file that forgets to close its browser still ends, and with it the group.
  child.unref();
  for (const stream of child.stdio) stream?.unref?.();
  return {
    child,
    said: () => said,
    // The group is asked to end, and whatever of it still runs a few seconds later is killed.
    async stop() {
      child.stdin.end();
      signalGroup(child.pid, 'SIGTERM');
      for (let waited = 0; running(child.pid) && waited < 3000; waited += 50) await sleep(50);
      if (running(child.pid)) signalGroup(child.pid, 'SIGKILL');
    },
  };
}

function signalGroup(group, signal) {
  try { process.kill(-group, signal); } catch { /* ended already */ }
}

// Whether a process of the group still runs. An ended one may stay a zombie for a while, as a child of the
// machine's first process, once its parent (the guard) has ended before it.
function running(group) {
  for (const pid of readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    let stat;
    try { stat = readFileSync(`/proc/${pid}/stat`, 'utf8'); } catch { continue; }
    const [state, , pgrp] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(pgrp) === group && state !== 'Z') return true;
  }
  return false;
}

// An X server on a display it picks itself, which it writes on descriptor 3 once it accepts clients. The screen is
// larger than any window the tests ask for at ratio 4. The browser's configuration folder goes with it.
async function startX(config) {
  const x = startGuarded('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x2048x24', '-nolisten', 'tcp'],
                         {fd3: true, remove: config});
  let text = '';
  const display = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`Xvfb gave no display: ${x.said()}`)), 10000);
    x.child.stdio[3].on('data', (data) => {
      text += data;
      if (!text.includes('\n')) return;
      clearTimeout(timer);
      resolve(`:${text.trim()}`);
    });
  });
  return {display, stop: x.stop};
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// ---- The driver's HTTP API ----

const ElementKey = 'element-6066-11e4-a52e-4f735466cecf';

async function request(base, method, route, body) {
  const response = await fetch(base + route, {
    method,
    headers: body === undefined ? {} : {'Content-Type': 'application/json'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const {value} = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
  return value;
}

// MiniBrowser's tool bar, above the page, is narrower than a window of 400 CSS pixels only with its controls at their
// smallest: GTK's style sheet, in a configuration folder of the browser's own.
const ChromeStyle = '* { min-width: 0; min-height: 0; margin: 0; padding: 0; border-width: 0; font-size: 1px; }\n';

async function makeConfig() {
  const folder = await mkdtemp(path.join(tmpdir(), 'plimsa-webkit-'));
  await mkdir(path.join(folder, 'gtk-3.0'));
  await writeFile(path.join(folder, 'gtk-3.0', 'gtk.css'), ChromeStyle);
  return folder;
}

// A driver with one session of MiniBrowser at a device pixel ratio.
async function startSession({display, config}, ratio) {
  const port = await freePort();
  const driver = startGuarded(Driver, [`--port=${port}`], {env: {
    ...process.env, DISPLAY: display, GDK_SCALE: String(ratio), XDG_CONFIG_HOME: config, NO_AT_BRIDGE: '1',
  }});
  const base = `http://127.0.0.1:${port}`;
  try {
    for (let waited = 0; ; waited += 50) {
      try {
        if ((await request(base, 'GET', '/status')).ready) break;
      } catch (error) {
        if (waited > 10000) throw new Error(`WebKitWebDriver did not start: ${error.message} ${driver.said()}`);
      }
      await sleep(50);
    }
    const created = await request(base, 'POST', '/session', {capabilities: {alwaysMatch: {
      browserName: 'MiniBrowser',
      // A script may wait as long as a test does (waitForFunction); a page loads in well under a minute.
      timeouts: {script: 300000, pageLoad: 60000},
      'webkitgtk:browserOptions': {binary: MiniBrowser, args: ['--automation']},
    }}});
    return {ratio, driver, chrome: null,
            command: (method, route, body) => request(`${base}/session/${created.sessionId}`, method, route, body)};
  } catch (error) {
    await driver.stop();
    throw error;
  }
}

// ---- Scripts in the page ----

// Where the page's problems wait for the next script to take them: script errors, rejections no one handled, and
// console.error. Installed after each navigation, since WebKitWebDriver runs no script before the page's own: a
// problem of the page's first moments is missed (it shows anyway, as a page that never gets ready).
const ProblemsKey = "Symbol.for('plimsa.problems')";

const installProblems = `() => {
  if (window[${ProblemsKey}]) return;
  const problems = window[${ProblemsKey}] = [];
  addEventListener('error', (e) => {
    problems.push(['pageerror', e.error instanceof Error ? e.error.message : e.message]);
  });
  addEventListener('unhandledrejection', (e) => problems.push(['pageerror', String(e.reason?.message ?? e.reason)]));
  const error = console.error;
  console.error = (...args) => {
    problems.push(['console', args.map(String).join(' ')]);
    error.apply(console, args);
  };
}`;

// The driver's script for a function given as text: it is called with the arguments, its value (awaited) returned
// with the problems since the last script. The function runs as the driver's code, not as the page's, so the page's
// Content-Security-Policy does not refuse it.
// The page keeps the last script's result as JSON too (unless it holds elements, which only the driver can hand
// over), under the script's number: WebKitWebDriver now and then answers "Could not parse script result" for a
// script that ran, and the result is then read back by a second script instead of running the first again.
const ResultKey = "Symbol.for('plimsa.result')";

function scriptFor(source, number) {
  return `const problems = () => window[${ProblemsKey}]?.splice(0) ?? [];
const kept = (result) => {
  const holdsElement = (v) => v instanceof Element || (Array.isArray(v) && v.some(holdsElement));
  window[${ResultKey}] = holdsElement(result.value) ? null : {number: ${number}, json: JSON.stringify(result)};
  return result;
};
return Promise.resolve().then(() => (${source}).apply(null, arguments)).then(
  (value) => kept({value, problems: problems()}),
  (error) => kept({error: error instanceof Error ? error.message : String(error), problems: problems()}));`;
}

let scriptsRun = 0;

const sourceOf = (fn) => typeof fn === 'function' ? fn.toString() : `() => (${fn})`;

// Keys by puppeteer's names, as WebDriver's code points for the keys that type nothing; a letter or digit key by the
// character it types unshifted, so that Shift held types the upper case and the browser names the physical key.
const Keys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Pause: '\uE00B', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016',
  Delete: '\uE017', Meta: '\uE03D',
  ...Object.fromEntries(Array.from({length: 12}, (_, i) => [`F${i + 1}`, String.fromCharCode(0xE031 + i)])),
};

function keyValue(key) {
  if (key in Keys) return Keys[key];
  const physical = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(key);
  if (physical) return (physical[1] ?? physical[2]).toLowerCase();
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key for ${key}`);
}

const Buttons = {left: 0, middle: 1, right: 2, back: 3, forward: 4};

// ---- puppeteer's classes, as far as the tests use them ----

class ElementHandle {
  constructor(page, reference) {
    this.page = page;
    this.reference = reference;
  }

  asElement() { return this; }

  async dispose() {}

  evaluate(fn, ...args) { return this.page.evaluate(fn, this, ...args); }

  async $(selector) {
    return this.page.evaluate((e, s) => e.querySelector(s), this, selector);
  }

  // As puppeteer does: into view if it is not, then a click with the mouse in the middle of its box.
  async click(options = {}) {
    const point = await this.evaluate((e) => {
      let r = e.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) {
        e.scrollIntoView({block: 'center', inline: 'center'});
        r = e.getBoundingClientRect();
      }
      return r.width > 0 && r.height > 0 ? {x: r.left + r.width / 2, y: r.top + r.height / 2} : null;
    });
    if (!point) throw new Error('the element has no box to click');
    await this.page.mouse.click(point.x, point.y, options);
  }
}

// A value evaluateHandle gave that is no element.
class ValueHandle {
  constructor(value) { this.value = value; }
  asElement() { return null; }
  async jsonValue() { return this.value; }
  async dispose() {}
}

class Page extends EventEmitter {
  constructor(browser) {
    super();
    this.browser = browser;
    this.session = null;
    this.newDocumentScripts = [];
    this.currentViewport = null;
    this.mouse = {
      click: (x, y, {button = 'left', count, clickCount, delay = 0} = {}) => {
        const press = [{type: 'pointerDown', button: Buttons[button]},
                       ...(delay ? [{type: 'pause', duration: delay}] : []),
                       {type: 'pointerUp', button: Buttons[button]}];
        return this.perform({type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: [
          {type: 'pointerMove', x, y, origin: 'viewport', duration: 0},
          ...Array.from({length: count ?? clickCount ?? 1}, () => press).flat(),
        ]});
      },
    };
    // A key held down stays down across calls, until up() (or the page is closed), as puppeteer's does.
    const keys = (...actions) => this.perform({type: 'key', id: 'keyboard', actions});
    this.keyboard = {
      down: (key) => keys({type: 'keyDown', value: keyValue(key)}),
      up: (key) => keys({type: 'keyUp', value: keyValue(key)}),
      press: (key, {delay = 0} = {}) => keys({type: 'keyDown', value: keyValue(key)},
                                              ...(delay ? [{type: 'pause', duration: delay}] : []),
                                              {type: 'keyUp', value: keyValue(key)}),
    };
  }

  // The session at the page's ratio: asked for by setViewport before the page loads, 1 otherwise.
  async sessionAt(ratio) {
    if (!this.session) this.session = await this.browser.takeSession(ratio);
    else if (this.session.ratio !== ratio) {
      throw new Error(`WebKitGTK keeps a page at the device pixel ratio it opened with (${this.session.ratio}), ` +
                      `not ${ratio}`);
    }
    return this.session;
  }

  async command(method, route, body) {
    return (await this.sessionAt(this.session?.ratio ?? 1)).command(method, route, body);
  }

  async perform(source) {
    await this.command('POST', '/actions', {actions: [source]});
  }

  // Runs a function given as text in the page, passing the problems it found to the listeners.
  async run(source, args) {
    const number = ++scriptsRun;
    let result;
    try {
      result = await this.command('POST', '/execute/sync', {
        script: scriptFor(source, number),
        args: args.map((a) => a instanceof ElementHandle ? a.reference : a),
      });
    } catch (error) {
      if (!/Could not parse script result/.test(error.message)) throw error;
      const kept = await this.command('POST', '/execute/sync', {script: `return window[${ResultKey}];`, args: []});
      if (kept?.number !== number) throw error;
      result = JSON.parse(kept.json);
    }
    for (const [kind, text] of result.problems) {
      if (kind === 'pageerror') this.emit('pageerror', new Error(text));
      else this.emit('console', {type: () => 'error', text: () => text});
    }
    if ('error' in result) throw new Error(`Evaluation failed: ${result.error}`);
    const revive = (v) => v && typeof v === 'object' && ElementKey in v ? new ElementHandle(this, v)
      : Array.isArray(v) ? v.map(revive) : v;
    return revive(result.value);
  }

  evaluate(fn, ...args) { return this.run(sourceOf(fn), args); }

  async evaluateHandle(fn, ...args) {
    const value = await this.evaluate(fn, ...args);
    return value instanceof ElementHandle ? value : new ValueHandle(value);
  }

  // WebKitWebDriver has no hook that runs a script before the page's own: these run right after each navigation.
  async evaluateOnNewDocument(fn) {
    this.newDocumentScripts.push(sourceOf(fn));
  }

  async goto(url) {
    await this.command('POST', '/url', {url});
    return this.loaded();
  }

  async reload() {
    await this.command('POST', '/refresh', {});
    return this.loaded();
  }

  // After a navigation: the collector of problems, and the scripts meant for every new document.
  async loaded() {
    await this.run(installProblems, []);
    for (const source of this.newDocumentScripts) await this.run(source, []);
    return null;
  }

  // Polls in the page until fn gives a truthy value, which it returns (an element as its handle).
  waitForFunction(fn, {timeout = 30000} = {}, ...args) {
    return this.run(`(...args) => new Promise((resolve, reject) => {
      const end = performance.now() + ${timeout};
      const poll = () => Promise.resolve().then(() => (${sourceOf(fn)})(...args)).then((value) => {
        if (value) resolve(value);
        else if (performance.now() > end) reject(new Error('waiting failed: ${timeout} ms exceeded'));
        else setTimeout(poll, 20);
      }, reject);
      poll();
    })`, args);
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((s) => document.querySelector(s), options, selector);
  }

  $(selector) { return this.evaluate((s) => document.querySelector(s), selector); }

  $$(selector) { return this.evaluate((s) => [...document.querySelectorAll(s)], selector); }

  $eval(selector, fn, ...args) {
    return this.run(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${sourceOf(fn)})(element, ...args);
    }`, [selector, ...args]);
  }

  $$eval(selector, fn, ...args) {
    return this.run(`(selector, ...args) => (${sourceOf(fn)})([...document.querySelectorAll(selector)], ...args)`,
                    [selector, ...args]);
  }

  async click(selector, options) {
    const element = await this.$(selector);
    if (!element) throw new Error(`no element matches ${selector}`);
    await element.click(options);
  }

  async title() { return this.command('GET', '/title'); }

  // The window is sized so that the page's viewport (innerWidth × innerHeight) is the one asked for: the browser's
  // own rows above it (MiniBrowser's tool bar) are measured once per session and added.
  async setViewport({width, height, deviceScaleFactor = 1}) {
    if (!Number.isInteger(deviceScaleFactor)) {
      throw new Error(`WebKitGTK takes whole device pixel ratios only (GDK_SCALE), not ${deviceScaleFactor}`);
    }
    const session = await this.sessionAt(deviceScaleFactor);
    const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
    if (!session.chrome) {
      const rect = await session.command('GET', '/window/rect');
      const [w, h] = await inner();
      session.chrome = {width: rect.width - w, height: rect.height - h};
    }
    for (let attempt = 0; ; attempt++) {
      const rect = await session.command('POST', '/window/rect',
                                         {width: width + session.chrome.width, height: height + session.chrome.height});
      // The page may lay out at its new size a moment after the window has taken it.
      let [w, h] = await inner();
      for (let wait = 0; wait < 10 && (w !== width || h !== height); wait++) {
        await sleep(50);
        [w, h] = await inner();
      }
      if (w === width && h === height) break;
      if (attempt === 2) throw new Error(`the viewport is ${w}x${h}, not ${width}x${height}`);
      session.chrome = {width: rect.width - w, height: rect.height - h};
    }
    this.currentViewport = {width, height, deviceScaleFactor};
  }

  viewport() { return this.currentViewport; }

  // The viewport, in device pixels, once what the page has drawn is on the screen: the driver takes the last frame
  // painted, which on a busy machine may still be the one before (puppeteer's waits for a new frame).
  async screenshot({path: file, encoding} = {}) {
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const png = await this.command('GET', '/screenshot');
    const buffer = Buffer.from(png, 'base64');
    if (file) await writeFile(file, buffer);
    return encoding === 'base64' ? png : buffer;
  }

  async close() {
    if (!this.session) return;
    const session = this.session;
    this.session = null;
    await this.browser.returnSession(session);
  }
}

class Browser {
  constructor(x, config) {
    this.x = x;
    this.config = config;
    this.idle = [];
    this.busy = new Set();
  }

  async newPage() { return new Page(this); }

  async takeSession(ratio) {
    let session = this.idle.find((s) => s.ratio === ratio);
    if (session) {
      this.idle.splice(this.idle.indexOf(session), 1);
    } else {
      // One browser at a time: the machine is shared.
      await Promise.all(this.idle.splice(0).map((s) => s.driver.stop()));
      session = await startSession({display: this.x.display, config: this.config}, ratio);
    }
    this.busy.add(session);
    return session;
  }

  // A closed page's session, with no key or button left held, waits in a new window for the next page at its ratio.
  // A window has a web process, and with it a memory cache, of its own: the next page loads its files anew, as a new
  // page of Chromium or Firefox does.
  async returnSession(session) {
    this.busy.delete(session);
    try {
      await session.command('DELETE', '/actions');
      const {handle} = await session.command('POST', '/window/new', {type: 'window'});
      await session.command('DELETE', '/window');
      await session.command('POST', '/window', {handle});
      this.idle.push(session);
    } catch {
      await session.driver.stop();
    }
  }

  async close() {
    const sessions = [...this.idle.splice(0), ...this.busy];
    this.busy.clear();
    await Promise.all(sessions.map((s) => s.driver.stop()));
    await this.x.stop();
  }
}

// WebKitGTK in an X server of its own, closed with the browser.
export async function launchWebKit() {
  const config = await makeConfig();
  return new Browser(await startX(config), config);
}
