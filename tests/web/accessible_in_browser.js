// The page's accessible layer, in Debian's headless Chromium: the accessibility tree names
// every control of each screen and of the settings dialog; today's main word is found by
// the keyboard alone (Tab to each tile, Enter or Space, Tab to OK) and announced in the live
// region; the focus moves into a dialog and back; axe-core finds no serious or critical
// violation on any screen or dialog; a dark system palette starts the game dark until the
// player chooses; reduced motion keeps the endless pulses still. Screenshots of the focus
// ring go to <shots folder>.
//
//   node accessible_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const path = require("path");
const { fail, run, todaysDay, fold, openBrowser, player } = require("./browser_harness");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));
const axePath = require.resolve("axe-core/axe.min.js");

// The name and role of the focused element, as a screen reader would say them.
const focused = (page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    return {
      name: (el.getAttribute("aria-label") || el.textContent || "").trim(),
      role: el.getAttribute("role") || el.tagName.toLowerCase(),
      inDialog: !!el.closest('[role="dialog"]'),
      checked: el.getAttribute("aria-checked"),
    };
  });

// Tab until the focused control is named `name` (a string or a test); fails after a round.
async function tabTo(page, name, presses = 80) {
  const wanted = typeof name === "string" ? (n) => n === name : name;
  for (let i = 0; i < presses; i++) {
    const f = await focused(page);
    if (f && wanted(f.name)) return f;
    await page.keyboard.press("Tab");
  }
  fail(`Tab never reached "${name}"; the layer is:\n${await tree(page)}`);
}

const tree = (page) => page.locator("#access").ariaSnapshot();

// Tab to the control named `name`, press Enter and let what it opens arrive.
async function pressByKeyboard(page, name, settle = 900) {
  await tabTo(page, name);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(settle);
}

// A dialog opened by the keyboard: its names, axe-core, then Escape.
async function checkDialog(page, control, title, wanted, axeResults) {
  await pressByKeyboard(page, control);
  await expectNamed(page, title, [["dialog", title], ...wanted]);
  await axe(page, title, axeResults);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(900);
}

// Every wanted name is in the tree, as the role given.
async function expectNamed(page, where, wanted) {
  const snapshot = await tree(page);
  for (const [role, name] of wanted) {
    const line = name ? `${role} "${name}"` : `- ${role}`;
    if (!snapshot.includes(line)) fail(`${where}: no ${line} in the accessibility tree:\n${snapshot}`);
  }
  return snapshot;
}

const liveText = (page) => page.evaluate(() => document.getElementById("access-live").textContent);

async function axe(page, where, results) {
  if (!(await page.evaluate(() => !!globalThis.axe))) await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async () => {
    const r = await axe.run(document, { resultTypes: ["violations"] });
    return r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length, help: v.help }));
  });
  results.push({ where, found });
  const bad = found.filter((v) => v.impact === "serious" || v.impact === "critical");
  const summary = found.map((v) => `${v.impact} ${v.id} (${v.nodes})`).join(", ") || "none";
  console.log(`accessible: axe-core on ${where}: ${summary}`);
  if (bad.length) fail(`axe-core on ${where}: ${bad.map((v) => `${v.impact} ${v.id}: ${v.help}`).join("; ")}`);
}

async function main() {
  const year = JSON.parse(fs.readFileSync(path.join(source, "content/hexaletra.json"), "utf8"));
  const mainWord = todaysDay(year.docs).MAINWORD.toUpperCase();
  fs.mkdirSync(shots, { recursive: true });
  const shot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });
  const axeResults = [];

  // 1. Default system settings: the screens, the keyboard, the dialogs.
  {
    const { siteUrl, page } = await openBrowser(site, source);
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const { waitForDay } = player(page);
    await page.goto(siteUrl);
    await waitForDay();

    await expectNamed(page, "INICIO", [
      ["heading", "Hexaletra"],
      ["button", "AJUSTES"],
      ["button", "AYUDA"],
      ["button", "INICIO"],
      ["button", "JUGAR"],
      ["button", "PALABRAS"],
      ["button", "PERFIL"],
    ]);
    await axe(page, "INICIO", axeResults);

    // To JUGAR by the keyboard.
    await pressByKeyboard(page, "JUGAR", 800);
    const play = await expectNamed(page, "JUGAR", [
      ["button", "BORRAR"],
      ["button", "MEZCLAR"],
      ["button", "OK"],
      ["button", "JUGAR"],
    ]);
    if (!/button "JUGAR" \[current\]|button "JUGAR"[^\n]*current/.test(play) &&
        !(await page.evaluate(() => !!document.querySelector('#access [aria-current="page"]'))))
      fail("the JUGAR tab is not marked as the current one");
    const letters = [...play.matchAll(/button "([A-ZÑ])(, letra central)?"/g)];
    if (letters.length !== 7) fail(`the honeycomb has ${letters.length} letter buttons, not 7:\n${play}`);
    if (letters.filter((m) => m[2]).length !== 1) fail(`not exactly one tile says it is the centre:\n${play}`);
    const order = ["BORRAR", "MEZCLAR", "OK"].map((n) => play.indexOf(`button "${n}"`));
    if (!(play.indexOf(letters[6][0]) < order[0] && order[0] < order[1] && order[1] < order[2]))
      fail(`the controls of JUGAR are not in the order tiles, BORRAR, MEZCLAR, OK:\n${play}`);
    await axe(page, "JUGAR", axeResults);

    // Today's main word by the keyboard alone: Tab to each tile, press it with Enter or Space.
    const word = fold(mainWord);
    for (let i = 0; i < word.length; i++) {
      await tabTo(page, (n) => n === word[i] || n === `${word[i]}, letra central`);
      if (i === 0) await shot(page, "web-focus-ring");
      await page.keyboard.press(i % 2 ? " " : "Enter");
      await page.waitForTimeout(150);
    }
    await page.waitForTimeout(400);
    if (!(await liveText(page)).includes(word)) fail(`the live region does not say the word typed: "${await liveText(page)}"`);
    await tabTo(page, "OK");
    await page.keyboard.press("Enter");
    const points = `+${mainWord.length + 40}`;
    let said = "";
    for (let i = 0; i < 20 && !said.includes(points); i++) {
      await page.waitForTimeout(150);
      said = await liveText(page);
    }
    if (!said.includes(points)) fail(`the live region did not announce ${points}: "${said}"`);
    console.log(`accessible: ${mainWord} found by the keyboard alone; the live region said "${said}"`);

    // A word not on the list (the centre letter three times, typed) is announced with its message.
    await page.waitForTimeout(2500);
    const centre = letters.find((m) => m[2])[1];
    for (let i = 0; i < 3; i++) await page.keyboard.press(centre);
    await tabTo(page, "OK");
    await page.keyboard.press("Enter");
    let message = "";
    for (let i = 0; i < 20 && !message.includes("NO ESTÁ EN LA LISTA"); i++) {
      await page.waitForTimeout(150);
      message = await liveText(page);
    }
    if (!message.includes("- NO ESTÁ EN LA LISTA -")) fail(`"${centre.repeat(3)}" was not announced as not on the list: "${message}"`);
    console.log(`accessible: ${centre.repeat(3)} announced "${message}"`);

    // The settings dialog: focus into it, its switches named, Escape closes it, focus back.
    await page.waitForTimeout(2500);
    await pressByKeyboard(page, "AJUSTES");
    const inside = await focused(page);
    if (!inside || !inside.inDialog) fail(`the focus did not move into the settings dialog: ${JSON.stringify(inside)}`);
    await expectNamed(page, "AJUSTES", [
      ["dialog", "AJUSTES"],
      ["switch", "SONIDO"],
      ["switch", "TEMA CLARO"],
      ["switch", "ALTO CONTRASTE"],
    ]);
    const outside = await page.evaluate(() =>
      [...document.querySelectorAll("#access button")].filter((b) => !b.closest('[role="dialog"]')).map((b) => b.textContent));
    if (outside.length) fail(`controls behind the dialog are still offered: ${outside.join(", ")}`);
    await tabTo(page, "TEMA CLARO");
    await shot(page, "web-focus-dialog");
    await axe(page, "AJUSTES", axeResults);
    await page.keyboard.press("Escape");
    await page.waitForTimeout(900);
    const back = await focused(page);
    if (!back || back.name !== "AJUSTES") fail(`after Escape the focus is on ${JSON.stringify(back)}, not AJUSTES`);

    await checkDialog(page, "AYUDA", "CÓMO SE JUEGA", [["button", "CERRAR"]], axeResults);

    // PALABRAS: the found words as a list, the countdown as text; yesterday's words.
    await pressByKeyboard(page, "PALABRAS", 1200);
    const words = await tree(page);
    if (!words.includes("list") || !words.includes(`button "${fold(mainWord)}"`) || !words.includes("listitem: sin encontrar"))
      fail(`PALABRAS does not list ${mainWord} as a word to press and the others as not found:\n${words}`);
    if (!/\d\d:\d\d:\d\d/.test(words)) fail(`PALABRAS does not give the countdown as text:\n${words}`);
    await axe(page, "PALABRAS", axeResults);
    await checkDialog(page, "PALABRAS DE AYER", "PALABRAS DE AYER", [["button", "CERRAR"], ["list", ""]], axeResults);

    await pressByKeyboard(page, "PERFIL", 1200);
    await axe(page, "PERFIL", axeResults);

    // Taps on the canvas still play: the tab bar by touch.
    await player(page).tap("INICIO", 800, (t) => t.y > 844 * 0.85);
    await expectNamed(page, "INICIO by touch", [["heading", "Hexaletra"], ["button", "AYUDA"]]);
    if (!(await page.evaluate(() => document.querySelector('#access [aria-current="page"]').textContent === "INICIO")))
      fail("a tap on INICIO did not make it the current tab in the layer");
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
    await page.context().close();
  }

  // 2. A dark system palette on a fresh profile: the game starts dark, the player's choice wins.
  {
    const { siteUrl, page } = await openBrowser(site, source, { colorScheme: "dark" });
    await page.goto(siteUrl);
    await player(page).waitForDay();
    const light = async () => {
      await pressByKeyboard(page, "AJUSTES");
      const f = await tabTo(page, "TEMA CLARO");
      return f.checked;
    };
    if ((await light()) !== "false") fail("with a dark system palette the game did not start dark");
    await page.keyboard.press(" ");  // the player chooses the light one
    await page.waitForTimeout(600);
    await page.reload();
    await player(page).waitForDay();
    if ((await light()) !== "true") fail("after the player chose the light palette a reload went back to dark");
    console.log("accessible: a dark system palette starts dark; the player's light choice stays");
    await page.context().close();
  }

  // 3. Reduced motion: the endless pulses of INICIO stand still, so the page rests.
  const framesAtRest = async (options) => {
    const { siteUrl, page } = await openBrowser(site, source, options);
    await page.goto(siteUrl);
    await player(page).waitForDay();
    await page.waitForTimeout(1000);
    const before = (await page.evaluate(() => hexaletraPage.stats())).framesDrawn;
    await page.waitForTimeout(2000);
    const after = (await page.evaluate(() => hexaletraPage.stats())).framesDrawn;
    await page.context().close();
    return after - before;
  };
  const moving = await framesAtRest({});
  const still = await framesAtRest({ reducedMotion: "reduce" });
  console.log(`accessible: frames drawn in 2 s on INICIO: ${moving} as usual, ${still} with reduced motion`);
  if (moving < 20) fail(`without reduced motion INICIO drew only ${moving} frames in 2 s: the pulses did not run`);
  if (still > 4) fail(`with reduced motion INICIO still drew ${still} frames in 2 s`);

  fs.writeFileSync(path.join(shots, "axe-results.json"), JSON.stringify(axeResults, null, 2));
}

run("accessible", main);
