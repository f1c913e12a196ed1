// Offline play: every file of the site is cached when the worker installs, in a cache of the
// site's version. The build writes both lines below from the site's own files
// (tools/web-site.mjs), so a change anywhere in the site is a new worker with a new cache.
const VERSION = 'unbuilt';
const FILES = [];
const CACHE = `precinct-${VERSION}`;

self.addEventListener('install', (event) => {
  // A new version takes over at once: its files came in whole, and the page loads them all
  // at its start.
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(keys.filter((k) => k.startsWith('precinct-') && k !== CACHE).map((k) => caches.delete(k))),
      )
      .then(() => self.clients.claim()),
  );
});

// The page itself from the network while there is one (an update shows at once), else the
// cached copy whatever its query (?dev, ?seed=N); the other files from the cache, whose names
// carry their content or whose version is the page's. The cached copies are stored decoded,
// so how the server had compressed them (its Vary) does not matter.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('index.html')));
    return;
  }
  event.respondWith(caches.match(request, { ignoreVary: true }).then((cached) => cached || fetch(request)));
});
