// Offline play: the page's files are cached on install and served from the cache when the
// network is gone; when it is there, fresh files win and refresh the cache.
const CACHE = 'precinct-v3';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon.svg', 'src/main.js', 'src/engine.js',
  'src/renderer.js', 'src/ui.js', 'src/input.js', 'src/platform.js', 'src/audio.js', 'src/style.css',
  'src/stats.js', 'src/hud.js', 'src/minimap.js', 'src/effects.js',
  'precinct.mjs', 'precinct.wasm', 'precinct.data', 'vendor/three.module.js', 'vendor/three.core.js', 'media/Corvane.mp4'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        return response;
      })
      .catch(() => caches.match(event.request)),
  );
});
