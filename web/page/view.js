'use strict';
// The page's controls: what the window's behaviour shows, rendered, and what the user does,
// reported with its values (web/WebView.cpp and web/WebForm.cpp are the C++ side).
//
// A control is the element whose id is its name in the form and whose data-kind says what it is
// (web/tools/genform.mjs makes them). The program hands the page each step's changes in one call
// (render), which raises no events: the program knows what it changed. Every other change of a
// control goes to one sink as (name, event, value):
//   button "click"; checkbox "click" with its new check mark; radio "click" with true, when it
//   becomes the checked one; edit and spinedit "change" with the text; trackbar "change" with the
//   position; TForm1 "resize" with [outer width, outer height], and "close".
// The user's changes raise them, and so do other scripts of the page that change a control through
// the setters below, once for each real change, as the platform's controls do.
(globalThis.DS ??= {}).view = (() => {
  const FORM = 'TForm1';
  let sink = null;
  // While the program's changes are rendered, they raise no events.
  let rendering = false;

  // The controls never change: each is looked up once.
  const controls = new Map();
  function control(name) {
    let element = controls.get(name);
    if (element) return element;
    element = document.getElementById(name);
    if (!element || !element.dataset.kind) throw new Error(`The page has no control named ${name}`);
    controls.set(name, element);
    return element;
  }

  const kindOf = (element) => element.dataset.kind;
  // The element that holds a control's value: the control itself or its own input.
  const field = (element) => (element.tagName === 'INPUT' ? element : element.querySelector('input'));
  const windowOf = () => document.getElementById('window');
  const frame = () => {
    const w = windowOf();
    return { border: Number(w.dataset.border), caption: Number(w.dataset.caption) };
  };
  const isEdit = (kind) => kind === 'edit' || kind === 'spinedit';

  // Set while the program takes a step the user began: what it then shows is brought into view.
  let userStep = false;

  function emit(name, event, value) {
    if (rendering || !sink) return;
    const was = userStep;
    userStep = true;
    try {
      sink(name, event, value);
    } finally {
      userStep = was;
    }
  }

  // --- Texts ---

  function captionElement(element) {
    switch (kindOf(element)) {
      case 'groupbox':
        return element.querySelector(':scope > .groupbox-caption');
      case 'checkbox':
      case 'radio':
        return element.querySelector(':scope > .caption');
      case 'form':
        return windowOf().querySelector('.titlebar .title');
      default:
        return element;
    }
  }

  // Scrolls wait for the next frame. Reading or setting a scroll position makes the browser lay
  // the page out at once, in the middle of the program's step; before a frame it lays the page
  // out anyway, so the scrolls cost no layout of their own there.
  const unscrolled = new Set(); // edits to show from the beginning of their new text
  const wanted = new Map(); // scroll box -> the span of its content to bring into view
  let frameAsked = false;

  function scrollBeforeFrame() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => {
      frameAsked = false;
      for (const input of unscrolled) if (input.scrollLeft !== 0) input.scrollLeft = 0;
      unscrolled.clear();
      for (const [box, { left, right }] of wanted) {
        const from = box.scrollLeft;
        let x = from;
        if (right > x + box.clientWidth) x = right - box.clientWidth;
        if (left < x) x = left;
        if (x !== from) box.scrollLeft = x;
      }
      wanted.clear();
    });
  }

  // Scrolls a box as little as brings its content's columns left … right−1 into view; 0, 0
  // scrolls it to the start. The last span asked for before the frame wins.
  function scrollIntoView(name, left, right) {
    wanted.set(control(name), { left, right });
    scrollBeforeFrame();
  }

  // Writing what an element already shows would still cost the browser a new style and layout.
  // A text longer than its edit shows its beginning, as the platform's edit does. Returns whether
  // an edit's text changed.
  function writeText(element, text) {
    if (isEdit(kindOf(element))) {
      const input = field(element);
      if (input.value === text) return false;
      input.value = text;
      if (kindOf(element) === 'spinedit') markSpin(element);
      unscrolled.add(input);
      scrollBeforeFrame();
      return true;
    }
    const caption = captionElement(element);
    if (caption.textContent !== text) caption.textContent = text;
    if (kindOf(element) === 'form') document.title = text;
    return false;
  }

  function setText(name, text) {
    const element = control(name);
    text = String(text);
    if (writeText(element, text)) emit(name, 'change', text);
  }

  function text(name) {
    const element = control(name);
    return isEdit(kindOf(element)) ? field(element).value : captionElement(element).textContent;
  }

  // --- States ---

  function writeEnabled(element, enabled) {
    if (element.classList.contains('disabled') === !enabled) return;
    if (!enabled && element.contains(document.activeElement)) focusLostBy = element;
    element.classList.toggle('disabled', !enabled);
    for (const part of [element, ...element.querySelectorAll('input, button')])
      if ('disabled' in part && part.tagName !== 'DIV') part.disabled = !enabled;
  }

  const setEnabled = (name, enabled) => writeEnabled(control(name), enabled);
  const enabled = (name) => !control(name).classList.contains('disabled');

  // Checking a radio button unchecks the others of its group, in the page itself.
  function writeChecked(element, checked) {
    const input = field(element);
    if (input.checked === checked) return false;
    input.checked = checked;
    return true;
  }

  // Unchecking a radio button is no event: a group's checked button changes only by another
  // being checked.
  function setChecked(name, checked) {
    const element = control(name);
    if (writeChecked(element, checked) && (checked || kindOf(element) !== 'radio')) emit(name, 'click', checked);
  }

  const checked = (name) => field(control(name)).checked;

  // Ticks are spaced over the bar's width, which a hidden bar does not have: a bar shown again,
  // or one in a part shown again, spaces them anew.
  function writeVisible(element, visible) {
    if (element.hidden === !visible) return;
    element.hidden = !visible;
    if (!visible) return;
    const bars = kindOf(element) === 'trackbar' ? [element] : element.querySelectorAll('[data-kind="trackbar"]');
    for (const bar of bars) paintTicks(bar);
  }

  const setVisible = (name, visible) => writeVisible(name === FORM ? windowOf() : control(name), visible);
  const visible = (name) => !(name === FORM ? windowOf() : control(name)).hidden;

  function writeReadOnly(element, readOnly) {
    const input = field(element);
    if (input && input.readOnly !== readOnly) input.readOnly = readOnly;
  }

  const setReadOnly = (name, readOnly) => writeReadOnly(control(name), readOnly);

  // The Tab key stops at a control whose focusable part takes part in the tab order.
  function focusable(element) {
    switch (kindOf(element)) {
      case 'checkbox':
      case 'radio':
      case 'trackbar':
      case 'spinedit':
        return field(element);
      default:
        return element;
    }
  }

  function writeTabStop(element, tabStop) {
    const part = focusable(element);
    const index = tabStop ? 0 : -1;
    if (part.tabIndex !== index) part.tabIndex = index;
  }

  // A control disabled while it has the focus hands it on, as the desktop's does, to the next
  // stop of the Tab key: the browser would drop it to the page, and the next Tab would start
  // again from the page's top. Set during a step, handed on at its end, when the step's other
  // controls are as they will be.
  let focusLostBy = null;

  function handFocusOn() {
    const from = focusLostBy;
    focusLostBy = null;
    // The browser may keep a disabled control's focus until its next frame, or drop it already.
    const active = document.activeElement;
    if (!from || (active && active !== document.body && !from.contains(active))) return;
    const stops = [...windowOf().querySelectorAll('[data-kind]')].filter((element) => {
      const part = focusable(element);
      return (
        part.tabIndex >= 0 &&
        !element.classList.contains('disabled') &&
        !part.disabled &&
        !element.closest('[hidden]') &&
        element.getClientRects().length > 0
      );
    });
    const after = stops.find(
      (element) => !from.contains(element) && from.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING,
    );
    const next = after ?? stops[0];
    if (next) focusable(next).focus();
  }

  // --- Positions of track bars, progress bars and spin edits ---

  function rangeOf(element) {
    return { min: Number(element.dataset.min), max: Number(element.dataset.max) };
  }

  const clamp = (value, { min, max }) => Math.min(Math.max(value, min), Math.max(min, max));

  // A spin edit's text as a whole number, or null.
  const wholeNumber = (text) => (/^[+-]?\d+$/.test(text.trim()) ? Number(text) : null);

  // A spin edit tells a screen reader its range, and its value while its text is a number.
  function markSpin(element) {
    const input = field(element);
    const { min, max } = rangeOf(element);
    input.setAttribute('aria-valuemin', min);
    input.setAttribute('aria-valuemax', max);
    const value = wholeNumber(input.value);
    if (value === null) input.removeAttribute('aria-valuenow');
    else input.setAttribute('aria-valuenow', value);
  }

  // A spin edit shows its position as its text, which the program renders itself. Returns
  // whether a track bar moved.
  function writePosition(element, position) {
    switch (kindOf(element)) {
      case 'trackbar': {
        const input = field(element);
        const value = clamp(Math.trunc(position), rangeOf(element));
        if (Number(input.value) === value) return false;
        input.value = String(value);
        return true;
      }
      case 'progressbar': {
        const value = String(clamp(Math.trunc(position), rangeOf(element)));
        if (element.dataset.position === value) return false;
        element.dataset.position = value;
        paintProgress(element);
        return false;
      }
      default:
        return false;
    }
  }

  function setPosition(name, position) {
    const element = control(name);
    switch (kindOf(element)) {
      case 'trackbar':
        if (writePosition(element, position)) emit(name, 'change', Number(field(element).value));
        return;
      case 'progressbar':
        writePosition(element, position);
        return;
      case 'spinedit':
        setText(name, String(clamp(Math.trunc(position), rangeOf(element))));
        return;
      default:
        throw new Error(`${name} has no position`);
    }
  }

  // A spin edit whose text is not a number reads as 1.
  function position(name) {
    const element = control(name);
    switch (kindOf(element)) {
      case 'trackbar':
        return Number(field(element).value);
      case 'progressbar':
        return Number(element.dataset.position);
      case 'spinedit': {
        const value = wholeNumber(field(element).value);
        return value !== null && Math.abs(value) <= 2147483647 ? value : 1;
      }
      default:
        throw new Error(`${name} has no position`);
    }
  }

  // A new range changes no position and raises nothing; a track bar's thumb stays in it.
  function writeRange(element, min, max) {
    if (element.dataset.min === String(min) && element.dataset.max === String(max)) return;
    element.dataset.min = String(min);
    element.dataset.max = String(max);
    if (kindOf(element) === 'trackbar') {
      const input = field(element);
      input.min = String(min);
      input.max = String(max);
      paintTicks(element);
    }
    if (kindOf(element) === 'progressbar') paintProgress(element);
    if (kindOf(element) === 'spinedit') markSpin(element);
  }

  const setRange = (name, min, max) => writeRange(control(name), min, max);
  const range = (name) => rangeOf(control(name));

  // --- Places and sizes ---

  // A picture's canvas takes the size of the picture it shows (vcl/web/browser.js): of its
  // rectangle only the place is the control's.
  function writeBounds(element, left, top, width, height) {
    const style = element.style;
    const px = (n) => `${n}px`;
    if (style.left !== px(left)) style.left = px(left);
    if (style.top !== px(top)) style.top = px(top);
    const kind = kindOf(element);
    if (kind === 'image') return;
    if (style.width !== px(width)) style.width = px(width);
    if (style.height !== px(height)) style.height = px(height);
    if (kind === 'trackbar') paintTicks(element);
    if (kind === 'progressbar') paintProgress(element);
  }

  // The window's outer size, frame and caption included.
  function writeOuterSize(width, height) {
    const w = windowOf();
    w.style.width = `${width}px`;
    w.style.height = `${height}px`;
    layoutWindow();
    fitScale();
  }

  function setBounds(name, left, top, width, height) {
    if (name === FORM) {
      const w = windowOf();
      w.style.left = `${left}px`;
      w.style.top = `${top}px`;
      writeOuterSize(width, height);
      return;
    }
    writeBounds(control(name), left, top, width, height);
  }

  // Left and top within the parent's client area; for TForm1 the window's place and outer size.
  function bounds(name) {
    const style = name === FORM ? windowOf().style : control(name).style;
    return {
      left: parseInt(style.left, 10) || 0,
      top: parseInt(style.top, 10) || 0,
      width: parseInt(style.width, 10) || 0,
      height: parseInt(style.height, 10) || 0,
    };
  }

  // The client area fills the window inside its frame and under its caption.
  function layoutWindow() {
    const w = windowOf();
    const { border, caption } = frame();
    const form = control(FORM);
    form.style.width = `${w.offsetWidth - 2 * border}px`;
    form.style.height = `${w.offsetHeight - 2 * border - caption}px`;
  }

  // --- Painting of the controls that draw themselves ---

  // One tick at every position, below the bar, spaced over the thumb's travel.
  const THUMB_HALF_WIDTH = 5;
  function paintTicks(element) {
    const ticks = element.querySelector('.ticks');
    const { min, max } = rangeOf(element);
    const travel = element.clientWidth - 2 * THUMB_HALF_WIDTH - 8;
    ticks.replaceChildren();
    for (let p = min; p <= max; ++p) {
      const tick = document.createElement('span');
      const x = max > min ? Math.round(((p - min) * travel) / (max - min)) : 0;
      tick.style.left = `${4 + THUMB_HALF_WIDTH + x}px`;
      if (p === min || p === max) tick.className = 'end';
      ticks.append(tick);
    }
  }

  function paintProgress(element) {
    const { min, max } = rangeOf(element);
    const share = max > min ? (Number(element.dataset.position) - min) / (max - min) : 0;
    element.querySelector('.bar').style.width = `${Math.round(share * 100 * 1000) / 1000}%`;
    element.setAttribute('aria-valuemin', min);
    element.setAttribute('aria-valuemax', max);
    element.setAttribute('aria-valuenow', element.dataset.position);
  }

  // --- What the program renders ---

  // The wire's constants by their C++ names, written in by the build (web/tools/Wire.cpp): the
  // bits of a control's record (form/Shown.h, TShownField), its fields in the order renderControl
  // reads them, and those of the panels' lists (web/Batch.h).
  const WIRE = @DS_WIRE@;
  const { sfText, sfEnabled, sfChecked, sfVisible, sfReadOnly, sfTabStop } = WIRE;
  const { sfValue, sfRange, sfRect, sfDescription } = WIRE;
  const unescapeText = (text) =>
    text.includes('\x1b') ? text.replace(/\x1b([0-2])/g, (_, k) => '\x1b\x1e\x1f'[Number(k)]) : text;

  // An error text is longer than its edit: the edit shows its beginning, its tooltip all of it,
  // until the next text.
  function renderControl(fields) {
    const element = control(fields[1]);
    const bits = Number(fields[2]);
    let next = 3;
    const take = () => fields[next++];
    if (bits & sfText) {
      const text = unescapeText(take());
      const tip = take() === '1' ? text : '';
      writeText(element, text);
      if (isEdit(kindOf(element)) && element.title !== tip) element.title = tip;
    }
    if (bits & sfEnabled) writeEnabled(element, take() === '1');
    if (bits & sfChecked) writeChecked(element, take() === '1');
    if (bits & sfVisible) {
      const visible = take() === '1';
      if (visible && element.hidden && userStep && kindOf(element) === 'groupbox') shown = element;
      writeVisible(element, visible);
    }
    if (bits & sfReadOnly) writeReadOnly(element, take() === '1');
    if (bits & sfTabStop) writeTabStop(element, take() === '1');
    if (bits & sfRange) writeRange(element, Number(take()), Number(take()));
    if (bits & sfValue) writePosition(element, Number(take()));
    if (bits & sfRect) writeBounds(element, Number(take()), Number(take()), Number(take()), Number(take()));
    if (bits & sfDescription) document.getElementById(`${element.id}-description`).textContent = unescapeText(take());
    // Values left over, or too few, are a record of another wire than the one this page reads.
    if (next !== fields.length) throw new Error(`The page cannot render ${JSON.stringify(fields.join(' '))}`);
  }

  // A live region says a change of its text; the same words again are made to differ, unseen.
  function announce(text) {
    const region = document.getElementById('announcement');
    region.textContent = region.textContent === text ? `${text}\u00a0` : text;
  }

  // The group box a step of the user's showed last: after a switch of structure, the part of the
  // window that now works, which a short browser window may have below its bottom edge.
  let shown = null;

  // A step's changes, as web/Batch.h describes them.
  function render(batch) {
    const was = rendering;
    rendering = true;
    try {
      for (const record of batch.split('\x1e')) {
        const fields = record.split('\x1f');
        switch (fields[0]) {
          case 'c':
            renderControl(fields);
            break;
          case 'w':
            writeOuterSize(Number(fields[1]), Number(fields[2]));
            break;
          case 's':
            scrollIntoView(fields[1], Number(fields[2]), Number(fields[3]));
            break;
          case 'a':
            announce(unescapeText(fields[1]));
            break;
          case 'p':
            // The panels mark what to read again and redraw at the next frame
            // (web/page/panels/companions.js).
            DS.panels?.changed(Number(fields[1]));
            break;
          default:
            throw new Error(`The page cannot render ${JSON.stringify(record)}`);
        }
      }
    } finally {
      rendering = was;
    }
    handFocusOn();
    if (shown) {
      const part = shown;
      shown = null;
      // Once the frame has laid it out, as little scrolling as brings it into view.
      requestAnimationFrame(() => part.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
    }
  }

  // --- Fingers ---

  // A finger covers more than the classic window's 13-pixel check boxes and 21-pixel buttons. A
  // touch that lands on none of the controls' own parts goes to the nearest control whose box,
  // grown about its centre to at least this many CSS pixels of the screen wide and high, holds
  // it; what a control shows always stays its own. (Chromium on touch screens aims a finger at a
  // near control by itself; Firefox does not.)
  const FINGER = 32;
  // A finger that moves further than this before it lifts was not a tap.
  const TAP_SLOP = 10;
  const OWN_PARTS = 'input, button, label';
  const TOUCHED_KINDS = new Set(['button', 'checkbox', 'radio', 'edit', 'spinedit', 'trackbar']);

  // The box a finger can hit a control in, on the screen: at least FINGER × FINGER.
  function reach(element) {
    const r = element.getBoundingClientRect();
    const grow = (from, size) => {
      const more = Math.max(0, FINGER - size) / 2;
      return [from - more, from + size + more];
    };
    const [left, right] = grow(r.left, r.width);
    const [top, bottom] = grow(r.top, r.height);
    return { left, right, top, bottom, box: r };
  }

  // The control a touch at (x, y) on the screen is for, or null. Hidden and disabled controls take
  // no touches.
  function touched(x, y) {
    let best = null;
    let nearest = Infinity;
    for (const element of windowOf().querySelectorAll('[data-kind]')) {
      if (!TOUCHED_KINDS.has(kindOf(element)) || element.classList.contains('disabled')) continue;
      if (element.getClientRects().length === 0) continue;
      const { left, right, top, bottom, box } = reach(element);
      if (x < left || x > right || y < top || y > bottom) continue;
      const distance = Math.hypot(Math.max(box.left - x, 0, x - box.right), Math.max(box.top - y, 0, y - box.bottom));
      if (distance < nearest) {
        nearest = distance;
        best = element;
      }
    }
    return best;
  }

  // A track bar's thumb follows the finger across the bar's travel.
  function slideTo(element, x) {
    const input = field(element);
    const r = input.getBoundingClientRect();
    const half = (THUMB_HALF_WIDTH * r.width) / Math.max(1, input.offsetWidth);
    const share = Math.min(1, Math.max(0, (x - r.left - half) / Math.max(1, r.width - 2 * half)));
    const { min, max } = rangeOf(element);
    setPosition(element.id, Math.round(min + share * (max - min)));
  }

  function press(element) {
    switch (kindOf(element)) {
      case 'button':
        element.click();
        break;
      case 'checkbox':
      case 'radio':
        field(element).click();
        break;
      default:
        field(element).focus();
        break;
    }
  }

  function onPointerDown(event) {
    if (event.pointerType === 'mouse' || !event.isPrimary) return;
    const target = event.target;
    if (!(target instanceof Element) || !windowOf().contains(target) || target.closest(OWN_PARTS)) return;
    const element = touched(event.clientX, event.clientY);
    if (!element) return;
    event.preventDefault();
    const from = { x: event.clientX, y: event.clientY };
    const sliding = kindOf(element) === 'trackbar';
    if (sliding) slideTo(element, from.x);
    const move = (e) => {
      if (e.pointerId === event.pointerId && sliding) slideTo(element, e.clientX);
    };
    const end = (e) => {
      if (e.pointerId !== event.pointerId) return;
      document.removeEventListener('pointermove', move);
      document.removeEventListener('pointerup', end);
      document.removeEventListener('pointercancel', end);
      const still = Math.hypot(e.clientX - from.x, e.clientY - from.y) <= TAP_SLOP;
      if (e.type === 'pointerup' && still && !sliding) press(element);
    };
    document.addEventListener('pointermove', move);
    document.addEventListener('pointerup', end);
    document.addEventListener('pointercancel', end);
  }

  // --- The user's events ---

  function spin(element, steps) {
    const value = clamp(position(element.id), rangeOf(element));
    setText(element.id, String(clamp(value + steps, rangeOf(element))));
  }

  const outerSize = () => {
    const { width, height } = bounds(FORM);
    return [width, height];
  };

  // The arrow keys move within a group of radio buttons as they do in the desktop window: to the
  // next button by place (down, then right) or the one before, stopping at the group's ends, and
  // check the button they reach. The browser's own order would follow the page's and wrap around.
  const ARROWS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
  function arrowInGroup(element, event) {
    const step = ARROWS[event.key];
    if (!step || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const place = (e) => [parseInt(e.style.top, 10) || 0, parseInt(e.style.left, 10) || 0];
    const group = [...element.parentElement.querySelectorAll(':scope > [data-kind="radio"]')]
      .filter((e) => !e.hidden && !e.classList.contains('disabled'))
      .sort((a, b) => place(a)[0] - place(b)[0] || place(a)[1] - place(b)[1]);
    const next = group[group.indexOf(element) + step];
    if (!next) return;
    field(next).focus();
    setChecked(next.id, true);
  }

  function attach() {
    for (const element of document.querySelectorAll('[data-kind]')) {
      const name = element.id;
      switch (kindOf(element)) {
        case 'button':
          element.addEventListener('click', () => emit(name, 'click'));
          break;
        case 'checkbox':
        case 'radio': {
          const input = field(element);
          input.addEventListener('change', () => {
            if (kindOf(element) === 'checkbox' || input.checked) emit(name, 'click', input.checked);
          });
          if (kindOf(element) === 'radio') input.addEventListener('keydown', (event) => arrowInGroup(element, event));
          break;
        }
        case 'edit':
          element.addEventListener('input', () => emit(name, 'change', element.value));
          break;
        case 'trackbar': {
          const input = field(element);
          input.addEventListener('input', () => emit(name, 'change', Number(input.value)));
          paintTicks(element);
          break;
        }
        case 'spinedit': {
          const input = field(element);
          input.addEventListener('input', () => {
            markSpin(element);
            emit(name, 'change', input.value);
          });
          input.addEventListener('blur', () => {
            const value = wholeNumber(input.value);
            setText(name, value === null ? '1' : String(clamp(value, rangeOf(element))));
          });
          element.querySelector('.up').addEventListener('click', () => spin(element, 1));
          element.querySelector('.down').addEventListener('click', () => spin(element, -1));
          input.addEventListener('keydown', (event) => {
            if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
              event.preventDefault();
              spin(element, event.key === 'ArrowUp' ? 1 : -1);
            }
          });
          break;
        }
        case 'progressbar':
          paintProgress(element);
          break;
        default:
          break;
      }
    }
    document.addEventListener('pointerdown', onPointerDown, true);
    new ResizeObserver(fitWidth).observe(document.documentElement);
    const w = windowOf();
    let size = null;
    new ResizeObserver(() => {
      const now = `${w.offsetWidth}x${w.offsetHeight}`;
      if (now === size || w.hidden) return;
      size = now;
      layoutWindow();
      emit(FORM, 'resize', outerSize());
    }).observe(w);
    window.addEventListener('pagehide', () => emit(FORM, 'close'));
  }

  // The window spans the browser window's width but for this margin on either side, and its top
  // stays this far below the page's top: the desktop centres its window on the screen, but a page
  // centred for the stack's height would push the system of stacks below a laptop's fold. The
  // window's behaviour lays it out for the width and keeps its own minimum; a browser narrower than
  // that (a phone) gets the margin first, then the window scaled down to its width.
  const PAGE_MARGIN = 8;
  // The width last asked for: the window may have kept its minimum instead.
  let fitted = null;
  let scale = 1;
  // The width the companion panels ask to keep free on the window's right
  // (web/page/panels/arrange.js).
  let reserved = 0;

  // How much the window can give up on the page's right and keep the width the program keeps it
  // at least (the form's own).
  function room() {
    const least = Number(windowOf().dataset.minWidth);
    return Math.max(0, document.documentElement.clientWidth - 2 * PAGE_MARGIN - least);
  }

  // The window narrowed by the width asked for, or across the page again when that would leave it
  // less than its least width.
  function reserveRight(width) {
    reserved = width > 0 && width <= room() ? width : 0;
    fitWidth();
  }

  function fitWidth() {
    const w = windowOf();
    if (w.hidden) return;
    // A page narrowed since the width was kept free may no longer have it.
    if (reserved > room()) reserved = 0;
    const width = Math.max(0, document.documentElement.clientWidth - 2 * PAGE_MARGIN - reserved);
    if (width !== fitted) {
      fitted = width;
      w.style.width = `${width}px`;
      layoutWindow();
      emit(FORM, 'resize', outerSize());
    }
    fitScale();
  }

  // Places the window for the width it kept: scaled about its top left corner, so that its own
  // layout, the program's sizes and the controls' places stay as the form has them.
  function fitScale() {
    const w = windowOf();
    if (w.hidden) return;
    const client = document.documentElement.clientWidth;
    const outer = w.offsetWidth;
    const margin = Math.max(0, Math.min(PAGE_MARGIN, Math.floor((client - outer) / 2)));
    const next = outer + 2 * margin > client ? client / outer : 1;
    const left = `${margin}px`;
    if (w.style.left !== left) w.style.left = left;
    if (next === scale && w.dataset.scale) return;
    scale = next;
    w.style.transformOrigin = '0 0';
    w.style.transform = scale === 1 ? '' : `scale(${scale})`;
    w.dataset.scale = String(scale);
    // The pictures' canvases follow the device pixels they now cover (vcl/web/browser.js).
    document.dispatchEvent(new Event('vcl-rescale'));
  }

  // The language switch has the strip above the window to itself, clear of the window's title bar.
  function pageTop() {
    const strip = document.getElementById('language-switch');
    return PAGE_MARGIN + (strip ? strip.offsetHeight : 0);
  }

  // At its top margin, laid out for the page's width or, until the program can lay it out for
  // that, at the size the program starts it at, scaled down to a narrower page.
  function place({ forWidth }) {
    const w = windowOf();
    w.hidden = false;
    w.style.top = `${pageTop()}px`;
    layoutWindow();
    if (forWidth) fitWidth();
    else fitScale();
    for (const element of document.querySelectorAll('[data-kind="trackbar"]')) paintTicks(element);
  }

  // A picture of the start as the build wrote it (web/tools/StartState.cpp): its size, then runs
  // of equal pixels.
  function startPixels([width, height, runs]) {
    const image = new ImageData(Math.max(1, width), Math.max(1, height));
    const pixels = new Uint32Array(image.data.buffer);
    for (let k = 0, at = 0; k < runs.length; at += runs[k], k += 2) pixels.fill(runs[k + 1], at, at + runs[k]);
    return image;
  }

  // The pictures' canvases are opaque, as the module asks for them (vcl/web/ImageView.cpp): a
  // canvas's first context decides that for good.
  function putStartPicture(name, picture) {
    const canvas = document.getElementById(name);
    const [width, height] = picture;
    [canvas.width, canvas.height] = [width, height];
    Object.assign(canvas.style, { width: `${width}px`, height: `${height}px` });
    canvas.getContext('2d', { alpha: false }).putImageData(startPixels(picture), 0, 0);
  }

  // Centred on the logo's canvas, as the animation control shows its frames (vcl/web/Animate.cpp).
  function putStartLogo(logo) {
    const canvas = windowOf().querySelector('[data-kind="animate"]');
    const [width, height] = logo;
    const left = Math.trunc((canvas.width - width) / 2);
    const top = Math.trunc((canvas.height - height) / 2);
    canvas.getContext('2d').putImageData(startPixels(logo), left, top);
  }

  // Shows the window as the program starts it before the program has come: on a slow network the
  // module arrives seconds after the page and its fonts, and the student sees the window meanwhile,
  // at the size the program starts it at: only the program lays it out for a wider page.
  // Start is the program's own start, run by the build, and logo its logo's first frame. The window
  // takes no input, and tells a screen reader it is not ready, until show().
  function preview(start, logo) {
    const w = windowOf();
    w.inert = true;
    w.setAttribute('aria-busy', 'true');
    for (const batch of start.batches) render(batch);
    for (const [name, picture] of Object.entries(start.pictures)) putStartPicture(name, picture);
    putStartLogo(logo);
    place({ forWidth: false });
  }

  // A clip that could not be read leaves the logo's place empty, whatever the preview put there.
  function clearLogo() {
    const canvas = windowOf().querySelector('[data-kind="animate"]');
    canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
  }

  // Shows the window across the page, at its top margin, and gives the program its width.
  function show() {
    const w = windowOf();
    w.inert = false;
    w.removeAttribute('aria-busy');
    place({ forWidth: true });
  }

  return {
    render,
    attach,
    preview,
    clearLogo,
    show,
    // Where the window's behaviour connects: fn(name, event, value) is called for every event.
    connect: (fn) => {
      sink = fn;
    },
    // The page's live region, for what the panels tell a screen reader.
    announce,
    text,
    setText,
    enabled,
    setEnabled,
    checked,
    setChecked,
    visible,
    setVisible,
    setReadOnly,
    position,
    setPosition,
    range,
    setRange,
    bounds,
    setBounds,
    // The companion panels' share of the page's width (web/page/panels/arrange.js), and the page's
    // margin they keep too.
    room,
    reserveRight,
    margin: PAGE_MARGIN,
    // The wire's constants, for the panels' record.
    wire: WIRE,
    // The control a touch at (x, y) of the screen goes to, and the box it can be hit in there.
    touched,
    reach: (name) => {
      const { left, right, top, bottom } = reach(control(name));
      return { left, right, top, bottom };
    },
  };
})();
