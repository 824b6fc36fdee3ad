'use strict';
// "Перепаковка": the explanation of a repacking, with its table, the method's rule, the maps
// before and after and the animation of the moves.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, panels } = P;

  function buildRepacking() {
    const { module, captions } = P;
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
        button('repackBack', DS.text('PageStepBack'), command('back')),
        button('repackPlay', captions.play, command('play')),
        button('repackForward', DS.text('PageStepForward'), command('forward')),
        button('repackEnd', '▶|', command('end')),
        el('label', { className: 'label', textContent: captions.speed }, [speed]),
      ]),
      el('div', { className: 'companion-row' }, [
        el('label', { className: 'label', textContent: captions.follow }, [follow]),
        el('span', { className: 'companion-gap' }),
        button('repackSavePng', DS.text('SavePng'), () => P.saveRepacking('png')),
        button('repackSaveSvg', DS.text('SaveSvg'), () => P.saveRepacking('svg')),
      ]),
      el('canvas', { id: 'repackBeforeAfter', hidden: true }),
    ]);
    // A step taken by a key or the animation is read out, as the map it draws is seen.
    byId('repackStep').setAttribute('aria-live', 'polite');
  }

  function refreshRepacking() {
    const { module, captions } = P;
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

  // The explanation's own texts in the page's language; the rest is made again by its refresh.
  function retranslateRepacking() {
    const captions = P.captions;
    byId('repackEarlier').textContent = captions.earlier;
    byId('repackLater').textContent = captions.later;
    byId('repackBack').textContent = DS.text('PageStepBack');
    byId('repackForward').textContent = DS.text('PageStepForward');
    byId('repackSavePng').textContent = DS.text('SavePng');
    byId('repackSaveSvg').textContent = DS.text('SaveSvg');
    // A label holds its control after its text.
    byId('repackSpeed').parentElement.firstChild.data = captions.speed;
    byId('repackFollow').parentElement.firstChild.data = captions.follow;
    const [before, after, moves] = panels.repacking.querySelectorAll('.map-label');
    before.textContent = captions.before;
    after.textContent = captions.after;
    moves.textContent = captions.moves;
    byId('repackStep').dataset.texts = '';
  }

  Object.assign(P, { buildRepacking, refreshRepacking, retranslateRepacking });
})();
