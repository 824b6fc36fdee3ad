'use strict';
// The companion panels joined to the window: built once the module has come, opened, redrawn at
// the next frame after the changes the module renders, and put in another language.
(() => {
  const P = DS.panels;
  const { panels, byId, raise, focusInto, opened, arrange } = P;
  // The bits of the panels' record of a step's changes (web/Batch.h).
  const { PanelsHistory: HISTORY, PanelsRepacking: REPACKING } = DS.view.wire;
  let pending = 0;
  let frameAsked = false;

  function openPanel(name) {
    const opening = panels[name].hidden;
    panels[name].hidden = false;
    raise(name);
    pending |= name === 'history' ? HISTORY : name === 'repacking' ? REPACKING : 0;
    if (name === 'exercises') P.refreshExercises();
    if (name === 'lesson') P.refreshLesson();
    refresh();
    // Laid out with its content, then placed.
    if (opening) arrange();
    focusInto(name);
  }

  // --- Redrawing ---

  function refresh() {
    frameAsked = false;
    if (pending & HISTORY && !panels.history.hidden) P.refreshHistory();
    if (pending & REPACKING && !panels.repacking.hidden) P.refreshRepacking();
    pending = 0;
  }

  // Called with the changes the module renders (web/Batch.h), inside a tick: only marks the panel.
  function changed(what) {
    if (!P.module) return;
    if (what === HISTORY && panels.history.hidden) return;
    if (what === REPACKING && panels.repacking.hidden) return;
    pending |= what;
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(refresh);
    }
  }

  // The captions and the table of keys, in the module's language.
  function readTables() {
    const module = P.module;
    P.captions = module.captions();
    const table = module.shortcuts();
    P.shortcuts = Array.from({ length: table.length }, (_, i) => table[i]);
  }

  function attach(instance) {
    P.module = instance;
    const module = instance;
    readTables();
    const player = module.playerKeys();
    P.playerKeys = Array.from({ length: player.length }, (_, i) => player[i]);
    P.closeKey = P.captions.closeKey;
    P.buildRepacking();
    P.buildHistory();
    P.buildExercises();
    P.buildLesson();
    P.buildSave();
    P.buildSharing();
    P.buildKeys();
    P.attachPictures();
    // A click in the window puts it in front of the panels again, as activating the desktop's
    // window does: its keys are the window's own once more.
    byId('window').addEventListener('mousedown', () => {
      P.front = null;
    });
    // So does the focus coming back to it from a panel by the keyboard.
    byId('window').addEventListener('focusin', () => {
      P.front = null;
    });
    document.addEventListener('keydown', P.onKey, true);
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
    P.openPageLesson();
  }

  // --- Another language ---

  // The panels' texts in the language chosen, each panel left where it is and as it was: the
  // captions, keys and pictures' hints again from the module, the rest from the page's catalogue,
  // and the lists and the explanation made again.
  function retranslate() {
    if (!P.module) return;
    P.closeMenu();
    readTables();
    P.retranslateFrames();
    P.retranslateRepacking();
    P.retranslateHistory();
    P.retranslateExercises();
    P.retranslateLesson();
    P.retranslateSave();
    P.retranslateSharing();
    P.retranslateKeys();
    P.hintPictures();
    // Every row of the history is read again; the explanation is made again in the language.
    pending |= HISTORY | REPACKING;
    refresh();
    // The texts in the other language take other widths.
    if (opened().length) arrange();
  }

  Object.assign(P, { attach, changed, open: openPanel, refresh, retranslate });
})();
