// The web build in headless Chromium on phone screens, each in a fresh browser context:
// - 390x844 at density 3: the game fills the screen (no bar rows) and its text is sharp; a hidden
//   page draws no frames, stops its sound and comes back with the run paused; a second tab is
//   refused and takes over when the first closes; the page reloads and plays offline;
// - 360x640 at density 1: a finger drags the dot up the track, collects crystals and ends the run on
//   a wall, which vibrates the phone; the crystals are still there after a reload; a system that
//   asks for less motion starts the game with reduced motion on; without IndexedDB a notice, and it plays;
// - 844x390 with touch: the turn screen, no frames drawn; upright again, the game goes on; the same
//   size with a mouse plays in a portrait column with the controls written beside it.
// Prints the page's sizes, the time to its first frame and the frame times during play.
//   node tests/web/browser_test.mjs build/web/page [SCREENSHOT_FOLDER]
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = resolve(process.argv[2] ?? 'build/web/page');
const shotDir = process.argv[3] ?? null;
const tall = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const small = { width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const turned = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const desktop = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const mobileAgent = 'Mozilla/5.0 (Linux; Android 14) Mobile';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png' };

const results = [];
class CheckFailed extends Error {}
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAILED'}: ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) throw new CheckFailed(name);
}

// A static server for the page on a free loopback port; `offline` makes it drop every request.
const network = { offline: false };
function serve(dir) {
  const server = createServer((request, response) => {
    if (network.offline) return request.socket.destroy();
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
                            args, protocolTimeout: 120000 });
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

const sleep = (page, seconds) => page.evaluate((ms) => new Promise((done) => setTimeout(done, ms)), seconds * 1000);
const framesDrawn = (page) => page.evaluate(() => window.framesDrawn);
const shown = (page, id) => page.$eval(id, (e) => getComputedStyle(e).display !== 'none');

// Waits until the game has drawn `count` more frames.
async function frames(page, count) {
  const until = (await framesDrawn(page)) + count;
  await waitFor(page, `${count} frames`, async () => (await framesDrawn(page)) >= until);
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

// Presses the dot where a new run puts it, as a player would: again if the first press came while
// the start screen was still fading in and nothing took it.
async function pressTheDot(page, press, lift) {
  for (let attempt = 1; ; attempt++) {
    const start = await pagePoint(page, 0, -1);
    await press(start);
    try {
      await waitFor(page, 'the dot to be taken', async () => (await read(page, 'GameCore.isTake')) === 'true', 4);
      return;
    } catch (error) {
      if (attempt === 3) throw error;
      await lift();
    }
  }
}
const touchTheDot = (page) => pressTheDot(page, (p) => page.touchscreen.touchStart(p.x, p.y), () => page.touchscreen.touchEnd());

// The screenshot's pixels, decoded by the page itself: {width, height, data (RGBA)}.
async function screenshotPixels(page, file) {
  const png = await page.screenshot({ encoding: 'base64' });
  if (file) writeFileSync(file, Buffer.from(png, 'base64'));
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
             data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png);
}

// Rows and columns that are pure black from edge to edge: the bars of a letterboxed picture.
function barLines({ width, height, data }) {
  const black = (x, y) => { const i = (y * width + x) * 4; return data[i] + data[i + 1] + data[i + 2] === 0; };
  let rows = 0, columns = 0;
  for (let y = 0; y < height; y++) { let all = true; for (let x = 0; x < width && all; x++) all = black(x, y); rows += all; }
  for (let x = 0; x < width; x++) { let all = true; for (let y = 0; y < height && all; y++) all = black(x, y); columns += all; }
  return { rows, columns };
}

// How sharp the score's text is: the steepest step in brightness between neighbouring pixels
// of the label's area, over its whole range there. A crisp edge steps most of the way at once;
// a picture drawn at density 1 and stretched three times takes three pixels for it.
function edgeContrast({ width, data }, area) {
  const light = (x, y) => { const i = (y * width + x) * 4; return (data[i] + data[i + 1] + data[i + 2]) / 3; };
  let steepest = 0, low = 255, high = 0;
  for (let y = area.y; y < area.y + area.height; y++) {
    for (let x = area.x; x < area.x + area.width - 1; x++) {
      const here = light(x, y);
      low = Math.min(low, here);
      high = Math.max(high, here);
      steepest = Math.max(steepest, Math.abs(light(x + 1, y) - here));
    }
  }
  return high > low ? steepest / (high - low) : 0;
}

// The mean brightness of the pixels between two distances from a point.
function ringBrightness({ width, height, data }, centre, inner, outer) {
  let sum = 0, count = 0;
  for (let y = Math.floor(centre.y - outer); y <= centre.y + outer; y++) {
    for (let x = Math.floor(centre.x - outer); x <= centre.x + outer; x++) {
      const distance = Math.hypot(x - centre.x, y - centre.y);
      if (distance < inner || distance >= outer || x < 0 || y < 0 || x >= width || y >= height) continue;
      const i = (y * width + x) * 4;
      sum += (data[i] + data[i + 1] + data[i + 2]) / 3;
      count++;
    }
  }
  return count ? sum / count : 0;
}

function sizes() {
  const lines = [];
  let compressed = 0;
  for (const name of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(join(pageDir, name));
    const gz = gzipSync(bytes, { level: 9 }).length;
    compressed += gz;
    lines.push(`${name}: ${bytes.length} bytes, ${gz} gzipped`);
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

// A page of `context` on `screen`; unless `started` is false, waits for the game to be playable.
async function openPage(context, url, screen, { prepare = null, started = true } = {}) {
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
  await page.emulate({ viewport: screen, userAgent: screen.isMobile ? mobileAgent : 'Mozilla/5.0 (X11; Linux x86_64)' });
  await page.evaluateOnNewDocument(() => {
    window.framesDrawn = 0;
    window.frameTimes = [];
    window.frameStamps = [];
    // The page's own onFrame is replaced before the game reads it: it only counts and times.
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(module) {
        module.onFrame = (ms) => {
          window.framesDrawn++;
          window.frameTimes.push(ms);
          window.frameStamps.push(performance.now());
        };
        Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
      },
    });
  });
  if (prepare) await prepare(page);
  await page.goto(url, { waitUntil: 'load' });
  if (started) {
    try {
      await page.waitForFunction(() => window.driftlineFirstFrame !== undefined, { timeout: 90000 });
      await waitFor(page, 'the game to load', async () => (await read(page, 'GameCore.isGameLoaded')) === 'true', 60);
    } catch (error) {
      console.log(consoleLines.join('\n'));
      throw error;
    }
  }
  return { page, consoleLines };
}

const shot = (name) => (shotDir ? join(shotDir, name) : null);

async function playARun(page) {
  await page.evaluate(() => { window.frameTimes = []; window.frameStamps = []; });
  const crystalsBefore = Number(await read(page, 'GameCore.user_cristals'));
  await touchTheDot(page);
  check('a touch on the dot starts the run', true);

  // Over the start block's three crystals, then up the track.
  const dot = { x: 0, y: -1 };
  await dragTo(page, dot, { x: -2.2, y: 0.5 }, 0.4);
  await dragTo(page, { x: -2.2, y: 0.5 }, { x: 0, y: 2 }, 0.4);
  await dragTo(page, { x: 0, y: 2 }, { x: 2.2, y: 0.5 }, 0.4);
  await dragTo(page, { x: 2.2, y: 0.5 }, { x: 0, y: 2 }, 0.4);
  await sleep(page, 1.5);  // the finger holds still while the track scrolls under it
  check('the run goes on while the finger holds', (await read(page, 'GameCore.isGameLoaded')) === 'true');
  const crystals = Number(await read(page, 'GameCore.user_cristals'));
  check('the dot collects crystals', crystals > crystalsBefore, `${crystalsBefore} -> ${crystals}`);
  const score = Number(await read(page, 'GameCore.user_score'));
  check('the score rises while the track scrolls', score > 0, `score ${score}`);
  if (shotDir) await page.screenshot({ path: shot('run-360x640.png') });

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

async function persisted(page) {
  await waitFor(page, 'the save to reach IndexedDB', () => page.evaluate(
    () => Module.driftlineSave.persisted > 0 && !Module.driftlineSave.syncing && !Module.driftlineSave.again), 10);
}

// 390x844 at density 3: fill, sharpness, the hidden page, the second tab, offline.
async function tallPhone(browser, url) {
  const context = await browser.createBrowserContext();
  const first = await openPage(context, url, tall);
  const firstFrame = await first.page.evaluate(() => window.driftlineFirstFrame);
  await sleep(first.page, 2);  // the fade from the start screen and the dot's glow settle
  // The first frame's pictures are drawn soft, then sharpened over the next frames.
  const loggedAt = (text) => {
    const line = first.consoleLines.find((l) => l.includes(text));
    const stamp = line && /\[(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d\.\d{3})\]/.exec(line);
    return stamp ? new Date(`${stamp[1]}T${stamp[2]}`).getTime() : undefined;
  };
  await waitFor(first.page, 'every picture to be drawn sharp', async () => loggedAt('every picture sharp') !== undefined, 10);
  check('the soft first pictures are all drawn sharp before the screenshot', true,
        `${loggedAt('every picture sharp') - loggedAt('first frame presented')} ms after the first frame`);
  const picture = await screenshotPixels(first.page, shot('waiting-390x844-dpr3.png'));
  check('the screenshot has the density\'s pixels', picture.width === 1170 && picture.height === 2532,
        `${picture.width}x${picture.height}`);
  const bars = barLines(picture);
  check('the game fills the tall screen', bars.rows === 0 && bars.columns === 0, `${bars.rows} bar rows, ${bars.columns} columns`);
  // The score label sits at the top centre over the start, where a 9:16 screen has it: 70 to 220
  // of the UI's 1920 rows (16 units) below that screen's top edge, 8 units above the camera.
  const labelTop = await pagePoint(first.page, 0, 8 - 70 / 120), labelBottom = await pagePoint(first.page, 0, 8 - 220 / 120);
  const density = tall.deviceScaleFactor;
  const sharpness = edgeContrast(picture, { x: 390, y: Math.round(labelTop.y * density),
                                            width: 390, height: Math.round((labelBottom.y - labelTop.y) * density) });
  check('the score\'s text is drawn sharp at density 3', sharpness > 0.5, `steepest step ${(sharpness * 100).toFixed(0)} % of the range`);
  // The waiting dot's glow rings and added light brighten the field around it, and the field
  // itself is the tinted background tiles, not the camera's near-black.
  const dot = await pagePoint(first.page, 0, -1);
  const pixelsPerUnit = picture.width / 9;
  const centre = { x: dot.x * density, y: dot.y * density };
  const glow = ringBrightness(picture, centre, 0.3 * pixelsPerUnit, 0.7 * pixelsPerUnit);
  const field = ringBrightness(picture, centre, 1.6 * pixelsPerUnit, 1.8 * pixelsPerUnit);
  check('the background tiles are drawn at density 3', field > 25, `field brightness ${field.toFixed(1)}`);
  check('the dot\'s glow shows around it at density 3', glow > 1.5 * field,
        `brightness ${glow.toFixed(1)} around the dot, ${field.toFixed(1)} farther out`);

  // Hidden in the middle of a run: no frames, no sound, and back on the run paused.
  await touchTheDot(first.page);
  await first.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (window.pageHidden ? 'hidden' : 'visible') });
    window.pageHidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hiddenAt = await framesDrawn(first.page);
  await sleep(first.page, 0.8);
  const drawnWhileHidden = (await framesDrawn(first.page)) - hiddenAt;
  check('a hidden page draws no frames', drawnWhileHidden === 0, `${drawnWhileHidden} frames while hidden`);
  const sound = await first.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check('a hidden page plays no sound', sound !== 'running', `audio ${sound}`);
  await first.page.evaluate(() => { window.pageHidden = false; document.dispatchEvent(new Event('visibilitychange')); });
  await frames(first.page, 3);
  const scoreBack = await read(first.page, 'GameCore.user_score');
  await sleep(first.page, 1.2);  // a moving run scores a point every half second
  const scoreLater = await read(first.page, 'GameCore.user_score');
  check('the run comes back paused', (await read(first.page, 'GameCore.isTake')) === 'false' && scoreLater === scoreBack &&
        (await read(first.page, 'GameCore.isGameLoaded')) === 'true', `score ${scoreBack} -> ${scoreLater}`);
  await first.page.touchscreen.touchEnd();

  // A second tab of the page is refused while the first lives, and plays once it has gone.
  const second = await openPage(context, url, tall, { started: false });
  await waitFor(second.page, 'the refusal', () => shown(second.page, '#elsewhere'), 10);
  if (shotDir) await second.page.screenshot({ path: shot('second-tab-390x844.png') });
  const loaded = await second.page.evaluate(() => !!(window.Module && Module.calledRun));
  check('a second tab says the game is open elsewhere and does not start', !loaded);
  await first.page.close();
  await waitFor(second.page, 'the second tab to start', () => second.page.evaluate(() => window.driftlineFirstFrame !== undefined), 60);
  check('the second tab starts once the first has closed', !(await shown(second.page, '#elsewhere')));

  // Offline: the service worker has the whole version; the page reloads and plays without the network.
  await waitFor(second.page, 'the offline copy', () => second.page.evaluate(
    () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 30);
  network.offline = true;
  try {
    await second.page.reload({ waitUntil: 'load' });
    await second.page.waitForFunction(() => window.driftlineFirstFrame !== undefined, { timeout: 90000 });
    await waitFor(second.page, 'the game to load offline', async () => (await read(second.page, 'GameCore.isGameLoaded')) === 'true', 60);
    await touchTheDot(second.page);
    check('the page reloads and plays offline', true);
  } finally {
    network.offline = false;
  }
  await context.close();
  return firstFrame;
}

// 360x640 at density 1: a whole run, the save across a reload, a browser without storage.
async function smallPhone(browser, url) {
  const context = await browser.createBrowserContext();
  // The page's vibrations are noted, as a phone's motor would take them.
  const first = await openPage(context, url, small, { prepare: (page) => page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', { value: (ms) => { window.vibrations.push(ms); return true; } });
  }) });
  const firstFrame = await first.page.evaluate(() => window.driftlineFirstFrame);
  await sleep(first.page, 2);
  const audioState = () => first.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const audioBefore = await audioState();
  check('no sound is opened before the game\'s first sound', audioBefore === 'none', `audio ${audioBefore}`);
  const bars = barLines(await screenshotPixels(first.page, shot('waiting-360x640.png')));
  check('the game fills the 9:16 screen', bars.rows === 0 && bars.columns === 0, `${bars.rows} bar rows, ${bars.columns} columns`);
  const played = await playARun(first.page);
  const audioAfter = await audioState();
  check('the sound opens at the first sound of a run', audioAfter !== 'none', `audio ${audioAfter}`);
  const vibrations = await first.page.evaluate(() => window.vibrations);
  check('the crash on the wall vibrates the phone', vibrations.length === 1 && vibrations[0] > 0, `${vibrations}`);
  await persisted(first.page);
  await first.page.close();

  const again = await openPage(context, url, small);
  const kept = Number(await read(again.page, 'GameCore.user_cristals'));
  check('the crystals are kept across a reload', kept === played.crystals, `${played.crystals} -> ${kept}`);
  check('a browser that keeps the save shows no notice', !(await shown(again.page, '#notice')));
  const levels = again.consoleLines.filter((line) => line.includes('first frame presented'));
  check('the log\'s information lines go to console.info', levels.length > 0 && levels.every((l) => l.startsWith('info:')),
        levels.join(' | '));
  check('reduced motion is off where the system does not ask for it',
        (await read(again.page, 'FeelSettings.reducedMotion')) === 'false');
  await context.close();

  // A system that asks for less motion: the game starts with reduced motion on.
  const calmContext = await browser.createBrowserContext();
  const calm = await openPage(calmContext, url, small, { prepare: (page) => page.emulateMediaFeatures(
    [{ name: 'prefers-reduced-motion', value: 'reduce' }]) });
  check('prefers-reduced-motion turns reduced motion on', (await read(calm.page, 'FeelSettings.reducedMotion')) === 'true');
  await calmContext.close();

  // A browser without IndexedDB (as some private modes are): a notice, and the game plays.
  const bare = await browser.createBrowserContext();
  const refused = await openPage(bare, url, small, { prepare: (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  }) });
  const notice = await refused.page.$eval('#notice', (n) => (getComputedStyle(n).display !== 'none' ? n.textContent : ''));
  check('a browser that refuses storage gets a notice', notice.includes('progress is not kept'), notice);
  await touchTheDot(refused.page);
  check('the game still plays unsaved', true);
  await bare.close();
  return { firstFrame, played };
}

// 844x390: a phone turned is paused on the turn screen; a desktop browser with a mouse plays.
async function turnedScreens(browser, url) {
  const context = await browser.createBrowserContext();
  const phone = await openPage(context, url, small);
  await phone.page.setViewport(turned);
  await waitFor(phone.page, 'the turn screen', () => shown(phone.page, '#turn'), 10);
  if (shotDir) await phone.page.screenshot({ path: shot('turned-844x390.png') });
  const at = await framesDrawn(phone.page);
  await sleep(phone.page, 0.6);
  check('a turned phone shows the turn screen and draws no frames', (await framesDrawn(phone.page)) === at);
  await phone.page.setViewport(small);
  await waitFor(phone.page, 'the game again', async () => !(await shown(phone.page, '#turn')), 10);
  await frames(phone.page, 3);
  check('upright again, the game goes on', true);
  await context.close();

  const wide = await browser.createBrowserContext();
  const mouse = await openPage(wide, url, desktop);
  await pressTheDot(mouse.page, async (p) => { await mouse.page.mouse.move(p.x, p.y); await mouse.page.mouse.down(); },
                    () => mouse.page.mouse.up());
  await mouse.page.mouse.up();
  const hints = await mouse.page.$eval('#hints', (e) => (getComputedStyle(e).display !== 'none' ? parseFloat(getComputedStyle(e).fontSize) : 0));
  check('a desktop browser plays in a portrait column with readable hints', !(await shown(mouse.page, '#turn')) && hints >= 14,
        `hints at ${hints} px`);
  if (shotDir) await mouse.page.screenshot({ path: shot('desktop-844x390.png') });
  await wide.close();
}

if (shotDir) mkdirSync(shotDir, { recursive: true });
const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'driftline-chromium-'));
const browser = await launch(profile);
let failed = false;
try {
  const tallFirstFrame = await tallPhone(browser, url);
  const { firstFrame, played } = await smallPhone(browser, url);
  await turnedScreens(browser, url);
  for (const line of sizes()) console.log(`size: ${line}`);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation at 360x640, ${tallFirstFrame.toFixed(0)} ms at 390x844 density 3`);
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
