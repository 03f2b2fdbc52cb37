// The page end to end, in Debian's headless Chromium as a touch phone (390 x 844):
// plays today's bundled day by taps to the scored main word, shares it (download and
// clipboard without a share sheet), reloads and finds the word still found, finds another
// and reloads at once, goes offline and reloads (the service worker's copy), then plays a
// day from PouchDB Server over CORS. Screenshots of the four screens go to <shots folder>.
//
//   node play_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const { chromium } = require("playwright-core");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));
const children = [];
let context = null;
let userData = null;

function fail(message) {
  throw new Error(message);
}

async function cleanUp() {
  if (context) await context.close().catch(() => {});
  for (const child of children) child.kill("SIGTERM");
  if (userData) fs.rmSync(userData, { recursive: true, force: true });
}

// Starts a program and waits for the line that says where it listens.
function startServer(command, args, pattern, options = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], ...options });
    children.push(child);
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${path.basename(command)} did not start: ${seen}`)), 30000);
    const look = (data) => {
      seen += String(data);
      const m = pattern.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", (code) => reject(new Error(`${path.basename(command)} ended (${code}): ${seen}`)));
  });
}

function freePort() {
  return new Promise((resolve) => {
    const s = require("net").createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Today's main word and letters, as the game picks them: the date mapped onto the cycle.
function todaysDay(docs) {
  const t = new Date();
  const mmdd = String(t.getMonth() + 1).padStart(2, "0") + String(t.getDate()).padStart(2, "0");
  const key = (t.getMonth() + 1 <= 3 ? "2023" : "2022") + mmdd;
  return docs.find((d) => d._id === `DAYS:${key}`) || docs.find((d) => d._id === "DAYS:20220401");
}

const fold = (text) => text.normalize("NFD").replace(/[\u0300-\u0302\u0304-\u036f]/g, "").normalize("NFC");

async function main() {
  const year = JSON.parse(fs.readFileSync(path.join(source, "content/hexaletra.json"), "utf8"));
  const day = todaysDay(year.docs);
  const mainWord = day.MAINWORD.toUpperCase();
  console.log(`web e2e: today's main word is ${mainWord}`);
  fs.mkdirSync(shots, { recursive: true });

  const siteUrl = await startServer(process.execPath, [path.join(source, "scripts/serve-web.js"), site, "0"], /serving (\S+)/);

  const chromiumPath = process.env.CHROMIUM || execFileSync("bash", ["-c", "command -v chromium"]).toString().trim();
  userData = fs.mkdtempSync(path.join(os.tmpdir(), "hexaletra-chromium-"));
  context = await chromium.launchPersistentContext(userData, {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    locale: "es-ES",
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  const logLines = () => page.evaluate(() => (globalThis.hexaletraPage ? hexaletraPage.logLines.map((l) => l.line) : []));
  const waitForLine = async (text, seconds) => {
    for (let i = 0; i < seconds * 5; i++) {
      if ((await logLines()).some((l) => l.includes(text))) return;
      await page.waitForTimeout(200);
    }
    fail(`no log line "${text}" within ${seconds} s; the page logged:\n${(await logLines()).join("\n")}`);
  };
  // Every address the game asked for was one it may fetch.
  const noRefusedAddress = async () => {
    const refused = (await logLines()).filter((l) => l.includes("only http and https addresses are allowed"));
    if (refused.length) fail(`the game asked for addresses it may not fetch:\n${refused.join("\n")}`);
  };
  // The day is on screen: loaded, and the cover over it faded (0.5 s + 1 s).
  const waitForDay = async () => {
    await waitForLine("Total Words: ", 40);
    await page.evaluate(() => {
      hexaletraPage.recordTexts = true;
    });
    await page.waitForTimeout(2500);
  };
  const texts = () => page.evaluate(() => hexaletraPage.texts);
  const findText = async (wanted, filter = () => true) => {
    const all = await texts();
    const hit = all.find((t) => t.text === wanted && t.opacity > 0.5 && filter(t));
    if (!hit) fail(`"${wanted}" is not on the screen; it shows: ${all.map((t) => t.text).join(" | ")}`);
    return hit;
  };
  const tap = async (wanted, pause = 350, filter) => {
    const t = await findText(wanted, filter);
    await page.touchscreen.tap(t.x, t.y);
    await page.waitForTimeout(pause);
  };
  const playWord = async (word) => {
    const tiles = (await texts()).filter((t) => /^[A-ZÑ]$/.test(t.text) && t.y > 844 * 0.3 && t.y < 844 * 0.85);
    if (tiles.length !== 7) fail(`the honeycomb shows ${tiles.length} letters, not 7: ${tiles.map((t) => t.text).join("")}`);
    for (const letter of fold(word)) {
      const tile = tiles.find((t) => t.text === letter);
      if (!tile) fail(`no tile shows ${letter} of ${word}`);
      await page.touchscreen.tap(tile.x, tile.y);
      await page.waitForTimeout(120);
    }
    await page.waitForTimeout(300);
    await findText(fold(word));
  };
  const shot = (name) => page.screenshot({ path: path.join(shots, `${name}.png`) });
  const stored = (store, key) =>
    page.evaluate(
      ([s, k]) =>
        new Promise((resolve) => {
          const open = indexedDB.open("hexaletra");
          open.onsuccess = () => {
            const get = open.result.transaction(s).objectStore(s).get(k);
            get.onsuccess = () => {
              resolve(get.result === undefined ? null : get.result);
              open.result.close();
            };
          };
          open.onerror = () => resolve(null);
        }),
      [store, key],
    );

  // 1. Today's bundled day, played by taps.
  await page.goto(siteUrl);
  await waitForDay();
  await noRefusedAddress();
  await shot("home");
  await tap("JUGAR", 800);
  await shot("play-empty");
  // The tiles: one capital letter each, in the honeycomb's part of the screen.
  await playWord(mainWord);
  await tap("OK", 2500);  // the score routine saves one second after the word
  await shot("play");
  const score = await stored("save", "todayScore");
  if (!score || score.v !== mainWord.length + 40)
    fail(`today's score in IndexedDB is ${JSON.stringify(score)}, not ${mainWord.length + 40}`);
  console.log(`web e2e: the main word scored ${score.v} and is stored`);
  await tap("PALABRAS", 800, (t) => t.y > 844 * 0.85);
  await shot("words");
  await tap("PERFIL", 800, (t) => t.y > 844 * 0.85);
  await shot("profile");
  // Sharing: a headless browser has no share sheet, so the picture is downloaded and the text copied.
  const download = page.waitForEvent("download", { timeout: 10000 }).catch(() => null);
  await tap("COMPARTIR", 1500);
  const shared = await page.evaluate(() => hexaletraPage.lastShare);
  if (!shared || shared.bytes < 1000) fail(`sharing left ${JSON.stringify(shared)}`);
  if (shared.how === "download") {
    const file = await download;
    if (!file || file.suggestedFilename() !== "hexaletra.png") fail("the share picture was not downloaded as hexaletra.png");
    if (!/\b1 palabras\b/.test(shared.text)) fail(`the shared text does not count the word found: ${shared.text}`);
    await findText("Imagen descargada");
  }
  console.log(`web e2e: sharing went by ${shared.how}, a PNG of ${shared.bytes} bytes`);

  // 2. A reload finds the word still found.
  await page.reload();
  await waitForDay();
  await tap("PALABRAS", 800, (t) => t.y > 844 * 0.85);
  await findText(fold(mainWord));
  const again = await stored("save", "todayScore");
  if (!again || again.v !== score.v) fail(`after a reload today's score is ${JSON.stringify(again)}`);
  console.log("web e2e: after a reload the word is still found");

  // A word, and the page reloaded at once (before the game's own save a second later).
  const second = day.DICCIO.split(",").map((w) => w.trim().toUpperCase()).find((w) => /^[A-ZÑ]+$/.test(w));
  await tap("JUGAR", 800, (t) => t.y > 844 * 0.85);
  await playWord(second);
  await tap("OK", 150);
  await page.reload();
  await waitForDay();
  await tap("PALABRAS", 800, (t) => t.y > 844 * 0.85);
  await findText(second);
  console.log(`web e2e: ${second}, found just before a reload, is still found after it`);

  // 3. Offline: the service worker's copy plays.
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    return !!navigator.serviceWorker.controller;
  });
  if (!controlled) fail("the service worker does not control the page");
  await context.setOffline(true);
  await page.reload();
  await waitForDay();
  await tap("PALABRAS", 800, (t) => t.y > 844 * 0.85);
  await findText(fold(mainWord));
  await context.setOffline(false);
  console.log("web e2e: offline, the page reloads from the service worker and plays");

  // 4. A day from PouchDB Server, another origin, over CORS.
  const pouchPort = await freePort();
  const pouch = path.join(source, "tests/servers/node_modules/pouchdb-server/bin/pouchdb-server");
  if (!fs.existsSync(pouch)) fail(`PouchDB Server is not installed (${pouch}): run npm ci in tests/servers`);
  const pouchDir = fs.mkdtempSync(path.join(os.tmpdir(), "hexaletra-pouch-"));
  await startServer(process.execPath, [pouch, "--in-memory", "--port", String(pouchPort), "--host", "127.0.0.1"],
                    /(pouchdb-server has started|navigate to)/i, { cwd: pouchDir });
  const db = `http://127.0.0.1:${pouchPort}/hexaletra`;
  const put = await fetch(db, { method: "PUT" });
  if (!put.ok) fail(`cannot create the database: ${put.status}`);
  const docs = year.docs.map(({ _rev, ...d }) => d);
  const bulk = await fetch(`${db}/_bulk_docs`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ docs }),
  });
  if (!bulk.ok) fail(`cannot load the documents: ${bulk.status}`);
  const fromServer = [];
  page.on("response", (r) => {
    if (r.url().startsWith(db)) fromServer.push(r.status());
  });
  await page.goto(`${siteUrl}?db=${encodeURIComponent(db)}`);
  await waitForDay();
  await noRefusedAddress();
  if (!(await logLines()).some((l) => l.includes(`Documents from the database ${db}`)))
    fail("the page did not take the database from ?db=");
  if (!fromServer.includes(200)) fail(`no document came from the server (answers: ${fromServer.join(", ")})`);
  await findText("INICIO");
  console.log(`web e2e: a day from PouchDB Server over CORS (answers ${fromServer.join(", ")})`);
  fs.rmSync(pouchDir, { recursive: true, force: true });

  if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
}

main()
  .then(cleanUp)
  .then(() => console.log("web e2e: passed"))
  .catch(async (e) => {
    console.error(`web e2e: FAILED: ${e.message}`);
    await cleanUp();
    process.exit(1);
  });
