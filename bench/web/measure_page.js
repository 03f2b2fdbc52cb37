// Measures the web build in Debian's headless Chromium (no GPU) as a 390 x 844 touch phone,
// served gzipped from this machine by scripts/serve-web.js:
//   - the program's size (hexaletra.wasm gzipped) and the whole first load as transferred;
//   - how soon the page is playable: the first frame drawn with input live, and the day
//     on screen (after the splash scene's own 5.5 s);
//   - a frame's step + draw (the program's own timing of Engine::step, which records and
//     draws), median and 95th percentile over the frames of each stretch of play by taps;
//   - the CPU time of all the browser's processes (the page's script, its raster and
//     compositor threads) a second, on the home screen, over the play by taps and on the
//     still profile screen, and on the home screen after 31 s without input (the pulse rests);
//   - frames drawn and stepped on a screen where nothing changes, and on the resting home screen.
//
//   node bench/web/measure_page.js [site folder] [stretches of play, 3]   (after bash scripts/build-web.sh)
"use strict";

const path = require("path");
const fs = require("fs");
const zlib = require("zlib");
const { openBrowser, run } = require("../../tests/web/browser_harness");
const { playByTaps } = require("./play_by_taps");

const site = path.resolve(process.argv[2] || path.join(__dirname, "../../build-web/site"));
// Stretches of play by taps, each timed on its own (the frame times of the last 600 frames).
const stretches = Math.max(1, Number(process.argv[3]) || 3);
const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// CPU time (ms) of this process' descendants (the browser and its helpers), from /proc.
function browserCpuMs() {
  const stats = [];
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const text = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = text.slice(text.lastIndexOf(")") + 2).split(" ");
      stats.push({ pid: Number(pid), ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch (e) {
      // gone
    }
  }
  const mine = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats)
      if (!mine.has(s.pid) && mine.has(s.ppid)) {
        mine.add(s.pid);
        grew = true;
      }
  }
  const hz = 100;  // USER_HZ
  return stats.filter((s) => s.pid !== process.pid && mine.has(s.pid)).reduce((sum, s) => sum + s.ticks, 0) * (1000 / hz);
}
// The browser's CPU ms a second while `work` runs.
async function cpuPerSecond(work) {
  const cpu = browserCpuMs(), start = Date.now();
  await work();
  return (browserCpuMs() - cpu) / ((Date.now() - start) / 1000);
}

async function main() {
  const { siteUrl: url, page } = await openBrowser(site, path.join(__dirname, "../.."));
  await page.goto(url);
  // First frame: the program runs, draws, and takes input.
  await page.waitForFunction(() => globalThis.hexaletraPage && hexaletraPage.stats() && hexaletraPage.stats().framesDrawn > 0);
  const firstFrame = await page.evaluate(() => hexaletraPage.firstFrameAt);
  const marks = await page.evaluate(() =>
    performance.getEntriesByType("mark").filter((m) => m.name.startsWith("hexaletra-"))
      .map((m) => `${m.name.slice(10)} ${m.startTime.toFixed(0)}`).join(", "));
  await page.waitForFunction(() => hexaletraPage.logLines.some((l) => l.line.startsWith("Total Words: ")), null, { timeout: 40000 });
  const dayAt = await page.evaluate(() => hexaletraPage.logLines.find((l) => l.line.startsWith("Total Words: ")).at);
  const transferred = await page.evaluate(() =>
    performance.getEntriesByType("resource").reduce((sum, r) => sum + r.encodedBodySize, 0) +
    performance.getEntriesByType("navigation").reduce((sum, r) => sum + r.encodedBodySize, 0),
  );
  const resources = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name.split("/").pop()));
  await page.waitForTimeout(2500);
  // The home screen, its emblem pulsing.
  const homeCpu = await cpuPerSecond(() => page.waitForTimeout(5000));

  // A stretch of play: the letters tapped, one after another, then deleted.
  await page.evaluate(() => {
    hexaletraPage.recordTexts = true;
  });
  await page.waitForTimeout(200);
  const tap = async (wanted, filter = () => true) => {
    const t = (await page.evaluate(() => hexaletraPage.texts)).find((x) => x.text === wanted && filter(x));
    if (t) await page.touchscreen.tap(t.x, t.y);
    await page.waitForTimeout(250);
  };
  await tap("JUGAR");
  await page.waitForTimeout(1000);
  const shown = await page.evaluate(() => hexaletraPage.texts);
  // The texts are recorded for the taps' sake only: the frames of play are timed without it.
  await page.evaluate(() => {
    hexaletraPage.recordTexts = false;
  });
  const plays = [];
  let playCpu = 0;
  for (let stretch = 0; stretch < stretches; stretch++) {
    playCpu += (await cpuPerSecond(() => playByTaps(page, shown))) / stretches;
    plays.push(await page.evaluate(() => hexaletraPage.stats()));
  }
  const play = plays[plays.length - 1];
  await page.evaluate(() => {
    hexaletraPage.recordTexts = true;
  });
  await page.waitForTimeout(200);

  // Still: the profile screen, after its tweens end.
  await tap("PERFIL", (t) => t.y > 700);
  await page.waitForTimeout(2500);
  const before = await page.evaluate(() => hexaletraPage.stats());
  const stillCpu = await cpuPerSecond(() => page.waitForTimeout(5000));
  const after = await page.evaluate(() => hexaletraPage.stats());

  // Home, left alone: after 30 s without input the pulse rests.
  await tap("INICIO", (t) => t.y > 700);
  await page.waitForTimeout(31000);
  const resting = await page.evaluate(() => hexaletraPage.stats());
  const restingCpu = await cpuPerSecond(() => page.waitForTimeout(5000));
  const rested = await page.evaluate(() => hexaletraPage.stats());

  const first = ["index.html", "page.js", "hexaletra.js", "hexaletra.wasm", "fonts/DejaVuSans.woff2",
                 "fonts/DejaVuSans-Bold.woff2", "hexaletra.json"];
  console.log(`hexaletra.wasm: ${kb(fs.statSync(path.join(site, "hexaletra.wasm")).size)}, gzip -9 ${kb(gz("hexaletra.wasm"))}`);
  console.log(`first load, gzip -9 of ${first.join(", ")}: ${kb(first.reduce((s, f) => s + gz(f), 0))}`);
  console.log(`first load as transferred by the browser (${resources.length + 1} requests): ${kb(transferred)}`);
  console.log(`first frame drawn (input live): ${firstFrame.toFixed(0)} ms after the navigation started`);
  console.log(`  on the way (ms): ${marks}`);
  console.log(`day on screen ("Total Words:"): ${dayAt.toFixed(0)} ms (the splash scene plays 5.5 s by design)`);
  for (const p of plays)
    console.log(`play by taps: step+draw p50 ${p.workP50.toFixed(2)} ms, p95 ${p.workP95.toFixed(2)} ms, max ${p.workMax.toFixed(2)} ms over the last ${p.workFrames} frames`);
  console.log(`still profile screen: ${after.framesDrawn - before.framesDrawn} frames drawn of ${after.framesStepped - before.framesStepped} stepped in 5 s`);
  const ms = (x) => `${x.toFixed(0)} ms`;
  console.log(`home after 31 s without input: ${rested.framesDrawn - resting.framesDrawn} frames drawn of ${rested.framesStepped - resting.framesStepped} stepped in 5 s`);
  console.log(`browser CPU a second: home (emblem pulsing) ${ms(homeCpu)}, play by taps ${ms(playCpu)}, still profile ${ms(stillCpu)}, home after 31 s ${ms(restingCpu)}`);
}

run("measure_page", main);
