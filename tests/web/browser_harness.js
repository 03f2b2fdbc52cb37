// What the page's browser tests share: the site served from this machine, Debian's
// headless Chromium as a touch phone (390 x 844 CSS pixels, 2 device pixels each) driven by
// playwright-core, and the steps of play: the page's log lines, the texts it drew, taps on
// them, a word played on the honeycomb.
"use strict";

const { chromium } = require("playwright-core");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const children = [];
const contexts = [];
const userDirs = [];

function fail(message) {
  throw new Error(message);
}

async function cleanUp() {
  for (const context of contexts) await context.close().catch(() => {});
  contexts.length = 0;
  for (const child of children) child.kill("SIGTERM");
  children.length = 0;
  for (const dir of userDirs) fs.rmSync(dir, { recursive: true, force: true });
  userDirs.length = 0;
}

// Runs main(), cleans up, and says how it went under `name`.
function run(name, main) {
  main()
    .then(cleanUp)
    .then(() => console.log(`${name}: passed`))
    .catch(async (e) => {
      console.error(`${name}: FAILED: ${e.message}`);
      await cleanUp();
      process.exit(1);
    });
}

// Starts a program and waits for the line that says where it listens; `onOutput`, when
// given, sees everything it writes.
function startServer(command, args, pattern, options = {}, onOutput = null) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], ...options });
    children.push(child);
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${path.basename(command)} did not start: ${seen}`)), 30000);
    const look = (data) => {
      if (onOutput) onOutput(String(data));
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

// PouchDB Server (tests/servers) in memory on a free loopback port, in a folder of its own
// (removed with the other helpers); its port.
async function startPouchServer(source) {
  const port = await freePort();
  const pouch = path.join(source, "tests/servers/node_modules/pouchdb-server/bin/pouchdb-server");
  if (!fs.existsSync(pouch)) fail(`PouchDB Server is not installed (${pouch}): run npm ci in tests/servers`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "hexaletra-pouch-"));
  userDirs.push(dir);
  await startServer(process.execPath, [pouch, "--in-memory", "--port", String(port), "--host", "127.0.0.1"],
                    /(pouchdb-server has started|navigate to)/i, { cwd: dir });
  return port;
}

// Today's main word and letters, as the game picks them: the date mapped onto the cycle.
function todaysDay(docs) {
  const t = new Date();
  const mmdd = String(t.getMonth() + 1).padStart(2, "0") + String(t.getDate()).padStart(2, "0");
  const key = (t.getMonth() + 1 <= 3 ? "2023" : "2022") + mmdd;
  return docs.find((d) => d._id === `DAYS:${key}`) || docs.find((d) => d._id === "DAYS:20220401");
}

const fold = (text) => text.normalize("NFD").replace(/[\u0300-\u0302\u0304-\u036f]/g, "").normalize("NFC");

// Serves the site and opens the browser on a fresh profile; the address of the site, the
// page, and the answers the site's server has given so far ({method, url, status, bytes}).
// `options` go to the browser context (a colour scheme, reduced motion).
async function openBrowser(site, source, options = {}) {
  const answers = [];
  let partLine = "";
  const keepAnswers = (text) => {
    const lines = (partLine + text).split("\n");
    partLine = lines.pop();
    for (const line of lines) {
      const m = /^serve-web: (\S+) (\S+) (\d+) (\S+)$/.exec(line);
      if (m) answers.push({ method: m[1], url: m[2], status: Number(m[3]), bytes: Number(m[4]) || 0 });
    }
  };
  const siteUrl = await startServer(process.execPath, [path.join(source, "scripts/serve-web.js"), site, "0"], /serving (\S+)/,
                                    { env: { ...process.env, HEXALETRA_SERVE_LOG: "1" } }, keepAnswers);
  const chromiumPath = process.env.CHROMIUM || execFileSync("bash", ["-c", "command -v chromium"]).toString().trim();
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), "hexaletra-chromium-"));
  userDirs.push(userData);
  const context = await chromium.launchPersistentContext(userData, {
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
    ...options,
  });
  contexts.push(context);
  const page = context.pages()[0] || (await context.newPage());
  return { siteUrl, context, page, answers };
}

// The steps of play on a page of the game.
function player(page) {
  const logLines = () => page.evaluate(() => (globalThis.hexaletraPage ? hexaletraPage.logLines.map((l) => l.line) : []));
  const waitForLine = async (text, seconds) => {
    for (let i = 0; i < seconds * 5; i++) {
      if ((await logLines()).some((l) => l.includes(text))) return;
      await page.waitForTimeout(200);
    }
    fail(`no log line "${text}" within ${seconds} s; the page logged:\n${(await logLines()).join("\n")}`);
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
  // The tiles: one capital letter each, in the honeycomb's part of the screen.
  const tiles = async () => {
    const found = (await texts()).filter((t) => /^[A-ZÑ]$/.test(t.text) && t.y > 844 * 0.3 && t.y < 844 * 0.85);
    if (found.length !== 7) fail(`the honeycomb shows ${found.length} letters, not 7: ${found.map((t) => t.text).join("")}`);
    return found;
  };
  const playWord = async (word) => {
    const honeycomb = await tiles();
    for (const letter of fold(word)) {
      const tile = honeycomb.find((t) => t.text === letter);
      if (!tile) fail(`no tile shows ${letter} of ${word}`);
      await page.touchscreen.tap(tile.x, tile.y);
      await page.waitForTimeout(120);
    }
    await page.waitForTimeout(300);
    await findText(fold(word));
  };
  return { logLines, waitForLine, waitForDay, texts, findText, tap, tiles, playWord };
}

module.exports = { fail, run, startServer, startPouchServer, freePort, todaysDay, fold, openBrowser, player };
