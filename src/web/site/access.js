// The page's accessible layer: page elements over the canvas, kept in step with what the
// canvas shows, for screen readers and the keyboard. The program describes the scene after
// the frames that changed (web/AccessibleLayer.cpp); this script keeps one element per
// control, text, list and dialog of that description, placed over the object it stands for:
//
//   controls     buttons named by their captions (the letter tiles by their letter, the
//                centre one says so); tabs mark the current one; the settings are switches;
//                text fields are inputs (a password's masked), which take taps and typing
//   dialogs      role "dialog", focus moved into them as they open and back as they close
//   lists        the words of a list, a row that can be pressed as a button
//   texts        what else shows: the rank line, the countdown, the messages
//   live region  the word line, the messages and the points, announced as they change
//
// The elements let taps through to the canvas (pointer-events: none); Tab moves between
// them with a visible ring, Enter and Space press the focused one (the press reaches the
// object as a tap at its centre would), letters, Backspace and Escape go to the game as
// ever. Also the player's system settings: reduced motion (the program's moves jump, its
// pulses stand still) and, on the first start, the dark palette.
"use strict";

(() => {
  const page = globalThis.hexaletraPage;
  if (!page) return;

  // ---------------------------------------------------------------------------------
  // The system's settings, read before the program starts.
  const prefers = (query) => !!(globalThis.matchMedia && matchMedia(query).matches);
  page.settings.motion = prefers("(prefers-reduced-motion: reduce)") ? "reduce" : "";

  // "dark" true is the light palette; a player who never chose one gets the system's.
  const seedPalette = () => {
    if (!prefers("(prefers-color-scheme: dark)")) return;
    let save = {};
    try {
      save = page.stored.save ? JSON.parse(page.stored.save) : {};
    } catch (e) {
      return;  // the program reports a broken store itself
    }
    if (!save || typeof save !== "object" || "dark" in save) return;
    save.dark = { t: "bool", v: false };
    page.stored.save = JSON.stringify(save);
  };

  // ---------------------------------------------------------------------------------
  // The layer's elements.
  const style = document.createElement("style");
  style.textContent = `
    #access { position: fixed; inset: 0; margin: 0; pointer-events: none; }
    #access .place { position: absolute; box-sizing: border-box; margin: 0; padding: 0; border: 0;
                     background: transparent; color: transparent; pointer-events: none; border-radius: 14px; }
    #access ul.place { list-style: none; }
    #access input.place { pointer-events: auto; caret-color: transparent; font-size: 16px; outline: none; }
    #access .place:focus { outline: none; }
    #access button.place:focus-visible, #access ul.place:focus-within {
      outline: 4px solid #ffd23f; outline-offset: 2px; box-shadow: 0 0 0 8px #1b1b1f; }
    .access-hidden { position: absolute !important; width: 1px; height: 1px; margin: -1px; padding: 0;
                     overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; border: 0; }`;
  document.head.appendChild(style);

  const layer = document.createElement("main");
  layer.id = "access";
  const heading = document.createElement("h1");
  heading.className = "access-hidden";
  heading.textContent = "Hexaletra";
  layer.appendChild(heading);
  const live = document.createElement("div");
  live.id = "access-live";
  live.className = "access-hidden";
  live.setAttribute("role", "status");
  live.setAttribute("aria-live", "polite");
  document.body.appendChild(layer);
  document.body.appendChild(live);
  // The canvas' content is the layer's now.
  if (page.canvas) page.canvas.setAttribute("aria-hidden", "true");

  const elements = new Map();  // "kind:id" -> element
  let program = null;
  let focusedKey = null;  // the element that had the focus last
  const returnTo = new Map();  // dialog key -> the key focused before it opened

  // Output pixels a CSS pixel, read once an update: reading the canvas' size after the
  // elements' styles were written would lay the page out again for each element.
  let ratio = 1;
  const readRatio = () => {
    const c = page.canvas;
    ratio = c && c.clientWidth ? c.width / c.clientWidth : 1;
  };

  const hiddenText = (el, text) => {
    let span = el.firstElementChild;
    if (!span || !span.classList.contains("access-hidden") || el.children.length !== 1) {
      el.textContent = "";
      span = document.createElement("span");
      span.className = "access-hidden";
      el.appendChild(span);
    }
    if (span.textContent !== text) span.textContent = text;
  };

  const setAttr = (el, name, value) => {
    if (value === null) {
      if (el.hasAttribute(name)) el.removeAttribute(name);
    } else if (el.getAttribute(name) !== value) {
      el.setAttribute(name, value);
    }
  };

  const make = (n) => {
    let el;
    if (n.k === "dialog") {
      el = document.createElement("div");
      el.setAttribute("role", "dialog");
      el.setAttribute("aria-modal", "true");
      el.tabIndex = -1;
    } else if (n.k === "list") {
      el = document.createElement("ul");
    } else if (n.k === "text") {
      el = document.createElement("div");
    } else if (n.k === "field") {
      // A text field: an input of the page's own, over the field the canvas draws, so that
      // a phone's keyboard comes up and types into it; its text goes to the program whole.
      el = document.createElement("input");
      el.type = n.secret ? "password" : "text";
      el.autocomplete = n.secret ? "current-password" : "off";
      el.autocapitalize = "none";
      el.spellcheck = false;
      el.addEventListener("input", () => {
        if (!program) return;
        const size = el.value.length * 3 + 1;
        const text = program._malloc(size);
        program.stringToUTF8(el.value, text, size);
        program._hexaletra_access_type(Number(el.dataset.id), text);
        program._free(text);
      });
      el.addEventListener("focus", () => {
        if (program) program._hexaletra_access_press(Number(el.dataset.id));
      });
      // Enter goes to the next field of the dialog, and on the last one to the game (which signs in).
      el.addEventListener("keydown", (e) => {
        if (e.key !== "Enter") return;
        e.preventDefault();
        e.stopPropagation();
        const dialog = el.closest("[role=dialog]") || layer;
        const fields = [...dialog.querySelectorAll("input")];
        const next = fields[fields.indexOf(el) + 1];
        if (next) next.focus();
        else if (program) program._hexaletra_key(1);
      });
    } else {
      el = document.createElement("button");
      el.type = "button";
      if (n.k === "switch") el.setAttribute("role", "switch");
    }
    el.className = "place";
    el.dataset.kind = n.k;
    if (n.id !== undefined) el.dataset.id = String(n.id);
    return el;
  };

  const place = (el, r, origin) => {
    const k = ratio;
    const box = [(r[0] - origin[0]) / k, (r[1] - origin[1]) / k, r[2] / k, r[3] / k];
    const sides = ["left", "top", "width", "height"];
    for (let i = 0; i < 4; i++) {
      const v = `${Math.round(box[i] * 10) / 10}px`;
      if (el.style[sides[i]] !== v) el.style[sides[i]] = v;
    }
  };

  const update = (el, n, origin) => {
    place(el, n.r, origin);
    if (n.k === "dialog") {
      setAttr(el, "aria-label", n.n || "Diálogo");
      sync(el, n.c, n.r);
    } else if (n.k === "list") {
      syncRows(el, n.c);
    } else if (n.k === "text") {
      hiddenText(el, n.n);
    } else if (n.k === "field") {
      setAttr(el, "aria-label", n.n);
    } else {
      hiddenText(el, n.n);
      setAttr(el, "aria-disabled", n.off ? "true" : null);
      setAttr(el, "aria-current", n.k === "tab" && n.on ? "page" : null);
      setAttr(el, "aria-checked", n.k === "switch" ? String(!!n.on) : null);
    }
  };

  // The rows of a list: plain words, or buttons for the rows that can be pressed.
  const syncRows = (ul, rows) => {
    while (ul.children.length > rows.length) ul.lastElementChild.remove();
    rows.forEach((row, i) => {
      let li = ul.children[i];
      if (!li) {
        li = document.createElement("li");
        ul.appendChild(li);
      }
      const wantButton = row.id !== undefined;
      let target = li;
      if (wantButton) {
        target = li.firstElementChild;
        if (!target || target.tagName !== "BUTTON") {
          li.textContent = "";
          target = document.createElement("button");
          target.type = "button";
          target.className = "access-hidden";
          li.appendChild(target);
        }
        target.dataset.id = String(row.id);
        if (target.textContent !== row.n) target.textContent = row.n;
      } else if (li.firstElementChild || li.textContent !== row.n) {
        li.textContent = row.n;
      }
    });
  };

  // The children of `parent` become the elements of `nodes`, in their order; the others go.
  const sync = (parent, nodes, origin) => {
    let cursor = parent === layer ? heading.nextSibling : parent.firstChild;
    const kept = new Set();
    for (const n of nodes) {
      const key = `${n.k}:${n.id}`;
      let el = elements.get(key);
      let created = false;
      if (!el) {
        el = make(n);
        elements.set(key, el);
        created = true;
      }
      kept.add(el);
      if (el === cursor) cursor = cursor.nextSibling;
      else parent.insertBefore(el, cursor);
      update(el, n, origin);
      if (n.k === "dialog" && created) opened.push(key);
    }
    while (cursor) {
      const next = cursor.nextSibling;
      if (!kept.has(cursor)) forget(cursor);
      cursor = next;
    }
  };

  const forget = (el) => {
    for (const inner of [el, ...el.querySelectorAll(".place")]) {
      const key = `${inner.dataset.kind}:${inner.dataset.id}`;
      if (elements.get(key) === inner) elements.delete(key);
      if (inner.dataset.kind === "dialog") closed.push(key);
    }
    el.remove();
  };

  let opened = [], closed = [];

  const keyOf = (el) => {
    const p = el && el.closest ? el.closest("[data-kind]") : null;
    return p ? `${p.dataset.kind}:${p.dataset.id}` : null;
  };
  layer.addEventListener("focusin", (e) => {
    focusedKey = keyOf(e.target);
  });

  // What the live labels said last; a change is announced.
  let said = {};
  const announce = (text) => {
    if (live.textContent === text) live.textContent = "";
    // A change in a later task is what screen readers announce.
    setTimeout(() => {
      live.textContent = text;
    }, 30);
  };
  const speak = (now) => {
    const parts = [];
    for (const name of ["voidMsg", "scorePlus", "theWord"])
      if (now[name] && now[name] !== said[name]) parts.push(now[name]);
    said = now;
    if (parts.length) announce(parts.join(". "));
  };

  page.access = {
    seedPalette,
    attach(module) {
      program = module;
    },
    // For whoever looks (the browser tests): the last description, whose controls and
    // pressable rows carry their rectangles in canvas pixels, and the id of the object a
    // press at a canvas pixel reaches (0 for none).
    described: null,
    objectAt: (x, y) => (program ? program._hexaletra_access_hit(x, y) : 0),
    // The program's description of the scene (AccessibleLayer::describe).
    update(text) {
      let d;
      try {
        d = JSON.parse(text);
      } catch (e) {
        return page.keepLogLine("error", "access: a description of the scene is not JSON");
      }
      readRatio();
      page.access.described = d;
      const hadFocus = layer.contains(document.activeElement) ? focusedKey : null;
      opened = [];
      closed = [];
      sync(layer, d.nodes || [], [0, 0]);
      // Into a dialog that opened, back to where the focus was when the last one closes.
      for (const key of closed) {
        const back = elements.get(returnTo.get(key));
        returnTo.delete(key);
        if (back && !opened.length) back.focus();
      }
      for (const key of opened) {
        const dialog = elements.get(key);
        returnTo.set(key, hadFocus);
        const first = dialog.querySelector("input, button");
        (first || dialog).focus();
      }
      // An element moved in the tree loses the focus: it gets it back.
      if (!opened.length && !closed.length && hadFocus && !layer.contains(document.activeElement)) {
        const again = elements.get(hadFocus);
        if (again) again.focus();
      }
      speak(d.live || {});
    },
  };

  // Enter and Space on a focused control press it (the button's own click); they do not
  // also reach the game's keys. Everything else does.
  layer.addEventListener("keydown", (e) => {
    if ((e.key === "Enter" || e.key === " ") && e.target.closest && e.target.closest("button")) e.stopPropagation();
  });
  layer.addEventListener("click", (e) => {
    const button = e.target.closest && e.target.closest("button[data-id]");
    if (!button || !program) return;
    program._hexaletra_access_press(Number(button.dataset.id));
  });
})();
