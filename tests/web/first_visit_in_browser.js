// A first visit downloads each file of the site once: the page, its scripts, the program,
// the fonts and the year as the page loads, then the service worker fills the offline copy
// without fetching any of them again. Counted by the site's server, per address; the offline
// copy must hold every file of the worker's list when the count is taken.
//
//   node first_visit_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const path = require("path");
const { fail, run, openBrowser, player } = require("./browser_harness");

const [site, source] = process.argv.slice(2).map((p) => path.resolve(p));

// The worker's list of files, from the built sw.js: [path, sha256] pairs.
function filesOfTheWorker() {
  const text = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  const m = /const FILES = (\[.*\]);/.exec(text);
  if (!m) fail("sw.js has no list of files");
  return JSON.parse(m[1]).map(([file]) => file);
}

async function main() {
  const files = filesOfTheWorker();
  const { siteUrl, page, answers } = await openBrowser(site, source);
  const { waitForDay } = player(page);
  await page.goto(siteUrl);
  await waitForDay();

  // The worker installed and in control, its cache holding the whole list.
  const kept = await page.evaluate(async (wanted) => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    const names = (await caches.keys()).filter((n) => n.startsWith("hexaletra-"));
    if (names.length !== 1) return { names };
    const cache = await caches.open(names[0]);
    const missing = [];
    for (const file of [...wanted, "./"]) if (!(await cache.match(file))) missing.push(file);
    return { names, missing, controlled: !!navigator.serviceWorker.controller };
  }, files);
  if (!kept.missing) fail(`the site's caches are ${JSON.stringify(kept.names)}, not one of this build`);
  if (kept.missing.length) fail(`the offline copy lacks ${kept.missing.join(", ")}`);
  if (!kept.controlled) fail("the service worker does not control the page");
  // Whatever is still on its way lands before the count.
  await page.waitForTimeout(1500);

  const perUrl = new Map();
  for (const a of answers) {
    const seen = perUrl.get(a.url) || { count: 0, bytes: 0, statuses: [] };
    seen.count++;
    seen.bytes += a.bytes;
    seen.statuses.push(a.status);
    perUrl.set(a.url, seen);
  }
  const table = [...perUrl].map(([url, s]) => `${url} ×${s.count} (${s.statuses.join(",")}, ${s.bytes} B)`);
  const twice = [...perUrl].filter(([, s]) => s.count > 1).map(([url, s]) => `${url} ×${s.count}`);
  if (twice.length) fail(`the first visit fetched some files more than once: ${twice.join(", ")}\n  ${table.join("\n  ")}`);
  const bytes = answers.reduce((sum, a) => sum + a.bytes, 0);
  console.log(`first visit: ${answers.length} requests, ${bytes} bytes, each address once:\n  ${table.join("\n  ")}`);
}

run("first visit", main);
