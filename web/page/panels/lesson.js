'use strict';
// "Урок": the lesson the page was opened with, by `?lesson=NAME` for a shipped one, `?lesson=URL`
// for one on the page's own site, or packed into the page itself (web/tools/bundle.mjs), or one
// the student picks from their disk ("Открыть урок…"). Its file
// goes to the core's reader as it came (web/Lesson.cpp); the panel shows what the reader says:
// the lesson's texts as text, never as markup, or its faults with their lines.
(() => {
  const P = DS.panels;
  const { el, byId, button, panel, panels } = P;
  // Shipped lessons are asked for by their names alone, beside the page (the build copies them).
  const SHIPPED_FOLDER = 'lessons/';
  const SHIPPED_NAME = /^[a-z0-9-]+$/;
  // Addresses a page fetches a lesson from: its own site's, over the web's own schemes.
  const WEB_SCHEMES = ['http:', 'https:'];

  const module = () => P.module;

  // The page's own key for the panel closed, once a lesson is open: the window's table has a
  // command to open a lesson's file, none to show the one open.
  const LESSON_KEYS = 'Ctrl+Shift+3';
  let timer = 0;

  // An event of the student's, then the panel as the session shows it; what it told is announced.
  function act(name, number = 0, { announce = true } = {}) {
    const done = module().lessonDo(name, number);
    const state = refreshLesson();
    // Another step's exercise, or none: the exercises' panel shows what it now works on.
    if (!panels.exercises.hidden && name !== 'exercise') P.refreshExercises();
    if (announce && done && state?.announcement) DS.view.announce(state.announcement);
    report(state);
    return done;
  }

  const heading = (id, text) => el('div', { id, className: 'map-label lesson-heading', textContent: text });

  function buildLesson() {
    const speed = el('input', { type: 'range', id: 'lessonSpeed', step: 1 });
    speed.min = String(module().lessonMinSpeed);
    speed.max = String(module().lessonMaxSpeed);
    speed.addEventListener('input', () => act('speed', Number(speed.value), { announce: false }));
    const region = (id, labelId, className) => {
      const box = el('div', { id, className });
      box.setAttribute('role', 'region');
      box.setAttribute('aria-labelledby', labelId);
      return box;
    };
    panel('lesson', DS.text('PageLessonTitle'), [
      el('div', { id: 'lessonName', className: 'lesson-name' }),
      el('ul', { id: 'lessonFaults', className: 'repack-rule lesson-faults' }),
      el('div', { id: 'lessonBody' }, [
        el('div', { id: 'lessonStepOf', className: 'repack-rule lesson-step-of' }),
        heading('lessonTextLabel', DS.text('LessonText')),
        region('lessonText', 'lessonTextLabel', 'lesson-text'),
        el('div', { id: 'lessonQuestionBox' }, [
          heading('lessonQuestionLabel', DS.text('LessonQuestion')),
          region('lessonQuestion', 'lessonQuestionLabel', 'lesson-text lesson-question'),
        ]),
        el('div', { id: 'lessonStateTold', className: 'repack-rule exercise-said' }),
        el('div', { id: 'lessonOperationsBox' }, [
          heading('lessonOperationsLabel', DS.text('LessonOperations')),
          el('ol', { id: 'lessonOperations', className: 'repack-rule lesson-operations' }),
          el('div', { className: 'companion-row' }, [
            button('lessonPlay', DS.text('LessonPlay'), () => act('play', 0, { announce: false })),
            button('lessonOperation', DS.text('LessonStepOperation'), () => act('operation')),
            button('lessonReplay', DS.text('LessonReplay'), () => act('replay')),
            el('label', { className: 'label', id: 'lessonSpeedLabel' }, [DS.text('LessonSpeed'), speed]),
          ]),
        ]),
        el('div', { id: 'lessonExerciseBox', className: 'companion-row' }, [
          el('span', { id: 'lessonExercise', className: 'repack-rule companion-gap' }),
          button('lessonOpenExercise', DS.text('LessonOpenExercise'), openExercise),
        ]),
        el('div', { className: 'companion-row' }, [
          el('span', { id: 'lessonScore', className: 'companion-gap' }),
          el('span', { id: 'lessonStatus' }),
        ]),
        el('div', { className: 'companion-row lesson-steps' }, [
          button('lessonBack', DS.text('LessonBack'), () => act('back')),
          button('lessonNext', DS.text('LessonNext'), () => act('next')),
        ]),
      ]),
    ]);
  }

  // The step's exercise in the exercises' panel, on the lesson's task.
  function openExercise() {
    if (!act('exercise', 0, { announce: false })) return;
    P.open('exercises');
  }

  // The exercises' panel told what the student did there: the lesson recorded it.
  function exerciseChanged() {
    if (!module()?.lessonShown().opened || panels.lesson.hidden) return;
    report(refreshLesson());
  }

  // The step's operations play on the session's own clock.
  function play(state) {
    if (timer || !state?.playing || !state.interval) return;
    timer = setTimeout(() => {
      timer = 0;
      module().lessonTick();
      report(refreshLesson());
    }, state.interval);
  }

  // --- The course site ---

  let lastReport = '';
  // What the course site records, told again only when it changed.
  function report(state) {
    if (!state?.good || !P.scorm.active()) return;
    const said = JSON.stringify(state.result);
    if (said === lastReport) return;
    lastReport = said;
    P.scorm.report(state.result);
  }

  // --- Reading the lesson's file ---

  // The file's bytes, at most one past the reader's limit, so that the reader refuses a larger file
  // in its own words without the page having read it whole; or why there are none, in the words
  // of the core's message for a file that cannot be opened.
  async function readLimited(address, limit) {
    let response;
    try {
      response = await fetch(address, { credentials: 'same-origin', redirect: 'error' });
    } catch (error) {
      return { problem: error.message || String(error) };
    }
    if (!response.ok) {
      response.body?.cancel();
      return { problem: `${response.status} ${response.statusText}`.trim() };
    }
    const length = response.headers.get('Content-Length');
    // A packed body's length is not the file's.
    if (length !== null && !response.headers.has('Content-Encoding') && Number(length) > limit) {
      response.body?.cancel();
      return { bytes: new Uint8Array(limit + 1) };
    }
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        size += value.length;
        if (size > limit) {
          reader.cancel();
          break;
        }
      }
    } catch (error) {
      return { problem: error.message || String(error) };
    }
    const bytes = new Uint8Array(Math.min(size, limit + 1));
    let at = 0;
    for (const chunk of chunks) {
      const part = chunk.subarray(0, bytes.length - at);
      bytes.set(part, at);
      at += part.length;
    }
    return { bytes };
  }

  // Where the page's address says its lesson is: a shipped lesson's name, or an address on the
  // page's own site. Anything else is refused with why, before anything is fetched.
  function lessonAsked(value) {
    if (SHIPPED_NAME.test(value)) {
      if (DS.shippedLessons.includes(value)) return { address: `${SHIPPED_FOLDER}${value}.json`, file: `${value}.json` };
      return { refused: () => DS.text('PageLessonUnknown', { name: value, names: DS.shippedLessons.join(', ') }) };
    }
    let url;
    try {
      url = new URL(value, location.href);
    } catch {
      url = null;
    }
    if (!url || !WEB_SCHEMES.includes(url.protocol) || url.origin !== location.origin)
      return { refused: () => DS.text('PageLessonOtherSite', { address: value }) };
    return { address: url.href, file: url.href };
  }

  // The lesson the page was opened with, read; false where there is none.
  async function openPageLesson() {
    const packed = DS.packed?.lesson;
    if (packed) {
      opened({ bytes: await packed.bytes }, packed.name);
      return true;
    }
    const value = new URLSearchParams(location.search).get(module().lessonAddressKey);
    if (value === null) return false;
    const asked = lessonAsked(value);
    if (asked.refused) showRefused(asked.refused);
    else opened(await readLimited(asked.address, module().lessonFileBytes), asked.file);
    return true;
  }

  // "Открыть урок…": a lesson's file from the student's disk, read as one from the site is, no
  // further than one byte past the reader's limit.
  function pickLesson() {
    const picker = el('input', { type: 'file', accept: '.json,application/json' });
    picker.addEventListener('change', async () => {
      const [file] = picker.files;
      if (!file) return;
      try {
        const bytes = new Uint8Array(await file.slice(0, module().lessonFileBytes + 1).arrayBuffer());
        opened({ bytes }, file.name);
      } catch (error) {
        opened({ problem: error.message || String(error) }, file.name);
      }
    });
    picker.click();
  }

  // A lesson's file read, or why it was not: given to the reader, and the lesson started, or
  // its faults shown.
  function opened(read, file) {
    refused = null;
    // Another lesson's operation is not played on this one.
    clearTimeout(timer);
    timer = 0;
    if (read.problem !== undefined) {
      showRefused(() => DS.text('LessonCannotOpen', { file, reason: read.problem }));
      return;
    }
    if (module().lessonOpen(read.bytes, file)) {
      // A student who comes back to the course site's activity goes on where they were.
      const place = P.scorm.active() ? null : P.scorm.begin();
      if (!(place && module().lessonResume(place))) module().lessonStart();
      if (!P.pageCommands.some((c) => c.keys === LESSON_KEYS))
        P.pageCommands.push({ caption: () => DS.text('PageLessonTitle'), keys: LESSON_KEYS, run: openLesson });
    }
    openLesson();
    const state = module().lessonShown();
    if (state.good) DS.view.announce(state.announcement || state.stepOf);
    else DS.view.announce([DS.text('PageLessonRefused'), ...state.faults.map((f) => f.text)].join('\n'));
    report(state);
  }

  // A lesson that never reached the reader: why (in the page's language when asked), in the panel
  // and said.
  let refused = null;
  function showRefused(why) {
    refused = why;
    openLesson();
    DS.view.announce(why());
  }

  function openLesson() {
    P.open('lesson');
  }

  // --- What the panel shows ---

  // A text's blocks as the reader made them: paragraphs and list items of text nodes, stressed
  // words in <em>; nothing of the lesson's is ever read as markup.
  function blocksOf(blocks) {
    const made = [];
    let list = null;
    for (const block of blocks) {
      const spans = block.spans.map((s) => (s.emphasis ? el('em', { textContent: s.text }) : document.createTextNode(s.text)));
      if (block.kind === 'paragraph') {
        list = null;
        made.push(el('p', {}, spans));
        continue;
      }
      const tag = block.kind === 'numbered' ? 'ol' : 'ul';
      if (!list || list.tagName.toLowerCase() !== tag) {
        list = el(tag);
        made.push(list);
      }
      const item = el('li', {}, spans);
      if (block.kind === 'numbered') item.value = block.number;
      list.append(item);
    }
    return made;
  }

  // The operations of the step, the one playing marked.
  function showOperations(state) {
    const list = byId('lessonOperations');
    const current = state.playing ? state.played - 1 : -1;
    list.replaceChildren(
      ...state.operations.map((words, i) => {
        const text = i < state.played ? 'LessonOperationDone' : i === state.played ? 'LessonOperationNext' : null;
        const item = el('li', { textContent: text ? DS.text(text, { words }) : words });
        item.classList.toggle('done', i < state.played);
        if (i === current || (current < 0 && i === state.played)) {
          item.classList.add('current');
          item.setAttribute('aria-current', 'step');
        }
        return item;
      }),
    );
  }

  function refreshLesson() {
    const faults = byId('lessonFaults');
    if (refused) {
      byId('lessonName').textContent = '';
      faults.replaceChildren(el('li', { textContent: refused(), className: 'error' }));
      byId('lessonBody').hidden = true;
      return null;
    }
    const state = module().lessonShown();
    if (!state.opened) return null;
    // A lesson that opens is named by the panel's title.
    byId('lessonName').textContent = state.good ? '' : DS.text('PageLessonRefused');
    faults.replaceChildren(...state.faults.map((f) => el('li', { textContent: f.text, className: f.warning ? 'warning' : 'error' })));
    byId('lessonBody').hidden = !state.good;
    if (!state.good) return state;
    panels.lesson.querySelector('.titlebar .title').textContent = DS.text('LessonWindowTitle', { title: state.title });
    for (const id of ['lessonName', 'lessonText', 'lessonQuestion']) byId(id).lang = state.textLanguage;
    byId('lessonStepOf').textContent = state.stepOf;
    byId('lessonText').replaceChildren(...blocksOf(state.text));
    byId('lessonQuestionBox').hidden = !state.question;
    byId('lessonQuestion').replaceChildren(...(state.question ? blocksOf(state.question) : []));
    byId('lessonStateTold').textContent = state.stateTold;
    byId('lessonOperationsBox').hidden = state.operations.length === 0;
    showOperations(state);
    byId('lessonPlay').textContent = DS.text(state.playing ? 'LessonPause' : 'LessonPlay');
    byId('lessonPlay').disabled = !state.playing && !state.canPlay;
    byId('lessonOperation').disabled = !state.canStep;
    byId('lessonReplay').disabled = !state.canReplay;
    byId('lessonSpeed').value = String(state.speed);
    byId('lessonExerciseBox').hidden = !state.hasExercise;
    byId('lessonExercise').textContent = state.exercise;
    byId('lessonOpenExercise').disabled = !state.canOpenExercise;
    byId('lessonScore').textContent = state.score;
    byId('lessonStatus').textContent = state.status;
    byId('lessonBack').disabled = !state.canBack;
    byId('lessonNext').disabled = !state.canNext;
    keepFocus();
    play(state);
    return state;
  }

  // A button disabled by what it did leaves the focus nowhere: it goes on to the step's next way.
  function keepFocus() {
    const at = document.activeElement;
    if (!at || !at.disabled || !panels.lesson.contains(at)) return;
    ['lessonNext', 'lessonBack', 'lessonPlay'].map(byId).find((b) => !b.disabled)?.focus();
  }

  function retranslateLesson() {
    panels.lesson.querySelector('.titlebar .title').textContent = DS.text('PageLessonTitle');
    const texts = {
      lessonTextLabel: 'LessonText',
      lessonQuestionLabel: 'LessonQuestion',
      lessonOperationsLabel: 'LessonOperations',
      lessonOperation: 'LessonStepOperation',
      lessonReplay: 'LessonReplay',
      lessonOpenExercise: 'LessonOpenExercise',
      lessonBack: 'LessonBack',
      lessonNext: 'LessonNext',
    };
    for (const [id, text] of Object.entries(texts)) byId(id).textContent = DS.text(text);
    byId('lessonSpeedLabel').firstChild.data = DS.text('LessonSpeed');
    refreshLesson();
  }

  P.acts.openLesson = pickLesson;
  Object.assign(P, { buildLesson, refreshLesson, retranslateLesson, openPageLesson, exerciseChanged });
})();
