// Keeps the build in the browser's cache so the game opens with no network after the first visit.
// The build writes its own identity into VERSION: a new build is a new cache, the old one goes.
const VERSION = '@BUILD_ID@';
const CACHE = 'perfect-torque-' + VERSION;
// What a player's page loads; the script pages' build is kept when first fetched.
const FILES = ['./', 'index.html', 'perfect-torque.js', 'perfect-torque.wasm', 'content.js', 'content.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('perfect-torque-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's files from the cache (the page's query string, e.g. a script name, does not make it
// another page); anything else from the network, kept for the next time it cannot be reached.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req).then((res) => {
      if (res.ok) cache.put(req, res.clone());
      return res;
    }))));
});
