// The web build in headless Chromium on a phone's screen: a finger touches the dot and drags it up
// the track, a run starts, the score rises and the run ends on a wall, which vibrates the phone;
// the crystals it collected are still there after a reload, a system that asks for less motion
// starts the game with reduced motion on, and a browser that refuses storage gets a notice and
// still plays.
// Prints the page's sizes, the time to its first frame and the frame times during play.
//   node tests/web/browser_test.mjs build/web/page [docs/web.png]
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = resolve(process.argv[2] ?? 'build/web/page');
const screenshotFile = process.argv[3] ?? null;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

const results = [];
class CheckFailed extends Error {}
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAILED'}: ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) throw new CheckFailed(name);
}

// A static server for the page on a free loopback port.
function serve(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = join(dir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(dir)) return response.writeHead(403).end();
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true,
                            args, protocolTimeout: 60000 });
}

// The game's value of "Type.field", through the page's exported hook.
async function read(page, subject) {
  const line = await page.evaluate((s) => Module.ccall('driftline_print', 'string', ['string'], [s]), subject);
  const at = line.indexOf(' = ');
  if (at < 0) throw new Error(`reading ${subject}: ${line}`);
  return line.slice(at + 3);
}

async function pagePoint(page, x, y) {
  const text = await page.evaluate((wx, wy) => Module.ccall('driftline_world_to_page', 'string',
                                                          ['number', 'number'], [wx, wy]), x, y);
  const [px, py] = text.split(' ').map(Number);
  if (!Number.isFinite(px) || !Number.isFinite(py)) throw new Error(`no page point: ${text}`);
  return { x: px, y: py };
}

async function waitFor(page, what, predicate, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await predicate()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until the game has drawn `count` more frames.
async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const until = window.frameTimes.length + n;
    const check = () => (window.frameTimes.length >= until ? done() : requestAnimationFrame(check));
    requestAnimationFrame(check);
  }), count);
}

// Moves the held finger to a world point over `seconds`, re-aiming each frame as the camera
// scrolls. The path follows the clock, as a real finger's does, however many frames it gets.
async function dragTo(page, from, to, seconds) {
  const start = Date.now();
  for (;;) {
    const t = Math.min(1, (Date.now() - start) / (seconds * 1000));
    const p = await pagePoint(page, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await page.touchscreen.touchMove(p.x, p.y);
    if (t >= 1) return;
    await frames(page, 1);
  }
}

function sizes() {
  const lines = [];
  let compressed = 0;
  for (const name of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(join(pageDir, name));
    const gz = gzipSync(bytes, { level: 9 }).length;
    compressed += gz;
    lines.push(`${name}: ${statSync(join(pageDir, name)).size} bytes, ${gz} gzipped`);
  }
  lines.push(`total gzipped: ${compressed} bytes`);
  return lines;
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  const p95 = sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))];
  return `mean ${mean.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms over ${values.length} frames`;
}

async function openPage(browser, url, prepare) {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  if (prepare) await prepare(page);
  await page.goto(url, { waitUntil: 'load' });
  try {
    await page.waitForFunction(() => window.driftlineFirstFrame !== undefined, { timeout: 60000 });
    await waitFor(page, 'the game to load', async () => (await read(page, 'GameCore.isGameLoaded')) === 'true');
  } catch (error) {
    console.log(consoleLines.join('\n'));
    throw error;
  }
  return { page, consoleLines };
}

async function playARun(page) {
  await page.evaluate(() => {
    window.frameTimes = [];
    window.frameStamps = [];
    Module.onFrame = (ms) => {
      window.frameTimes.push(ms);
      window.frameStamps.push(performance.now());
    };
  });

  const crystalsBefore = Number(await read(page, 'GameCore.user_cristals'));
  const dot = { x: 0, y: -1 };  // where a new run puts the dot
  const start = await pagePoint(page, dot.x, dot.y);
  await page.touchscreen.touchStart(start.x, start.y);
  await waitFor(page, 'the dot to be taken', async () => (await read(page, 'GameCore.isTake')) === 'true', 5);
  check('a touch on the dot starts the run', true);

  // Over the start block's three crystals, then up the track.
  await dragTo(page, dot, { x: -2.2, y: 0.5 }, 0.4);
  await dragTo(page, { x: -2.2, y: 0.5 }, { x: 0, y: 2 }, 0.4);
  await dragTo(page, { x: 0, y: 2 }, { x: 2.2, y: 0.5 }, 0.4);
  await dragTo(page, { x: 2.2, y: 0.5 }, { x: 0, y: 2 }, 0.4);
  await frames(page, 90);  // the finger holds still while the track scrolls under it
  check('the run goes on while the finger holds', (await read(page, 'GameCore.isGameLoaded')) === 'true');
  const crystals = Number(await read(page, 'GameCore.user_cristals'));
  check('the dot collects crystals', crystals > crystalsBefore, `${crystalsBefore} -> ${crystals}`);
  const score = Number(await read(page, 'GameCore.user_score'));
  check('the score rises while the track scrolls', score > 0, `score ${score}`);
  if (screenshotFile) await page.screenshot({ path: screenshotFile });

  await dragTo(page, { x: 0, y: 2 }, { x: -4.3, y: 5.5 }, 0.3);
  await waitFor(page, 'the run to end', async () => (await read(page, 'GameCore.isGameLoaded')) === 'false', 5);
  await page.touchscreen.touchEnd();
  await waitFor(page, 'the continue offer', async () => (await read(page, 'GUIManager.game_mode')) === 'CONTINUE', 5);
  check('the run ends on the wall with the continue offer', true);
  const { frameTimes, frameStamps } = await page.evaluate(() => ({ frameTimes: window.frameTimes,
                                                                  frameStamps: window.frameStamps }));
  const intervals = frameStamps.slice(1).map((stamp, i) => stamp - frameStamps[i]);
  return { crystals: Number(await read(page, 'GameCore.user_cristals')), frameTimes, intervals };
}

const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'driftline-chromium-'));
const browser = await launch(profile);
let failed = false;
try {
  // The page's vibrations are noted, as a phone's motor would take them.
  const first = await openPage(browser, url, (page) => page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', { value: (ms) => { window.vibrations.push(ms); return true; } });
  }));
  const firstFrame = await first.page.evaluate(() => window.driftlineFirstFrame);
  const played = await playARun(first.page);
  const vibrations = await first.page.evaluate(() => window.vibrations);
  check('the crash on the wall vibrates the phone', vibrations.length === 1 && vibrations[0] > 0, `${vibrations}`);
  await waitFor(first.page, 'the save to reach IndexedDB', () => first.page.evaluate(
    () => Module.driftlineSave.persisted > 0 && !Module.driftlineSave.syncing && !Module.driftlineSave.again), 10);
  await first.page.close();

  const again = await openPage(browser, url);
  const kept = Number(await read(again.page, 'GameCore.user_cristals'));
  check('the crystals are kept across a reload', kept === played.crystals, `${played.crystals} -> ${kept}`);
  const noticeShown = await again.page.$eval('#notice', (n) => getComputedStyle(n).display !== 'none');
  check('a browser that keeps the save shows no notice', !noticeShown);
  check('reduced motion is off where the system does not ask for it',
        (await read(again.page, 'FeelSettings.reducedMotion')) === 'false');
  await again.page.close();

  // A system that asks for less motion: the game starts with reduced motion on.
  const calm = await openPage(browser, url, (page) => page.emulateMediaFeatures(
    [{ name: 'prefers-reduced-motion', value: 'reduce' }]));
  check('prefers-reduced-motion turns reduced motion on', (await read(calm.page, 'FeelSettings.reducedMotion')) === 'true');
  await calm.page.close();

  // A browser without IndexedDB (as some private modes are): a notice, and the game plays.
  const refused = await openPage(browser, url, (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  }));
  const notice = await refused.page.$eval('#notice', (n) => (getComputedStyle(n).display !== 'none' ? n.textContent : ''));
  check('a browser that refuses storage gets a notice', notice.includes('progress is not kept'), notice);
  const start = await pagePoint(refused.page, 0, -1);
  await refused.page.touchscreen.touchStart(start.x, start.y);
  await waitFor(refused.page, 'the dot to be taken', async () => (await read(refused.page, 'GameCore.isTake')) === 'true', 5);
  check('the game still plays unsaved', true);
  await refused.page.close();

  for (const line of sizes()) console.log(`size: ${line}`);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation`);
  console.log(`frame work during play: ${summary(played.frameTimes)}`);
  console.log(`frame interval during play: ${summary(played.intervals)}`);
} catch (error) {
  failed = true;
  if (!(error instanceof CheckFailed)) console.log(`FAILED: ${error.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`browser test: ${results.filter(Boolean).length} passed, ${failed ? 1 : 0} failed`);
process.exit(failed ? 1 : 0);
