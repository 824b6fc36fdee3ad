// Builds the program's catalogue of texts from Qt Linguist's files, the one place each text is
// written: i18n/dstructs_ru.ts holds the program's own (Russian) texts by id, i18n/dstructs_en.ts
// their English and the English of the form's captions, whose Russian is the form itself.
//   node gencatalogue.mjs --cxx RU.ts EN.ts FORM.ui OUTTable.inc   the table the Qt-free core
//                                                              compiles, and OUTIds.inc beside it
//   node gencatalogue.mjs --js RU.ts EN.ts FORM.ui OUT.js     the page's catalogue
// Either fails, naming the text, when the files disagree: an id missing in one language, an
// English text made for another Russian one, a caption of the form without its English.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';

// The form's class: uic translates its captions in a context of that name.
export const FORM_CONTEXT = 'TForm1';
export const TEXT_CONTEXT = 'dstructs';

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

export function unescapeXml(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
    if (name.startsWith('#x')) return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#')) return String.fromCodePoint(parseInt(name.slice(1), 10));
    if (!(name in ENTITIES)) throw new Error(`unknown entity ${whole}`);
    return ENTITIES[name];
  });
}

// The messages of a .ts file as {context, id, source, translation}; translation is null when the
// message has none (the source language's own file).
export function readTs(path) {
  const text = readFileSync(path, 'utf8');
  const messages = [];
  for (const context of text.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = /<name>([\s\S]*?)<\/name>/.exec(context[1]);
    if (!name) throw new Error(`${path}: a context without a name`);
    for (const m of context[1].matchAll(/<message(?:\s+id="([^"]*)")?\s*>([\s\S]*?)<\/message>/g)) {
      const source = /<source>([\s\S]*?)<\/source>/.exec(m[2]);
      const translation = /<translation(?:\s[^>]*)?>([\s\S]*?)<\/translation>/.exec(m[2]);
      if (!source) throw new Error(`${path}: a message without a source`);
      messages.push({
        context: unescapeXml(name[1]),
        id: m[1] === undefined ? null : unescapeXml(m[1]),
        source: unescapeXml(source[1]),
        translation: translation ? unescapeXml(translation[1]) : null,
      });
    }
  }
  return messages;
}

const CYRILLIC = /[\u0400-\u04FF]/;

// The places a text takes its arguments in ("%1", "%2"), sorted: both languages need the same.
const places = (text) => [...text.matchAll(/%[1-9]/g)].map((m) => m[0]).sort().join();

// The form's texts in Russian: its captions, titles and tooltips.
export function formTexts(uiPath) {
  const ui = readFileSync(uiPath, 'utf8');
  const texts = new Set();
  for (const m of ui.matchAll(/<string(?:\s[^>]*)?>([\s\S]*?)<\/string>/g)) {
    const text = unescapeXml(m[1]);
    if (CYRILLIC.test(text)) texts.add(text);
  }
  return [...texts];
}

// The catalogue: ids in the Russian file's order with both languages, and the form's captions.
export function buildCatalogue(ruPath, enPath, uiPath) {
  const problems = [];
  const ru = readTs(ruPath).filter((m) => m.context === TEXT_CONTEXT);
  const en = readTs(enPath);
  const enById = new Map(en.filter((m) => m.context === TEXT_CONTEXT).map((m) => [m.id, m]));
  const texts = [];
  const seen = new Set();
  for (const m of ru) {
    if (!m.id || !/^[A-Z][A-Za-z0-9]*$/.test(m.id)) problems.push(`a Russian text without a proper id: "${m.source}"`);
    if (seen.has(m.id)) problems.push(`the id ${m.id} is used twice`);
    seen.add(m.id);
    const english = enById.get(m.id);
    if (!english || !english.translation) problems.push(`${m.id} has no English`);
    else if (english.source !== m.source) problems.push(`${m.id}: its English was made for "${english.source}", not "${m.source}"`);
    else if (places(english.translation) !== places(m.source)) problems.push(`${m.id}: the English has other places for numbers than the Russian`);
    texts.push({ id: m.id, ru: m.source, en: english?.translation ?? m.source });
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
function writeCxx(catalogue, outPath) {
  const texts = catalogue.texts.map((t) => `{${cxxString(t.ru)}, ${cxxString(t.en)}},`);
  const form = catalogue.form.map((t) => `{${cxxString(t.ru)}, ${cxxString(t.en)}},`);
  writeChanged(outPath, GENERATED + `#ifdef DS_CATALOGUE_TEXTS\n${texts.join('\n')}\n#else\n${form.join('\n')}\n#endif\n`);
  writeChanged(outPath.replace(/Table\.inc$/, 'Ids.inc'), GENERATED + catalogue.texts.map((t) => `${t.id},`).join('\n') + '\n');
}

function writeJs(catalogue, outPath) {
  const languages = {};
  for (const language of ['ru', 'en']) {
    const texts = {};
    for (const t of catalogue.texts) texts[t.id] = t[language];
    const form = {};
    for (const t of catalogue.form) form[t.ru] = t[language];
    languages[language] = { texts, form };
  }
  writeChanged(outPath, GENERATED + `'use strict';\nglobalThis.DSCatalogue = ${JSON.stringify(languages, null, 1)};\n`);
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop())) {
  const [mode, ruPath, enPath, uiPath, outPath] = process.argv.slice(2);
  try {
    const catalogue = buildCatalogue(ruPath, enPath, uiPath);
    if (mode === '--cxx') writeCxx(catalogue, outPath);
    else if (mode === '--js') writeJs(catalogue, outPath);
    else throw new Error(`unknown mode ${mode}`);
  } catch (error) {
    console.error(`gencatalogue: ${error.message}`);
    process.exit(1);
  }
}
