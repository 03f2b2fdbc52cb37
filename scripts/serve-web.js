// Serves a built web site (scripts/build-web.sh) on this machine, as a static host
// should: the right types (application/wasm for the program), gzip for the text and
// the program when the browser takes it, nothing outside the site's folder (a link that
// leads out of it is not followed), files streamed (with a byte range when asked for),
// and whatever one request does, the server stays up for the next.
//
//   node scripts/serve-web.js <site folder> [port] [host]     (port 0: any free port)
//
// Prints "serving http://host:port/" once it listens; with HEXALETRA_SERVE_LOG=1 also a
// line for each answer ("serve-web: GET /path status bytes"), which the browser tests count.
"use strict";

const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const root = fs.realpathSync(path.resolve(process.argv[2] || "build-web/site"));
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
const largestGzipped = 16 << 20;  // larger files go out as they are, streamed
const gzipped = new Map();  // path -> {mtime, size, bytes}

// The answer to a failed file system call: a name the file system refuses is the client's
// fault, a file it may not read is forbidden, one that is not there is not found.
function statusOf(error) {
  if (!error) return 500;
  if (error.code === "ENOENT" || error.code === "ENOTDIR" || error.code === "ELOOP") return 404;
  if (error.code === "EACCES" || error.code === "EPERM") return 403;
  if (error.code === "ENAMETOOLONG" || /^ERR_INVALID_ARG/.test(error.code || "")) return 400;
  return 500;
}

function answer(response, status, text) {
  if (response.headersSent) return response.destroy();
  response.writeHead(status, { "Content-Type": "text/plain" }).end(text || http.STATUS_CODES[status]);
}

// One byte range of a file of `size` bytes ("bytes=a-b", "bytes=a-", "bytes=-n"), or null.
function rangeOf(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header || "");
  if (!m || (m[1] === "" && m[2] === "")) return null;
  let start, end;
  if (m[1] === "") {
    start = Math.max(0, size - Number(m[2]));
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === "" ? size - 1 : Math.min(Number(m[2]), size - 1);
  }
  return start <= end && start < size ? { start, end } : { unsatisfiable: true };
}

function serve(request, response) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, "http://x").pathname);
  } catch (e) {
    return answer(response, 400);
  }
  if (pathname.includes("\0")) return answer(response, 400);
  if (request.method !== "GET" && request.method !== "HEAD") return answer(response, 405);
  if (pathname.endsWith("/")) pathname += "index.html";
  const asked = path.join(root, path.normalize(pathname));
  if (!asked.startsWith(root + path.sep)) return answer(response, 404);
  // The real path, links resolved, must still lie inside the site.
  fs.realpath(asked, (error, file) => {
    if (error) return answer(response, statusOf(error));
    if (!file.startsWith(root + path.sep)) return answer(response, 404);
    fs.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK, (error, fd) => {
      if (error) return answer(response, statusOf(error));
      fs.fstat(fd, (error, stat) => {
        if (error || !stat.isFile()) {
          fs.close(fd, () => {});
          return answer(response, error ? statusOf(error) : 404);
        }
        send(request, response, file, fd, stat);
      });
    });
  });
}

function send(request, response, file, fd, stat) {
  const ext = path.extname(file);
  const headers = {
    "Content-Type": types[ext] || "application/octet-stream",
    // The service worker keeps the offline copy; the browser asks again for anything else,
    // but for the icons, which it fetches past the worker (for the tab, for installing) and
    // may keep a day.
    "Cache-Control": ext === ".png" ? "max-age=86400" : "no-cache",
    "X-Content-Type-Options": "nosniff",
  };
  const head = request.method === "HEAD";
  if (compressible.has(ext) && stat.size <= largestGzipped && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
    headers["Content-Encoding"] = "gzip";
    headers["Vary"] = "Accept-Encoding";
    const kept = gzipped.get(file);
    const done = (bytes) => {
      headers["Content-Length"] = bytes.length;
      response.writeHead(200, headers);
      response.end(head ? undefined : bytes);
    };
    if (kept && kept.mtime === stat.mtimeMs && kept.size === stat.size) {
      fs.close(fd, () => {});
      return done(kept.bytes);
    }
    return fs.readFile(fd, (error, body) => {
      fs.close(fd, () => {});
      if (error) return answer(response, statusOf(error));
      zlib.gzip(body, { level: 9 }, (error, bytes) => {
        if (error) return answer(response, 500);
        gzipped.set(file, { mtime: stat.mtimeMs, size: stat.size, bytes });
        done(bytes);
      });
    });
  }
  headers["Accept-Ranges"] = "bytes";
  let start = 0, end = stat.size - 1, status = 200;
  const range = request.headers.range ? rangeOf(request.headers.range, stat.size) : null;
  if (range && range.unsatisfiable) {
    fs.close(fd, () => {});
    response.writeHead(416, { "Content-Range": `bytes */${stat.size}` }).end();
    return;
  }
  if (range) {
    ({ start, end } = range);
    status = 206;
    headers["Content-Range"] = `bytes ${start}-${end}/${stat.size}`;
  }
  headers["Content-Length"] = stat.size === 0 ? 0 : end - start + 1;
  if (head || stat.size === 0) {
    fs.close(fd, () => {});
    response.writeHead(status, headers).end();
    return;
  }
  const stream = fs.createReadStream(null, { fd, start, end });
  stream.on("error", (error) => answer(response, statusOf(error)));
  response.on("close", () => stream.destroy());
  response.writeHead(status, headers);
  stream.pipe(response);
}

const logAnswers = process.env.HEXALETRA_SERVE_LOG === "1";

const server = http.createServer((request, response) => {
  if (logAnswers) {
    // The bytes this answer put on the connection, headers included.
    const before = request.socket.bytesWritten;
    response.on("finish", () =>
      console.log(`serve-web: ${request.method} ${request.url} ${response.statusCode} ${request.socket.bytesWritten - before}`));
  }
  try {
    serve(request, response);
  } catch (e) {
    console.error(`serve-web: ${request.url}: ${e.message}`);
    answer(response, 500);
  }
});
server.on("clientError", (error, socket) => socket.destroy());

server.listen(port, host, () => {
  const a = server.address();
  console.log(`serving http://${a.address}:${a.port}/`);
});
process.on("SIGTERM", () => server.close(() => process.exit(0)));
