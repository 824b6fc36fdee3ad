'use strict';
// "Упражнения": the core's exercises (web/Exercises.cpp) in a panel. The session makes every
// task, grade and text; the panel shows what it says and reports what the student does.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, panels } = P;
  // The stacks of the memory map, chosen by the up and down arrows there.
  const STACKS = 10;
  // The kind of task whose answer is the bases, worked on the map too (the core's first kind).
  const BASES = 0;
  let captions = null;
  let timer = 0;

  const module = () => P.module;
  // An event of the student's, then the panel as the session shows it; what the event told is
  // announced.
  function act(name, number = 0, text = '', { announce = true } = {}) {
    const done = module().exerciseDo(name, number, text);
    const state = refreshExercises();
    if (announce && state.announcement) DS.view.announce(state.announcement);
    return done;
  }

  const labelled = (text, control) => el('label', { className: 'label exercise-label' }, [text, control]);

  function buildExercises() {
    captions = module().exerciseCaptions();
    const kind = el('select', { id: 'exerciseKind' });
    kind.addEventListener('change', () => act('kind', Number(kind.value)));
    const method = el('select', { id: 'exerciseMethod' });
    method.addEventListener('change', () => act('method', Number(method.value)));
    const seed = el('input', { id: 'exerciseSeed', type: 'text', inputMode: 'numeric', size: 10, autocomplete: 'off' });
    const takeSeed = () => act('seed', 0, seed.value);
    seed.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      takeSeed();
    });
    const map = el('canvas', { id: 'exerciseMap', className: 'repack-map exercise-map', tabIndex: 0 });
    map.setAttribute('role', 'application');
    map.addEventListener('keydown', mapKey);
    map.addEventListener('pointerdown', mapPointer);
    const player = (command) => () => act('player', 0, command, { announce: false });
    panel('exercises', captions.title, [
      el('div', { className: 'companion-row' }, [labelled(captions.kind, kind), labelled(captions.method, method)]),
      el('div', { className: 'companion-row' }, [
        labelled(captions.seed, seed),
        button('exerciseSeedTake', DS.text('PageExerciseSeedTake'), takeSeed),
        el('span', { id: 'exerciseSeedTold', className: 'exercise-told' }),
      ]),
      el('div', { id: 'exerciseQuestion', className: 'repack-rule exercise-question' }),
      el('ul', { id: 'exerciseGivens', className: 'repack-rule exercise-givens' }),
      map,
      el('div', { id: 'exerciseMapStatus', className: 'sr-only' }),
      el('div', { id: 'exerciseFields', className: 'exercise-fields' }),
      el('div', { id: 'exerciseTry', className: 'repack-rule' }),
      el('div', { id: 'exerciseMisconception', className: 'repack-rule exercise-said' }),
      el('div', { id: 'exerciseExplanation', className: 'repack-rule exercise-said' }),
      el('div', { id: 'exerciseHint', className: 'repack-rule exercise-said' }),
      el('div', { id: 'exerciseSolutionBox', hidden: true }, [
        el('div', { id: 'exerciseSolutionTitle', className: 'map-label' }),
        el('canvas', { id: 'exerciseSolution', className: 'repack-map' }),
        el('div', { id: 'exerciseSolutionStep', className: 'repack-rule' }),
        el('div', { className: 'companion-row' }, [
          button('exerciseSolutionBack', DS.text('PageStepBack'), player('back')),
          button('exerciseSolutionPlay', P.captions.play, player('play')),
          button('exerciseSolutionForward', DS.text('PageStepForward'), player('forward')),
        ]),
      ]),
      el('div', { className: 'companion-row' }, [
        button('exerciseCheck', DS.text('PageExerciseCheck'), () => act('check')),
        button('exerciseHintButton', DS.text('PageExerciseHint'), () => act('hint')),
        button('exerciseShow', DS.text('PageExerciseShow'), () => act('show')),
        button('exerciseGoOn', DS.text('PageExerciseGoOn'), goOn),
        button('exerciseNew', DS.text('PageExerciseNew'), () => act('new')),
      ]),
      el('div', { className: 'companion-row' }, [
        el('span', { id: 'exerciseScore', className: 'companion-gap' }),
        button('exerciseSaveCsv', DS.text('PageSaveCsv'), saveExercisesCsv),
      ]),
    ]);
    byId('exerciseMapStatus').setAttribute('aria-live', 'polite');
    fillChoices();
  }

  // The kinds and the methods to choose, in the module's language, the choices kept.
  function fillChoices() {
    const kind = byId('exerciseKind');
    const method = byId('exerciseMethod');
    const [kindWas, methodWas] = [kind.value || '0', method.value || '-1'];
    kind.replaceChildren(...captions.kinds.map((text, i) => el('option', { value: String(i), textContent: text })));
    method.replaceChildren(
      el('option', { value: '-1', textContent: DS.text('PageExerciseInOrder') }),
      ...captions.methods.map((m, i) => el('option', { value: String(i), textContent: DS.text('PageExerciseMethodChoice', m) })),
    );
    [kind.value, method.value] = [kindWas, methodWas];
  }

  function goOn() {
    module().exerciseGoOn();
    const state = refreshExercises();
    if (state.announcement) DS.view.announce(state.announcement);
  }

  // The model solution plays on the player's own clock, as the explanation's does, while the
  // panel is open.
  function play(state) {
    if (timer || !state.playing || panels.exercises.hidden) return;
    timer = setTimeout(() => {
      timer = 0;
      module().exerciseTick();
      refreshExercises();
    }, state.interval);
  }

  // --- The memory map ---

  function mapKey(event) {
    const state = module().exerciseShown();
    if (state.kind !== BASES || event.ctrlKey || event.altKey || event.metaKey) return;
    const chosen = state.selected;
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      const step = event.key === 'ArrowDown' ? 1 : -1;
      act('select', chosen < 0 ? 0 : (chosen + step + STACKS) % STACKS, '', { announce: false });
    } else if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') && chosen >= 0)
      act('move', event.key === 'ArrowLeft' ? -1 : 1, '', { announce: false });
    else return;
    event.preventDefault();
    tellMap();
  }

  // The stack chosen and its first cell, said as the map shows them.
  function tellMap() {
    const state = module().exerciseShown();
    const chosen = state.selected;
    byId('exerciseMapStatus').textContent =
      chosen < 0 ? '' : DS.text('PageExerciseMapStack', { stack: chosen + 1, cell: state.fields[chosen + 1].text });
  }

  // A press on the map takes the nearest boundary and drags it, by the mouse or a finger.
  function mapPointer(event) {
    const state = module().exerciseShown();
    if (state.kind !== BASES || event.button !== 0) return;
    event.preventDefault();
    const map = byId('exerciseMap');
    map.focus();
    const box = map.getBoundingClientRect();
    const x = (e) => Math.round(e.clientX - box.left);
    const width = Math.round(box.width);
    // The boundary drawn nearest: the first cells as fractions of the map's width.
    const cell = (i) => Number(state.fields[i + 1].text);
    const cells = Array.from({ length: STACKS }, (_, i) => cell(i));
    if (cells.some((c) => !Number.isFinite(c))) return;
    const at = (x(event) / width) * 50;
    let stack = 0;
    for (let i = 1; i < STACKS; ++i) if (Math.abs(cells[i] - 1 - at) < Math.abs(cells[stack] - 1 - at)) stack = i;
    act('select', stack, '', { announce: false });
    map.setPointerCapture(event.pointerId);
    const move = (e) => {
      module().exerciseDrag(stack, x(e), width);
      refreshExercises();
    };
    const end = () => {
      map.removeEventListener('pointermove', move);
      map.removeEventListener('pointerup', end);
      map.removeEventListener('pointercancel', end);
      tellMap();
    };
    map.addEventListener('pointermove', move);
    map.addEventListener('pointerup', end);
    map.addEventListener('pointercancel', end);
  }

  // --- What the session shows ---

  // A field and what is told of it: its mark beside it, said with its name.
  function fieldRow(field, i) {
    const id = `exerciseField${i}`;
    const input = el('input', { id, type: 'text', inputMode: 'numeric', size: 4, autocomplete: 'off' });
    input.addEventListener('input', () => {
      if (i < 0) act('extra', 0, input.value, { announce: false });
      else act('type', i, input.value, { announce: false });
    });
    const mark = el('span', { id: `${id}Mark`, className: 'exercise-mark' });
    const told = el('span', { id: `${id}Told`, className: 'exercise-told' });
    input.setAttribute('aria-describedby', `${mark.id} ${told.id}`);
    return el('div', { className: 'exercise-field' }, [
      el('label', { className: 'label', htmlFor: id, textContent: field.name }),
      input,
      mark,
      told,
    ]);
  }

  function outcomeRow(state) {
    const group = el('fieldset', { className: 'exercise-outcomes' }, [el('legend', { textContent: state.extra.name })]);
    state.outcomes.forEach((name, i) => {
      const radio = el('input', { type: 'radio', name: 'exerciseOutcome', id: `exerciseOutcome${i}`, value: String(i) });
      radio.addEventListener('change', () => act('outcome', i, '', { announce: false }));
      group.append(el('label', { className: 'label' }, [radio, name]));
    });
    group.append(
      el('span', { id: 'exerciseOutcomeMark', className: 'exercise-mark' }),
      el('span', { id: 'exerciseOutcomeTold', className: 'exercise-told' }),
    );
    return group;
  }

  const MARKS = { right: '✓', wrong: '✗', '': '' };

  function showField(id, field) {
    const input = byId(id);
    if (input.value !== field.text) input.value = field.text;
    input.classList.toggle('wrong', field.mark === 'wrong');
    input.classList.toggle('right', field.mark === 'right');
    showMark(byId(`${id}Mark`), field.mark);
    byId(`${id}Told`).textContent = field.told;
  }

  // A mark seen, and said by its word.
  function showMark(mark, how) {
    mark.textContent = MARKS[how];
    mark.setAttribute('aria-label', how ? DS.text(how === 'right' ? 'PageExerciseRight' : 'PageExerciseWrong') : '');
    mark.className = `exercise-mark ${how}`;
  }

  function refreshExercises() {
    const state = module().exerciseShown();
    byId('exerciseSeed').value = document.activeElement === byId('exerciseSeed') && state.seedTold ? byId('exerciseSeed').value : state.seed;
    byId('exerciseSeedTold').textContent = state.seedTold;
    byId('exerciseQuestion').textContent = state.question;
    byId('exerciseGivens').replaceChildren(...state.givens.map((text) => el('li', { textContent: text })));
    const map = byId('exerciseMap');
    map.hidden = state.kind !== BASES;
    map.setAttribute('aria-label', DS.text('PageExerciseMap'));
    // The fields are made again only for another task's names or another language.
    const box = byId('exerciseFields');
    const names = JSON.stringify([state.fields.map((f) => f.name), state.extra.name, state.outcomes]);
    if (box.dataset.names !== names) {
      box.dataset.names = names;
      const rows = state.fields.map(fieldRow);
      // The outcome first: the values asked for follow from it.
      if (state.outcomes.length) rows.unshift(outcomeRow(state));
      else if (state.extra.name) rows.push(fieldRow(state.extra, -1));
      box.replaceChildren(...rows);
    }
    state.fields.forEach((field, i) => showField(`exerciseField${i}`, field));
    if (state.outcomes.length) {
      const picked = state.outcomes.indexOf(state.extra.text);
      state.outcomes.forEach((_, i) => {
        byId(`exerciseOutcome${i}`).checked = i === picked;
      });
      showMark(byId('exerciseOutcomeMark'), state.extra.mark);
      byId('exerciseOutcomeTold').textContent = state.extra.told;
    } else if (state.extra.name) showField('exerciseField-1', state.extra);
    byId('exerciseTry').textContent = state.canCheck ? DS.text('PageExerciseTry', { try: state.try }) : '';
    byId('exerciseMisconception').textContent = state.misconception;
    byId('exerciseExplanation').textContent = state.explanation;
    byId('exerciseHint').textContent = state.hint;
    byId('exerciseSolutionBox').hidden = !state.solution;
    if (state.solution) {
      byId('exerciseSolutionTitle').textContent = DS.text('PageExerciseSolution', { title: state.solutionTitle });
      byId('exerciseSolutionStep').textContent = state.solutionStep;
      byId('exerciseSolutionPlay').textContent = state.playing ? P.captions.pause : P.captions.play;
      byId('exerciseSolutionBack').disabled = state.step <= 0;
      byId('exerciseSolutionForward').disabled = state.step >= state.stepCount;
    }
    byId('exerciseCheck').disabled = !state.canCheck;
    byId('exerciseHintButton').disabled = !state.canHint;
    byId('exerciseShow').disabled = !state.canShow;
    byId('exerciseGoOn').disabled = !state.canGoOn;
    byId('exerciseScore').textContent = state.score;
    keepFocus();
    keepInView();
    play(state);
    P.exerciseChanged();
    return state;
  }

  // The panel grows with what a check tells and the solution: it is moved up as far as it must to
  // stay in the browser window, where its body scrolls.
  function keepInView() {
    const box = panels.exercises;
    if (box.hidden) return;
    const r = box.getBoundingClientRect();
    const bottom = document.documentElement.clientHeight - DS.view.margin;
    if (r.bottom <= bottom) return;
    const top = Math.max(DS.view.margin, bottom - r.height);
    P.placePanel(box, box.offsetLeft, top + scrollY);
  }

  // A button disabled by what it did leaves the focus nowhere, where Firefox takes no further
  // key of the panel's: it goes on to what comes next, the task's end to Go on, else the answer.
  function keepFocus() {
    const at = document.activeElement;
    if (!at || !at.disabled || !panels.exercises.contains(at)) return;
    const answer = byId('exerciseFields').querySelector('input:not(:disabled)');
    const next = [at.id === 'exerciseCheck' ? byId('exerciseGoOn') : answer, byId('exerciseNew')];
    next.find((e) => e && !e.disabled)?.focus();
  }

  // As the history's CSV: the byte-order mark put back (saving.js).
  function saveExercisesCsv() {
    P.saveText(module().exerciseCsv(), `${module().exerciseFileName()}.csv`);
  }

  function retranslateExercises() {
    captions = module().exerciseCaptions();
    panels.exercises.querySelector('.titlebar .title').textContent = captions.title;
    const [kind, method, seed] = panels.exercises.querySelectorAll('.exercise-label');
    kind.firstChild.data = captions.kind;
    method.firstChild.data = captions.method;
    seed.firstChild.data = captions.seed;
    fillChoices();
    const texts = {
      exerciseSeedTake: 'PageExerciseSeedTake',
      exerciseCheck: 'PageExerciseCheck',
      exerciseHintButton: 'PageExerciseHint',
      exerciseShow: 'PageExerciseShow',
      exerciseGoOn: 'PageExerciseGoOn',
      exerciseNew: 'PageExerciseNew',
      exerciseSaveCsv: 'PageSaveCsv',
      exerciseSolutionBack: 'PageStepBack',
      exerciseSolutionForward: 'PageStepForward',
    };
    for (const [id, text] of Object.entries(texts)) byId(id).textContent = DS.text(text);
    byId('exerciseFields').dataset.names = '';
    if (!panels.exercises.hidden) refreshExercises();
  }

  Object.assign(P, { buildExercises, refreshExercises, retranslateExercises, saveExercisesCsv });
})();
