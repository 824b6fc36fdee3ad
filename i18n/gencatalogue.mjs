// Builds the program's catalogue of texts from Qt Linguist's files, the one place each text is
// written: i18n/dstructs_ru.ts holds the program's own (Russian) texts by id, i18n/dstructs_en.ts
// their English and the English of the form's captions, whose Russian is the form itself.
//   node gencatalogue.mjs --cxx RU.ts EN.ts FORM.ui OUTTable.inc   the table the Qt-free core
//                                                              compiles, and OUTIds.inc beside it
//   node gencatalogue.mjs --js RU.ts EN.ts FORM.ui OUT.js SCRIPT…  the page's catalogue: the
//                                          form's captions and the texts the scripts name by id
// Either fails, naming the text, when the files disagree: an id missing in one language, an
// English text made for another Russian one, a caption of the form without its English, places
// for values ("{name}", a counted text's "%n") or plural forms that differ, or a place by number
// ("%1"): the texts name their places, so that a translation may put them in any order.
//
// A text counted by a number is Qt Linguist's numerus message: its forms, each with "%n" where the
// number goes, in the language's order (Russian: one, few, many, as 1 ячейка, 2 ячейки,
// 5 ячеек; English: one, other). The Russian file, the source language's, holds the Russian forms
// as its translation.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { child, children, descendants, parseXml } from './xml.mjs';

// The form's class: uic translates its captions in a context of that name.
export const FORM_CONTEXT = 'TForm1';
export const TEXT_CONTEXT = 'dstructs';

// The plural forms each language's numerus messages have, in Qt Linguist's order.
export const PLURAL_FORMS = { ru: 3, en: 2 };

// The messages of a .ts file as {context, id, source, translation, forms}; translation is null
// when the message has none (the source language's own file), forms null unless the message is
// counted (numerus="yes"), when translation is its first form.
export function readTs(path) {
  const messages = [];
  const ts = child(read(path), 'TS');
  if (!ts) throw new Error(`${path}: not a Qt Linguist file (no <TS>)`);
  for (const context of children(ts, 'context')) {
    const name = child(context, 'name');
    if (!name) throw new Error(`${path}: a context without a name`);
    for (const m of children(context, 'message')) {
      const source = child(m, 'source');
      const translation = child(m, 'translation');
      if (!source) throw new Error(`${path}: a message without a source`);
      const numerus = m.attrs.numerus === 'yes';
      const forms = numerus && translation ? children(translation, 'numerusform').map((f) => f.text) : null;
      messages.push({
        context: name.text,
        id: m.attrs.id ?? null,
        source: source.text,
        translation: forms ? (forms[0] ?? null) : translation ? translation.text : null,
        numerus,
        forms,
      });
    }
  }
  return messages;
}

// A file's XML, its errors named by the file.
function read(path) {
  try {
    return parseXml(readFileSync(path, 'utf8'));
  } catch (error) {
    throw new Error(`${path}: ${error.message}`);
  }
}

const CYRILLIC = /[\u0400-\u04FF]/;

// The places a text takes its values in ("{name}", a counted text's "%n"), each once, sorted:
// every language and every form needs the same.
const places = (text) => [...new Set([...text.matchAll(/%n|\{[A-Za-z]+\}/g)].map((m) => m[0]))].sort().join();
const NUMBERED_PLACE = /%[0-9]/;

// The form's texts in Russian: its captions, titles and tooltips.
export function formTexts(uiPath) {
  const texts = new Set();
  for (const string of descendants(read(uiPath), 'string')) if (CYRILLIC.test(string.text)) texts.add(string.text);
  return [...texts];
}

// The catalogue: ids in the Russian file's order with both languages, and the form's captions.
// The texts by id are those of every context but the form's: the program's own (TEXT_CONTEXT) and
// blocks of their own, such as the explanation's.
export function buildCatalogue(ruPath, enPath, uiPath) {
  const problems = [];
  const ru = readTs(ruPath).filter((m) => m.context !== FORM_CONTEXT);
  const en = readTs(enPath);
  const enById = new Map(en.filter((m) => m.context !== FORM_CONTEXT).map((m) => [m.id, m]));
  const texts = [];
  const seen = new Set();
  for (const m of ru) {
    if (!m.id || !/^[A-Z][A-Za-z0-9]*$/.test(m.id)) problems.push(`a Russian text without a proper id: "${m.source}"`);
    if (seen.has(m.id)) problems.push(`the id ${m.id} is used twice`);
    seen.add(m.id);
    const english = enById.get(m.id);
    const ruForms = m.numerus ? m.forms ?? [] : [m.source];
    const enForms = english?.numerus ? english.forms ?? [] : [english?.translation];
    if (!english || !english.translation) problems.push(`${m.id} has no English`);
    else if (english.source !== m.source) problems.push(`${m.id}: its English was made for "${english.source}", not "${m.source}"`);
    else if (m.numerus !== english.numerus) problems.push(`${m.id}: counted in one language only`);
    else if (m.numerus && ruForms.length !== PLURAL_FORMS.ru) problems.push(`${m.id}: the Russian has ${ruForms.length} plural forms, not ${PLURAL_FORMS.ru}`);
    else if (m.numerus && enForms.length !== PLURAL_FORMS.en) problems.push(`${m.id}: the English has ${enForms.length} plural forms, not ${PLURAL_FORMS.en}`);
    else if (m.numerus && ![...ruForms, ...enForms].every((f) => f.includes('%n'))) problems.push(`${m.id}: a plural form without its number "%n"`);
    else if ([m.source, ...ruForms, ...enForms].some((f) => NUMBERED_PLACE.test(f)))
      problems.push(`${m.id}: a place by number ("%1"), not by name ("{value}")`);
    else if (!ruForms.every((f) => places(f) === places(m.source))) problems.push(`${m.id}: the Russian forms have other places for values than their source`);
    else if (!enForms.every((f) => places(f) === places(m.source))) problems.push(`${m.id}: the English has other places for values than the Russian`);
    texts.push({ id: m.id, ru: ruForms[0] ?? m.source, en: enForms[0] ?? m.source, ...(m.numerus ? { forms: { ru: ruForms, en: enForms } } : {}) });
  }
  for (const id of enById.keys()) if (!seen.has(id)) problems.push(`${id} is in English only`);

  const captions = new Map(en.filter((m) => m.context === FORM_CONTEXT).map((m) => [m.source, m.translation]));
  const form = [];
  const wanted = formTexts(uiPath);
  for (const text of wanted) {
    const english = captions.get(text);
    if (!english) problems.push(`the form's "${text}" has no English`);
    form.push({ ru: text, en: english ?? text });
  }
  for (const text of captions.keys()) if (!wanted.includes(text)) problems.push(`"${text}" is not on the form`);
  if (problems.length) throw new Error(problems.join('\n'));
  return { texts, form };
}

function cxxString(text) {
  let out = '';
  for (const ch of text) {
    if (ch === '\\' || ch === '"') out += '\\' + ch;
    else if (ch === '\n') out += '\\n';
    else if (ch === FORM_SEPARATOR) out += '\\037';
    else out += ch;
  }
  return `"${out}"`;
}

// Writes a file only when its text changes, so that what includes it is compiled again only then.
function writeChanged(path, text) {
  if (existsSync(path) && readFileSync(path, 'utf8') === text) return;
  writeFileSync(path, text);
}

const GENERATED = '// Generated from i18n/*.ts by i18n/gencatalogue.mjs: edit those files, not this one.\n';

// OUT.inc, the texts and the form's captions, and beside it the ids alone (OUT's name with
// "Ids"), which change only when a text is added or removed.
// A counted text's forms are held as one text, separated by FORM_SEPARATOR: a row of two texts
// for every id keeps the table small.
export const FORM_SEPARATOR = '\u001f';

function writeCxx(catalogue, outPath) {
  const forms = (list) => cxxString(list.join(FORM_SEPARATOR));
  const texts = catalogue.texts.map((t) => `{${forms(t.forms?.ru ?? [t.ru])}, ${forms(t.forms?.en ?? [t.en])}},`);
  const form = catalogue.form.map((t) => `{${cxxString(t.ru)}, ${cxxString(t.en)}},`);
  writeChanged(outPath, GENERATED + `#ifdef DS_CATALOGUE_TEXTS\n${texts.join('\n')}\n#else\n${form.join('\n')}\n#endif\n`);
  writeChanged(outPath.replace(/Table\.inc$/, 'Ids.inc'), GENERATED + catalogue.texts.map((t) => `${t.id},`).join('\n') + '\n');
}

// The ids a page's scripts name: every quoted word that is the id of a text. The core's texts
// reach the page through the WebAssembly module's own table, so the page's catalogue carries only
// these, and the form's captions, which the page puts in its language before the module loads.
export function idsNamed(scriptPaths, catalogue) {
  const ids = new Set(catalogue.texts.map((t) => t.id));
  const named = new Set();
  for (const path of scriptPaths)
    for (const m of readFileSync(path, 'utf8').matchAll(/['"`]([A-Z][A-Za-z0-9]*)['"`]/g)) if (ids.has(m[1])) named.add(m[1]);
  return named;
}

// DS.catalogue: per language its texts by id, and the form's captions as [Russian, English].
export function pageCatalogue(catalogue, scriptPaths) {
  const named = idsNamed(scriptPaths, catalogue);
  const page = { form: catalogue.form.map((t) => [t.ru, t.en]) };
  for (const language of ['ru', 'en']) {
    page[language] = {};
    for (const t of catalogue.texts) if (named.has(t.id)) page[language][t.id] = t[language];
  }
  return page;
}

function writeJs(catalogue, outPath, scriptPaths) {
  const page = pageCatalogue(catalogue, scriptPaths);
  writeChanged(outPath, GENERATED + `'use strict';\n(globalThis.DS ??= {}).catalogue = ${JSON.stringify(page)};\n`);
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop())) {
  const [mode, ruPath, enPath, uiPath, outPath, ...scriptPaths] = process.argv.slice(2);
  try {
    const catalogue = buildCatalogue(ruPath, enPath, uiPath);
    if (mode === '--cxx') writeCxx(catalogue, outPath);
    else if (mode === '--js') writeJs(catalogue, outPath, scriptPaths);
    else throw new Error(`unknown mode ${mode}`);
  } catch (error) {
    console.error(`gencatalogue: ${error.message}`);
    process.exit(1);
  }
}
