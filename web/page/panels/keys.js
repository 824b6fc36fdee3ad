'use strict';
// The window's keys and the panels' own, read from the module's table of commands, and running a
// command however it was asked for: by a key, the context menu or a panel's button.
(() => {
  const P = DS.panels;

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
    const module = P.module;
    if (!module || (event.repeat && event.key === 'Enter')) return;
    if (event.key === 'Escape' && P.closeMenu()) {
      event.preventDefault();
      return;
    }
    if (panelKey(event)) return;
    // Enter in the value field is a click on "Добавить", its default button: like the click, it
    // does nothing while the page shows that button disabled, whoever disabled it.
    if (event.key === 'Enter' && event.target && event.target.closest && event.target.closest('#edStkAdd')) {
      event.preventDefault();
      if (DS.view.enabled('btnStkAdd')) module.enterAdd();
      return;
    }
    const own = P.pageCommands.find((c) => matches(c.keys, event));
    if (own) {
      event.preventDefault();
      event.stopPropagation();
      P.closeMenu();
      own.run();
      return;
    }
    // Firefox clicks a button on Enter only while the page has the browser's focus, which it loses
    // to the browser once Tab has gone past the page's last control, and to a download, though the
    // keys still come to the button: Enter clicks it here, in the window and in the panels.
    if (event.key === 'Enter' && event.target instanceof HTMLButtonElement && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      event.target.click();
      return;
    }
    const row = P.shortcuts.find((r) => r.windowKey && matches(r.keys, event));
    if (!row) return;
    event.preventDefault();
    event.stopPropagation();
    run(row.command);
  }

  function run(command) {
    const module = P.module;
    P.closeMenu();
    const row = P.shortcuts.find((r) => r.command === command);
    if (row.core) module.runCommand(command);
    else if (!module.commandEnabled(command)) return;
    else if (row.open) P.open(row.open);
    else if (row.language) DS.language.choose(row.language);
    else if (row.act) P.acts[row.act]();
    else {
      // As on the desktop, Ctrl+S saves what the panel in front shows.
      const target = module.saveTargetOf(row.save, P.front ?? '');
      if (target === 'history') P.saveCsv();
      else if (target === 'repacking') P.saveRepacking('png');
      else if (target === 'state') P.saveState();
      else if (target === 'score') P.saveExercisesCsv();
      else P.openSave(target);
    }
  }

  // The keys of the panel that holds the focus: Esc closes it, and the explanation's own keys
  // (PlayerKeys) work its player, but on its speed slider, whose keys are a slider's own.
  function panelKey(event) {
    const box = event.target?.closest?.('.companion');
    if (!box || box.hidden) return false;
    if (matches(P.closeKey, event)) {
      event.preventDefault();
      box.querySelector('.titlebutton.close').click();
      return true;
    }
    if (box !== P.panels.repacking || event.target.type === 'range') return false;
    const key = P.playerKeys.find((k) => matches(k.keys, event));
    if (!key) return false;
    event.preventDefault();
    P.module.repackingCommand(key.command, 0);
    P.refreshRepacking();
    return true;
  }

  Object.assign(P, { onKey, run });
})();
