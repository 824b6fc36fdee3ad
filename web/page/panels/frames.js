'use strict';
// The companion panels' frames: made, raised, closed, dragged by their title bars and moved by
// keys, and the focus into them and back. The panels' parts (web/page/panels/*.js, joined into
// panels.js by the build in their order) share the object DS.panels: this part makes it, with the
// helpers the others build their panels with and the state they all read (the module, its
// captions and keys, the panel in front).
(() => {
  const P = (DS.panels = {
    module: null,
    // The companions' captions, from the program: the desktop's companion windows have the same.
    captions: null,
    shortcuts: [],
    // The page's own commands beside the window's table (the lesson's panel, once a lesson is
    // open): { caption(), keys, run() }, listed in the menu after the table's.
    pageCommands: [],
    // What the table's front-end acts do, by the module's names: { share(), openLesson(), … }.
    acts: {},
    playerKeys: [],
    closeKey: 'Esc',
    // The panel the window's keys go to first (Ctrl+S saves what it shows); null for the window.
    front: null,
    panels: {},
    // Panels the student has moved stay where they were put until they are closed.
    moved: new Set(),
  });
  const { panels, moved } = P;
  const el = (tag, props = {}, children = []) => {
    const element = Object.assign(document.createElement(tag), props);
    element.append(...children);
    return element;
  };
  const byId = (id) => document.getElementById(id);

  // The panel clicked or opened last is drawn over the others.
  let layer = 10;
  const raise = (name) => {
    P.front = name;
    panels[name].style.zIndex = String(++layer);
  };

  function panel(name, title, body) {
    // The close box is reached by the keyboard too, and named for a screen reader.
    const close = el('span', { className: 'titlebutton close', tabIndex: 0, role: 'button' });
    close.setAttribute('aria-label', P.captions.close);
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
    if (P.BESIDE.includes(name)) P.makeRoom();
    if (name === 'history') P.historyUnread();
    if (P.front === name) P.front = null;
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
      hint = el('span', { id: 'panelMoveHint', className: 'sr-only', textContent: DS.text('PanelMoveHint') });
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
      if (P.front !== name) raise(name);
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

  // Where a panel just opened puts the focus: where its keys start.
  const FIRST_FOCUS = { repacking: 'repackPlay', history: 'historyList', keys: 'keysTable', save: 'savePng', exercises: 'exerciseKind', share: 'shareLink', openLink: 'openLinkField', lesson: 'lessonNext' };

  function retranslateFrames() {
    byId('panelMoveHint').textContent = DS.text('PanelMoveHint');
    for (const close of document.querySelectorAll('.companion .titlebutton.close')) close.setAttribute('aria-label', P.captions.close);
  }

  Object.assign(P, { retranslateFrames, el, byId, button, panel, raise, closePanel, placePanel, shown, focusInto });
})();
