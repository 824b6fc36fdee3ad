'use strict';
// The page's controls as the window's behaviour sees them (web/WebView.h is the C++ side).
//
// A control is the element whose id is its name in the form and whose data-kind says what it is
// (web/tools/genform.mjs makes them). Every event of a control, the user's and those that the
// program's own changes raise, goes to one sink as (name, event):
//   button, checkbox, radio: "click"; edit, trackbar, spinedit: "change"; TForm1: "resize", "close".
// Programmatic changes raise events as the platform's controls do, synchronously: a new text in
// an edit or a spin edit, a new checked state of a check box, checking a radio button, a new
// position of a track bar. Writing what a control already holds raises nothing. While the
// window's behaviour holds the events back (hold), no change raises any: it runs its own
// handlers for the changes it makes.
const DSView = (() => {
  const FORM = 'TForm1';
  const listeners = [];
  let sink = null;
  // While the program holds the events back, its own changes raise none.
  let held = false;
  // Counts the changes made from outside the program (the user's, or a script's calls while the
  // program does not hold the events): the program may keep what it wrote as long as this count
  // stays as it was when it last looked.
  let outside = 0;
  const changedFromOutside = () => {
    if (!held) ++outside;
  };

  function control(name) {
    const element = document.getElementById(name);
    if (!element || !element.dataset.kind) throw new Error(`The page has no control named ${name}`);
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

  function emit(name, event) {
    if (held) return;
    ++outside;
    for (const listener of listeners) listener(name, event);
    if (sink) sink(name, event);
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

  // A text longer than its edit shows its beginning, as the platform's edit does.
  function scrollToStart(input) {
    unscrolled.add(input);
    scrollBeforeFrame();
  }

  // Scrolls a box as little as brings its content's columns left … right−1 into view; 0, 0
  // scrolls it to the start. The last span asked for before the frame wins.
  function scrollIntoView(name, left, right) {
    wanted.set(control(name), { left, right });
    scrollBeforeFrame();
  }

  // Writing what an element already shows would still cost the browser a new style and layout.
  function setText(name, text) {
    changedFromOutside();
    const element = control(name);
    text = String(text);
    const kind = kindOf(element);
    if (kind === 'edit' || kind === 'spinedit') {
      const input = field(element);
      if (input.value === text) return;
      input.value = text;
      scrollToStart(input);
      emit(name, 'change');
      return;
    }
    const caption = captionElement(element);
    if (caption.textContent === text) return;
    caption.textContent = text;
    if (kind === 'form') document.title = text;
  }

  function text(name) {
    const element = control(name);
    const kind = kindOf(element);
    if (kind === 'edit' || kind === 'spinedit') return field(element).value;
    return captionElement(element).textContent;
  }

  // --- States ---

  function setEnabled(name, enabled) {
    changedFromOutside();
    const element = control(name);
    if (element.classList.contains('disabled') === !enabled) return;
    element.classList.toggle('disabled', !enabled);
    for (const part of [element, ...element.querySelectorAll('input, button')])
      if ('disabled' in part && part.tagName !== 'DIV') part.disabled = !enabled;
  }

  const enabled = (name) => !control(name).classList.contains('disabled');

  function setChecked(name, checked) {
    changedFromOutside();
    const element = control(name);
    const input = field(element);
    if (input.checked === checked) return;
    if (kindOf(element) === 'radio' && !checked) {
      input.checked = false;
      return;
    }
    input.checked = checked;
    emit(name, 'click');
  }

  const checked = (name) => field(control(name)).checked;

  function setVisible(name, visible) {
    changedFromOutside();
    const element = name === FORM ? windowOf() : control(name);
    if (element.hidden !== !visible) element.hidden = !visible;
  }

  const visible = (name) => !(name === FORM ? windowOf() : control(name)).hidden;

  function setTip(name, tip) {
    changedFromOutside();
    const element = control(name);
    if (element.title !== tip) element.title = tip;
  }

  const tip = (name) => control(name).title;

  function setReadOnly(name, readOnly) {
    changedFromOutside();
    field(control(name)).readOnly = readOnly;
  }

  // --- Positions of track bars, progress bars and spin edits ---

  function rangeOf(element) {
    return { min: Number(element.dataset.min), max: Number(element.dataset.max) };
  }

  const clamp = (value, { min, max }) => Math.min(Math.max(value, min), Math.max(min, max));

  function setPosition(name, position) {
    changedFromOutside();
    const element = control(name);
    switch (kindOf(element)) {
      case 'trackbar': {
        const input = field(element);
        const value = clamp(Math.trunc(position), rangeOf(element));
        if (Number(input.value) === value) return;
        input.value = String(value);
        emit(name, 'change');
        return;
      }
      case 'progressbar': {
        const value = String(clamp(Math.trunc(position), rangeOf(element)));
        if (element.dataset.position === value) return;
        element.dataset.position = value;
        paintProgress(element);
        return;
      }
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
        const text = field(element).value.trim();
        return /^[+-]?\d+$/.test(text) && Math.abs(Number(text)) <= 2147483647 ? Number(text) : 1;
      }
      default:
        throw new Error(`${name} has no position`);
    }
  }

  // A new range changes no position and raises nothing; a track bar's thumb stays in it.
  function setRange(name, min, max) {
    changedFromOutside();
    const element = control(name);
    element.dataset.min = String(min);
    element.dataset.max = String(max);
    if (kindOf(element) === 'trackbar') {
      const input = field(element);
      input.min = String(min);
      input.max = String(max);
      paintTicks(element);
    }
    if (kindOf(element) === 'progressbar') paintProgress(element);
  }

  // --- Places and sizes ---

  function setBounds(name, left, top, width, height) {
    changedFromOutside();
    if (name === FORM) {
      const w = windowOf();
      w.style.left = `${left}px`;
      w.style.top = `${top}px`;
      w.style.width = `${width}px`;
      w.style.height = `${height}px`;
      layoutWindow();
      return;
    }
    const element = control(name);
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    if (kindOf(element) === 'trackbar') paintTicks(element);
    if (kindOf(element) === 'progressbar') paintProgress(element);
  }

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
  }

  // --- Events ---

  function spin(element, steps) {
    const value = clamp(position(element.id), rangeOf(element));
    setText(element.id, String(clamp(value + steps, rangeOf(element))));
  }

  function attach() {
    for (const element of document.querySelectorAll('[data-kind]')) {
      const name = element.id;
      switch (kindOf(element)) {
        case 'button':
          element.addEventListener('click', () => emit(name, 'click'));
          break;
        case 'checkbox':
        case 'radio':
          field(element).addEventListener('change', () => {
            if (kindOf(element) === 'checkbox' || field(element).checked) emit(name, 'click');
          });
          break;
        case 'edit':
          element.addEventListener('input', () => emit(name, 'change'));
          break;
        case 'trackbar':
          field(element).addEventListener('input', () => emit(name, 'change'));
          paintTicks(element);
          break;
        case 'spinedit': {
          const input = field(element);
          input.addEventListener('input', () => emit(name, 'change'));
          input.addEventListener('blur', () => {
            const text = input.value.trim();
            setText(name, /^[+-]?\d+$/.test(text) ? String(clamp(Number(text), rangeOf(element))) : '1');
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
    new ResizeObserver(fitWidth).observe(document.documentElement);
    const w = windowOf();
    let size = null;
    new ResizeObserver(() => {
      const now = `${w.offsetWidth}x${w.offsetHeight}`;
      if (now === size || w.hidden) return;
      size = now;
      layoutWindow();
      emit(FORM, 'resize');
    }).observe(w);
    window.addEventListener('pagehide', () => emit(FORM, 'close'));
  }

  // The window spans the browser window's width but for this margin on either side. The window's
  // behaviour lays it out for the width and keeps its own minimum: below that the page scrolls.
  const PAGE_MARGIN = 8;
  // The width last asked for: the window may have kept its minimum instead.
  let fitted = null;

  function fitWidth() {
    const w = windowOf();
    if (w.hidden) return;
    const width = Math.max(0, document.documentElement.clientWidth - 2 * PAGE_MARGIN);
    if (width === fitted) return;
    fitted = width;
    w.style.left = `${PAGE_MARGIN}px`;
    w.style.width = `${width}px`;
    layoutWindow();
    emit(FORM, 'resize');
  }

  // Shows the window across the page and centred down it, as the desktop window first shows on
  // the screen.
  function show() {
    const w = windowOf();
    w.hidden = false;
    w.style.top = `${Math.max(PAGE_MARGIN, Math.round((window.innerHeight - w.offsetHeight) / 2))}px`;
    layoutWindow();
    fitWidth();
    for (const element of document.querySelectorAll('[data-kind="trackbar"]')) paintTicks(element);
  }

  // The program's writes of one step, as web/WebView.cpp sends them: records apart by \x1e,
  // fields by \x1f, the first field the call and the second the control. "1" and "" are true and
  // false, numbers are decimal.
  const writes = {
    setText: (name, text) => setText(name, text),
    setTip: (name, text) => setTip(name, text),
    setEnabled: (name, on) => setEnabled(name, on === '1'),
    setChecked: (name, on) => setChecked(name, on === '1'),
    setVisible: (name, on) => setVisible(name, on === '1'),
    setReadOnly: (name, on) => setReadOnly(name, on === '1'),
    setPosition: (name, position) => setPosition(name, Number(position)),
    setRange: (name, min, max) => setRange(name, Number(min), Number(max)),
    setBounds: (name, ...box) => setBounds(name, ...box.map(Number)),
    scrollIntoView: (name, left, right) => scrollIntoView(name, Number(left), Number(right)),
  };

  // Makes the writes with the events held back; release lets them through again afterwards.
  // Returns the count of changes from outside the program.
  function apply(batch, release) {
    held = true;
    try {
      if (batch)
        for (const record of batch.split('\x1e')) {
          const [call, ...fields] = record.split('\x1f');
          writes[call](...fields);
        }
    } finally {
      if (release) held = false;
    }
    return outside;
  }

  return {
    apply,
    setTip,
    tip,
    range: (name) => rangeOf(control(name)),
    setText,
    text,
    setEnabled,
    enabled,
    setChecked,
    checked,
    setVisible,
    visible,
    setReadOnly,
    setPosition,
    position,
    setRange,
    setBounds,
    bounds,
    attach,
    show,
    // Where the window's behaviour connects: fn(name, event) is called for every event.
    connect: (fn) => {
      sink = fn;
    },
    // The window's behaviour raises its own handlers for the changes it makes. Returns the count
    // of changes from outside it.
    hold: (on) => {
      held = Boolean(on);
      return outside;
    },
    scrollIntoView,
    // For other listeners of the page, tests among them.
    listen: (fn) => listeners.push(fn),
  };
})();
globalThis.DSView = DSView;
