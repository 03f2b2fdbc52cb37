// One player, three devices: two desktop games (the real windows, on two data folders) and
// the page in headless Chromium, each signed in from AJUSTES to the same player on PouchDB
// Server. Each device reaches the server through a gate of its own on loopback, which the
// test closes (offline) and opens. Offline, each finds words of its own (one word on both
// desktops); online again, the first desktop is killed with SIGKILL while it sends its
// changes, and started again. In the end all three show the union: the same found words,
// points, rank and streak. The page signed in and synced through its service worker, and
// no cache of the page holds an address of the sync.
//
//   node three_devices_in_sync.js <site folder> <source dir> <shots folder> <desktop game>
// Runs under an X server (DISPLAY) for the desktop windows; exits 77 (skipped) without the game.
"use strict";

const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const { fail, run, startPouchServer, todaysDay, openBrowser, player } = require("./browser_harness");

const [site, source, shots, desktopGame] = process.argv.slice(2).map((p) => path.resolve(p));
if (!desktopGame || !fs.existsSync(desktopGame)) {
  console.log(`three devices: skipped: no desktop game at ${desktopGame} (build it first: scripts/build.sh)`);
  process.exit(77);
}
if (!process.env.DISPLAY) fail("no DISPLAY: run under tests/support/with_xvfb.sh");

const NAME = "ana";
const PASSWORD = "tres dispositivos 3";
const USERDB = "userdb-616e61";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const games = [];

// A gate between one device and the server: open, it forwards every connection; closed,
// it refuses them and cuts those under way. `watch` sees what the device sends; `hold`
// keeps the server's answers from it.
function gate(serverPort) {
  const g = { port: 0, server: null, sockets: new Set(), watch: null, hold: false };
  const listen = () =>
    new Promise((resolve) => {
      g.server = net.createServer((client) => {
        const upstream = net.connect(serverPort, "127.0.0.1");
        g.sockets.add(client).add(upstream);
        client.on("data", (chunk) => {
          upstream.write(chunk);
          if (g.watch) g.watch(chunk.toString("latin1"));
        });
        // Held: the server's answers never reach the device (as when it dies before they come).
        upstream.on("data", (chunk) => {
          if (!g.hold) client.write(chunk);
        });
        const end = () => {
          client.destroy();
          upstream.destroy();
          g.sockets.delete(client);
          g.sockets.delete(upstream);
        };
        client.on("close", end).on("error", end);
        upstream.on("close", end).on("error", end);
      });
      g.server.listen(g.port, "127.0.0.1", () => {
        g.port = g.server.address().port;
        resolve();
      });
    });
  g.open = listen;
  g.close = () =>
    new Promise((resolve) => {
      for (const s of g.sockets) s.destroy();
      g.sockets.clear();
      g.server.close(() => resolve());
    });
  g.url = () => `http://127.0.0.1:${g.port}`;
  return g;
}

async function couch(port, method, pathName, body) {
  const answer = await fetch(`http://127.0.0.1:${port}${pathName}`, {
    method,
    headers: body ? { "Content-Type": "application/json" } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  return { status: answer.status, body: await answer.json().catch(() => null) };
}

// A desktop game on a data folder of its own, its output kept.
function desktop(name, syncServer, x) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `hexaletra-${name}-`));
  const d = { name, folder, data: path.join(folder, "data"), lines: [], child: null, win: "", x };
  d.start = async () => {
    d.lines = [];
    d.child = spawn(desktopGame, ["--data-dir", d.data, "--cache-dir", path.join(folder, "cache"),
                                  "--db", path.join(source, "content/hexaletra.json"),
                                  "--site", `file://${source}/content/site`, "--sync-server", syncServer, "--ads", "none"],
                    { env: { ...process.env, HEXALETRA_VERBOSE: "1" }, stdio: ["ignore", "pipe", "pipe"] });
    games.push(d.child);
    const keep = (data) => d.lines.push(...String(data).split("\n").filter((l) => l));
    d.child.stdout.on("data", keep);
    d.child.stderr.on("data", keep);
    await d.waitFor("Total Words: ", 60);
    for (let i = 0; i < 50 && !d.win; i++) {
      try {
        d.win = execFileSync("xdotool", ["search", "--pid", String(d.child.pid), "--onlyvisible", "--name", "^Hexaletra$"],
                             { timeout: 10000 }).toString().trim().split("\n").pop();
      } catch (e) {
        await sleep(200);
      }
    }
    if (!d.win) fail(`${name}: no window`);
    // Side by side: a click lands on this game's window, not on the other's.
    xdo("windowmove", d.win, String(d.x), "0");
    await sleep(2500);  // the cover fades
    const geometry = xdo("getwindowgeometry", "--shell", d.win);
    d.w = Number(/WIDTH=(\d+)/.exec(geometry)[1]);
    d.h = Number(/HEIGHT=(\d+)/.exec(geometry)[1]);
  };
  d.has = (text) => d.lines.some((l) => l.includes(text));
  d.count = (text) => d.lines.filter((l) => l.includes(text)).length;
  d.waitFor = async (text, seconds, times = 1) => {
    for (let i = 0; i < seconds * 10; i++) {
      if (d.count(text) >= times) return;
      if (d.child.exitCode !== null) fail(`${name} ended while waiting for "${text}":\n${d.lines.slice(-30).join("\n")}`);
      await sleep(100);
    }
    fail(`${name}: no "${text}" within ${seconds} s:\n${d.lines.slice(-30).join("\n")}`);
  };
  d.focus = () => xdo("windowfocus", "--sync", d.win);
  d.click = async (x, y, pause = 700) => {
    xdo("mousemove", "--window", d.win, String(Math.round((x * d.w) / 1080)), String(Math.round((y * d.h) / 1920)), "click", "1");
    await sleep(pause);
  };
  d.type = async (text) => {
    d.focus();
    xdo("type", "--delay", "60", text);
    await sleep(300);
  };
  d.key = async (key) => {
    d.focus();
    xdo("key", key);
    await sleep(300);
  };
  // AJUSTES, its SINCRONIZAR row, the form: the name, the password, the address left empty.
  d.signIn = async () => {
    await d.click(140, 70, 1000);
    await d.click(800, 543, 1200);
    await d.type(NAME);
    await d.key("Return");
    await d.type(PASSWORD);
    await d.key("Return");
    await d.key("Return");
    await d.waitFor(`Sync: done with `, 30);
    await d.key("Escape");
    await sleep(600);
    await d.key("Escape");
    await sleep(600);
  };
  d.find = async (word) => {
    await d.click(405, 1835, 1000);  // JUGAR
    await d.type(word.toLowerCase());
    await d.key("Return");
    await d.waitFor(`Word found: ${word},`, 10);
    await sleep(1500);  // the score routine saves a second after the verdict
  };
  d.stop = async () => {
    if (d.child.exitCode !== null) return;
    const ended = new Promise((r) => d.child.once("exit", r));
    d.child.kill("SIGTERM");
    await ended;
    d.win = "";
  };
  d.kill = async () => {
    const ended = new Promise((r) => d.child.once("exit", r));
    d.child.kill("SIGKILL");
    await ended;
    d.win = "";
  };
  // What the last statistics line says (logged at the load and after each sync that changed
  // anything) and what the save holds.
  d.statistics = () => [...d.lines].reverse().find((l) => l.startsWith("Statistics: ")) || "";
  d.saved = (key) =>
    execFileSync("sqlite3", [path.join(d.data, "save.db"),
                             `SELECT CASE typeof(value) WHEN 'blob' THEN hex(value) ELSE value END FROM entries WHERE key='${key}'`])
      .toString().trim();
  return d;
}

function xdo(...args) {
  return execFileSync("xdotool", args, { timeout: 15000 }).toString();
}

// The indexes flagged in a save's found-flags (32-bit little-endian integers, in hex).
function flagged(hex) {
  const out = [];
  for (let i = 0; i * 8 < hex.length; i++) if (hex.substr(i * 8, 8) !== "00000000") out.push(i);
  return out;
}

run("three devices in sync", async () => {
  for (const tool of ["xdotool", "sqlite3"])
    try {
      execFileSync("bash", ["-c", `command -v ${tool}`]);
    } catch (e) {
      fail(`${tool} is missing (bash scripts/install-deps.sh --tests)`);
    }
  fs.mkdirSync(shots, { recursive: true });

  // The operator's server: PouchDB Server with the player's database, as couch_peruser makes it.
  const pouchPort = await startPouchServer(source);
  if ((await couch(pouchPort, "PUT", `/${USERDB}`)).status !== 201) fail("the player's database could not be made");

  const gates = { one: gate(pouchPort), two: gate(pouchPort), page: gate(pouchPort) };
  for (const g of Object.values(gates)) await g.open();

  // Today's list: plain words, typed as they are on both keyboards.
  const docs = JSON.parse(fs.readFileSync(path.join(source, "content/hexaletra.json"), "utf8")).docs;
  const day = todaysDay(docs);
  const list = `${day.MAINWORD},${day.DICCIO}`.toUpperCase().replace(/ /g, "").split(",");
  const plain = list.map((w, i) => ({ w, i })).filter(({ w, i }) => i > 0 && /^[A-Z]+$/.test(w));
  if (plain.length < 5) fail("today's list has too few plain words");
  const [both, forOne, forTwo, forPage] = plain;

  // 1. Each device signs in, online: the first one signs the player up.
  const one = desktop("one", gates.one.url(), 0);
  const two = desktop("two", gates.two.url(), 540);
  await one.start();
  await one.signIn();
  if (!one.has(`Sync: a new player signed up on ${gates.one.url()}`)) fail("the first desktop did not sign the player up");
  await two.start();
  await two.signIn();
  if (!two.has(`Sync: signed in on ${gates.two.url()}`)) fail("the second desktop did not sign in");

  const { siteUrl, page } = await openBrowser(site, source);
  const p = player(page);
  const pageUrl = `${siteUrl}index.html?ads=none&sync-server=${encodeURIComponent(gates.page.url())}`;
  await page.goto(pageUrl);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // Again, now under the service worker's control: the sync goes through it.
  await page.goto(pageUrl);
  const controlled = await page.evaluate(async () => {
    for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    return !!navigator.serviceWorker.controller;
  });
  if (!controlled) fail("the service worker does not control the page");
  await p.waitForDay();
  // A text on the screen, once the dialogs' slides have brought it there.
  const shows = async (text) => {
    for (let i = 0; i < 50; i++) {
      if ((await p.texts()).some((t) => t.text === text && t.opacity > 0.5)) return;
      await page.waitForTimeout(200);
    }
    await p.findText(text);  // fails, saying what shows
  };
  await p.tap("AJUSTES", 300);
  await shows("SINCRONIZAR");
  await page.waitForTimeout(600);
  await p.tap("ENTRAR", 300);
  await shows("CONTRASEÑA");
  // The form's first field has the focus: its input takes the typing.
  await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === "INPUT", null,
                             { timeout: 10000 });
  await page.waitForTimeout(600);
  // Each field is left only once the program shows what was typed into it: on a loaded
  // machine the page's inputs may be laid out anew between two keys.
  const fieldShows = async (wanted, what) => {
    for (let i = 0; i < 50; i++) {
      if ((await p.texts()).some((t) => t.text.replace(/\|$/, "") === wanted)) return;
      await page.waitForTimeout(200);
    }
    fail(`the form does not show the ${what} typed; it shows ${JSON.stringify((await p.texts()).map((t) => t.text))}`);
  };
  await page.keyboard.type(NAME, { delay: 40 });
  await fieldShows(NAME, "name");
  await page.keyboard.press("Enter");
  await page.keyboard.type(PASSWORD, { delay: 40 });
  await fieldShows("\u2022".repeat(PASSWORD.length), "password (masked)");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Enter");
  await p.waitForLine("Sync: done with ", 30);
  await page.screenshot({ path: path.join(shots, "three-devices-page-signed-in.png") });
  await page.keyboard.press("Escape");
  await page.waitForTimeout(600);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(600);

  // 2. Offline, each finds words of its own; a word found on both desktops counts once.
  for (const g of Object.values(gates)) await g.close();
  await one.find(both.w);
  await one.find(forOne.w);
  await two.find(both.w);
  await two.find(forTwo.w);
  await p.tap("JUGAR", 1000);
  await p.playWord(forPage.w);
  await p.tap("OK", 2500);
  await p.waitForLine(`Word found: ${forPage.w},`, 10);
  console.log("three devices: offline, each found its words");

  // 3. Online again. The first desktop is killed while it sends its changes, then restarted:
  //    its start syncs and nothing it found is lost.
  await gates.one.open();
  let sending = false;
  gates.one.watch = (text) => {
    if (!text.includes("_bulk_docs")) return;
    sending = true;
    gates.one.hold = true;  // the server takes the changes in; the device dies before it hears so
  };
  two.focus();  // the first desktop's window loses the focus: it syncs now
  for (let i = 0; i < 300 && !sending; i++) await sleep(100);
  if (!sending) fail(`the first desktop sent no changes within 30 s:\n${one.lines.slice(-20).join("\n")}`);
  await one.kill();
  gates.one.watch = null;
  gates.one.hold = false;
  console.log("three devices: the first desktop killed with SIGKILL while it sent its changes");
  await one.start();
  await one.waitFor("Sync: done with ", 30);

  await gates.two.open();
  await gates.page.open();
  // Rounds of syncs until every device has had everyone's changes: each desktop syncs when
  // its window loses the focus, the page when the connection comes back.
  for (let round = 0; round < 2; round++) {
    for (const [d, other] of [[two, one], [one, two]]) {
      const done = d.count("Sync: done with ");
      other.focus();
      await d.waitFor("Sync: done with ", 60, done + 1);
    }
    const before = (await p.logLines()).filter((l) => l.includes("Sync: done with ")).length;
    await page.evaluate(() => dispatchEvent(new Event("online")));
    for (let i = 0; i < 300; i++) {
      if ((await p.logLines()).filter((l) => l.includes("Sync: done with ")).length > before) break;
      if (i === 299) fail(`the page did not sync within 60 s:\n${(await p.logLines()).slice(-20).join("\n")}`);
      await sleep(200);
    }
  }

  // 4. All three show the union, with the same points, rank and streak.
  const union = [both.i, forOne.i, forTwo.i, forPage.i].sort((a, b) => a - b);
  const points = [both, forOne, forTwo, forPage].reduce((sum, { w }) => sum + w.length, 0);
  await one.stop();
  await two.stop();
  const seen = [];
  for (const d of [one, two]) {
    const found = flagged(d.saved("aciertos"));
    if (JSON.stringify(found) !== JSON.stringify(union)) fail(`${d.name} found ${found}, not the union ${union}`);
    const today = Number(d.saved("todayScore"));
    if (today < points) fail(`${d.name} shows ${today} points today, not ${points} or more`);
    await d.start();  // its screen and statistics as it starts on the save
    seen.push({ name: d.name, points: today, total: Number(d.saved("totalScore")), statistics: d.statistics() });
  }
  await page.reload();
  await p.waitForDay();
  const stored = JSON.parse(await page.evaluate(() => hexaletraPage.stored.save));
  const value = (key) => JSON.parse(stored[key]).v;
  const pageFound = value("aciertos").map((f, i) => (f ? i : -1)).filter((i) => i >= 0);
  if (JSON.stringify(pageFound) !== JSON.stringify(union)) fail(`the page found ${pageFound}, not the union ${union}`);
  const pageStatistics = [...(await p.logLines())].reverse().find((l) => l.startsWith("Statistics: ")) || "";
  seen.push({ name: "page", points: value("todayScore"), total: value("totalScore"), statistics: pageStatistics });
  // On the page's screen: the rank line counts the union's words, PERFIL shows the points.
  await p.tap("JUGAR", 1000);
  const rankLine = (await p.texts()).find((t) => /\(\d+\/\d+\)$/.test(t.text));
  if (!rankLine || !rankLine.text.endsWith(`(${union.length}/${list.length})`))
    fail(`the page's rank line says ${rankLine && rankLine.text}, not ${union.length} of ${list.length} words`);
  await p.tap("PERFIL", 1000);
  await p.findText(String(seen[2].points));
  await page.screenshot({ path: path.join(shots, "three-devices-page-union.png") });
  for (const s of seen) console.log(`three devices: ${s.name}: ${s.points} points today, ${s.total} in all; ${s.statistics}`);
  for (const s of seen.slice(1))
    for (const key of ["points", "total", "statistics"])
      if (s[key] !== seen[0][key]) fail(`${s.name} shows ${key} ${s[key]}, ${seen[0].name} ${seen[0][key]}`);
  if (!/streak 1,/.test(seen[0].statistics)) fail(`the streak is not one day: ${seen[0].statistics}`);

  // 5. No cache of the page holds an address of the sync.
  const cached = await page.evaluate(async () => {
    const urls = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) urls.push(request.url);
    }
    return urls;
  });
  const leaked = cached.filter((u) => u.includes(`127.0.0.1:${gates.page.port}`) || u.includes(USERDB) || u.includes("_session"));
  if (leaked.length) fail(`the page's caches hold the sync's addresses: ${leaked.join(", ")}`);
  if (!cached.length) fail("the page's caches are empty: the check would see nothing");
  console.log(`three devices: the page's caches hold ${cached.length} addresses, none of the sync`);

  for (const d of [one, two]) {
    await d.stop();
    fs.rmSync(d.folder, { recursive: true, force: true });
  }
  for (const g of Object.values(gates)) await g.close().catch(() => {});
});

process.on("exit", () => {
  for (const child of games) if (child.exitCode === null) child.kill("SIGKILL");
});
