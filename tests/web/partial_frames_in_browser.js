// Frames drawn only where they changed, in Debian's headless Chromium as a touch phone:
// the page runs with ?check-partial=1, so each frame it draws in part is read back and
// compared with its full redraw, and any pixel that differs is a logged error. A short
// session goes through the pulsing home screen, taps and typing on the honeycomb, a word
// checked, the hints popup, the tabs, the word list dragged and scrolled, a resized window,
// and the still profile screen, which draws nothing at all and lets the loop sleep (no
// animation frames but the countdown's second).
//
//   node partial_frames_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const path = require("path");
const { fail, run, openBrowser, player } = require("./browser_harness");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { siteUrl, page } = await openBrowser(site, source);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const { logLines, waitForDay, findText, tap, tiles } = player(page);
  const counts = () => page.evaluate(() => ({
    partial: hexaletraPage.partialFrames,
    mismatches: hexaletraPage.partialMismatches,
    drawn: hexaletraPage.stats().framesDrawn,
    pixels: hexaletraPage.drawnPixels,
    canvas: hexaletraPage.canvas.width * hexaletraPage.canvas.height,
    stepped: hexaletraPage.stats().framesStepped,
  }));
  const shot = (name) => page.screenshot({ path: path.join(shots, `partial-${name}.png`) });
  const tabs = (t) => t.y > 844 * 0.85;

  await page.goto(`${siteUrl}?check-partial=1`);
  await waitForDay();
  if (!(await page.evaluate(() => hexaletraPage.checkPartial))) fail("?check-partial=1 did not turn the check on");
  await page.waitForTimeout(1500);  // the emblem pulses
  await shot("home");

  // Play: letters by taps and by keys, deleted, shuffled, a word checked.
  await tap("JUGAR", 1000, tabs);
  const honeycomb = await tiles();
  for (const tile of honeycomb.slice(0, 4)) {
    await page.touchscreen.tap(tile.x, tile.y);
    await page.waitForTimeout(150);
  }
  // After a tap only the dot on PISTAS pulses (until the pulses rest): a few hundred pixels
  // a frame, drawn in part, not the whole canvas sixty times a second.
  await page.waitForTimeout(600);
  const tapped = await counts();
  await page.waitForTimeout(2000);
  const pulsing = await counts();
  const drawnWhilePulsing = pulsing.drawn - tapped.drawn;
  const fullWhilePulsing = drawnWhilePulsing - (pulsing.partial - tapped.partial);
  const share = (pulsing.pixels - tapped.pixels) / Math.max(1, drawnWhilePulsing) / pulsing.canvas;
  console.log(`web partial frames: play after a tap, ${drawnWhilePulsing} frames drawn in 2 s, ${fullWhilePulsing} in full, ` +
              `${(share * 100).toFixed(1)} % of the canvas a frame`);
  if (drawnWhilePulsing < 20) fail(`the dot on PISTAS did not pulse: ${drawnWhilePulsing} frames drawn in 2 s`);
  if (fullWhilePulsing > 0 || share > 0.05)
    fail(`the pulse on PISTAS redrew the canvas in full ${fullWhilePulsing} times in 2 s ` +
         `(${(share * 100).toFixed(1)} % of its pixels a frame)`);
  await tap("BORRAR", 400);
  await page.keyboard.type(honeycomb.slice(0, 3).map((t) => t.text.toLowerCase()).join(""), { delay: 120 });
  await page.keyboard.press("Backspace");
  await page.waitForTimeout(300);
  await tap("MEZCLAR", 800);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(1200);
  await shot("play");

  // The hints popup, opened and closed.
  await tap("PISTAS", 1200, (t) => t.y > 844 * 0.7);
  await findText("CERRAR");
  await shot("hints");
  await tap("CERRAR", 1200);

  // The word lists: dragged with a finger's worth of pointer moves, then the wheel.
  await tap("PALABRAS", 1200, tabs);
  await page.mouse.move(195, 500);
  await page.mouse.down();
  for (let i = 1; i <= 8; i++) {
    await page.mouse.move(195, 500 - 25 * i);
    await page.waitForTimeout(30);
  }
  await page.mouse.up();
  await page.waitForTimeout(600);
  await page.mouse.wheel(0, 240);
  await page.waitForTimeout(800);
  await shot("words");

  // A window of another size: the next frame is drawn in full, the ones after in part again.
  await page.setViewportSize({ width: 390, height: 700 });
  await page.waitForTimeout(800);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(800);

  // The still profile screen: once its tweens end, nothing is drawn, and the loop sleeps
  // between the countdown's seconds instead of stepping 60 frames a second.
  await tap("PERFIL", 2500, tabs);
  const still = await counts();
  await page.waitForTimeout(2000);
  const later = await counts();
  if (later.drawn !== still.drawn) fail(`the still profile screen drew ${later.drawn - still.drawn} frames in 2 s`);
  if (later.stepped - still.stepped > 8) fail(`the still profile screen stepped ${later.stepped - still.stepped} frames in 2 s`);
  await tap("INICIO", 1500, tabs);
  await shot("home-again");

  const { partial, mismatches } = await counts();
  const differ = (await logLines()).filter((l) => l.startsWith("draw: "));
  console.log(`web partial frames: ${partial} frames drawn in part, ${mismatches} unlike their full redraw`);
  if (mismatches || differ.length) fail(`frames drawn in part differ from their full redraws:\n${differ.join("\n")}`);
  // The pulses, presses and popups were drawn in part: the check has checked something.
  if (partial < 50) fail(`only ${partial} frames were drawn in part`);
  if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
}

run("web partial frames", main);
