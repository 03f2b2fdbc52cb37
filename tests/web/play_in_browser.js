// The page end to end, in Debian's headless Chromium as a touch phone (390 x 844):
// plays today's bundled day by taps to the scored main word, shares it (download and
// clipboard without a share sheet), reloads and finds the word still found, finds another
// and reloads at once, goes offline and reloads (the service worker's copy), then plays a
// day from PouchDB Server over CORS, and that day again offline. Screenshots of the four screens go to <shots folder>.
//
//   node play_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const path = require("path");
const { fail, run, startPouchServer, todaysDay, fold, openBrowser, player } = require("./browser_harness");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
  const year = JSON.parse(fs.readFileSync(path.join(source, "content/hexaletra.json"), "utf8"));
  const day = todaysDay(year.docs);
  const mainWord = day.MAINWORD.toUpperCase();
  console.log(`web e2e: today's main word is ${mainWord}`);
  fs.mkdirSync(shots, { recursive: true });

  const { siteUrl, context, page } = await openBrowser(site, source);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const { logLines, waitForDay, findText, tap, playWord } = player(page);

  // Every address the game asked for was one it may fetch.
  const noRefusedAddress = async () => {
    const refused = (await logLines()).filter((l) => l.includes("only http and https addresses are allowed"));
    if (refused.length) fail(`the game asked for addresses it may not fetch:\n${refused.join("\n")}`);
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

  // A stored value that cannot be read (a text with a lone surrogate, which no UTF-8 holds)
  // costs only itself: the score is read, and the value is left as it was.
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("hexaletra");
        open.onsuccess = () => {
          const tx = open.result.transaction("save", "readwrite");
          tx.objectStore("save").put({ t: "text", v: "\uD800abc" }, "yesterday");
          tx.oncomplete = () => {
            open.result.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
  );
  await page.reload();
  await waitForDay();
  const kept = await stored("save", "todayScore");
  if (!kept || kept.v !== score.v) fail(`with one unreadable value stored, today's score became ${JSON.stringify(kept)}`);
  const odd = await stored("save", "yesterday");
  if (!odd || odd.v !== "\uD800abc") fail(`the value that could not be read was written over: ${JSON.stringify(odd)}`);
  if (!(await logLines()).some((l) => l.includes('"yesterday" cannot be read')))
    fail("no line names the value that could not be read");
  console.log("web e2e: one stored value that cannot be read is left out alone and kept");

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
  const pouchPort = await startPouchServer(source);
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

  // 5. The same address offline: the day loaded from the database plays from the documents
  // the service worker kept.
  await context.setOffline(true);
  await page.reload();
  await waitForDay();
  await findText("INICIO");
  if (!(await logLines()).some((l) => l.includes(`Documents from the database ${db}`)))
    fail("offline, the page did not keep to the database of ?db=");
  await context.setOffline(false);
  console.log("web e2e: offline with ?db=, the day plays from the kept documents");

  if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
}

run("web e2e", main);
