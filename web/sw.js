// The offline copy of the game. Each deployed version has its own cache, named by the build from
// the hashes of its files; a new version installs beside the old one, takes over at once and
// removes the caches of the versions before it. Requests are answered from the cache first.
'use strict';
const version = 'driftline-@VERSION@';
// The icons are left to the network: only installing reads them, and it needs the network anyway.
const files = ['./', 'index.html', '@page.js@', '@driftline.js@', '@driftline.wasm@', '@driftline.data@',
               'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  // Fresh from the network, not from the browser's HTTP cache, so that a version is whole.
  event.waitUntil(caches.open(version)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('driftline-') && name !== version)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // A page address with a query or a fragment is still the page.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(version)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request)));
});
