'use strict';
// Where a companion panel opens: room kept for it on the window's right where the page is wide
// enough, else the best free place on the page.
(() => {
  const P = DS.panels;
  const { panels, moved, byId, placePanel, shown } = P;

  // The panels the window makes room for on its right, where the page is wide enough for both:
  // the explanation beside the memory map it explains, the lesson beside the window it plays on. In
  // this order they take the free places.
  const BESIDE = ['lesson', 'repacking', 'history', 'keys', 'exercises'];
  const ORDER = [...BESIDE, 'save', 'share', 'openLink'];
  // Between a panel and what it is placed beside.
  const GAP = 8;
  // Placed in less room than it would take, a panel keeps at least this height: its body scrolls
  // in what is left.
  const LEAST_HEIGHT = 160;
  // Panels that find no free place open one below and beside the other by this much.
  const CASCADE = 24;

  const opened = () => ORDER.filter((n) => panels[n] && !panels[n].hidden);
  // The width the window keeps free on its right: the widest of the panels beside it.
  let besideWidth = 0;

  function makeRoom() {
    const widths = opened()
      .filter((n) => BESIDE.includes(n))
      .map((n) => naturalWidth(panels[n]));
    const widest = Math.max(0, ...widths);
    const width = widest && widest + GAP <= DS.view.room() ? widest + GAP : 0;
    if (width === besideWidth) return;
    besideWidth = width;
    DS.view.reserveRight(width);
  }

  // An absolute box is as wide as its content only as far as the page leaves it room to its right:
  // measured at the browser window's top left corner, where it fits, as the page's scroll bars do
  // not change for it, and put back.
  function naturalWidth(box) {
    const { left, top, height } = box.style;
    box.style.height = '';
    placePanel(box, scrollX, scrollY);
    const width = box.offsetWidth;
    Object.assign(box.style, { left, top, height });
    return width;
  }

  // A box of the browser window's coordinates.
  const boxOf = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  };
  const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

  // The best free place, in the browser window, for a box of this size: clear of the boxes kept;
  // off the window, then at full height (else the tallest), then at the right, where the window
  // has the fewest of its controls, then at the top. Null when there is none.
  function freePlace(width, height, kept) {
    const view = document.documentElement;
    const margin = DS.view.margin;
    const bottom = view.clientHeight - margin;
    const right = view.clientWidth - margin;
    const windowBox = boxOf(byId('window'));
    const xs = [right - width, margin, ...kept.flatMap((k) => [k.left - GAP - width, k.right + GAP])];
    const ys = [margin, ...kept.flatMap((k) => [k.bottom + GAP, k.top - GAP - height])];
    const least = Math.min(height, LEAST_HEIGHT);
    const places = [];
    for (const left of xs)
      for (const top of ys) {
        if (left < margin || left + width > right || top < margin || top + least > bottom) continue;
        // As tall as it would be, or as there is room down to what is kept below it.
        let room = bottom - top;
        for (const k of kept)
          if (k.left < left + width && left < k.right && k.bottom > top) room = Math.min(room, k.top - GAP - top);
        if (room < least) continue;
        const place = { left, top, right: left + width, bottom: top + Math.min(height, room) };
        places.push({ ...place, height: place.bottom - top, onWindow: overlap(place, windowBox) });
      }
    places.sort((a, b) => a.onWindow - b.onWindow || b.height - a.height || b.left - a.left || a.top - b.top);
    return places[0] ?? null;
  }

  // The panels open, but those the student has moved, placed again in their order, each in the
  // best place the ones before it, the memory map and the language switch leave.
  function arrange() {
    makeRoom();
    // The language switch keeps its strip above the window.
    const kept = [byId('imgNStks'), byId('language-switch')].filter((e) => e && shown(e)).map(boxOf);
    for (const name of opened()) if (moved.has(name)) kept.push(boxOf(panels[name]));
    let steps = 0;
    for (const name of opened()) {
      if (moved.has(name)) continue;
      const box = panels[name];
      // Its size as it would be, where it fits (naturalWidth).
      box.style.height = '';
      placePanel(box, scrollX, scrollY);
      const [width, height] = [box.offsetWidth, box.offsetHeight];
      const place = freePlace(width, height, kept);
      if (place) {
        if (place.height < height) box.style.height = `${place.height}px`;
        placePanel(box, place.left + scrollX, place.top + scrollY);
      } else {
        // The browser window is too small for the panels side by side: each a step below and
        // beside the one before it, as far as it stays in view.
        const view = document.documentElement;
        const margin = DS.view.margin;
        const left = Math.max(margin, view.clientWidth - margin - width - steps * CASCADE);
        const top = Math.max(margin, Math.min(margin + steps * CASCADE, view.clientHeight - margin - height));
        placePanel(box, left + scrollX, top + scrollY);
      }
      ++steps;
      kept.push(boxOf(box));
    }
  }
  Object.assign(P, { BESIDE, opened, makeRoom, arrange });
})();
