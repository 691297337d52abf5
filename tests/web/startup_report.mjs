// Where the page's start goes, step by step, and what it downloads: loads the page in fresh
// browser contexts (no cache) from a loopback server and prints a Markdown table of the medians.
//   node tests/web/startup_report.mjs build/web/page [RUNS] [DENSITY]
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = resolve(process.argv[2] ?? 'build/web/page');
const runs = Number(process.argv[3] ?? 7);
const density = Number(process.argv[4] ?? 3);
const phone = { width: 390, height: 844, deviceScaleFactor: density, isMobile: true, hasTouch: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// Served gzipped, as a host would, so that the transfer sizes are the compressed ones.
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
const url = `http://127.0.0.1:${server.address().port}/`;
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
const steps = { 'files in (js, wasm, data)': [], 'compiled, instantiated, data in place': [], 'video and renderer up': [],
                'scene opening': [], 'scene loaded (main returns)': [], 'first frame presented': [],
                'first frame in the page': [], 'every picture sharp': [] };
let transferred = 0;
try {
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.driftlineFirstFrame !== undefined, { timeout: 90000 });
    // The first frame's soft pictures are made sharp in the frames after it.
    for (let waited = 0; !lines.some((l) => l.includes('every picture sharp')) && waited < 20000; waited += 50)
      await new Promise((done) => setTimeout(done, 50));
    const seen = await page.evaluate(() => ({
      origin: performance.timeOrigin,
      runtime: window.driftlineRuntimeReady,
      firstFrame: window.driftlineFirstFrame,
      resources: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map((r) => ({ name: r.name, end: r.responseEnd, size: r.transferSize })),
    }));
    const game = seen.resources.filter((r) => /driftline\.[0-9a-f]{12}\.(js|wasm|data)$/.test(r.name));
    transferred = Math.max(transferred, seen.resources.reduce((sum, r) => sum + r.size, 0));
    steps['files in (js, wasm, data)'].push(Math.max(...game.map((r) => r.end)));
    steps['compiled, instantiated, data in place'].push(seen.runtime);
    steps['video and renderer up'].push(logged(lines, 'SDL video', seen.origin));
    steps['scene opening'].push(logged(lines, 'opening scene', seen.origin));
    steps['scene loaded (main returns)'].push(logged(lines, 'scene loaded', seen.origin));
    steps['first frame presented'].push(logged(lines, 'first frame presented', seen.origin));
    steps['first frame in the page'].push(seen.firstFrame);
    steps['every picture sharp'].push(logged(lines, 'every picture sharp', seen.origin));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
console.log(`| step (390x844, density ${density}, fresh context, ${runs} loads) | median ms after navigation |`);
console.log('|---|---|');
for (const [step, values] of Object.entries(steps)) console.log(`| ${step} | ${median(values).toFixed(0)} |`);
console.log('');
console.log('| file | bytes | gzipped |');
console.log('|---|---|---|');
let total = 0;
for (const [name, file] of [...files].sort()) {
  total += file.gz.length;
  console.log(`| ${name} | ${file.body.length} | ${file.gz.length} |`);
}
console.log(`| all files | | ${total} |`);
console.log(`\ntransferred by one start (the page's and its files' transfer sizes, headers included): ${transferred} bytes`);
