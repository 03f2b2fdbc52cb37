// The offline copy of the game: every file of the site is cached when the worker is
// installed, and served from the cache first; a new build (a new VERSION) replaces the
// cache. Requests to other origins go to the network untouched, but for the documents of
// a database (?db=), whose last answers are kept for when the network is away.
//
// Each file is downloaded once. The page registers the worker once it has loaded, so what
// it fetched itself (the page, its scripts, the program, the fonts, the year) is taken from
// the browser's HTTP cache, and only the rest comes from the network; a copy whose SHA-256
// is not the build's (an older one kept by the browser) is fetched again past that cache.
// The page under "./" is the same file as index.html: fetched once, kept under both names.
// The icons are not kept: the browser fetches them past the worker.
"use strict";

const VERSION = "@VERSION@";
// [path, SHA-256 of its bytes in hex] for every file of the site.
const FILES = [@FILES@];
const CACHE = `hexaletra-${VERSION}`;
const PAGE = "index.html";
const PAGE_ALIAS = "./";

// Kept apart from the versioned cache of the site, so a new build keeps the documents.
const DOCUMENTS = "documents-of-hexaletra";
// A CouchDB document of the game: <db>/DAYS:<key> or <db>/CONFIG:DATA (the colon may be escaped).
const isDocument = (url) => /\/(DAYS|CONFIG)(:|%3A)[^/]+$/i.test(url.pathname);

const documentFromNetworkOrKept = (request) =>
  fetch(request)
    .then((answer) => {
      if (answer.ok) {
        const copy = answer.clone();
        caches.open(DOCUMENTS).then((cache) => cache.put(request, copy)).catch(() => {});
      }
      return answer;
    })
    .catch((error) =>
      caches
        .open(DOCUMENTS)
        .then((cache) => cache.match(request))
        .then((kept) => kept || Promise.reject(error)),
    );

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

// The file's answer with the build's bytes, or a refusal: `mode` is the HTTP cache's part.
const fetchChecked = async (url, sha256, mode) => {
  const answer = await fetch(new Request(url, { cache: mode }));
  if (!answer.ok) throw new Error(`${url}: HTTP status ${answer.status}`);
  const digest = hex(await crypto.subtle.digest("SHA-256", await answer.clone().arrayBuffer()));
  if (digest !== sha256) throw new Error(`${url}: not this build's copy`);
  return answer;
};

const keepFile = async (cache, [file, sha256]) => {
  // The page is asked for under the address it was opened at, which the browser has kept.
  const url = file === PAGE ? PAGE_ALIAS : file;
  const answer = await fetchChecked(url, sha256, "force-cache").catch(() => fetchChecked(url, sha256, "reload"));
  if (file === PAGE) await cache.put(PAGE_ALIAS, answer.clone());
  await cache.put(file, answer);
};

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => Promise.all(FILES.map((entry) => keepFile(cache, entry))))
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

// The sync of the player's progress: what carries a name and password, CouchDB's own
// resources and the progress documents. Never answered from a cache nor kept in one.
const isSync = (request, url) =>
  request.headers.has("authorization") ||
  /\/(_changes|_local|_bulk_docs|_session|_users)(\/|$)|\/userdb-[0-9a-f]+(\/|$)/.test(url.pathname) ||
  /\/(day|earlier)(:|%3A)[^/]+$|\/settings$/i.test(url.pathname);

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (isSync(request, url)) return;
  if (url.origin !== self.location.origin) {
    // The day and configuration documents of a database (?db=): fetched from the network,
    // and the last answer of each kept, so a day that has been loaded plays offline too.
    if (isDocument(url)) event.respondWith(documentFromNetworkOrKept(request));
    return;
  }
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
