// The service worker: after the first visit the game plays offline. Every file but the page and
// this worker carries its content's hash in its name, so a cached file is never stale; the page
// comes from the network when there is one, so that an update arrives, and from the cache when
// there is none. A new build is a new worker (its list below changes) with a cache of its own;
// the old cache goes once the new worker takes over.
var CACHE = 'marrowdale-@VERSION@';
var FILES = @FILE_LIST@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(['./'].concat(FILES));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('marrowdale-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

function isPage(request) {
  return request.mode === 'navigate';
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (isPage(request)) {
    event.respondWith(fetch(request).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put('./', copy); });
      return response;
    }).catch(function () {
      return caches.match('./', { cacheName: CACHE }).then(function (cached) {
        return cached || fetch(request);
      });
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then(function (cached) {
    return cached || fetch(request);
  }));
});
