'use strict';
// The page's language and its texts, from the catalogue the build made of the program's Qt
// Linguist files (catalogue.js): the texts these scripts name, and the form's captions. The
// language is the one the address asks for (?lang=en), else the first of the browser's languages
// that the program speaks, else Russian. The window's captions are the form's Russian ones, put in
// the language here before the program starts; a change of language puts them in the new one in
// place, and tells those who listen, so that the session goes on in it.
(globalThis.DS ??= {}).language = (() => {
  const LANGUAGES = ['ru', 'en'];
  const DEFAULT = 'ru';
  // Each caption of the form is [Russian, English].
  const column = (language) => LANGUAGES.indexOf(language);

  function codeOf(name) {
    const code = String(name || '').toLowerCase().split(/[-_.@]/)[0];
    return LANGUAGES.includes(code) ? code : null;
  }

  function chosen() {
    const asked = codeOf(new URLSearchParams(location.search).get('lang'));
    if (asked) return asked;
    for (const name of navigator.languages ?? [navigator.language]) {
      const code = codeOf(name);
      if (code) return code;
    }
    return DEFAULT;
  }

  let code = chosen();
  const listeners = [];

  // A text by its id, each "{name}" replaced by values[name]; a place without a value stays as
  // written, as the program's own catalogue leaves it.
  function text(id, values = {}) {
    const pattern = DS.catalogue[code][id];
    if (pattern === undefined) throw new Error(`no text ${id} in the catalogue`);
    // Values in turn, as texts once took them, would leave every place as written.
    if (typeof values !== 'object' || values === null) throw new Error(`the values of ${id} are not named`);
    return pattern.replace(/\{([A-Za-z]+)\}/g, (whole, name) => (Object.hasOwn(values, name) ? String(values[name]) : whole));
  }

  // The form's texts in the page, shown in From, put in To: text, tooltips, accessible names and
  // the page's title, as genform wrote them; and the page's own texts that no script rewrites.
  function translateForm(from, to) {
    document.documentElement.lang = to;
    const ok = document.getElementById('message-ok');
    if (ok) ok.textContent = text('MessageOk');
    document.querySelector('meta[name="description"]')?.setAttribute('content', text('PageDescription'));
    if (from === to) return;
    const texts = new Map(DS.catalogue.form.map((pair) => [pair[column(from)], pair[column(to)]]));
    const put = (shown) => (texts.has(shown) ? texts.get(shown) : shown);
    const walker = document.createTreeWalker(document.getElementById('window') ?? document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) if (texts.has(node.data)) node.data = texts.get(node.data);
    for (const element of document.querySelectorAll('[title]')) element.title = put(element.title);
    for (const element of document.querySelectorAll('[aria-label]'))
      element.setAttribute('aria-label', put(element.getAttribute('aria-label')));
    for (const element of document.querySelectorAll('input[value]')) element.value = put(element.value);
    document.title = put(document.title);
  }

  function translatePage() {
    translateForm(DEFAULT, code);
  }

  // The switch: each language by its own name, the one shown marked. A link, so that it can be
  // opened apart; a click changes the language in place.
  function addSwitch() {
    const box = document.createElement('nav');
    box.className = 'language-switch';
    box.id = 'language-switch';
    for (const other of LANGUAGES) {
      const link = document.createElement('a');
      const url = new URL(location.href);
      url.searchParams.set('lang', other);
      link.href = url.href;
      link.lang = other;
      link.hreflang = other;
      link.textContent = DS.catalogue[other][other === 'ru' ? 'LanguageRussian' : 'LanguageEnglish'];
      link.addEventListener('click', (event) => {
        if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        choose(other);
      });
      box.append(link);
    }
    document.body.append(box);
    markSwitch();
  }

  function markSwitch() {
    const box = document.getElementById('language-switch');
    if (!box) return;
    box.setAttribute('aria-label', text('LanguageMenu'));
    for (const link of box.querySelectorAll('a'))
      if (link.lang === code) link.setAttribute('aria-current', 'true');
      else link.removeAttribute('aria-current');
  }

  // Changes the page's language where the student is: the address keeps it for a reload.
  function choose(language) {
    if (!LANGUAGES.includes(language) || language === code) return;
    const from = code;
    code = language;
    translateForm(from, code);
    markSwitch();
    const url = new URL(location.href);
    url.searchParams.set('lang', code);
    history.replaceState(history.state, '', url.href);
    for (const listener of listeners) listener(code);
  }

  function onChange(listener) {
    listeners.push(listener);
  }

  return {
    get code() {
      return code;
    },
    text,
    translatePage,
    addSwitch,
    choose,
    onChange,
  };
})();
DS.text = DS.language.text;
