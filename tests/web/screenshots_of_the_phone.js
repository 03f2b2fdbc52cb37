// Screenshots of the page as a phone, for docs/screenshots: portrait (390 x 844) in the
// light and the dark palette, and landscape (844 x 390).
//
//   node screenshots_of_the_phone.js <site folder> <source dir> <shots folder>
"use strict";

const fs = require("fs");
const path = require("path");
const { run, openBrowser, player } = require("./browser_harness");

const [site, source, shots] = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { siteUrl, page } = await openBrowser(site, source);
  const { waitForDay, tap, findText } = player(page);
  const shot = (name) => page.screenshot({ path: path.join(shots, `${name}.png`) });
  await page.goto(siteUrl);
  await waitForDay();
  await shot("phone-home-light");
  await tap("JUGAR", 800);
  await shot("phone-play-light");
  // The theme switch sits at the right of its caption.
  await tap("AJUSTES", 900);
  const caption = await findText("TEMA CLARO");
  await page.touchscreen.tap(296, caption.y);
  await page.waitForTimeout(900);
  await tap("CERRAR", 900);
  await shot("phone-play-dark");
  await tap("PALABRAS", 900, (t) => t.y > 844 * 0.85);
  await shot("phone-words-dark");
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1200);
  await shot("phone-landscape-dark");
}

run("phone screenshots", main);
