// Every control a finger presses on a phone of 390 x 844 CSS pixels takes presses over at
// least 44 x 44 CSS pixels about its centre, on every screen and in every dialog the walk
// opens: the page's accessible layer names the controls and their places (and those of the
// word lists' pressable rows), and the program says which object a press at a point reaches
// (page.access.objectAt, the engine's hit test with its grown press areas). A point may go
// to a neighbour only where the neighbour's own drawn shape lies.
//
//   node press_areas_in_browser.js <site folder> <source dir> <shots folder>
"use strict";

const path = require("path");
const { fail, run, openBrowser, player, todaysDay } = require("./browser_harness");

const [site, source] = process.argv.slice(2).map((p) => path.resolve(p));

const kFinger = 44;  // CSS pixels each way
// The points of the finger's square that are probed, from the control's centre: the middle
// of each side and each corner, a pixel inside.
const half = kFinger / 2 - 1;
const kProbes = [[0, 0], [half, 0], [-half, 0], [0, half], [0, -half], [half, half], [-half, half], [half, -half], [-half, -half]];

async function main() {
  const { siteUrl, page } = await openBrowser(site, source);
  const { waitForDay, playWord } = player(page);
  // Without adverts: an interstitial falls due at its own times, not at the walk's.
  await page.goto(`${siteUrl}?ads=none`);
  await waitForDay();
  const ratio = await page.evaluate(() => hexaletraPage.canvas.width / hexaletraPage.canvas.clientWidth);

  // The description's controls, in CSS pixels: [{id, name, box: [l, t, w, h], inDialog}], those
  // of the dialog on top when one is open; rows of a list only where the list shows them whole.
  const controls = async () => {
    const d = await page.evaluate(() => hexaletraPage.access.described);
    if (!d) fail("the accessible layer has described nothing");
    const css = (r) => r.map((v) => v / ratio);
    const found = [];
    const collect = (nodes, dialog) => {
      for (const n of nodes) {
        if (n.k === "dialog") collect(n.c || [], n.n);
        else if (n.k === "button" || n.k === "tab" || n.k === "switch") found.push({ id: n.id, name: n.n, box: css(n.r), dialog });
        else if (n.k === "list") {
          const view = css(n.r);
          for (const row of n.c || []) {
            if (row.id === undefined || !row.r) continue;
            const box = css(row.r);
            if (box[1] >= view[1] - 0.5 && box[1] + box[3] <= view[1] + view[3] + 0.5)
              found.push({ id: row.id, name: `row ${row.n}`, box, dialog });
          }
        }
      }
    };
    collect(d.nodes || [], null);
    const top = d.nodes.filter((n) => n.k === "dialog").map((n) => n.n).pop();
    return top ? found.filter((c) => c.dialog === top) : found;
  };
  const named = async (wanted) => {
    const all = await controls();
    const hit = all.find((c) => (wanted instanceof RegExp ? wanted.test(c.name) : c.name === wanted));
    if (!hit) fail(`no control "${wanted}"; there are: ${all.map((c) => c.name).join(" | ")}`);
    return hit;
  };
  // A press on the control through its element of the accessible layer.
  const press = async (wanted, pause = 900) => {
    const c = await named(wanted);
    await page.evaluate((id) => document.querySelector(`#access [data-id="${id}"]`).click(), c.id);
    await page.waitForTimeout(pause);
  };

  const faults = [];
  let checked = 0;
  const check = async (where) => {
    const all = await controls();
    if (all.length === 0) fail(`${where}: no controls described`);
    const within = (box, x, y) => x >= box[0] && x <= box[0] + box[2] && y >= box[1] && y <= box[1] + box[3];
    for (const c of all) {
      const cx = c.box[0] + c.box[2] / 2, cy = c.box[1] + c.box[3] / 2;
      const points = kProbes.map(([dx, dy]) => [cx + dx, cy + dy]);
      const hits = await page.evaluate(
        ([pts, k]) => pts.map(([x, y]) => hexaletraPage.access.objectAt(x * k, y * k)), [points, ratio]);
      hits.forEach((hit, i) => {
        if (hit === c.id) return;
        const [x, y] = points[i];
        const other = all.find((o) => o.id === hit);
        if (other && within(other.box, x, y)) return;  // the neighbour's own shape
        faults.push(`${where}: "${c.name}" (${c.box[2].toFixed(0)}x${c.box[3].toFixed(0)} px drawn): a press ` +
                    `${kProbes[i][0]},${kProbes[i][1]} px from its centre reaches ${other ? `"${other.name}"` : "nothing of its own"}`);
      });
      checked++;
    }
    console.log(`press areas: ${where}: ${all.length} controls`);
  };

  // The walk: each screen, and the dialogs it opens, then closed again.
  await check("INICIO");
  await press("AYUDA");
  await check("AYUDA");
  await press("CERRAR");
  await press("AJUSTES");
  await check("AJUSTES");
  await press("SALIR DEL JUEGO");
  await check("¿SALIR?");
  await press("CANCELAR");
  await press("CERRAR");

  await press("JUGAR");
  const year = JSON.parse(require("fs").readFileSync(path.join(site, "hexaletra.json"), "utf8"));
  const day = todaysDay(year.docs);
  const word = day.DICCIO.split(",").map((w) => w.trim().toUpperCase()).find((w) => /^[A-ZÑ]+$/.test(w));
  await playWord(word);
  await press("OK", 1600);
  await check("JUGAR");
  await press(/\(\d+\/\d+\)/);  // the rank line
  await check("RANGOS DE HOY");
  await press("CERRAR");
  await press(/^PISTAS/);
  await check("PISTAS");
  await press("PISTA 1");
  await check("TU PISTA");
  await press("CERRAR");
  if ((await controls()).some((c) => c.name === "PISTA 2")) await press("CERRAR");

  await press("PALABRAS");
  await check("PALABRAS");
  await press(`row ${word}`);
  await check("SIGNIFICADO");
  await press("AHORA NO");
  await press("PALABRAS DE AYER");
  await check("PALABRAS DE AYER");
  await press("CERRAR");
  await press("CUADRO DE PISTAS");
  await check("CUADRO DE PISTAS");
  await press("CERRAR");

  await press("PERFIL");
  await check("PERFIL");

  if (faults.length) fail(`${faults.length} presses miss their control:\n  ${faults.join("\n  ")}`);
  console.log(`press areas: ${checked} controls take presses over ${kFinger} x ${kFinger} CSS px about their centres`);
}

run("press areas", main);
