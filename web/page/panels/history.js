'use strict';
// "История": the operations, the newest at the bottom, where the window stands among them, and
// stepping to one.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, run } = P;
  // Rows of the history's list drawn at most; the newest are the ones kept.
  const HISTORY_ROWS = 500;

  // The list's rows carry the numbers of their states counted from the start (the history's own
  // numbering of entries; 0 is the start), so that the oldest dropped by the bound keep theirs.
  let historyDropped = 0;
  let historyRead = false;

  function buildHistory() {
    const { module, captions } = P;
    const undo = () => run(module.Command.Undo);
    const redo = () => run(module.Command.Redo);
    panel('history', captions.historyTitle, [
      el('div', { id: 'historyList', className: 'history-list', tabIndex: 0, role: 'listbox' }),
      el('div', { className: 'companion-row' }, [
        button('historyUndo', DS.text('CommandUndo'), undo),
        button('historyRedo', DS.text('CommandRedo'), redo),
        button('historySave', DS.text('PageSaveCsv'), P.saveCsv),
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
    const { module, captions } = P;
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
      element.querySelector('.history-state').textContent = state ? `, ${DS.text(state)}` : '';
    }
    list.setAttribute('aria-activedescendant', `history-row-${current}`);
    list.scrollTop = list.scrollHeight;
    byId('historyUndo').disabled = !state.canUndo;
    byId('historyRedo').disabled = !state.canRedo;
  }

  // The panel closed misses what happens meanwhile: every row is read again when it opens.
  const historyUnread = () => {
    historyRead = false;
  };

  function retranslateHistory() {
    const captions = P.captions;
    byId('historyUndo').textContent = DS.text('CommandUndo');
    byId('historyRedo').textContent = DS.text('CommandRedo');
    byId('historySave').textContent = DS.text('PageSaveCsv');
    P.panels.history.querySelector('.titlebar .title').textContent = captions.historyTitle;
    byId('historyList').setAttribute('aria-label', captions.historyTitle);
    historyUnread();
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

  Object.assign(P, { buildHistory, refreshHistory, historyUnread, retranslateHistory });
})();
