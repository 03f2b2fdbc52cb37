// A database (or a captive portal, or a proxy) that answers 200 with a body that is not
// JSON: four pages of the game side by side in headless Chromium, each on a stand-in
// database of its own that answers the first fetch of every document with one of four
// such bodies (text, a byte that is no UTF-8, a NUL, a broken UTF-8 sequence inside a
// string) and every later fetch with the document of the bundled year. Each page must
// refuse the body with a log line, keep running, fetch the day again when its watchdog
// fires, and play the day.
//
//   node garbage_answers_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { fail, run, openBrowser, player } = require("./browser_harness");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));

const bodies = {
  text: Buffer.from("garbage{{{"),
  byte: Buffer.from([0xff]),
  nul: Buffer.from([0]),
  utf8: Buffer.from('{"a":"\xc3"}', "latin1"),
};

// The stand-in databases, one a path: /<body name>/<collection>:<id>. Binds a port of its own.
function standInDatabases(docs) {
  const asked = new Map();
  const server = http.createServer((req, res) => {
    res.setHeader("Access-Control-Allow-Origin", "*");
    res.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    if (req.method === "OPTIONS") return res.end();
    const [, name, id] = /^\/([a-z0-9]+)\/(.*)$/.exec(req.url) || [];
    const doc = docs.get(decodeURIComponent(id || ""));
    const times = (asked.get(req.url) || 0) + 1;
    asked.set(req.url, times);
    if (!bodies[name] || !doc) {
      res.writeHead(404, { "Content-Type": "application/json" });
      return res.end('{"error":"not_found"}');
    }
    res.writeHead(200, { "Content-Type": "application/json" });
    res.end(times === 1 ? bodies[name] : JSON.stringify(doc));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, asked })));
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const year = JSON.parse(fs.readFileSync(path.join(source, "content/hexaletra.json"), "utf8"));
  const { server, asked } = await standInDatabases(new Map(year.docs.map((d) => [d._id, d])));
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const { siteUrl, context, page: first } = await openBrowser(site, source);
    const pages = [first];
    while (pages.length < Object.keys(bodies).length) pages.push(await context.newPage());
    const errors = [];
    await Promise.all(
      Object.keys(bodies).map(async (name, i) => {
        const page = pages[i];
        page.on("pageerror", (e) => errors.push(`${name}: ${e.message}`));
        await page.goto(`${siteUrl}?db=${encodeURIComponent(`${base}/${name}`)}`);
        const { logLines, waitForLine } = player(page);
        // Refused with a line, fetched again after the watchdog's 30 s, then played.
        await waitForLine("the answer is not a JSON document", 60);
        await waitForLine("SERVER FROZEN!!!!!!", 60);
        await waitForLine("Total Words: ", 30);
        const lines = await logLines();
        const dayFetches = [...asked.entries()].filter(([url]) => url.startsWith(`/${name}/DAYS`));
        if (!dayFetches.some(([, n]) => n >= 2)) fail(`${name}: the day was not fetched again (${JSON.stringify(dayFetches)})`);
        console.log(`web garbage: the ${name} body was refused (${lines.find((l) => l.includes("DAYS") && l.includes("not a JSON document"))}), the day loaded on the retry`);
      }),
    );
    // Each day on the screen, the cover over it gone: a tab draws only while it is in front,
    // and a resize makes the program draw its next frame in full.
    for (const [i, name] of Object.keys(bodies).entries()) {
      await pages[i].bringToFront();
      const { waitForDay, findText } = player(pages[i]);
      await waitForDay();
      await pages[i].evaluate(() => dispatchEvent(new Event("resize")));
      await pages[i].waitForTimeout(1000);
      await findText("JUGAR");
      await pages[i].screenshot({ path: path.join(shots, `garbage-${name}.png`) });
    }
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
  } finally {
    server.close();
  }
}

run("web garbage answers", main);
