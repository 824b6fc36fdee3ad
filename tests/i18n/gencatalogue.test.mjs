// The catalogue's generator refuses files that disagree, naming the text, and reads Qt
// Linguist's escapes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildCatalogue } from '../../i18n/gencatalogue.mjs';

const folder = mkdtempSync(join(tmpdir(), 'catalogue-'));

function ts(name, contexts) {
  const body = Object.entries(contexts)
    .map(
      ([context, messages]) =>
        `<context>\n    <name>${context}</name>\n` +
        messages
          .map(
            ([id, source, translation]) =>
              `    <message${id ? ` id="${id}"` : ''}>\n        <source>${source}</source>\n` +
              (translation === undefined ? '' : `        <translation>${translation}</translation>\n`) +
              '    </message>\n',
          )
          .join('') +
        '</context>\n',
    )
    .join('');
  const path = join(folder, name);
  writeFileSync(path, `<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1">\n${body}</TS>\n`);
  return path;
}

const ui = join(folder, 'form.ui');
writeFileSync(ui, '<ui><widget><property name="text"><string>Стек &quot;N&quot;</string></property>' +
  '<property name="toolTip"><string>Tarsel soft</string></property></widget></ui>');

const RU = [['Add', 'Добавить %1 в стек № %2'], ['Full', 'Struct is full']];
const EN = [['Add', 'Добавить %1 в стек № %2', 'Add %1 to stack No. %2'], ['Full', 'Struct is full', 'The structure is full']];
const FORM = [[null, 'Стек &quot;N&quot;', 'Stack &quot;N&quot;']];

test('a catalogue that agrees gives both languages and the form', () => {
  const c = buildCatalogue(ts('ru.ts', { dstructs: RU }), ts('en.ts', { dstructs: EN, TForm1: FORM }), ui);
  assert.deepEqual(c.texts[0], { id: 'Add', ru: 'Добавить %1 в стек № %2', en: 'Add %1 to stack No. %2' });
  // Only the form's Russian texts need English; the escapes are read.
  assert.deepEqual(c.form, [{ ru: 'Стек "N"', en: 'Stack "N"' }]);
});

const broken = [
  ['an id without English', { dstructs: [EN[0]], TForm1: FORM }, RU, /Full has no English/],
  ['an English made for another Russian', { dstructs: [EN[0], ['Full', 'Struct is ful', 'x']], TForm1: FORM }, RU, /made for "Struct is ful"/],
  ['an English with other places', { dstructs: [['Add', RU[0][1], 'Add %1'], EN[1]], TForm1: FORM }, RU, /Add: the English has other places/],
  ['an id in English only', { dstructs: [...EN, ['Gone', 'x', 'y']], TForm1: FORM }, RU, /Gone is in English only/],
  ['a caption without English', { dstructs: EN }, RU, /the form's "Стек "N"" has no English/],
  ['an English caption no longer on the form', { dstructs: EN, TForm1: [...FORM, [null, 'Очередь', 'Queue']] }, RU, /"Очередь" is not on the form/],
  ['an id used twice', { dstructs: EN, TForm1: FORM }, [...RU, RU[1]], /Full is used twice/],
];
for (const [name, en, ru, message] of broken) {
  test(`refuses ${name}`, () => {
    assert.throws(() => buildCatalogue(ts('ru.ts', { dstructs: ru }), ts('en.ts', en), ui), message);
  });
}
