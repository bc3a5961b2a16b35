// Keeps the site for offline play. Every build names its own cache (the version below is
// the files' hash), so a new version is fetched whole and replaces the old one once no
// page uses it; saves live in IndexedDB and are never touched here.
'use strict';
const version = 'VERSION';
const files = FILES;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(version).then(function (cache) { return cache.addAll(files); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== version; })
                            .map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(version).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
