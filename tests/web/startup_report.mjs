// Where the page's start goes, step by step, and what it downloads: loads the page in fresh
// browser contexts (no cache) from a loopback server and prints a Markdown table of the medians.
// Further folders (the bare page in build/web/floor, another build) are loaded in turn with it,
// each run once of each, so that a shared machine's load weighs on all of them alike; each gets a
// column of its own.
//   node tests/web/startup_report.mjs build/web/page [RUNS] [DENSITY] [FOLDER...]
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDirs = [resolve(process.argv[2] ?? 'build/web/page'), ...process.argv.slice(5).map((dir) => resolve(dir))];
const runs = Number(process.argv[3] ?? 7);
const density = Number(process.argv[4] ?? 3);
const phone = { width: 390, height: 844, deviceScaleFactor: density, isMobile: true, hasTouch: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// Each folder from a server of its own, gzipped as a host would, so that the transfer sizes are
// the compressed ones.
const serve = async (pageDir) => {
  const files = new Map(readdirSync(pageDir).map((name) => {
    const body = readFileSync(join(pageDir, name));
    return [name, { body, gz: gzipSync(body, { level: 9 }) }];
  }));
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1) || 'index.html';
    const file = files.get(path);
    if (!file) return response.writeHead(404).end();
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Content-Encoding': 'gzip' });
    response.end(file.gz);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { name: `${basename(dirname(pageDir))}/${basename(pageDir)}`, files, server,
           url: `http://127.0.0.1:${server.address().port}/` };
};
const pages = [];
for (const dir of pageDirs) pages.push(await serve(dir));
const profile = mkdtempSync(join(tmpdir(), 'driftline-startup-'));
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args });

// A log line's own time ("[2026-12-31 19:02:45.121] ...") in milliseconds since navigation.
const logged = (lines, text, origin) => {
  const line = lines.find((l) => l.includes(text));
  const stamp = line && /^\[(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d\.\d{3})\]/.exec(line);
  return stamp ? new Date(`${stamp[1]}T${stamp[2]}`).getTime() - origin : NaN;
};
const stepNames = ['files in (js, wasm, data)', 'compiled, instantiated, data in place', 'video and renderer up',
                   'scene opening', 'scene loaded (main returns)', 'first frame presented', 'first frame in the page',
                   'every picture sharp'];
// The log line each step is timed by; a page without the game's log (the bare page) marks its
// steps in window.driftlineMarks instead.
const stepLines = { 'video and renderer up': 'SDL video', 'scene opening': 'opening scene',
                    'scene loaded (main returns)': 'scene loaded', 'first frame presented': 'first frame presented',
                    'every picture sharp': 'every picture sharp' };
for (const page of pages) {
  page.steps = Object.fromEntries(stepNames.map((step) => [step, []]));
  page.transferred = 0;
}

async function load(served) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.driftlineFirstFrame !== undefined, { timeout: 90000 });
  // The first frame's soft pictures are made sharp in the frames after it.
  const marked = await page.evaluate(() => window.driftlineMarks !== undefined);
  for (let waited = 0; !marked && !lines.some((l) => l.includes('every picture sharp')) && waited < 20000; waited += 50)
    await new Promise((done) => setTimeout(done, 50));
  const seen = await page.evaluate(() => ({
    origin: performance.timeOrigin,
    runtime: window.driftlineRuntimeReady,
    firstFrame: window.driftlineFirstFrame,
    marks: window.driftlineMarks ?? {},
    resources: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .map((r) => ({ name: r.name, end: r.responseEnd, size: r.transferSize })),
  }));
  await context.close();
  const game = seen.resources.filter((r) => /\/(driftline\.[0-9a-f]{12}|bare_page)\.(js|wasm|data)$/.test(r.name));
  served.transferred = Math.max(served.transferred, seen.resources.reduce((sum, r) => sum + r.size, 0));
  const at = (step) => seen.marks[step] ?? (stepLines[step] ? logged(lines, stepLines[step], seen.origin) : NaN);
  served.steps['files in (js, wasm, data)'].push(Math.max(...game.map((r) => r.end)));
  served.steps['compiled, instantiated, data in place'].push(seen.runtime);
  for (const step of Object.keys(stepLines)) served.steps[step].push(at(step));
  served.steps['first frame in the page'].push(seen.firstFrame);
}

try {
  for (let run = 0; run < runs; run++) for (const served of pages) await load(served);
} finally {
  await browser.close();
  for (const served of pages) served.server.close();
  rmSync(profile, { recursive: true, force: true });
}
// The median of a step's times; a step the page has not (the bare page has no scene) shows as -.
const median = (values) => {
  const known = values.filter((value) => Number.isFinite(value)).sort((a, b) => a - b);
  return known.length ? known[known.length >> 1].toFixed(0) : '-';
};
console.log(`| step (390x844, density ${density}, fresh context, ${runs} loads) | ${pages.map((p) => p.name).join(' | ')} |`);
console.log(`|---|${pages.map(() => '---|').join('')}`);
for (const step of stepNames) console.log(`| ${step} | ${pages.map((p) => median(p.steps[step])).join(' | ')} |`);
console.log('\n(median ms after navigation)');
for (const served of pages) {
  console.log(`\n| ${served.name}: file | bytes | gzipped |`);
  console.log('|---|---|---|');
  let total = 0;
  for (const [name, file] of [...served.files].sort()) {
    total += file.gz.length;
    console.log(`| ${name} | ${file.body.length} | ${file.gz.length} |`);
  }
  console.log(`| all files | | ${total} |`);
  console.log(`\ntransferred by one start (the page's and its files' transfer sizes, headers included): ${served.transferred} bytes`);
}
