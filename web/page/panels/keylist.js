'use strict';
// "Клавиши": the list of the keys, as the desktop's companion window lists them.
(() => {
  const P = DS.panels;
  const { el, byId, panel } = P;

  function buildKeys() {
    const table = el('table', { id: 'keysTable', className: 'keys-table', tabIndex: -1 });
    table.setAttribute('aria-labelledby', 'keysPanelTitle');
    panel('keys', P.captions.keysTitle, [table]);
    fillKeys();
  }

  // The list's rows, in the page's language.
  function fillKeys() {
    const { module, captions } = P;
    const rows = module.keyRows();
    const line = (tag, texts) =>
      el('tr', {}, texts.map((text) => el(tag, { textContent: text, ...(tag === 'th' ? { scope: 'col' } : {}) })));
    byId('keysTable').replaceChildren(
      el('thead', {}, [line('th', [captions.keysTitle, captions.keysCommand])]),
      el('tbody', {}, Array.from({ length: rows.length }, (_, i) => line('td', [rows[i][0], rows[i][1]]))),
    );
    // A language is named in itself, as in the menu, and read out so.
    for (const cell of byId('keysTable').querySelectorAll('tbody td:first-child')) {
      const row = P.shortcuts.find((s) => s.keys === cell.textContent);
      const language = row && module.languageOf(row.command);
      if (language) cell.nextSibling.lang = language;
    }
  }

  function retranslateKeys() {
    P.panels.keys.querySelector('.titlebar .title').textContent = P.captions.keysTitle;
    fillKeys();
  }

  Object.assign(P, { buildKeys, retranslateKeys });
})();
