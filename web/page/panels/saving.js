'use strict';
// Saving: the pictures as PNG or SVG and the history as CSV, a download made in the page, nothing
// sent anywhere.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, panels, raise, closePanel, focusInto, arrange } = P;
  const SVG_TYPE = 'image/svg+xml';
  const CSV_TYPE = 'text/csv;charset=utf-8';
  const BOM = '\uFEFF';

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
    const text = P.module.pictureSvg(what);
    if (text) download(new Blob([text], { type: SVG_TYPE }), name);
  }

  function saveRepacking(format) {
    const module = P.module;
    const name = module.fileName('repacking');
    if (format === 'svg') saveSvg('repacking', `${name}.svg`);
    else if (module.drawBeforeAfter()) savePng('repackBeforeAfter', `${name}.png`);
  }

  // The program writes its byte-order mark, but the module's UTF-8 decoder (TextDecoder) drops a
  // leading one: it is put back, or a spreadsheet would not read the file as UTF-8.
  function saveText(text, name) {
    const csv = text.startsWith(BOM) ? text : BOM + text;
    download(new Blob([csv], { type: CSV_TYPE }), name);
  }

  const saveCsv = () => saveText(P.module.historyCsv(), `${P.module.fileName('history')}.csv`);

  let saving = null;

  function buildSave() {
    const save = (format) => () => {
      const what = saving;
      closePanel('save');
      const canvas = what === 'map' ? 'imgNStks' : 'imgStk';
      const name = P.module.fileName(what);
      if (format === 'svg') saveSvg(what, `${name}.svg`);
      else savePng(canvas, `${name}.png`);
    };
    panel('save', DS.text('SaveTitle'), [
      el('div', { id: 'saveWhat', className: 'repack-rule' }),
      el('div', { className: 'companion-row' }, [
        button('savePng', 'PNG', save('png')),
        button('saveSvg', 'SVG', save('svg')),
        button('saveCancel', DS.text('Cancel'), () => closePanel('save')),
      ]),
    ]);
  }

  function openSave(what) {
    saving = what;
    raise('save');
    byId('saveWhat').textContent = DS.text(what === 'map' ? 'SaveMapAs' : 'SaveChainAs');
    const opening = panels.save.hidden;
    panels.save.hidden = false;
    if (opening) arrange();
    focusInto('save');
  }

  function retranslateSave() {
    byId('saveCancel').textContent = DS.text('Cancel');
    panels.save.querySelector('.titlebar .title').textContent = DS.text('SaveTitle');
    if (saving) byId('saveWhat').textContent = DS.text(saving === 'map' ? 'SaveMapAs' : 'SaveChainAs');
  }

  Object.assign(P, { download, saveRepacking, saveCsv, saveText, buildSave, openSave, retranslateSave });
})();
