// Keeps the game's files so that it starts without a network. One cache per build: a new
// build brings a new copy of this file (the build id below changes), which fetches the
// new files and drops the old cache.
'use strict';

const BUILD = '__TF_BUILD_ID__';
const CACHE = 'threeforms-' + BUILD;
const FILES = [
  './',
  'index.html',
  'style.css',
  'page.js',
  'threeforms.js',
  'threeforms.wasm',
  'threeforms.data',
  'manifest.webmanifest',
  'icons/threeforms-192.png',
  'icons/threeforms-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server, not from the browser's HTTP cache of an older build.
    await cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('threeforms-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page is the same whatever its query (?scene=…, ?waiting).
    const page = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
    const hit = page ? await cache.match('index.html') : await cache.match(request);
    return hit || fetch(request);
  })());
});
