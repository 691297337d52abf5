// The page around the game: it hands the game the screen's safe insets, pauses it while hidden or
// turned, lets one tab at a time own the saved progress, maps the log to the console's levels and
// keeps the offline copy up to date. The build writes the versioned file names into driftlineFiles.
'use strict';

for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'wheel']) {
  document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
}

const byId = (id) => document.getElementById(id);
function showNotice(text) {
  byId('notice').textContent = text;
  byId('notice').style.display = 'block';
}

// The engine's log lines carry their level; each goes to the console's method of that level, and
// the program's plain output (a script's prints) to debug.
const levelPattern = /\[(trace|debug|info|warning|error|critical)\]/;
const consoleOf = { trace: 'debug', debug: 'debug', info: 'info', warning: 'warn', error: 'error', critical: 'error' };
function logLine(text, fallback) {
  const level = levelPattern.exec(text);
  console[level ? consoleOf[level[1]] : fallback](text);
}

// A phone in landscape pauses on the turn screen; a desktop browser with a mouse plays in a
// centred portrait column (the game's own side bars) with the controls written beside it.
const coarse = matchMedia('(pointer: coarse)');
const touchFirst = () => coarse.matches || (navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches);
const paused = { hidden: false, turned: false, applied: false };
function updatePause() {
  const wide = innerWidth > innerHeight;
  paused.hidden = document.visibilityState === 'hidden';
  paused.turned = wide && touchFirst();
  byId('turn').style.display = paused.turned ? 'flex' : 'none';
  byId('hints').style.display = wide && !paused.turned && innerWidth - innerHeight * 9 / 16 >= 2 * 220 ? 'block' : 'none';
  const want = paused.hidden || paused.turned;
  if (want !== paused.applied && window.Module && Module.calledRun) {
    paused.applied = want;
    Module.ccall('driftline_set_page_paused', null, ['number'], [want ? 1 : 0]);
  }
}

// The wasm compiles while it downloads, from the page's first moment rather than once the game's
// script has loaded and the save's tab lock is held; the game then only instantiates it. Served
// with another type than application/wasm it is compiled once downloaded whole instead.
const wasmUrl = driftlineFiles['driftline.wasm'];
const compiledWasm = (() => {
  const fetched = () => fetch(wasmUrl, { credentials: 'same-origin' });
  const whole = () => fetched().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  if (typeof WebAssembly.compileStreaming !== 'function') return whole();
  return WebAssembly.compileStreaming(fetched()).catch((error) => {
    console.warn('driftline: the wasm could not be compiled as it downloaded (' + error + '); compiling it whole');
    return whole();
  });
})();

var Module = {
  canvas: byId('canvas'),
  instantiateWasm: (imports, ready) => {
    compiledWasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => ready(instance, module)))
      .catch((error) => Module.onAbort && Module.onAbort('the game\'s code could not be started: ' + error));
    return {};  // the exports come through ready()
  },
  print: (text) => logLine(text, 'debug'),
  printErr: (text) => logLine(text, 'error'),
  locateFile: (path) => driftlineFiles[path] || path,
  // The CSS safe-area insets in CSS pixels: 0 left, 1 right, 2 top, 3 bottom.
  safeInset: (side) => {
    const style = getComputedStyle(byId('safe'));
    const value = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side];
    return parseFloat(value) || 0;
  },
  storageRefused: () => showNotice('This browser does not let the game store anything: it plays, but progress is not kept.'),
  onFirstFrame: () => {
    window.driftlineFirstFrame = performance.now();
    byId('loading').style.display = 'none';
    registerOfflineCopy();
  },
  onRuntimeInitialized: () => {
    window.driftlineRuntimeReady = performance.now();  // compiled, instantiated, files in place
    setTimeout(updatePause);
  },
  onAbort: (what) => showNotice('The game stopped: ' + what),
};
document.addEventListener('visibilitychange', updatePause);
addEventListener('resize', updatePause);
coarse.addEventListener('change', updatePause);
updatePause();

function startGame() {
  const script = document.createElement('script');
  script.src = driftlineFiles['driftline.js'];
  script.async = true;
  document.body.appendChild(script);
}

// One tab owns the saved progress. With Web Locks the lock is held as long as the page lives and
// a refused tab waits for it; where there are none (a page on plain http away from localhost),
// a BroadcastChannel asks whether a tab already plays.
function ownTheSave() {
  const refuse = () => { byId('elsewhere').style.display = 'flex'; window.driftlineRefused = true; };
  const own = () => {
    byId('elsewhere').style.display = 'none';
    window.driftlineRefused = false;
    startGame();
  };
  if (navigator.locks) {
    const held = new Promise(() => {});  // never settles: the lock goes with the page
    navigator.locks.request('driftline-save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        refuse();
        navigator.locks.request('driftline-save', () => { own(); return held; });
        return;
      }
      own();
      return held;
    });
    return;
  }
  if (!window.BroadcastChannel) return own();
  const channel = new BroadcastChannel('driftline-save');
  let owner = false, answered = false;
  channel.onmessage = (event) => {
    if (event.data === 'playing') answered = true;
    else if (event.data === 'anyone' && owner) channel.postMessage('playing');
  };
  const ask = () => {
    answered = false;
    channel.postMessage('anyone');
    setTimeout(() => {
      if (!answered) { owner = true; own(); return; }
      refuse();
      setTimeout(ask, 2000);
    }, 200);
  };
  ask();
}
ownTheSave();

// The offline copy: a new worker (a new version deployed) takes over at once and the player is
// offered a reload; the worker itself removes the caches of older versions. It is registered once
// the game shows, so that its install (a download and a store of every file) does not compete with
// the start for the network and the processor.
const offlineCopyAllowed = 'serviceWorker' in navigator &&
  (location.protocol === 'https:' || location.hostname === 'localhost' || location.hostname === '127.0.0.1');
if (offlineCopyAllowed) {
  const hadController = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadController) byId('update').style.display = 'block';
  });
  byId('reload').addEventListener('click', () => location.reload());
}
function registerOfflineCopy() {
  if (!offlineCopyAllowed) return;
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('driftline: no offline copy: ' + error));
}
