'use strict';
// The context menu of the pictures, by the mouse, a finger held on a picture, or the keyboard:
// every command with its key, disabled where it does nothing now.
(() => {
  const P = DS.panels;
  const { el, byId, run } = P;

  let menu = null;
  // What had the focus when the menu opened, which gets it back when the menu closes.
  let menuOpener = null;

  // Whether there was a menu to close.
  function closeMenu() {
    if (!menu) return false;
    const hadFocus = menu.contains(document.activeElement);
    menu.remove();
    menu = null;
    if (hadFocus && menuOpener?.isConnected) menuOpener.focus();
    menuOpener = null;
    return true;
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

  function separator() {
    const line = el('div', { className: 'menu-separator' });
    line.setAttribute('role', 'separator');
    return line;
  }

  // An item with its key, disabled where it runs nothing.
  function menuItem(caption, keys, onClick) {
    const item = el('div', { className: 'menu-item' + (onClick ? '' : ' disabled'), tabIndex: -1 }, [
      el('span', { className: 'menu-caption', textContent: caption }),
      el('span', { className: 'menu-keys', textContent: keys }),
    ]);
    item.setAttribute('role', 'menuitem');
    if (onClick) item.addEventListener('click', onClick);
    else item.setAttribute('aria-disabled', 'true');
    return item;
  }

  function openMenu(event) {
    event.preventDefault();
    closeMenu();
    menuOpener = document.activeElement;
    menu = el('div', { className: 'context-menu', id: 'contextMenu' });
    menu.setAttribute('role', 'menu');
    const module = P.module;
    const seen = new Set();
    for (const row of P.shortcuts) {
      if (seen.has(row.command)) continue;
      seen.add(row.command);
      if (row.startsGroup && seen.size > 1) menu.append(separator());
      const enabled = module.commandEnabled(row.command);
      const item = menuItem(row.caption, row.keys, enabled ? () => run(row.command) : null);
      // A language is named in itself, and read out so.
      const language = module.languageOf(row.command);
      if (language) item.lang = language;
      menu.append(item);
    }
    P.pageCommands.forEach((command, i) => {
      if (i === 0) menu.append(separator());
      menu.append(
        menuItem(command.caption(), command.keys, () => {
          closeMenu();
          command.run();
        }),
      );
    });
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

  // The finger lifted after its hold opened the menu makes the browser send mouse events and a
  // click where it was, which a menu too tall to open beside the finger covers: the item under it
  // would run. They are swallowed, up to that click or a moment after the lift.
  const LIFT_MS = 400;
  function swallowLift(pointerId) {
    const types = ['mousedown', 'mouseup', 'click'];
    let guard = 0;
    const swallow = (event) => {
      event.preventDefault();
      event.stopPropagation();
      if (event.type === 'click') done();
    };
    const lifted = (event) => {
      if (event.pointerId !== pointerId) return;
      for (const type of ['pointerup', 'pointercancel']) document.removeEventListener(type, lifted, true);
      guard = setTimeout(done, LIFT_MS);
    };
    function done() {
      clearTimeout(guard);
      for (const type of ['pointerup', 'pointercancel']) document.removeEventListener(type, lifted, true);
      for (const type of types) document.removeEventListener(type, swallow, true);
    }
    for (const type of types) document.addEventListener(type, swallow, true);
    for (const type of ['pointerup', 'pointercancel']) document.addEventListener(type, lifted, true);
  }

  // Touch browsers that open a menu of their own on a long press send it as a contextmenu event,
  // which opens the same menu again; the others send nothing, hence the timer.
  function holdForMenu(element) {
    element.addEventListener('pointerdown', (down) => {
      if (down.pointerType === 'mouse' || !down.isPrimary) return;
      const timer = setTimeout(() => {
        stop();
        openMenu({ preventDefault() {}, pageX: down.pageX, pageY: down.pageY });
        swallowLift(down.pointerId);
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

  // The pictures the menu opens on, each with the tooltip of the chain (false) or of the memory map.
  const PICTURES = { ScrollBox1: false, imgStk: false, imgNStks: true };

  // The pictures' tooltips, as the desktop program's, in the page's language.
  function hintPictures() {
    for (const [id, map] of Object.entries(PICTURES)) byId(id).title = P.module.pictureHint(map);
  }

  function attachPictures() {
    hintPictures();
    for (const id of Object.keys(PICTURES)) byId(id).addEventListener('contextmenu', openMenu);
    // The chain's canvas lies in its scroll box: one hold there is enough.
    holdForMenu(byId('ScrollBox1'));
    holdForMenu(byId('imgNStks'));
    document.addEventListener('mousedown', (event) => {
      if (menu && !menu.contains(event.target)) closeMenu();
    });
  }

  Object.assign(P, { closeMenu, hintPictures, attachPictures });
})();
