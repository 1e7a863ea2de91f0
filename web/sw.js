// Keeps the page's files for play with no network. web/stamp-site fills in the list: each file with a hash
// of its content, and a version made of them all. A new version is downloaded whole into a cache of its own
// and takes over only once no tab runs the old one, or when the player taps the page's offer to reload into
// it, so a page never mixes files of two versions.
var VERSION = "@VERSION@";
var FILES = @FILES@;
var CACHE = "zapwell-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (name) {
      // The hash in the address passes any cache in between; the copy is kept under the plain name.
      return fetch(name + "?v=" + FILES[name], { cache: "no-store" }).then(function (response) {
        if (!response.ok) throw new Error(name + ": " + response.status);
        return cache.put(name, response);
      });
    }));
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return /^zapwell-/.test(name) && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  var scope = new URL(self.registration.scope).pathname;
  var name = url.pathname.indexOf(scope) === 0 ? url.pathname.slice(scope.length) : "";
  if (name === "" && event.request.mode === "navigate") name = "index.html";
  if (!(name in FILES)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(event.request); });
  }));
});
