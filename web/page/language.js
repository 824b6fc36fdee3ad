'use strict';
// The page's language and its texts, from the catalogue the build made of the program's Qt
// Linguist files (catalogue.js). The language is the one the address asks for (?lang=en), else
// the first of the browser's languages that the program speaks, else Russian. The window's
// captions are the form's Russian ones, put in the language here before the program starts.
const DSLanguage = (() => {
  const LANGUAGES = ['ru', 'en'];
  const DEFAULT = 'ru';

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

  const code = chosen();
  const texts = DSCatalogue[code].texts;
  const form = DSCatalogue[code].form;

  // A text by its id, %1, %2 … replaced by the arguments in turn.
  function text(id, ...args) {
    const pattern = texts[id];
    if (pattern === undefined) throw new Error(`no text ${id} in the catalogue`);
    return pattern.replace(/%([1-9])/g, (whole, n) => (n <= args.length ? String(args[n - 1]) : whole));
  }

  // The form's texts in the page, as genform wrote them: text, tooltips and the page's title.
  function translatePage() {
    document.documentElement.lang = code;
    if (code === DEFAULT) return;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
      if (Object.hasOwn(form, node.data)) node.data = form[node.data];
    for (const element of document.querySelectorAll('[title]'))
      if (Object.hasOwn(form, element.title)) element.title = form[element.title];
    for (const element of document.querySelectorAll('input[value]'))
      if (Object.hasOwn(form, element.value)) element.value = form[element.value];
    if (Object.hasOwn(form, document.title)) document.title = form[document.title];
  }

  // Links to the page in each language, the one shown marked.
  function addSwitch() {
    const box = document.createElement('nav');
    box.className = 'language-switch';
    box.id = 'language-switch';
    box.setAttribute('aria-label', text('LanguageMenu'));
    for (const other of LANGUAGES) {
      const link = document.createElement('a');
      const url = new URL(location.href);
      url.searchParams.set('lang', other);
      link.href = url.href;
      link.lang = other;
      link.hreflang = other;
      link.textContent = DSCatalogue[other].texts[other === 'ru' ? 'LanguageRussian' : 'LanguageEnglish'];
      if (other === code) link.setAttribute('aria-current', 'true');
      box.append(link);
    }
    document.body.append(box);
  }

  return { code, text, translatePage, addSwitch };
})();
globalThis.DSLanguage = DSLanguage;
globalThis.DSText = DSLanguage.text;
