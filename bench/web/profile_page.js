// Where the page's frames spend their time: the play screen tapped as in measure_page.js
// (play_by_taps.js), under Chromium's own sampling profiler (the DevTools protocol's Profiler domain, 50 µs
// a sample), then the samples summed by what they ran: the program (hexaletra.wasm), the
// page's drawing script (page.js), the accessible layer (access.js), the Canvas 2D calls
// and the rest of the browser; and the functions that take longest, by their own time and
// with what they call. With a symbol map (emcc --emit-symbol-map, see wasm_contents.py)
// the program's functions have their names.
//
//   node bench/web/profile_page.js [site folder] [hexaletra.js.symbols]
"use strict";

const fs = require("fs");
const path = require("path");
const { openBrowser, run, player } = require("../../tests/web/browser_harness");
const { playByTaps } = require("./play_by_taps");

const site = path.resolve(process.argv[2] || path.join(__dirname, "../../build-web/site"));
const symbols = new Map();
if (process.argv[3]) {
  for (const line of fs.readFileSync(process.argv[3], "utf8").split("\n")) {
    const colon = line.indexOf(":");
    if (colon > 0)
      symbols.set(Number(line.slice(0, colon)),
                  line.slice(colon + 1).replace(/\\([0-9a-fA-F]{2})/g, (m, hex) => String.fromCharCode(parseInt(hex, 16))));
  }
}
const canvasCalls = new Set(["fillText", "fillRect", "fill", "stroke", "save", "restore", "clip", "rect", "beginPath",
                             "closePath", "moveTo", "lineTo", "arcTo", "ellipse", "setTransform", "drawImage",
                             "measureText", "getImageData", "putImageData"]);

async function main() {
  const { siteUrl, page, context } = await openBrowser(site, path.join(__dirname, "../.."));
  await page.goto(siteUrl);
  const { waitForDay, tap, texts } = player(page);
  await waitForDay();
  await tap("JUGAR", 1500, (t) => t.y > 700);
  const shown = await texts();
  await page.evaluate(() => {
    hexaletraPage.recordTexts = false;
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 50 });
  await cdp.send("Profiler.start");
  await playByTaps(page, shown);
  const { profile } = await cdp.send("Profiler.stop");
  const stats = await page.evaluate(() => hexaletraPage.stats());

  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const nameOf = (n) => {
    const f = n.callFrame.functionName;
    const m = /^(?:\$func|wasm-function\[)(\d+)\]?$/.exec(f);
    const name = m && symbols.has(Number(m[1])) ? symbols.get(Number(m[1])) : f || "(anonymous)";
    const file = path.basename(n.callFrame.url || "");
    return file ? `${name} (${file})` : name;
  };
  const kindOf = (n) => {
    const file = path.basename(n.callFrame.url || "");
    if (file === "hexaletra.wasm" || file === "hexaletra.js") return "the program (hexaletra.wasm and its glue)";
    if (file === "page.js") return "the page's drawing script (page.js)";
    if (file === "access.js") return "the accessible layer's script (access.js)";
    if (canvasCalls.has(n.callFrame.functionName)) return "Canvas 2D calls";
    if (n.callFrame.functionName === "(idle)") return "(idle)";
    return `the browser: ${n.callFrame.functionName || "(anonymous)"}`;
  };
  const self = new Map(), total = new Map(), kinds = new Map();
  const add = (map, key, ms) => map.set(key, (map.get(key) || 0) + ms);
  for (let i = 0; i < profile.samples.length; i++) {
    const ms = profile.timeDeltas[i] / 1000;
    const n = nodes.get(profile.samples[i]);
    add(self, nameOf(n), ms);
    add(kinds, kindOf(n), ms);
    const seen = new Set();
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) {
      const name = nameOf(nodes.get(id));
      if (!seen.has(name)) add(total, name, ms);
      seen.add(name);
    }
  }
  const busy = [...kinds.entries()].filter(([k]) => k !== "(idle)").reduce((s, [, v]) => s + v, 0);
  const show = (map, count) =>
    [...map.entries()].filter(([k]) => k !== "(idle)" && k !== "(root)").sort((a, b) => b[1] - a[1]).slice(0, count)
      .forEach(([k, v]) => console.log(`  ${v.toFixed(1).padStart(8)} ms ${((100 * v) / busy).toFixed(1).padStart(5)} %  ${k.slice(0, 150)}`));
  console.log(`play by taps: step+draw p50 ${stats.workP50.toFixed(2)} ms, p95 ${stats.workP95.toFixed(2)} ms, max ${stats.workMax.toFixed(2)} ms`);
  console.log(`profiled ${(profile.endTime - profile.startTime) / 1000 | 0} ms, of them busy ${busy.toFixed(0)} ms (the page's main thread)`);
  console.log("by what ran (own time):");
  show(kinds, 12);
  console.log("functions by own time:");
  show(self, 30);
  console.log("functions with what they call:");
  show(total, 30);
}

run("profile_page", main);
