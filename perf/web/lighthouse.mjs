// Lighthouse's view of the built page, for docs/performance.md: the page served as the README's hosting section asks
// (each file's type, the headers a <meta> cannot carry, the caching, compressed with brotli or gzip as the browser
// accepts), and Lighthouse run against Debian's Chromium in its mobile profile (its default: a phone's screen, a slow
// network and the CPU slowed down 4 times) and its desktop one. Each run prints the four categories' scores, the
// total blocking time, the first and the largest contentful paint, and the audits that failed.
//
// Lighthouse is a benchmark's tool, not the tests': its packages (perf/web/lighthouse/package.json and its lock
// file) are installed by this script, with `npm ci`, into a folder of their own, never by the test suite.
//
// Usage: node perf/web/lighthouse.mjs PAGE_DIR [RUNS]   (the game's page: build-web/page; default 1 run of each)
// with CHROME_PATH naming the browser (default /usr/bin/chromium) and PLIMSA_LIGHTHOUSE_MODULES the folder to install
// into (default build-web/perf/lighthouse).
import {createServer} from 'node:http';
import {readFile, mkdtemp, rm} from 'node:fs/promises';
import {execFileSync, spawn} from 'node:child_process';
import {gzipSync, brotliCompressSync, constants} from 'node:zlib';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {types} from '../../tests/web/harness.mjs';

const [pageDir, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 1);
const here = path.dirname(new URL(import.meta.url).pathname);
const modules = path.resolve(process.env.PLIMSA_LIGHTHOUSE_MODULES || 'build-web/perf/lighthouse');
const chrome = process.env.CHROME_PATH || '/usr/bin/chromium';

// The files that keep their names from build to build, which a browser must ask again for; every other file of the
// page carries its content's hash in its name and never changes.
const unhashed = new Set(['index.html', 'manifest.webmanifest', 'sw.js']);

// The README's headers for a file of the page.
function headers(file) {
  return {
    'Content-Type': types[path.extname(file)],
    'Content-Security-Policy': "frame-ancestors 'none'",
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': unhashed.has(file) ? 'no-cache' : 'public, max-age=31536000, immutable',
    'Vary': 'Accept-Encoding',
  };
}

// The body as a host compresses it: brotli where the browser takes it, else gzip; WOFF2 and PNG as they are.
function encoded(file, body, accepted) {
  if (['.woff2', '.png'].includes(path.extname(file))) return {body};
  if (/\bbr\b/.test(accepted))
    return {body: brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}), encoding: 'br'};
  if (/\bgzip\b/.test(accepted)) return {body: gzipSync(body, {level: 9}), encoding: 'gzip'};
  return {body};
}

// The page's folder on 127.0.0.1, as a host following the README serves it.
async function host(root) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const file = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const full = path.resolve(root, file);
    if (!full.startsWith(path.resolve(root) + path.sep) || !(path.extname(full) in types)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const sent = encoded(file, await readFile(full), request.headers['accept-encoding'] || '');
      response.writeHead(200, {...headers(file), ...(sent.encoding && {'Content-Encoding': sent.encoding})});
      response.end(sent.body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => {
    server.close();
    server.closeAllConnections();
  }};
}

// Lighthouse's command line on the page, in a profile ('mobile' or 'desktop'), its report read back as JSON. It runs
// beside this script, whose server answers the browser meanwhile.
async function lighthouse(url, profile, output) {
  const args = [path.join(modules, 'node_modules/lighthouse/cli/index.js'), url, '--quiet', '--output=json',
                `--output-path=${output}`, '--chrome-flags=--headless=new --no-sandbox',
                ...(profile === 'desktop' ? ['--preset=desktop'] : [])];
  const run = spawn(process.execPath, args, {stdio: 'inherit', env: {...process.env, CHROME_PATH: chrome}});
  const code = await new Promise((resolve) => run.on('close', resolve));
  if (code !== 0) throw new Error(`lighthouse ended with ${code}`);
  return JSON.parse(await readFile(output, 'utf8'));
}

// One run's line: the categories' scores, the timings, and every audit that scored below its pass (the ones that
// only inform, or do not apply, have no score).
function summary(profile, report) {
  const score = (id) => Math.round(report.categories[id].score * 100);
  const ms = (id) => Math.round(report.audits[id].numericValue);
  const failed = Object.values(report.audits)
    .filter((audit) => audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative' &&
                       audit.scoreDisplayMode !== 'manual')
    .map((audit) => `${audit.id} (${audit.score})`);
  return `${profile.padEnd(8)} performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
         `best practices ${score('best-practices')}, SEO ${score('seo')}; TBT ${ms('total-blocking-time')} ms, ` +
         `FCP ${ms('first-contentful-paint')} ms, LCP ${ms('largest-contentful-paint')} ms\n` +
         `         failed: ${failed.join(', ') || 'none'}`;
}

execFileSync('sh', [path.join(here, '../../tests/web/npm-ci.sh'), path.join(here, 'lighthouse'), modules],
             {stdio: 'inherit'});
const page = await host(path.resolve(pageDir));
const reports = await mkdtemp(path.join(tmpdir(), 'plimsa-lighthouse-'));
try {
  // The profiles in turn, so that the machine's load falls on both alike.
  for (let i = 0; i < runs; i++) {
    for (const profile of ['mobile', 'desktop'])
      console.log(summary(profile, await lighthouse(page.url, profile, path.join(reports, `${profile}-${i}.json`))));
  }
} finally {
  page.close();
  await rm(reports, {recursive: true, force: true});
}
