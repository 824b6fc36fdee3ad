// The catalogue's generator refuses files that disagree, naming the text, and reads Qt
// Linguist's escapes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildCatalogue, pageCatalogue } from '../../i18n/gencatalogue.mjs';

const folder = mkdtempSync(join(tmpdir(), 'catalogue-'));

function ts(name, contexts) {
  const body = Object.entries(contexts)
    .map(
      ([context, messages]) =>
        `<context>\n    <name>${context}</name>\n` +
        messages
          .map(
            ([id, source, translation]) =>
              `    <message${id ? ` id="${id}"` : ''}${Array.isArray(translation) ? ' numerus="yes"' : ''}>\n` +
              `        <source>${source}</source>\n` +
              (translation === undefined
                ? ''
                : Array.isArray(translation)
                  ? `        <translation>${translation.map((f) => `<numerusform>${f}</numerusform>`).join('')}</translation>\n`
                  : `        <translation>${translation}</translation>\n`) +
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

const RU = [['Add', 'Добавить {value} в стек № {stack}'], ['Full', 'Struct is full']];
const EN = [['Add', 'Добавить {value} в стек № {stack}', 'Add {value} to stack No. {stack}'], ['Full', 'Struct is full', 'The structure is full']];
const FORM = [[null, 'Стек &quot;N&quot;', 'Stack &quot;N&quot;']];

test('a catalogue that agrees gives both languages and the form', () => {
  const c = buildCatalogue(ts('ru.ts', { dstructs: RU }), ts('en.ts', { dstructs: EN, TForm1: FORM }), ui);
  assert.deepEqual(c.texts[0], { id: 'Add', ru: 'Добавить {value} в стек № {stack}', en: 'Add {value} to stack No. {stack}' });
  // Only the form's Russian texts need English; the escapes are read.
  assert.deepEqual(c.form, [{ ru: 'Стек "N"', en: 'Stack "N"' }]);
});

const broken = [
  ['an id without English', { dstructs: [EN[0]], TForm1: FORM }, RU, /Full has no English/],
  ['an English made for another Russian', { dstructs: [EN[0], ['Full', 'Struct is ful', 'x']], TForm1: FORM }, RU, /made for "Struct is ful"/],
  ['an English with other places', { dstructs: [['Add', RU[0][1], 'Add {value}'], EN[1]], TForm1: FORM }, RU, /Add: the English has other places/],
  ['places by number', { dstructs: [['Add', 'Добавить %1', 'Add %1'], EN[1]], TForm1: FORM }, [['Add', 'Добавить %1'], RU[1]], /Add: a place by number/],
  ['an English with a place by number', { dstructs: [['Add', RU[0][1], 'Add {value} to %2 {stack}'], EN[1]], TForm1: FORM }, RU, /Add: a place by number/],
  ['an id in English only', { dstructs: [...EN, ['Gone', 'x', 'y']], TForm1: FORM }, RU, /Gone is in English only/],
  ['a caption without English', { dstructs: EN }, RU, /the form's "Стек "N"" has no English/],
  ['an English caption no longer on the form', { dstructs: EN, TForm1: [...FORM, [null, 'Очередь', 'Queue']] }, RU, /"Очередь" is not on the form/],
  ['an id used twice', { dstructs: EN, TForm1: FORM }, [...RU, RU[1]], /Full is used twice/],
];
// A counted text: the Russian file holds its three forms, the English its two; a block of texts of
// its own (a context other than the program's) is read as well.
const CELLS_RU = ['Cells', '%n ячеек', ['%n ячейка', '%n ячейки', '%n ячеек']];
const CELLS_EN = ['Cells', '%n ячеек', ['%n cell', '%n cells']];
const PUSH_RU = ['Push', 'Значение {value} добавляется в стек № {stack}.'];
const PUSH_EN = ['Push', PUSH_RU[1], '{value} is added to stack {stack}.'];

test('a counted text keeps its forms, and texts with named places are read from their own block', () => {
  const c = buildCatalogue(
    ts('ru.ts', { dstructs: RU, explanation: [CELLS_RU, PUSH_RU] }),
    ts('en.ts', { dstructs: EN, explanation: [CELLS_EN, PUSH_EN], TForm1: FORM }),
    ui,
  );
  assert.deepEqual(c.texts.find((t) => t.id === 'Cells').forms, { ru: CELLS_RU[2], en: CELLS_EN[2] });
  assert.equal(c.texts.find((t) => t.id === 'Push').en, PUSH_EN[2]);
});

// The page's catalogue carries the texts its scripts name and the form's captions, nothing else:
// the core's texts come with the WebAssembly module.
test("the page's catalogue holds only what its scripts name", () => {
  const script = join(folder, 'page.js');
  writeFileSync(script, "box.textContent = DSText(open ? 'Add' : 'Nowhere', 3); // 'Full' in a comment still counts\n");
  const unnamed = join(folder, 'other.js');
  writeFileSync(unnamed, 'const x = "Push";\n');
  const c = buildCatalogue(ts('ru.ts', { dstructs: RU, explanation: [PUSH_RU] }), ts('en.ts', { dstructs: EN, explanation: [PUSH_EN], TForm1: FORM }), ui);
  const page = pageCatalogue(c, [script]);
  assert.deepEqual(page.ru, { Add: RU[0][1], Full: RU[1][1] });
  assert.deepEqual(page.en, { Add: EN[0][2], Full: EN[1][2] });
  assert.deepEqual(page.form, [['Стек "N"', 'Stack "N"']]);
  assert.deepEqual(Object.keys(pageCatalogue(c, [unnamed]).en), ['Push']);
});

broken.push(
  ['named places that differ', { dstructs: [...EN, ['Push', PUSH_RU[1], '{value} is added to stack {stak}.']], TForm1: FORM },
    [...RU, PUSH_RU], /Push: the English has other places/],
  ['a counted text with two Russian forms', { dstructs: [...EN, CELLS_EN], TForm1: FORM },
    [...RU, ['Cells', '%n ячеек', ['%n ячейка', '%n ячеек']]], /Cells: the Russian has 2 plural forms, not 3/],
  ['a counted text with three English forms', { dstructs: [...EN, ['Cells', '%n ячеек', ['%n cell', '%n cells', '%n cellz']]], TForm1: FORM },
    [...RU, CELLS_RU], /Cells: the English has 3 plural forms, not 2/],
  ['a text counted in Russian only', { dstructs: [...EN, ['Cells', '%n ячеек', '%n cells']], TForm1: FORM },
    [...RU, CELLS_RU], /Cells: counted in one language only/],
  ['a plural form without its number', { dstructs: [...EN, ['Cells', '%n ячеек', ['one cell', '%n cells']]], TForm1: FORM },
    [...RU, CELLS_RU], /Cells: a plural form without its number/],
);

for (const [name, en, ru, message] of broken) {
  test(`refuses ${name}`, () => {
    assert.throws(() => buildCatalogue(ts('ru.ts', { dstructs: ru }), ts('en.ts', en), ui), message);
  });
}
