// The stretch of play that the page's benchmarks time and profile: six rounds of the seven
// tiles tapped one after another, BORRAR and MEZCLAR, on the play screen. `shown` is the
// page's record of its texts (hexaletraPage.texts) taken on that screen: the tiles and the
// buttons stay where they are, so the texts need not be recorded while it plays.
"use strict";

async function playByTaps(page, shown) {
  const tiles = shown.filter((t) => /^[A-ZÑ]$/.test(t.text) && t.y > 250);
  const at = (wanted) => shown.find((t) => t.text === wanted);
  for (let round = 0; round < 6; round++) {
    for (const tile of tiles) {
      await page.touchscreen.tap(tile.x, tile.y);
      await page.waitForTimeout(90);
    }
    for (const button of ["BORRAR", "MEZCLAR"]) {
      await page.touchscreen.tap(at(button).x, at(button).y);
      await page.waitForTimeout(250);
    }
    await page.waitForTimeout(600);
  }
}

module.exports = { playByTaps };
