'use strict';
// What the page adds to the window: the keys, the context menu on the pictures, the companion
// panels "Перепаковка" and "История", and saving pictures and the history. The keys, captions,
// words, numbers and pictures come from the WebAssembly module (web/Companions.cpp); this file
// only lays them out and forwards the clicks.
const DSPanels = (() => {
  // The tooltip of the pictures, as the desktop program's.
  const HISTORY = 1;
  const REPACKING = 2;
  // Rows of the history's list drawn at most; the newest are the ones kept.
  const HISTORY_ROWS = 500;
  const SVG_TYPE = 'image/svg+xml';
  const CSV_TYPE = 'text/csv;charset=utf-8';
  const BOM = '\uFEFF';

  let module = null;
  // The companions' captions, from the program: the desktop's companion windows have the same.
  let captions = null;
  let shortcuts = [];
  let playerKeys = [];
  let closeKey = 'Esc';
  let pending = 0;
  let frameAsked = false;
  const el = (tag, props = {}, children = []) => {
    const element = Object.assign(document.createElement(tag), props);
    element.append(...children);
    return element;
  };
  const byId = (id) => document.getElementById(id);

  // --- Keys ---

  // The table's names of keys that a browser names otherwise.
  const KEY_NAMES = { PgUp: 'PageUp', PgDown: 'PageDown', Left: 'ArrowLeft', Right: 'ArrowRight', Esc: 'Escape' };

  // "Ctrl+Shift+Z": letters by their place on the keyboard, so that a Russian layout types them too.
  function matches(keys, event) {
    const parts = keys.split('+');
    const key = parts.pop();
    if (event.ctrlKey !== parts.includes('Ctrl') || event.shiftKey !== parts.includes('Shift')) return false;
    if (event.altKey !== parts.includes('Alt')) return false;
    if (/^[A-Z]$/.test(key)) return event.code === `Key${key}`;
    // Digits by place as well: with Shift a layout types another character on them.
    if (/^[0-9]$/.test(key)) return event.code === `Digit${key}`;
    return event.key === (KEY_NAMES[key] ?? key);
  }

  function onKey(event) {
    if (!module || (event.repeat && event.key === 'Enter')) return;
    if (menu && event.key === 'Escape') {
      event.preventDefault();
      closeMenu();
      return;
    }
    if (panelKey(event)) return;
    // Enter in the value field is a click on "Добавить", its default button: like the click, it
    // does nothing while the page shows that button disabled, whoever disabled it.
    if (event.key === 'Enter' && event.target && event.target.closest && event.target.closest('#edStkAdd')) {
      event.preventDefault();
      if (DSView.enabled('btnStkAdd')) module.enterAdd();
      return;
    }
    const row = shortcuts.find((r) => r.windowKey && matches(r.keys, event));
    if (!row) return;
    event.preventDefault();
    event.stopPropagation();
    run(row.command);
  }

  function run(command) {
    closeMenu();
    const row = shortcuts.find((r) => r.command === command);
    if (row.core) module.runCommand(command);
    else if (!module.commandEnabled(command)) return;
    else if (row.open) openPanel(row.open);
    else if (row.language) DSLanguage.choose(row.language);
    else {
      // As on the desktop, Ctrl+S saves what the panel in front shows.
      const target = module.saveTargetOf(row.save, front ?? '');
      if (target === 'history') saveCsv();
      else if (target === 'repacking') saveRepacking('png');
      else openSave(target);
    }
  }

  // --- The context menu ---

  let menu = null;
  // What had the focus when the menu opened, which gets it back when the menu closes.
  let menuOpener = null;

  function closeMenu() {
    if (!menu) return;
    const hadFocus = menu.contains(document.activeElement);
    menu.remove();
    menu = null;
    if (hadFocus && menuOpener?.isConnected) menuOpener.focus();
    menuOpener = null;
  }

  // The menu by keys, as a desktop menu: the arrows, Home and End move among its enabled items,
  // Enter or Space runs one, Escape (onKey) and Tab close it.
  function menuKey(event) {
    // The window's keys go first: Escape may have closed the menu already.
    if (event.currentTarget !== menu) return;
    const items = [...menu.querySelectorAll('.menu-item:not(.disabled)')];
    const at = items.indexOf(document.activeElement);
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
    if (to !== undefined) {
      event.preventDefault();
      items[(to + items.length) % items.length]?.focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      document.activeElement.click();
    } else if (event.key === 'Tab') {
      event.preventDefault();
      closeMenu();
    }
  }

  function openMenu(event) {
    event.preventDefault();
    closeMenu();
    menuOpener = document.activeElement;
    menu = el('div', { className: 'context-menu', id: 'contextMenu' });
    menu.setAttribute('role', 'menu');
    const seen = new Set();
    for (const row of shortcuts) {
      if (seen.has(row.command)) continue;
      seen.add(row.command);
      if (row.startsGroup && seen.size > 1) {
        const separator = el('div', { className: 'menu-separator' });
        separator.setAttribute('role', 'separator');
        menu.append(separator);
      }
      const enabled = module.commandEnabled(row.command);
      const item = el('div', { className: 'menu-item' + (enabled ? '' : ' disabled'), tabIndex: -1 }, [
        el('span', { className: 'menu-caption', textContent: row.caption }),
        el('span', { className: 'menu-keys', textContent: row.keys }),
      ]);
      item.setAttribute('role', 'menuitem');
      if (!enabled) item.setAttribute('aria-disabled', 'true');
      // A language is named in itself, and read out so.
      const language = module.languageOf(row.command);
      if (language) item.lang = language;
      if (enabled) item.addEventListener('click', () => run(row.command));
      menu.append(item);
    }
    menu.addEventListener('keydown', menuKey);
    document.body.append(menu);
    // A menu asked for by a key (the menu key, Shift+F10) comes without a place: it opens at the
    // control that has the focus.
    let [left, top] = [event.pageX, event.pageY];
    if (!left && !top && event.target?.getBoundingClientRect) {
      const box = event.target.getBoundingClientRect();
      [left, top] = [box.left + scrollX, box.bottom + scrollY];
    }
    // Kept inside the browser window: a menu that would run past its right or bottom edge opens
    // to the left of or above its place instead, as a desktop menu does, or against the edge.
    const view = document.documentElement;
    const edge = (at, from, size, room) => {
      if (at + size <= from + room) return at;
      return Math.max(from, at - size >= from ? at - size : from + room - size);
    };
    menu.style.left = `${edge(left, scrollX, menu.offsetWidth, view.clientWidth)}px`;
    menu.style.top = `${edge(top, scrollY, menu.offsetHeight, view.clientHeight)}px`;
    menu.querySelector('.menu-item:not(.disabled)')?.focus();
  }

  // A finger held this long on a picture opens its menu, as a right click does; one that moves
  // further than the slop meanwhile is scrolling or zooming instead.
  const LONG_PRESS_MS = 500;
  const LONG_PRESS_SLOP = 10;

  // Touch browsers that open a menu of their own on a long press send it as a contextmenu event,
  // which opens the same menu again; the others send nothing, hence the timer.
  function holdForMenu(element) {
    element.addEventListener('pointerdown', (down) => {
      if (down.pointerType === 'mouse' || !down.isPrimary) return;
      const timer = setTimeout(() => {
        stop();
        openMenu({ preventDefault() {}, pageX: down.pageX, pageY: down.pageY });
      }, LONG_PRESS_MS);
      const moved = (event) => {
        if (event.pointerId !== down.pointerId) return;
        if (Math.hypot(event.clientX - down.clientX, event.clientY - down.clientY) > LONG_PRESS_SLOP) stop();
      };
      const ended = (event) => {
        if (event.pointerId === down.pointerId) stop();
      };
      function stop() {
        clearTimeout(timer);
        document.removeEventListener('pointermove', moved);
        document.removeEventListener('pointerup', ended);
        document.removeEventListener('pointercancel', ended);
      }
      document.addEventListener('pointermove', moved);
      document.addEventListener('pointerup', ended);
      document.addEventListener('pointercancel', ended);
    });
  }

  function attachPictures() {
    const chain = module.pictureHint(false);
    const map = module.pictureHint(true);
    for (const [id, hint] of [['ScrollBox1', chain], ['imgStk', chain], ['imgNStks', map]]) {
      const element = byId(id);
      element.title = hint;
      element.addEventListener('contextmenu', openMenu);
    }
    // The chain's canvas lies in its scroll box: one hold there is enough.
    holdForMenu(byId('ScrollBox1'));
    holdForMenu(byId('imgNStks'));
    document.addEventListener('mousedown', (event) => {
      if (menu && !menu.contains(event.target)) closeMenu();
    });
  }

  // --- Panels ---

  let front = null;
  const panels = {};
  // The panel clicked or opened last is drawn over the others.
  let layer = 10;
  const raise = (name) => {
    front = name;
    panels[name].style.zIndex = String(++layer);
  };

  function panel(name, title, body) {
    // The close box is reached by the keyboard too, and named for a screen reader.
    const close = el('span', { className: 'titlebutton close', tabIndex: 0, role: 'button' });
    close.setAttribute('aria-label', captions.close);
    close.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      close.click();
    });
    const caption = el('span', { className: 'title', textContent: title });
    const box = el('div', { className: 'window companion', id: `${name}Panel`, hidden: true }, [
      el('div', { className: 'titlebar' }, [caption, close]),
      el('div', { className: 'companion-body' }, body),
    ]);
    close.addEventListener('click', () => closePanel(name));
    document.body.append(box);
    panels[name] = box;
    // Pointer events: a drag of the title bar holds back the mouse's own.
    box.addEventListener('pointerdown', () => raise(name));
    dragByTitle(name, box, close);
    byKeys(name, box, caption);
    return box;
  }

  function closePanel(name) {
    const box = panels[name];
    const hadFocus = box.contains(document.activeElement);
    box.hidden = true;
    moved.delete(name);
    if (BESIDE.includes(name)) makeRoom();
    if (name === 'history') historyRead = false;
    if (front === name) front = null;
    if (hadFocus) giveFocusBack(name);
  }

  // Of a panel dragged to the page's edge, this much of its title bar stays on the page.
  const KEPT_ON_PAGE = 60;

  const placePanel = (box, left, top) =>
    Object.assign(box.style, { left: `${left}px`, top: `${top}px`, right: 'auto', bottom: 'auto' });

  // --- Panels by the keyboard ---

  // The arrow keys on a panel's title move the panel this many pixels, Shift with them the larger
  // step, and never out of the browser window's view.
  const KEY_STEP = 8;
  const KEY_STEP_LARGE = 64;
  const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  // Where the focus was when it went into each panel: closing the panel gives it back there.
  const cameFrom = {};

  // The title is the panel's handle for the keyboard, as the title bar is the mouse's: a stop of
  // the Tab key named by the panel's title. A desktop window is moved by the window manager's keys.
  function byKeys(name, box, title) {
    let hint = byId('panelMoveHint');
    if (!hint) {
      hint = el('span', { id: 'panelMoveHint', className: 'sr-only', textContent: DSText('PanelMoveHint') });
      document.body.append(hint);
    }
    Object.assign(title, { id: `${name}PanelTitle`, tabIndex: 0 });
    title.setAttribute('role', 'button');
    title.setAttribute('aria-describedby', hint.id);
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-labelledby', title.id);
    title.addEventListener('keydown', (event) => {
      const arrow = ARROWS[event.key];
      if (!arrow || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      const step = event.shiftKey ? KEY_STEP_LARGE : KEY_STEP;
      moved.add(name);
      const view = document.documentElement;
      const inView = (at, from, size, room) => Math.max(from, Math.min(at, from + room - size));
      placePanel(
        box,
        inView(box.offsetLeft + arrow[0] * step, scrollX, box.offsetWidth, view.clientWidth),
        inView(box.offsetTop + arrow[1] * step, scrollY, box.offsetHeight, view.clientHeight),
      );
    });
    // Esc gives the focus back to where the panel was opened from, as a dialog gives it to what
    // opened it, however the focus has gone out and in since; a panel opened with the focus
    // nowhere gives it back to where it first came in from.
    box.addEventListener('focusin', (event) => {
      const from = event.relatedTarget;
      if (!cameFrom[name] && from && !box.contains(from) && shown(from)) cameFrom[name] = from;
      if (front !== name) raise(name);
    });
  }

  const shown = (element) => element.isConnected && element.getClientRects().length > 0;

  // A panel opened takes the focus, as the desktop's window is activated: on its first control
  // that takes input, else on its title.
  function focusInto(name) {
    const box = panels[name];
    if (box.contains(document.activeElement)) return;
    cameFrom[name] = document.activeElement === document.body ? null : document.activeElement;
    const own = byId(FIRST_FOCUS[name]);
    const controls = box.querySelectorAll('.companion-body :is(button, input, [tabindex="0"])');
    const first = own && !own.disabled && shown(own) ? own : [...controls].find((c) => !c.disabled && shown(c));
    (first ?? byId(`${name}PanelTitle`)).focus();
  }

  function giveFocusBack(name) {
    const to = cameFrom[name];
    if (to && !to.disabled && shown(to)) to.focus();
    else document.activeElement?.blur();
  }

  // A panel moves with its title bar, as the desktop's companion windows do.
  function dragByTitle(name, box, close) {
    const bar = box.querySelector('.titlebar');
    bar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target === close) return;
      event.preventDefault();
      const from = { x: event.clientX, y: event.clientY, left: box.offsetLeft, top: box.offsetTop };
      bar.setPointerCapture(event.pointerId);
      const move = (e) => {
        const page = document.documentElement;
        const left = Math.min(
          Math.max(from.left + e.clientX - from.x, KEPT_ON_PAGE - box.offsetWidth),
          page.scrollWidth - KEPT_ON_PAGE,
        );
        const top = Math.min(Math.max(from.top + e.clientY - from.y, 0), page.scrollHeight - bar.offsetHeight);
        placePanel(box, left, top);
        moved.add(name);
      };
      const end = () => {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', end);
        bar.removeEventListener('pointercancel', end);
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', end);
      bar.addEventListener('pointercancel', end);
    });
  }

  const button = (id, text, onClick) => {
    const b = el('button', { type: 'button', className: 'button', id, textContent: text });
    b.addEventListener('click', onClick);
    return b;
  };

  function openPanel(name) {
    const opening = panels[name].hidden;
    panels[name].hidden = false;
    raise(name);
    pending |= name === 'history' ? HISTORY : name === 'repacking' ? REPACKING : 0;
    refresh();
    // Laid out with its content, then placed.
    if (opening) arrange();
    focusInto(name);
  }

  // --- Where a panel opens ---

  // The panels the window makes room for on its right, where the page is wide enough for both:
  // the explanation beside the memory map it explains. In this order they take the free places.
  const BESIDE = ['repacking', 'history', 'keys'];
  const ORDER = [...BESIDE, 'save'];
  // Between a panel and what it is placed beside.
  const GAP = 8;
  // Placed in less room than it would take, a panel keeps at least this height: its body scrolls
  // in what is left.
  const LEAST_HEIGHT = 160;
  // Panels that find no free place open one below and beside the other by this much.
  const CASCADE = 24;
  // Panels the student has moved stay where they were put until they are closed.
  const moved = new Set();

  const opened = () => ORDER.filter((n) => panels[n] && !panels[n].hidden);
  // The width the window keeps free on its right: the widest of the panels beside it.
  let besideWidth = 0;

  function makeRoom() {
    const widths = opened()
      .filter((n) => BESIDE.includes(n))
      .map((n) => naturalWidth(panels[n]));
    const widest = Math.max(0, ...widths);
    const width = widest && widest + GAP <= DSView.room() ? widest + GAP : 0;
    if (width === besideWidth) return;
    besideWidth = width;
    DSView.reserveRight(width);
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
    const margin = DSView.margin;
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
        const margin = DSView.margin;
        const left = Math.max(margin, view.clientWidth - margin - width - steps * CASCADE);
        const top = Math.max(margin, Math.min(margin + steps * CASCADE, view.clientHeight - margin - height));
        placePanel(box, left + scrollX, top + scrollY);
      }
      ++steps;
      kept.push(boxOf(box));
    }
  }

  // Where a panel just opened puts the focus: where its keys start.
  const FIRST_FOCUS = { repacking: 'repackPlay', history: 'historyList', keys: 'keysTable', save: 'savePng' };

  // The keys of the panel that holds the focus: Esc closes it, and the explanation's own keys
  // (PlayerKeys) work its player, but on its speed slider, whose keys are a slider's own.
  function panelKey(event) {
    const box = event.target?.closest?.('.companion');
    if (!box || box.hidden) return false;
    if (matches(closeKey, event)) {
      event.preventDefault();
      box.querySelector('.titlebutton.close').click();
      return true;
    }
    if (box !== panels.repacking || event.target.type === 'range') return false;
    const key = playerKeys.find((k) => matches(k.keys, event));
    if (!key) return false;
    event.preventDefault();
    module.repackingCommand(key.command, 0);
    refreshRepacking();
    return true;
  }

  // --- "Клавиши" ---

  function buildKeys() {
    const table = el('table', { id: 'keysTable', className: 'keys-table', tabIndex: -1 });
    table.setAttribute('aria-labelledby', 'keysPanelTitle');
    panel('keys', captions.keysTitle, [table]);
    fillKeys();
  }

  // The list's rows, in the page's language.
  function fillKeys() {
    const rows = module.keyRows();
    const line = (tag, texts) =>
      el('tr', {}, texts.map((text) => el(tag, { textContent: text, ...(tag === 'th' ? { scope: 'col' } : {}) })));
    byId('keysTable').replaceChildren(
      el('thead', {}, [line('th', [captions.keysTitle, captions.keysCommand])]),
      el('tbody', {}, Array.from({ length: rows.length }, (_, i) => line('td', [rows[i][0], rows[i][1]]))),
    );
    // A language is named in itself, as in the menu, and read out so.
    for (const cell of byId('keysTable').querySelectorAll('tbody td:first-child')) {
      const row = shortcuts.find((s) => s.keys === cell.textContent);
      const language = row && module.languageOf(row.command);
      if (language) cell.nextSibling.lang = language;
    }
  }

  // --- "Перепаковка" ---

  function buildRepacking() {
    const command = (name, argument = 0) => () => {
      module.repackingCommand(name, argument);
      refreshRepacking();
    };
    const speed = el('input', { type: 'range', id: 'repackSpeed', step: 1 });
    speed.addEventListener('input', () => command('speed', Number(speed.value))());
    const follow = el('input', { type: 'checkbox', id: 'repackFollow' });
    follow.addEventListener('change', () => command('follow', follow.checked ? 1 : 0)());
    panel('repacking', captions.repackingTitle, [
      el('div', { className: 'companion-row' }, [
        button('repackEarlier', captions.earlier, command('earlier')),
        el('span', { id: 'repackTitle', className: 'repack-title' }),
        button('repackLater', captions.later, command('later')),
      ]),
      el('div', { className: 'repack-table-box' }, [el('table', { id: 'repackTable', className: 'repack-table' })]),
      el('div', { id: 'repackLegend', className: 'repack-rule' }),
      el('div', { id: 'repackRule', className: 'repack-rule' }),
      el('div', { className: 'map-label', textContent: captions.before }),
      el('canvas', { id: 'repackBefore', className: 'repack-map' }),
      el('div', { className: 'map-label', textContent: captions.after }),
      el('canvas', { id: 'repackAfter', className: 'repack-map' }),
      el('div', { className: 'map-label', textContent: captions.moves }),
      el('canvas', { id: 'repackFrame', className: 'repack-map' }),
      el('div', { id: 'repackStep', className: 'repack-step' }),
      el('div', { className: 'companion-row' }, [
        button('repackRewind', '|◀', command('rewind')),
        button('repackBack', DSText('PageStepBack'), command('back')),
        button('repackPlay', captions.play, command('play')),
        button('repackForward', DSText('PageStepForward'), command('forward')),
        button('repackEnd', '▶|', command('end')),
        el('label', { className: 'label', textContent: captions.speed }, [speed]),
      ]),
      el('div', { className: 'companion-row' }, [
        el('label', { className: 'label', textContent: captions.follow }, [follow]),
        el('span', { className: 'companion-gap' }),
        button('repackSavePng', DSText('SavePng'), () => saveRepacking('png')),
        button('repackSaveSvg', DSText('SaveSvg'), () => saveRepacking('svg')),
      ]),
      el('canvas', { id: 'repackBeforeAfter', hidden: true }),
    ]);
    // A step taken by a key or the animation is read out, as the map it draws is seen.
    byId('repackStep').setAttribute('aria-live', 'polite');
  }

  function refreshRepacking() {
    const state = module.repackingState();
    const none = state.record < 0;
    byId('repackTitle').textContent = none ? captions.noRepackingYet : state.title;
    byId('repackRule').textContent = none ? '' : state.rule;
    byId('repackLegend').textContent = none ? '' : state.legend;
    panels.repacking.querySelector('.titlebar .title').textContent = none ? captions.repackingTitle : state.windowTitle;
    // Every frame's text in one cell, only the shown one visible: the panel keeps the height of
    // the longest while the animation plays.
    const step = byId('repackStep');
    const texts = none ? [] : state.stepTexts;
    if (step.dataset.texts !== JSON.stringify(texts)) {
      step.dataset.texts = JSON.stringify(texts);
      step.replaceChildren(...texts.map((text) => el('div', { textContent: text })));
    }
    step.dataset.frame = String(state.step);
    step.dataset.frames = String(state.stepCount);
    [...step.children].forEach((child, i) => {
      child.className = i === state.step ? 'shown' : '';
    });
    const table = byId('repackTable');
    table.replaceChildren(
      ...(none ? [] : state.rows).map((cells, i) =>
        el(
          'tr',
          {},
          cells.map((text, c) => el(i === 0 ? 'th' : 'td', { textContent: text, title: i === 0 ? state.hints[c] : '' })),
        ),
      ),
    );
    for (const id of ['repackBefore', 'repackAfter', 'repackFrame']) byId(id).hidden = none;
    byId('repackEarlier').disabled = !state.canEarlier;
    byId('repackLater').disabled = !state.canLater;
    const controls = ['repackRewind', 'repackBack', 'repackPlay', 'repackForward', 'repackEnd'];
    for (const id of [...controls, 'repackSavePng', 'repackSaveSvg']) byId(id).disabled = none;
    byId('repackPlay').textContent = state.playing ? captions.pause : captions.play;
    const speed = byId('repackSpeed');
    [speed.min, speed.max] = [String(state.minSpeed), String(state.maxSpeed)];
    speed.value = String(state.speed);
    byId('repackFollow').checked = state.follow;
  }

  // --- "История" ---

  // The list's rows carry the numbers of their states counted from the start (the history's own
  // numbering of entries; 0 is the start), so that the oldest dropped by the bound keep theirs.
  let historyDropped = 0;
  let historyRead = false;

  function buildHistory() {
    const undo = () => run(module.Command.Undo);
    const redo = () => run(module.Command.Redo);
    panel('history', captions.historyTitle, [
      el('div', { id: 'historyList', className: 'history-list', tabIndex: 0, role: 'listbox' }),
      el('div', { className: 'companion-row' }, [
        button('historyUndo', DSText('CommandUndo'), undo),
        button('historyRedo', DSText('CommandRedo'), redo),
        button('historySave', DSText('PageSaveCsv'), saveCsv),
      ]),
    ]);
    byId('historyList').addEventListener('click', (event) => {
      const row = event.target.closest('.history-row');
      if (row) module.stepTo(Number(row.dataset.number) - historyDropped);
    });
    const list = byId('historyList');
    list.setAttribute('aria-label', captions.historyTitle);
    // The keys step through the lines as a click on one does.
    list.addEventListener('keydown', (event) => {
      const state = module.history();
      const to = { ArrowUp: state.position - 1, ArrowDown: state.position + 1, Home: 0, End: state.count }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      if (to >= 0 && to <= state.count && to !== state.position) module.stepTo(to);
    });
  }

  // Rows are added at the end and dropped from either end; only what changed is read again.
  function refreshHistory() {
    const state = module.history();
    const list = byId('historyList');
    historyDropped = state.dropped;
    const last = state.dropped + state.count;
    const first = Math.max(state.dropped, last - HISTORY_ROWS);
    // The panel closed missed what happened meanwhile.
    const changedFrom = historyRead ? state.changedFrom : 0;
    historyRead = true;
    const number = (element) => Number(element.dataset.number);
    while (list.firstElementChild && number(list.firstElementChild) < first) list.firstElementChild.remove();
    const stale = (n) => n > last || (changedFrom >= 0 && n >= changedFrom);
    while (list.lastElementChild && stale(number(list.lastElementChild))) list.lastElementChild.remove();
    let next = list.lastElementChild ? number(list.lastElementChild) + 1 : first;
    if (next === 0) list.append(row(next++, [captions.historyStart, '', false]));
    const entries = module.historyEntries(next - 1 - state.dropped);
    for (let i = 0; i < entries.length; ++i) list.append(row(next + i, entries[i]));
    const current = state.dropped + state.position;
    for (const element of list.children) {
      element.classList.toggle('current', number(element) === current);
      element.classList.toggle('ahead', number(element) > current);
      element.setAttribute('aria-selected', String(number(element) === current));
      const state = number(element) === current ? 'HistoryLineCurrent' : number(element) > current ? 'HistoryLineUndone' : '';
      element.querySelector('.history-state').textContent = state ? `, ${DSText(state)}` : '';
    }
    list.setAttribute('aria-activedescendant', `history-row-${current}`);
    list.scrollTop = list.scrollHeight;
    byId('historyUndo').disabled = !state.canUndo;
    byId('historyRedo').disabled = !state.canRedo;
  }

  function row(number, [action, outcome, failed]) {
    const element = el('div', { className: 'history-row' + (failed ? ' failed' : '') }, [
      el('span', { className: 'history-number', textContent: number === 0 ? '' : String(number) }),
      el('span', { className: 'history-action', textContent: action }),
      el('span', { className: 'history-outcome', textContent: outcome }),
      // What the grey and the mark tell the eye, told to a screen reader.
      el('span', { className: 'history-state sr-only' }),
    ]);
    element.dataset.number = String(number);
    element.id = `history-row-${number}`;
    element.setAttribute('role', 'option');
    return element;
  }

  // --- Saving: a download made in the page, nothing sent anywhere ---

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = el('a', { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // A picture's canvas may keep a larger store than the picture it shows (vcl/web/browser.js):
  // the file holds the picture, data-width × data-height.
  function savePng(canvasId, name) {
    const canvas = byId(canvasId);
    const width = Number(canvas.dataset.width ?? canvas.width);
    const height = Number(canvas.dataset.height ?? canvas.height);
    let picture = canvas;
    if (width !== canvas.width || height !== canvas.height) {
      picture = el('canvas', { width, height });
      picture.getContext('2d').drawImage(canvas, 0, 0);
    }
    picture.toBlob((blob) => {
      if (blob) download(blob, name);
    }, 'image/png');
  }

  function saveSvg(what, name) {
    const text = module.pictureSvg(what);
    if (text) download(new Blob([text], { type: SVG_TYPE }), name);
  }

  function saveRepacking(format) {
    const name = module.fileName('repacking');
    if (format === 'svg') saveSvg('repacking', `${name}.svg`);
    else if (module.drawBeforeAfter()) savePng('repackBeforeAfter', `${name}.png`);
  }

  // The program writes its byte-order mark, but the module's UTF-8 decoder (TextDecoder) drops a
  // leading one: it is put back, or a spreadsheet would not read the file as UTF-8.
  function saveCsv() {
    const text = module.historyCsv();
    const csv = text.startsWith(BOM) ? text : BOM + text;
    download(new Blob([csv], { type: CSV_TYPE }), `${module.fileName('history')}.csv`);
  }

  let saving = null;

  function buildSave() {
    const save = (format) => () => {
      const what = saving;
      closePanel('save');
      const canvas = what === 'map' ? 'imgNStks' : 'imgStk';
      const name = module.fileName(what);
      if (format === 'svg') saveSvg(what, `${name}.svg`);
      else savePng(canvas, `${name}.png`);
    };
    panel('save', DSText('SaveTitle'), [
      el('div', { id: 'saveWhat', className: 'repack-rule' }),
      el('div', { className: 'companion-row' }, [
        button('savePng', 'PNG', save('png')),
        button('saveSvg', 'SVG', save('svg')),
        button('saveCancel', DSText('Cancel'), () => closePanel('save')),
      ]),
    ]);
  }

  function openSave(what) {
    saving = what;
    raise('save');
    byId('saveWhat').textContent = DSText(what === 'map' ? 'SaveMapAs' : 'SaveChainAs');
    const opening = panels.save.hidden;
    panels.save.hidden = false;
    if (opening) arrange();
    focusInto('save');
  }

  // --- Redrawing ---

  function refresh() {
    frameAsked = false;
    if (pending & HISTORY && !panels.history.hidden) refreshHistory();
    if (pending & REPACKING && !panels.repacking.hidden) refreshRepacking();
    pending = 0;
  }

  // Called with the changes the module renders (web/Batch.h), inside a tick: only marks the panel.
  function changed(what) {
    if (!module) return;
    if (what === HISTORY && panels.history.hidden) return;
    if (what === REPACKING && panels.repacking.hidden) return;
    pending |= what;
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(refresh);
    }
  }

  function attach(instance) {
    module = instance;
    captions = module.captions();
    shortcuts = [];
    const table = module.shortcuts();
    for (let i = 0; i < table.length; ++i) shortcuts.push(table[i]);
    const player = module.playerKeys();
    playerKeys = Array.from({ length: player.length }, (_, i) => player[i]);
    closeKey = captions.closeKey;
    buildRepacking();
    buildHistory();
    buildSave();
    buildKeys();
    attachPictures();
    // A click in the window puts it in front of the panels again, as activating the desktop's
    // window does: its keys are the window's own once more.
    byId('window').addEventListener('mousedown', () => {
      front = null;
    });
    // So does the focus coming back to it from a panel by the keyboard.
    byId('window').addEventListener('focusin', () => {
      front = null;
    });
    document.addEventListener('keydown', onKey, true);
    // A browser window resized, or a phone turned, gives the panels other free places.
    let arranging = false;
    window.addEventListener('resize', () => {
      if (arranging || !opened().length) return;
      arranging = true;
      requestAnimationFrame(() => {
        arranging = false;
        arrange();
      });
    });
  }

  // --- Another language ---

  // The panels' texts in the language chosen, each panel left where it is and as it was: the
  // captions, keys and pictures' hints again from the module, the rest from the page's catalogue,
  // and the lists and the explanation made again.
  function retranslate() {
    if (!module) return;
    closeMenu();
    captions = module.captions();
    shortcuts = [];
    const table = module.shortcuts();
    for (let i = 0; i < table.length; ++i) shortcuts.push(table[i]);
    const texts = {
      repackEarlier: captions.earlier,
      repackLater: captions.later,
      repackBack: DSText('PageStepBack'),
      repackForward: DSText('PageStepForward'),
      repackSavePng: DSText('SavePng'),
      repackSaveSvg: DSText('SaveSvg'),
      historyUndo: DSText('CommandUndo'),
      historyRedo: DSText('CommandRedo'),
      historySave: DSText('PageSaveCsv'),
      saveCancel: DSText('Cancel'),
    };
    for (const [id, text] of Object.entries(texts)) byId(id).textContent = text;
    // A label holds its control after its text.
    byId('repackSpeed').parentElement.firstChild.data = captions.speed;
    byId('repackFollow').parentElement.firstChild.data = captions.follow;
    const [before, after, moves] = panels.repacking.querySelectorAll('.map-label');
    before.textContent = captions.before;
    after.textContent = captions.after;
    moves.textContent = captions.moves;
    panels.history.querySelector('.titlebar .title').textContent = captions.historyTitle;
    panels.save.querySelector('.titlebar .title').textContent = DSText('SaveTitle');
    panels.keys.querySelector('.titlebar .title').textContent = captions.keysTitle;
    fillKeys();
    byId('panelMoveHint').textContent = DSText('PanelMoveHint');
    for (const close of document.querySelectorAll('.companion .titlebutton.close')) close.setAttribute('aria-label', captions.close);
    byId('historyList').setAttribute('aria-label', captions.historyTitle);
    if (saving) byId('saveWhat').textContent = DSText(saving === 'map' ? 'SaveMapAs' : 'SaveChainAs');
    const chain = module.pictureHint(false);
    const map = module.pictureHint(true);
    for (const [id, hint] of [['ScrollBox1', chain], ['imgStk', chain], ['imgNStks', map]]) byId(id).title = hint;
    // Every row of the history is read again; the explanation is made again in the language.
    historyRead = false;
    byId('repackStep').dataset.texts = '';
    pending |= HISTORY | REPACKING;
    refresh();
    // The texts in the other language take other widths.
    if (opened().length) arrange();
  }

  return { attach, changed, open: openPanel, refresh, retranslate };
})();
globalThis.DSPanels = DSPanels;
