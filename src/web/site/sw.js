// The offline copy of the game: every file of the site is cached when the worker is
// installed, and served from the cache first; a new build (a new VERSION) replaces the
// cache. Requests to other origins (a CouchDB server) go to the network untouched.
"use strict";

const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = `hexaletra-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("hexaletra-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The page is found whatever its query (?db=...); the other files by their path.
      cache.match(request, { ignoreSearch: request.mode === "navigate" }).then(
        (hit) =>
          hit ||
          fetch(request).catch(() =>
            request.mode === "navigate" ? cache.match("./index.html") : Promise.reject(new Error("offline")),
          ),
      ),
    ),
  );
});
