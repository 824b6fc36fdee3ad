'use strict';
// A state handed on and taken in: the link to the window's state in a panel with a Copy button,
// the state saved as a download and opened from a file picked or a link pasted, and the page's
// own address opened with its #state= fragment, on load and whenever the fragment changes. Every
// link and file is read by the module's reader: the page decodes nothing itself.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, panels, raise, closePanel, focusInto, arrange } = P;
  const STATE_TYPE = 'application/json';

  function showPanel(name) {
    raise(name);
    const opening = panels[name].hidden;
    panels[name].hidden = false;
    if (opening) arrange();
    focusInto(name);
  }

  // The page's message area tells why a state was refused; it is a status, which a screen reader
  // says once its text is in.
  function tell(text) {
    const box = byId('message');
    box.hidden = false;
    byId('message-text').textContent = text;
  }

  function closeMessage() {
    byId('message').hidden = true;
  }

  // Opened, the window goes on in the state's language, its panels with it.
  function openGiven(given) {
    const module = P.module;
    const refused = module.openState(given);
    if (refused) {
      tell(refused);
      return false;
    }
    closeMessage();
    DS.language.choose(module.stateLanguage());
    DS.view.announce(DS.text('StateOpened'));
    return true;
  }

  function openFromAddress() {
    if (P.module && location.hash.startsWith(`#${P.module.stateLinkKey}`)) openGiven(location.href);
  }

  // The file's size is checked before a byte of it is read.
  function openFile(file) {
    if (!file) return;
    const refused = P.module.refuseStateFileSize(file.size);
    if (refused) {
      tell(refused);
      return;
    }
    file.text().then(openGiven, (error) =>
      tell(DS.text('StateRefused', { reason: DS.text('StateCannotOpen', { file: file.name, reason: error.message }) })),
    );
  }

  // Selected from its end back to its start, the field shows the link's start, the page's address.
  function selectFromStart(field) {
    field.setSelectionRange(0, field.value.length, 'backward');
    field.scrollLeft = 0;
  }

  function share() {
    const field = byId('shareLink');
    field.value = P.module.shareLink(location.href);
    showPanel('share');
    field.focus();
    selectFromStart(field);
  }

  // The Clipboard API where the page may write to the clipboard, else the field selected and the
  // browser's own copy of a selection.
  async function copy() {
    const field = byId('shareLink');
    field.focus();
    selectFromStart(field);
    let copied = false;
    try {
      await navigator.clipboard.writeText(field.value);
      copied = true;
    } catch {
      copied = document.execCommand('copy');
    }
    if (copied) DS.view.announce(DS.text('ShareCopied'));
  }

  function saveState() {
    const module = P.module;
    P.download(new Blob([module.stateText()], { type: STATE_TYPE }), `${module.fileName('state')}.${module.stateFileExtension}`);
  }

  function openPasted() {
    if (openGiven(byId('openLinkField').value)) closePanel('openLink');
  }

  Object.assign(P.acts, {
    share,
    openFile: () => byId('statePicker').click(),
    openLink() {
      byId('openLinkField').value = '';
      showPanel('openLink');
    },
  });

  const labelled = (id, field, text) => [el('label', { id: `${id}Label`, htmlFor: field.id, textContent: text }), field];

  function buildSharing() {
    const link = el('input', { id: 'shareLink', type: 'text', readOnly: true, className: 'edit state-link', spellcheck: false });
    panel('share', DS.text('ShareTitle'), [
      ...labelled('share', link, DS.text('ShareLinkLabel')),
      el('div', { className: 'companion-row' }, [
        button('shareCopy', DS.text('ShareCopy'), copy),
        button('shareClose', P.captions.close, () => closePanel('share')),
      ]),
    ]);
    const pasted = el('input', { id: 'openLinkField', type: 'text', className: 'edit state-link', spellcheck: false });
    pasted.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      openPasted();
    });
    panel('openLink', DS.text('OpenLinkTitle'), [
      ...labelled('openLink', pasted, DS.text('OpenLinkLabel')),
      el('div', { className: 'companion-row' }, [
        button('openLinkOpen', DS.text('OpenLinkOpen'), openPasted),
        button('openLinkCancel', DS.text('Cancel'), () => closePanel('openLink')),
      ]),
    ]);
    const picker = el('input', { id: 'statePicker', type: 'file', accept: `.${P.module.stateFileExtension},${STATE_TYPE}`, hidden: true });
    picker.addEventListener('change', () => {
      openFile(picker.files[0]);
      picker.value = '';
    });
    document.body.append(picker);
    byId('message-ok').addEventListener('click', closeMessage);
    byId('message').querySelector('.titlebutton.close').addEventListener('click', closeMessage);
    window.addEventListener('hashchange', openFromAddress);
  }

  function retranslateSharing() {
    const texts = {
      shareLabel: 'ShareLinkLabel',
      shareCopy: 'ShareCopy',
      openLinkLabel: 'OpenLinkLabel',
      openLinkOpen: 'OpenLinkOpen',
      openLinkCancel: 'Cancel',
    };
    for (const [id, text] of Object.entries(texts)) byId(id).textContent = DS.text(text);
    byId('shareClose').textContent = P.captions.close;
    panels.share.querySelector('.titlebar .title').textContent = DS.text('ShareTitle');
    panels.openLink.querySelector('.titlebar .title').textContent = DS.text('OpenLinkTitle');
  }

  Object.assign(P, { buildSharing, retranslateSharing, saveState, openFromAddress, openState: openGiven });
})();
