'use strict';
// "Урок": the lesson the page was opened with, by `?lesson=NAME` for a shipped one, `?lesson=URL`
// for one on the page's own site, or packed into the page itself (web/tools/bundle.mjs). Its file
// goes to the core's reader as it came (web/Lesson.cpp); the panel shows what the reader says:
// the lesson's texts as text, never as markup, or its faults with their lines.
(() => {
  const P = DS.panels;
  const { el, byId, panel, panels } = P;
  // The page's query parameter that names the lesson.
  const LESSON_PARAMETER = 'lesson';
  // Shipped lessons are asked for by their names alone, beside the page (the build copies them).
  const SHIPPED_FOLDER = 'lessons/';
  const SHIPPED_NAME = /^[a-z0-9-]+$/;
  // Addresses a page fetches a lesson from: its own site's, over the web's own schemes.
  const WEB_SCHEMES = ['http:', 'https:'];

  const module = () => P.module;

  function buildLesson() {
    panel('lesson', DS.text('PageLessonTitle'), [
      el('div', { id: 'lessonName', className: 'lesson-name' }),
      el('ul', { id: 'lessonFaults', className: 'repack-rule lesson-faults' }),
      el('div', { id: 'lessonText', className: 'lesson-text' }),
      el('div', { id: 'lessonQuestion', className: 'lesson-text lesson-question' }),
    ]);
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
    let read;
    let file;
    if (packed) {
      file = packed.name;
      read = { bytes: await packed.bytes };
    } else {
      const value = new URLSearchParams(location.search).get(LESSON_PARAMETER);
      if (value === null) return false;
      const asked = lessonAsked(value);
      if (asked.refused) {
        showRefused(asked.refused);
        return true;
      }
      file = asked.file;
      read = await readLimited(asked.address, module().lessonFileBytes);
    }
    if (read.problem !== undefined) {
      showRefused(() => DS.text('LessonCannotOpen', { file, reason: read.problem }));
      return true;
    }
    module().lessonOpen(read.bytes, file);
    openLesson();
    const state = module().lessonShown();
    const said = state.faults.map((f) => f.text);
    if (!state.good) DS.view.announce([DS.text('PageLessonRefused'), ...said].join('\n'));
    return true;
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

  function refreshLesson() {
    const faults = byId('lessonFaults');
    if (refused) {
      byId('lessonName').textContent = '';
      faults.replaceChildren(el('li', { textContent: refused(), className: 'error' }));
      byId('lessonText').replaceChildren();
      byId('lessonQuestion').replaceChildren();
      return;
    }
    const state = module().lessonShown();
    if (!state.opened) return;
    byId('lessonName').textContent = state.good ? state.title : DS.text('PageLessonRefused');
    faults.replaceChildren(...state.faults.map((f) => el('li', { textContent: f.text, className: f.warning ? 'warning' : 'error' })));
    const step = state.good ? state.steps[0] : null;
    byId('lessonText').replaceChildren(...(step ? blocksOf(step.text) : []));
    byId('lessonQuestion').replaceChildren(...(step?.question ? blocksOf(step.question) : []));
  }

  function retranslateLesson() {
    panels.lesson.querySelector('.titlebar .title').textContent = DS.text('PageLessonTitle');
    if (!panels.lesson.hidden) refreshLesson();
  }

  Object.assign(P, { buildLesson, refreshLesson, retranslateLesson, openPageLesson });
})();
