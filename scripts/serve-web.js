// Serves a built web site (scripts/build-web.sh) on this machine, as a static host
// should: the right types (application/wasm for the program), gzip for the text and
// the program when the browser takes it, nothing outside the site's folder.
//
//   node scripts/serve-web.js <site folder> [port] [host]     (port 0: any free port)
//
// Prints "serving http://host:port/" once it listens.
"use strict";

const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const root = path.resolve(process.argv[2] || "build-web/site");
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || "127.0.0.1";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
const compressible = new Set([".html", ".js", ".json", ".webmanifest", ".wasm", ".txt"]);
const gzipped = new Map();  // path -> {mtime, bytes}

const server = http.createServer((request, response) => {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, "http://x").pathname);
  } catch (e) {
    response.writeHead(400).end();
    return;
  }
  if (pathname.endsWith("/")) pathname += "index.html";
  const file = path.join(root, path.normalize(pathname));
  if (!file.startsWith(root + path.sep) || (request.method !== "GET" && request.method !== "HEAD")) {
    response.writeHead(404).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    const ext = path.extname(file);
    const headers = {
      "Content-Type": types[ext] || "application/octet-stream",
      // The service worker keeps the offline copy; the browser asks again for anything else.
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    };
    let body = fs.readFileSync(file);
    if (compressible.has(ext) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      const kept = gzipped.get(file);
      if (kept && kept.mtime === stat.mtimeMs) body = kept.bytes;
      else {
        body = zlib.gzipSync(body, { level: 9 });
        gzipped.set(file, { mtime: stat.mtimeMs, bytes: body });
      }
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
});

server.listen(port, host, () => {
  const a = server.address();
  console.log(`serving http://${a.address}:${a.port}/`);
});
process.on("SIGTERM", () => server.close(() => process.exit(0)));
