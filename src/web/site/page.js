// The game page: reads the stored values, the fonts and the bundled year, then starts the
// program (hexaletra.js / hexaletra.wasm) and serves it what only the browser has: the
// canvas, input, IndexedDB, fetch, WebAudio, Web Share, the Wake Lock.
//
// The program calls the functions of `globalThis.hexaletraPage`; the page calls the
// program's exported hexaletra_* functions.
"use strict";

(() => {
  const page = {};
  globalThis.hexaletraPage = page;

  // ---------------------------------------------------------------------------------
  // Log lines, kept for whoever looks (the end-to-end test reads them).
  page.logLines = [];
  page.keepLogLine = (kind, line) => {
    page.logLines.push({ kind, line, at: performance.now() });
    if (page.logLines.length > 500) page.logLines.shift();
  };
  const logError = (line) => {
    page.keepLogLine("error", line);
    console.error(line);
  };

  // ---------------------------------------------------------------------------------
  // Settings: ?db=, ?site=, ?ads= on the address, else the page's own <meta> settings.
  const here = new URL(location.href);
  const meta = (name) => {
    const m = document.querySelector(`meta[name="hexaletra-${name}"]`);
    return m ? m.content.trim() : "";
  };
  const webAddress = (text) => {
    try {
      const u = new URL(text);
      return u.protocol === "http:" || u.protocol === "https:" ? u.href.replace(/\/+$/, "") : "";
    } catch (e) {
      return "";
    }
  };
  const setting = (name) => here.searchParams.get(name) || meta(name);
  const siteOfPage = new URL(".", location.href).href.replace(/\/+$/, "");
  page.settings = {
    db: "",
    site: siteOfPage,
    ads: setting("ads") === "none" ? "none" : "house",
    year: "",
  };
  // The page installed on a phone opens at the manifest's start address, without the
  // query: it plays from the database of the address it was installed from, kept here.
  const installed = () =>
    (globalThis.matchMedia && matchMedia("(display-mode: standalone)").matches) || navigator.standalone === true;
  const keptDb = () => {
    try {
      return localStorage.getItem("hexaletra-db") || "";
    } catch (e) {
      return "";
    }
  };
  if (here.searchParams.get("db")) {
    try {
      localStorage.setItem("hexaletra-db", here.searchParams.get("db"));
    } catch (e) {
      // no storage: the address keeps saying it
    }
  }
  const dbSetting = setting("db") || (installed() ? keptDb() : "");
  if (dbSetting) {
    page.settings.db = webAddress(dbSetting);
    if (!page.settings.db) logError("settings: the database address is not an http(s) address; playing the bundled year");
  }
  if (setting("site")) page.settings.site = webAddress(setting("site")) || siteOfPage;
  // The CouchDB server whose accounts SINCRONIZAR signs in on (?sync-server=, or the
  // operator's <meta name="hexaletra-sync-server">); else the server of the database.
  page.settings.syncServer = webAddress(setting("sync-server") || "");

  // ---------------------------------------------------------------------------------
  // IndexedDB: three object stores, "save", "prefs" and "credentials" (the sync's login),
  // of typed values by key.
  const storeNames = ["save", "prefs", "credentials"];
  page.stored = {};
  let database = null;
  const openTransactions = new Set();

  const openDatabase = () =>
    new Promise((resolve) => {
      if (!globalThis.indexedDB) return resolve(null);
      let request;
      try {
        request = indexedDB.open("hexaletra", 2);
      } catch (e) {
        return resolve(null);
      }
      request.onupgradeneeded = () => {
        for (const name of storeNames)
          if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });

  const readStore = (db, name) =>
    new Promise((resolve) => {
      const all = {};
      try {
        const cursor = db.transaction(name, "readonly").objectStore(name).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return resolve(JSON.stringify(all));
          // Each value as a JSON text of its own: one that the program cannot read (a text
          // with a lone surrogate) is left out alone, not the whole store with it.
          if (typeof c.key === "string" && (!c.key.isWellFormed || c.key.isWellFormed())) {
            try {
              all[c.key] = JSON.stringify(c.value) ?? "";
            } catch (e) {
              all[c.key] = "";
            }
          }
          c.continue();
        };
        cursor.onerror = () => resolve("");
      } catch (e) {
        resolve("");
      }
    });

  // One batch of writes: one transaction, started now and committed at once.
  page.write = (name, batchText) => {
    if (!database) return;
    let batch;
    try {
      batch = JSON.parse(batchText);
    } catch (e) {
      return logError(`storage: a batch for ${name} is not JSON`);
    }
    try {
      const tx = database.transaction(name, "readwrite", { durability: "strict" });
      const store = tx.objectStore(name);
      for (const [key, value] of Object.entries(batch)) {
        if (value === null) store.delete(key);
        else store.put(value, key);
      }
      openTransactions.add(tx);
      const done = () => openTransactions.delete(tx);
      tx.oncomplete = done;
      tx.onabort = () => {
        done();
        logError(`storage: writing to ${name} failed (${tx.error ? tx.error.name : "aborted"})`);
      };
      if (tx.commit) tx.commit();
    } catch (e) {
      logError(`storage: cannot write to ${name} (${e.name || e})`);
    }
  };

  // What is still on its way is committed when the page is hidden or closed.
  const flush = () => {
    for (const tx of openTransactions) {
      try {
        if (tx.commit) tx.commit();
      } catch (e) {
        // already committing
      }
    }
  };

  // ---------------------------------------------------------------------------------
  // The canvas: fills the screen; the program fits the game into the safe area.
  const canvas = document.getElementById("game");
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  page.canvas = canvas;
  const safeProbe = document.getElementById("safe-area");

  let program = null;  // the running module
  const ratio = () => Math.max(1, Math.min(3, globalThis.devicePixelRatio || 1));

  const resize = () => {
    const r = ratio();
    const w = Math.max(1, Math.round(innerWidth * r));
    const h = Math.max(1, Math.round(innerHeight * r));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const style = getComputedStyle(safeProbe);
    const inset = (side) => Math.round((parseFloat(style[`padding${side}`]) || 0) * r);
    if (program) program._hexaletra_resize(w, h, inset("Top"), inset("Right"), inset("Bottom"), inset("Left"));
  };
  // A resize tells the program to draw the next frame in full; so do a context that comes
  // back blank after it was lost, and a new pixel ratio (a zoom, another screen).
  canvas.addEventListener("contextrestored", () => resize());
  const watchRatio = () => {
    if (!globalThis.matchMedia) return;
    const query = matchMedia(`(resolution: ${globalThis.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      resize();
      watchRatio();
    }, { once: true });
  };
  watchRatio();

  // ---------------------------------------------------------------------------------
  // Input: one pointer (finger or mouse), the wheel, a physical keyboard.
  let activePointer = null;
  const at = (e) => {
    const box = canvas.getBoundingClientRect();
    const r = canvas.width / Math.max(1, box.width);
    return [(e.clientX - box.left) * r, (e.clientY - box.top) * r];
  };
  const pointer = (phase) => (e) => {
    if (!program) return;
    if (phase === 0) {
      if (activePointer !== null) return;
      if (e.pointerType === "mouse" && e.button !== 0) return;
      activePointer = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (err) {
        // the pointer is gone already
      }
    } else if (e.pointerId !== activePointer) {
      return;
    }
    const [x, y] = at(e);
    program._hexaletra_pointer(phase, x, y);
    if (phase === 2) activePointer = null;
    e.preventDefault();
  };
  canvas.addEventListener("pointerdown", pointer(0));
  canvas.addEventListener("pointermove", pointer(1));
  canvas.addEventListener("pointerup", pointer(2));
  canvas.addEventListener("pointercancel", pointer(2));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener(
    "wheel",
    (e) => {
      if (!program) return;
      const lines = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY * 3 : e.deltaY / 100;
      const [x, y] = at(e);
      if (lines) program._hexaletra_wheel(x, y, lines);
      e.preventDefault();
    },
    { passive: false },
  );
  const keys = { Backspace: 0, Enter: 1, " ": 2, Escape: 3 };
  addEventListener("keydown", (e) => {
    if (!program || e.ctrlKey || e.metaKey || e.altKey) return;
    // A field's own input takes the typing; Escape still closes its dialog.
    if (e.target && e.target.tagName === "INPUT" && e.key !== "Escape") return;
    if (e.key in keys) {
      if (!e.repeat || e.key === "Backspace") program._hexaletra_key(keys[e.key]);
      e.preventDefault();
    } else if (e.key.length === 1 && !e.repeat) {
      const size = e.key.length * 3 + 1;
      const text = program._malloc(size);
      program.stringToUTF8(e.key, text, size);
      program._hexaletra_text(text);
      program._free(text);
      e.preventDefault();
    }
  });

  // ---------------------------------------------------------------------------------
  // Text: DejaVu Sans book and bold, measured and drawn by the canvas.
  const fontOf = (bold, pixels) => `${bold ? "bold " : ""}${pixels}px "DejaVu Sans"`;
  const measuring = document.createElement("canvas").getContext("2d");
  const metrics = new Map();  // font -> {ascent, height}
  const fontMetrics = (bold, pixels) => {
    const font = fontOf(bold, pixels);
    let m = metrics.get(font);
    if (!m) {
      measuring.font = font;
      const t = measuring.measureText("Hg");
      const ascent = t.fontBoundingBoxAscent ?? pixels * 0.928;
      const descent = t.fontBoundingBoxDescent ?? pixels * 0.236;
      m = { ascent, height: Math.ceil(ascent + descent) };
      metrics.set(font, m);
    }
    return m;
  };
  page.measureText = (text, bold, pixels) => {
    measuring.font = fontOf(bold, pixels);
    return Math.ceil(measuring.measureText(text).width);
  };
  page.lineHeight = (bold, pixels) => fontMetrics(bold, pixels).height;

  // ---------------------------------------------------------------------------------
  // Drawing a frame's draw list: pictures, colours, shapes.
  const pictures = new Map();  // id -> canvas
  const tinted = new Map();  // id + colour -> canvas
  const pictureCanvas = (rgba, width, height) => {
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    c.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    return c;
  };
  page.keepDrawPicture = (id, rgba, width, height) => pictures.set(id, pictureCanvas(rgba, width, height));
  page.forgetDrawPicture = (id) => {
    pictures.delete(id);
    for (const key of tinted.keys()) if (key.startsWith(`${id}:`)) tinted.delete(key);
  };
  // Colour strings, kept: a frame asks for the same few colours again and again.
  const colours = new Map();
  const css = (r, g, b, a) => {
    const key = ((Math.round(r * 255) * 256 + Math.round(g * 255)) * 256 + Math.round(b * 255)) * 1001 +
                Math.round(Math.max(0, Math.min(1, a)) * 1000);
    let text = colours.get(key);
    if (text === undefined) {
      text = `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${Math.round(Math.max(0, Math.min(1, a)) * 1000) / 1000})`;
      if (colours.size > 4096) colours.clear();
      colours.set(key, text);
    }
    return text;
  };

  const shapePath = (shape, l, t, r, b, radius) => {
    const w = r - l, h = b - t;
    context.beginPath();
    if (shape === 1) {
      const k = Math.max(0, Math.min(radius, w / 2, h / 2));
      context.moveTo(l + k, t);
      context.arcTo(r, t, r, b, k);
      context.arcTo(r, b, l, b, k);
      context.arcTo(l, b, l, t, k);
      context.arcTo(l, t, r, t, k);
      context.closePath();
    } else if (shape === 2) {
      const cx = (l + r) / 2;
      context.moveTo(cx, t);
      context.lineTo(r, t + h / 4);
      context.lineTo(r, t + (3 * h) / 4);
      context.lineTo(cx, b);
      context.lineTo(l, t + (3 * h) / 4);
      context.lineTo(l, t + h / 4);
      context.closePath();
    } else if (shape === 3) {
      context.ellipse((l + r) / 2, (t + b) / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
    } else {
      context.rect(l, t, w, h);
    }
  };

  const tintedPicture = (id, r, g, b) => {
    const source = pictures.get(id);
    if (!source || (r >= 0.999 && g >= 0.999 && b >= 0.999)) return source;
    const key = `${id}:${r.toFixed(3)},${g.toFixed(3)},${b.toFixed(3)}`;
    let c = tinted.get(key);
    if (!c) {
      c = document.createElement("canvas");
      c.width = source.width;
      c.height = source.height;
      const x = c.getContext("2d");
      x.drawImage(source, 0, 0);
      x.globalCompositeOperation = "multiply";
      x.fillStyle = css(r, g, b, 1);
      x.fillRect(0, 0, c.width, c.height);
      x.globalCompositeOperation = "destination-in";
      x.drawImage(source, 0, 0);
      tinted.set(key, c);
    }
    return c;
  };

  // With `recordTexts` set (by a test), each drawn frame leaves its text runs in
  // `texts`: the text, its centre and size in CSS pixels.
  page.recordTexts = false;
  page.texts = [];

  // A frame drawn only where it changed: its areas filled with the background and the
  // commands that meet them replayed, clipped to them, over what the canvas keeps. With
  // ?check-partial=1 (or `checkPartial` set by a test) each such frame is read back, drawn
  // again in full and read again; pixels that differ are counted and logged as an error.
  page.checkPartial = here.searchParams.get("check-partial") === "1";
  page.partialFrames = 0;
  page.partialMismatches = 0;
  page.drawnPixels = 0;  // canvas pixels filled and drawn over, summed over the frames drawn

  page.firstFrameAt = null;  // performance.now() of the first frame drawn

  let lastFont = null;  // the font set last (restore() brings back an older one)

  // Where the command in block `s` reaches on the canvas (output pixels), or null when it
  // draws nothing there: transparent, off the screen (a panel waiting below the canvas) or
  // outside its clip (a row scrolled out of its list). A text run may reach a little past its box.
  const reach = (f, s) => {
    const { I32, F32 } = f;
    if (F32[s + 20] <= 0) return null;
    const ta = F32[s + 5], tb = F32[s + 6], tc = F32[s + 7], td = F32[s + 8], te = F32[s + 9], tf = F32[s + 10];
    const l = F32[s + 1], t = F32[s + 2], r = F32[s + 3], b = F32[s + 4];
    const margin = I32[s] === 2 ? b - t : 0;
    const x0 = ta * l + tc * t, x1 = ta * r + tc * t, x2 = ta * l + tc * b, x3 = ta * r + tc * b;
    const y0 = tb * l + td * t, y1 = tb * r + td * t, y2 = tb * l + td * b, y3 = tb * r + td * b;
    const left = f.scale * (Math.min(x0, x1, x2, x3) + te - margin) + f.offsetX;
    const right = f.scale * (Math.max(x0, x1, x2, x3) + te + margin) + f.offsetX;
    const top = f.scale * (Math.min(y0, y1, y2, y3) + tf - margin) + f.offsetY;
    const bottom = f.scale * (Math.max(y0, y1, y2, y3) + tf + margin) + f.offsetY;
    if (right < 0 || left > canvas.width || bottom < 0 || top > canvas.height) return null;
    if (I32[s + 11] !== 0) {
      const cx = I32[s + 12] + f.safeLeft, cy = I32[s + 13] + f.safeTop;
      if (right < cx || left > cx + I32[s + 14] || bottom < cy || top > cy + I32[s + 15]) return null;
    }
    return { left, right, top, bottom };
  };

  // A text command's run and where its pen starts (output pixels).
  const textRun = (f, s) => {
    const { I32, F32, U16 } = f;
    const at16 = I32[s + 28] >> 1, length = I32[s + 29];
    let text = "";
    for (let i = 0; i < length; i += 4096)
      text += String.fromCharCode.apply(null, U16.subarray(at16 + i, at16 + Math.min(length, i + 4096)));
    const ta = F32[s + 5], tb = F32[s + 6], tc = F32[s + 7], td = F32[s + 8];
    const l = F32[s + 1], t = F32[s + 2];
    const x = f.scale * (ta * l + tc * t + F32[s + 9]) + f.offsetX, y = f.scale * (tb * l + td * t + F32[s + 10]) + f.offsetY;
    return { text, bold: I32[s + 30] !== 0, pixels: I32[s + 31], ta, tb, tc, td, x, y };
  };

  const drawCommand = (f, s) => {
    const { I32, F32 } = f;
    if (!reach(f, s)) return;
    const kind = I32[s];
    const opacity = F32[s + 20];
    const ta = F32[s + 5], tb = F32[s + 6], tc = F32[s + 7], td = F32[s + 8], te = F32[s + 9], tf = F32[s + 10];
    const l = F32[s + 1], t = F32[s + 2], r = F32[s + 3], b = F32[s + 4];
    const clipped = I32[s + 11] !== 0;
    if (clipped) {
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.beginPath();
      context.rect(I32[s + 12] + f.safeLeft, I32[s + 13] + f.safeTop, I32[s + 14], I32[s + 15]);
      context.clip();
    }
    // The fit after the command's own transform, as one matrix.
    const scale = f.scale;
    context.setTransform(scale * ta, scale * tb, scale * tc, scale * td, scale * te + f.offsetX, scale * tf + f.offsetY);
    context.globalAlpha = opacity;
    if (kind === 0) {
      const shape = I32[s + 21];
      context.fillStyle = css(F32[s + 16], F32[s + 17], F32[s + 18], F32[s + 19]);
      if (shape === 0) context.fillRect(l, t, r - l, b - t);
      else {
        shapePath(shape, l, t, r, b, F32[s + 22]);
        context.fill();
      }
      const outline = F32[s + 23];
      if (outline > 0) {
        const half = outline / 2;
        shapePath(shape, l + half, t + half, r - half, b - half, Math.max(0, F32[s + 22] - half));
        context.lineWidth = outline;
        context.strokeStyle = css(F32[s + 24], F32[s + 25], F32[s + 26], F32[s + 27]);
        context.stroke();
      }
    } else if (kind === 1) {
      const picture = tintedPicture(I32[s + 28], F32[s + 16], F32[s + 17], F32[s + 18]);
      if (picture) {
        context.globalAlpha = opacity * F32[s + 19];
        context.imageSmoothingEnabled = true;
        context.drawImage(picture, l, t, r - l, b - t);
      }
    } else if (kind === 2) {
      const run = textRun(f, s);
      // Drawn in output pixels from the run's top-left corner, so the font has its measured size.
      context.setTransform(run.ta, run.tb, run.tc, run.td, run.x, run.y);
      const font = fontOf(run.bold, run.pixels);
      if (lastFont !== font) {
        context.font = font;
        lastFont = font;
      }
      context.fillStyle = css(F32[s + 16], F32[s + 17], F32[s + 18], F32[s + 19]);
      context.fillText(run.text, 0, fontMetrics(run.bold, run.pixels).ascent);
    }
    if (clipped) {
      context.restore();
      lastFont = null;
    }
  };

  const startPass = (f) => {
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.textBaseline = "alphabetic";
    context.fillStyle = f.background;
    lastFont = null;
  };

  const drawFull = (f) => {
    startPass(f);
    context.fillRect(0, 0, canvas.width, canvas.height);
    document.documentElement.style.backgroundColor = context.fillStyle;
    for (let n = 1; n <= f.count; n++) drawCommand(f, f.base + n * f.slots);
  };

  const drawAreas = (f, areas) => {
    for (let i = 0; i * 4 < areas.length; i++) {
      const x = areas[i * 4] + f.safeLeft, y = areas[i * 4 + 1] + f.safeTop, w = areas[i * 4 + 2], h = areas[i * 4 + 3];
      context.save();
      startPass(f);
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
      context.fillRect(x, y, w, h);
      const bit = 1 << i;
      for (let n = 1; n <= f.count; n++) {
        const s = f.base + n * f.slots;
        if (f.I32[s + f.slots - 1] & bit) drawCommand(f, s);
      }
      context.restore();
    }
    lastFont = null;
  };

  const checkAgainstFull = (f, areas) => {
    const read = () => new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    const partial = read();
    drawFull(f);
    const full = read();
    let differ = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let i = 0; i < partial.length; i++)
      if (partial[i] !== full[i]) {
        differ++;
        const x = i % canvas.width, y = (i - x) / canvas.width;
        x0 = Math.min(x0, x);
        y0 = Math.min(y0, y);
        x1 = Math.max(x1, x);
        y1 = Math.max(y1, y);
      }
    if (differ === 0) return;
    page.partialMismatches++;
    if (page.partialMismatches > 10) return;
    let where = "";
    for (let i = 0; i * 4 < areas.length; i++)
      where += ` ${areas[i * 4 + 2]}x${areas[i * 4 + 3]}+${areas[i * 4] + f.safeLeft}+${areas[i * 4 + 1] + f.safeTop}`;
    logError(`draw: a frame drawn in part differs from its full redraw in ${differ} pixels within ` +
             `${x1 - x0 + 1}x${y1 - y0 + 1}+${x0}+${y0} (areas${where})`);
  };

  const recordTexts = (f) => {
    page.texts = [];
    const r = ratio();
    for (let n = 1; n <= f.count; n++) {
      const s = f.base + n * f.slots;
      if (f.I32[s] !== 2 || !reach(f, s)) continue;
      const run = textRun(f, s);
      measuring.font = fontOf(run.bold, run.pixels);
      const width = measuring.measureText(run.text).width;
      const cy = fontMetrics(run.bold, run.pixels).ascent * 0.62;
      const x = run.ta * (width / 2) + run.tc * cy + run.x, y = run.tb * (width / 2) + run.td * cy + run.y;
      page.texts.push({ text: run.text, x: x / r, y: y / r, width: (width * run.ta) / r, opacity: f.F32[s + 20] });
    }
  };

  // Draws a frame's draw list (see CanvasRenderer: 32-bit slots, `slots` per command,
  // block 0 the fit), in full or, with `areas` (x, y, w, h each), only there.
  page.drawList = (I32, F32, U16, base, count, slots, safeLeft, safeTop, background, areas) => {
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      performance.mark("hexaletra-first-frame");
    }
    const f = {
      I32, F32, U16, base, count, slots, safeLeft, safeTop,
      scale: F32[base], offsetX: F32[base + 1] + safeLeft, offsetY: F32[base + 2] + safeTop,
      background: css(background[0], background[1], background[2], 1),
    };
    if (areas.length === 0) {
      drawFull(f);
      page.drawnPixels += canvas.width * canvas.height;
    } else {
      drawAreas(f, areas);
      for (let i = 0; i * 4 < areas.length; i++) page.drawnPixels += areas[i * 4 + 2] * areas[i * 4 + 3];
      page.partialFrames++;
      if (page.checkPartial) checkAgainstFull(f, areas);
    }
    if (page.recordTexts) recordTexts(f);
  };

  // ---------------------------------------------------------------------------------
  // Audio: WebAudio, started on the first touch or key.
  let audioContext = null, masterGain = null, audioPaused = false;
  const buffers = [];
  const voices = new Map();
  let nextVoice = 0;
  const audio = {
    ensure() {
      if (audioContext) return audioContext;
      const AC = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!AC) return null;
      audioContext = new AC();
      masterGain = audioContext.createGain();
      masterGain.connect(audioContext.destination);
      return audioContext;
    },
    buffer(samples, rate) {
      const ctx = audio.ensure();
      if (!ctx || samples.length === 0) return -1;
      const b = ctx.createBuffer(1, samples.length, rate);
      const data = b.getChannelData(0);
      for (let i = 0; i < samples.length; i++) data[i] = samples[i] / 32768;
      buffers.push(b);
      return buffers.length - 1;
    },
    play(id, volume, loop) {
      const ctx = audio.ensure();
      if (!ctx || !buffers[id]) return -1;
      const source = ctx.createBufferSource();
      source.buffer = buffers[id];
      source.loop = loop;
      const gain = ctx.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(masterGain);
      const voice = nextVoice++;
      voices.set(voice, source);
      source.onended = () => voices.delete(voice);
      source.start();
      return voice;
    },
    stop(voice) {
      const source = voices.get(voice);
      if (!source) return;
      voices.delete(voice);
      try {
        source.stop();
      } catch (e) {
        // not started
      }
    },
    master(volume) {
      if (audio.ensure()) masterGain.gain.value = volume;
    },
    pause(paused) {
      audioPaused = paused;
      if (!audioContext) return;
      if (paused) audioContext.suspend();
      else if (!document.hidden) audioContext.resume();
    },
  };
  page.audio = audio;
  const wakeAudio = () => {
    if (audio.ensure() && !audioPaused && audioContext.state !== "running") audioContext.resume();
  };
  addEventListener("pointerdown", wakeAudio, true);
  addEventListener("keydown", wakeAudio, true);

  // ---------------------------------------------------------------------------------
  // HTTP through fetch: a timeout, a cap on the body, pictures decoded by the browser.
  const toProgram = (bytes) => {
    const at = program._malloc(Math.max(1, bytes.length));
    program.HEAPU8.set(bytes, at);
    return at;
  };
  const textToProgram = (text) => toProgram(new TextEncoder().encode(`${text}\0`));

  const readCapped = async (response, maxBytes) => {
    const declared = Number(response.headers.get("content-length") || "0");
    if (declared > maxBytes) return null;
    if (!response.body) {
      const all = new Uint8Array(await response.arrayBuffer());
      return all.length > maxBytes ? null : all;
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > maxBytes) {
        reader.cancel();
        return null;
      }
      parts.push(value);
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      all.set(p, at);
      at += p.length;
    }
    return all;
  };

  const decodePicture = async (bytes, maxPixels) => {
    const bitmap = await createImageBitmap(new Blob([bytes]));
    if (bitmap.width * bitmap.height > maxPixels || bitmap.width <= 0) throw new Error("the picture is too large");
    const c = document.createElement("canvas");
    c.width = bitmap.width;
    c.height = bitmap.height;
    const x = c.getContext("2d");
    x.drawImage(bitmap, 0, 0);
    return { width: c.width, height: c.height, rgba: x.getImageData(0, 0, c.width, c.height).data };
  };

  page.httpGet = async (id, url, image, maxBytes, timeoutMs, maxPixels, authorization, method, payload, contentType) => {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    let outcome = 1, status = 0, body = new Uint8Array(0), why = "";
    try {
      const headers = authorization ? { Authorization: authorization } : {};
      const request = { signal: abort.signal, headers, credentials: "omit", cache: "no-store" };
      if (method && method !== "GET") {
        // A database's writes: a method and a JSON body, the answer awaited as JSON.
        request.method = method;
        headers.Accept = "application/json";
        if (payload) {
          request.body = payload;
          headers["Content-Type"] = contentType || "application/json";
        }
      }
      const response = await fetch(url, request);
      status = response.status;
      const bytes = await readCapped(response, maxBytes);
      if (bytes === null) outcome = 2;
      else {
        outcome = 0;
        body = bytes;
      }
    } catch (e) {
      outcome = e && e.name === "AbortError" ? 3 : 1;
      why = (e && e.message) || "the request failed";
    }
    clearTimeout(timer);
    if (!program) return;
    if (!image) {
      const text = outcome === 1 ? new TextEncoder().encode(why) : body;
      const at = toProgram(text);
      program._hexaletra_http_text(id, outcome, status, at, text.length);
      program._free(at);
      return;
    }
    let picture = null;
    if (outcome === 0 && status >= 200 && status <= 299) {
      try {
        picture = await decodePicture(body, maxPixels);
      } catch (e) {
        why = "the answer is not a picture the browser can decode";
      }
    }
    const pixels = picture ? toProgram(picture.rgba) : 0;
    const reason = textToProgram(outcome === 0 && !picture ? why : outcome === 1 ? why : "");
    program._hexaletra_http_image(id, outcome, status, picture ? picture.width : 0, picture ? picture.height : 0,
                                  pixels, reason);
    if (pixels) program._free(pixels);
    program._free(reason);
  };

  // ---------------------------------------------------------------------------------
  // Share: the picture the program kept, through Web Share, else downloaded and copied.
  const kept = new Map();  // path -> canvas
  page.keepPicture = (path, rgb, width, height) => {
    const rgba = new Uint8ClampedArray(width * height * 4);
    for (let i = 0, o = 0; i < width * height; i++, o += 4) {
      rgba[o] = rgb[i * 3];
      rgba[o + 1] = rgb[i * 3 + 1];
      rgba[o + 2] = rgb[i * 3 + 2];
      rgba[o + 3] = 255;
    }
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    c.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
    kept.set(path, c);
    return true;
  };
  page.lastShare = null;  // what the last share did, for whoever looks
  page.share = (path, subject, text, url) => {
    const picture = kept.get(path);
    if (!picture) return -1;
    const probe = new File([new Uint8Array(0)], "hexaletra.png", { type: "image/png" });
    const canShareFiles = !!(navigator.canShare && navigator.share && navigator.canShare({ files: [probe] }));
    picture.toBlob((blob) => {
      if (!blob) return logError("share: the picture could not be encoded");
      if (canShareFiles) {
        const file = new File([blob], "hexaletra.png", { type: "image/png" });
        navigator.share({ files: [file], title: subject, text, url }).catch((e) => {
          if (e.name !== "AbortError") logError(`share: ${e.name}`);
        });
        page.lastShare = { how: "share", bytes: blob.size };
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = "hexaletra.png";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      page.lastShare = { how: "download", bytes: blob.size, text: `${text} ${url}` };
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(`${text} ${url}`).catch((e) => logError(`share: the clipboard refused the text (${e.name})`));
    }, "image/png");
    return canShareFiles ? 1 : 0;
  };

  // ---------------------------------------------------------------------------------
  // The screen kept awake while playing, again after the page comes back.
  let wakeWanted = false, wakeLock = null;
  page.keepAwake = () => {
    wakeWanted = true;
    if (!navigator.wakeLock || document.hidden || wakeLock) return;
    navigator.wakeLock
      .request("screen")
      .then((lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => {
          wakeLock = null;
        });
      })
      .catch(() => {});
  };

  // Hidden or closed: the game's quit save, then every write committed.
  const leave = () => {
    if (program) program._hexaletra_hidden();
    flush();
  };
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      leave();
      if (audioContext) audioContext.suspend();
    } else {
      if (program) program._hexaletra_shown();
      if (wakeWanted) page.keepAwake();
      if (audioContext && !audioPaused) audioContext.resume();
    }
  });
  addEventListener("pagehide", leave);
  // The connection is back: a sync waiting after a failure goes now.
  addEventListener("online", () => {
    if (program) program._hexaletra_online();
  });

  // ---------------------------------------------------------------------------------
  // The program's measurements, for whoever looks (the benchmarks).
  page.stats = () =>
    program
      ? {
          framesDrawn: program._hexaletra_frames_drawn(),
          framesStepped: program._hexaletra_frames_stepped(),
          workP50: program._hexaletra_work_p50(),
          workP95: program._hexaletra_work_p95(),
          workMax: program._hexaletra_work_max(),
          workFrames: Math.min(600, program._hexaletra_frames_stepped()),
        }
      : null;

  page.resize = resize;

  // The running program hands itself over as it starts.
  page.attach = (module) => {
    performance.mark("hexaletra-main");
    program = module;
    if (page.access) page.access.attach(module);
    resize();
  };

  // ---------------------------------------------------------------------------------
  // Start: the stored values, the fonts and (without a database) the bundled year, then the program.
  const fonts = [
    new FontFace("DejaVu Sans", "url(fonts/DejaVuSans.woff2)", { weight: "400" }),
    new FontFace("DejaVu Sans", "url(fonts/DejaVuSans-Bold.woff2)", { weight: "700" }),
  ];
  const loadFonts = Promise.all(
    fonts.map((f) =>
      f.load().then(
        (loaded) => document.fonts.add(loaded),
        () => logError("fonts: a DejaVu Sans face could not be loaded; the browser's sans-serif stands in"),
      ),
    ),
  );
  const loadStores = openDatabase().then(async (db) => {
    database = db;
    if (!db) {
      logError("storage: IndexedDB is not available; this visit's progress is kept in memory only");
      return;
    }
    for (const name of storeNames) page.stored[name] = await readStore(db, name);
  }).then(() => page.access && page.access.seedPalette());
  const loadYear = page.settings.db
    ? Promise.resolve()
    : fetch("hexaletra.json")
        .then((r) => (r.ok ? r.text() : Promise.reject(new Error(`HTTP status ${r.status}`))))
        .then((text) => {
          page.settings.year = text;
        })
        .catch((e) => logError(`content: the bundled year could not be read (${e.message})`));
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  addEventListener("resize", resize);
  if (globalThis.visualViewport) visualViewport.addEventListener("resize", resize);
  resize();

  // The program downloads and compiles while the rest loads.
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch("hexaletra.wasm"))
    : fetch("hexaletra.wasm").then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));

  // The offline copy once the page has loaded: the service worker takes what the page
  // fetched from the browser's cache instead of downloading it again (sw.js).
  const pageLoaded = document.readyState === "complete"
    ? Promise.resolve()
    : new Promise((resolve) => addEventListener("load", resolve, { once: true }));
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    Promise.allSettled([compiled, loadFonts, loadStores, loadYear, pageLoaded]).then(() =>
      navigator.serviceWorker.register("sw.js").catch((e) => logError(`offline: the service worker was refused (${e.message})`)));

  compiled.then(() => performance.mark("hexaletra-compiled"), () => {});
  loadYear.then(() => performance.mark("hexaletra-year"));
  loadStores.then(() => performance.mark("hexaletra-stores"));
  loadFonts.then(() => performance.mark("hexaletra-fonts"));
  Promise.all([compiled, loadFonts, loadStores, loadYear])
    .then(([wasm]) =>
      createHexaletra({
        print: (line) => console.log(line),
        printErr: (line) => console.error(line),
        instantiateWasm: (imports, done) => {
          WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
          return {};
        },
      }),
    )
    .catch((e) => logError(`the program could not start (${e.message || e})`));
})();
