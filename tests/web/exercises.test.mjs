// The exercises' panel of the page: opened by its key and the pictures' menu, a task made from a
// seed as the core makes it, worked by keys alone and on the memory map by a finger, and the
// window going on from the task's true result.
// Environment: DS_WEB_STATIC (the built test page's static folder), DS_WEB_ARTEFACTS (where the
// screenshots go), DS_BROWSER, DS_CHROMIUM, DS_FIREFOX (tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, rmSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { IN_FIREFOX, downloaded as downloadedTo, launchServed } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const ARTEFACTS = process.env.DS_WEB_ARTEFACTS ?? join(here, '../../build/web/tests/web/artefacts');
const LAPTOP = { width: 1366, height: 650, deviceScaleFactor: 1 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let served;
let browser;
let downloads;
let url;

before(async () => {
  served = await launchServed(STATIC, 'exercises');
  ({ browser, downloads, url } = served);
});

after(async () => {
  await served?.close();
});

async function open(viewport, language = 'ru') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(`${url}?lang=${language}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
  return page;
}

const isOpen = (page) => page.$eval('#exercisesPanel', (p) => !p.hidden);
const textOf = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const valueOf = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const downloaded = (name) => downloadedTo(downloads, name);

const focused = (page) => page.evaluate(() => document.activeElement.id);
const announced = (page) => page.$eval('#announcement', (e) => e.textContent.trim());

// The Tab key, pressed until the focus is on the control of that id.
async function tabTo(page, id) {
  for (let k = 0; k < 80 && (await focused(page)) !== id; ++k) await page.keyboard.press('Tab');
  assert.equal(await focused(page), id);
}

// A field's text put in by keys: the old text rubbed out from its end and the new one typed.
async function typeInto(page, id, text) {
  await tabTo(page, id);
  await page.keyboard.press('End');
  for (let n = (await valueOf(page, id)).length; n > 0; --n) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// A task by its kind and method chosen in the lists and its seed typed, all by keys.
async function takeTask(page, kind, method, seed) {
  await tabTo(page, 'exerciseKind');
  await page.select('#exerciseKind', String(kind));
  await page.select('#exerciseMethod', String(method));
  await typeInto(page, 'exerciseSeed', String(seed));
  await page.keyboard.press('Enter');
}

describe('the exercises’ panel', () => {
  test('opens by F9 and from the pictures’ menu, takes the focus, and Esc closes it', async () => {
    const page = await open(LAPTOP);
    await page.keyboard.press('F9');
    assert.ok(await isOpen(page));
    assert.equal(await focused(page), 'exerciseKind');
    await page.keyboard.press('Escape');
    assert.equal(await isOpen(page), false);
    await page.click('#imgStk', { button: 'right' });
    const item = await page.evaluateHandle(() =>
      [...document.querySelectorAll('#contextMenu .menu-item')].find((e) => e.querySelector('.menu-caption').textContent === 'Упражнения'),
    );
    await item.click();
    assert.ok(await isOpen(page));
    await page.close();
  });

  // Samples of tests/form/ExerciseDrawn.inc, drawn by the core natively: kind, method (from 0),
  // seed, the stack pushed to (from 0) and its value.
  const DRAWN = [
    [0, 0, 2026, 5, 33],
    [0, 1, 2026, 7, 60],
    [0, 3, 4294967295, 3, 34],
    [1, 2, 4294967295, 2, 23],
    [1, 3, 1, 7, 66],
  ];
  test('a seed typed gives the task the core draws for it', async () => {
    const page = await open(LAPTOP);
    await page.keyboard.press('F9');
    for (const [kind, method, seed, stack, value] of DRAWN) {
      await takeTask(page, kind, method, seed);
      const givens = await textOf(page, 'exerciseGivens');
      assert.ok(givens.includes(`В стек № ${stack + 1} добавляется ${value}.`), `${kind} ${method} ${seed}: ${givens}`);
      assert.ok((await textOf(page, 'exerciseQuestion')).includes(String(seed)));
      assert.equal(await valueOf(page, 'exerciseSeed'), String(seed));
    }
    // No seed: told beside the field, and the task stays.
    await typeInto(page, 'exerciseSeed', 'x');
    await page.keyboard.press('Enter');
    assert.match(await textOf(page, 'exerciseSeedTold'), /^Число задачи — целое от 0 до 4294967295\.$/);
    assert.ok((await textOf(page, 'exerciseQuestion')).includes('число задачи 1)'));
    await page.close();
  });

  // Equal shares, seed 2026: stack No. 6 takes 33 with 29 cells free before the push, so F is 28.
  for (const [language, said] of [
    ['ru', { wrong: /^Неверно: F, свободных ячеек; Первая ячейка стека № 2;/, hint: /Вы ввели F = 29/, solution: /^Решение: Перепаковка № 1, метод 1 \(поровну\): стек № 6/, summary: '0 из 1 с первой попытки, 1 показана' }],
    ['en', { wrong: /^Wrong: F, free cells; First cell of stack No. 2;/, hint: /You entered F = 29/, solution: /^The solution: Repacking 1, method 1 \(equal shares\): stack No\. 6/, summary: '0 of 1 at the first try, 1 shown' }],
  ])
    test(`a task worked by keys alone, ${language}: marks, the misconception, a hint, a second try, the solution, and Go on`, async () => {
      const page = await open(LAPTOP, language);
      const window = () => page.$eval('#imgNStks-description', (e) => e.textContent);
      const before = await window();
      await page.keyboard.press('F9');
      await takeTask(page, 0, 0, 2026);
      await typeInto(page, 'exerciseField0', '29');
      await tabTo(page, 'exerciseCheck');
      await page.keyboard.press('Enter');
      assert.equal(await textOf(page, 'exerciseField0Mark'), '✗');
      assert.equal(await textOf(page, 'exerciseField1Mark'), '✓', 'stack No. 1 stays at cell 1');
      assert.equal(await textOf(page, 'exerciseField2Mark'), '✗');
      // The first wrong field explained: where F comes from.
      const why = await textOf(page, 'exerciseExplanation');
      assert.match(why, /F = 50 − 22 = 28/);
      const told = await announced(page);
      assert.match(told, said.wrong, 'the wrong fields by name, announced');
      assert.ok(told.includes(why), 'and why');
      assert.equal(await textOf(page, 'exerciseHint'), '', 'no hint before it is asked for');
      await tabTo(page, 'exerciseHintButton');
      await page.keyboard.press('Enter');
      assert.match(await textOf(page, 'exerciseHint'), said.hint);
      assert.match(await announced(page), said.hint);
      assert.ok(await page.$eval('#exerciseHintButton', (b) => b.disabled), 'one hint');
      // The button disabled, the focus goes back to the answer, where Firefox keeps taking keys.
      assert.equal(await focused(page), 'exerciseField0');
      // The second try: F mended, the bases left as they were, which are wrong.
      await typeInto(page, 'exerciseField0', '28');
      assert.equal(await textOf(page, 'exerciseField0Mark'), '✗', 'the mark stays until the next check');
      await tabTo(page, 'exerciseCheck');
      await page.keyboard.press('Enter');
      assert.equal(await textOf(page, 'exerciseField0Mark'), '✓');
      assert.equal(await focused(page), 'exerciseGoOn', 'the task done, Go on next');
      assert.equal(await page.$eval('#exerciseSolutionBox', (b) => b.hidden), false, 'the solution after the second try');
      assert.match(await textOf(page, 'exerciseSolutionTitle'), said.solution);
      assert.ok(await page.$eval('#exerciseCheck', (b) => b.disabled));
      assert.equal(await textOf(page, 'exerciseScore'), said.summary);
      assert.equal(await window(), before, 'the window unchanged by the task');
      // The model solution plays to its end.
      await page.waitForFunction(() => !globalThis.DS.module.exerciseShown().playing, { timeout: 20000 });
      const shown = await page.evaluate(() => globalThis.DS.module.exerciseShown());
      assert.equal(shown.step, shown.stepCount);
      assert.ok(shown.stepCount > 0);
      mkdirSync(ARTEFACTS, { recursive: true });
      await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}exercises-${language}.png`) });
      await tabTo(page, 'exerciseGoOn');
      await page.keyboard.press('Enter');
      assert.ok(await page.evaluate(() => globalThis.DS.view.checked('rbNStacks')), 'the window shows the system');
      // The push done: stack No. 6 holds its sixth element, active, in the memory repacked.
      assert.match(await window(), language === 'ru' ? /занято 22\. .*Стек № 6 \(активный\): 6 из 8 ячеек/ : /in use 22\. .*Stack 6 \(active\): 6 of 8 cells/);
      assert.ok(await page.$eval('#exerciseCheck', (b) => !b.disabled), 'the next task');
      await page.close();
    });

  // A task of each kind answered right at the first try by keys alone, with the core's own answer
  // (a hook of the test page): kind, method, seed. Of the kind "what happens next", a value taken
  // from a stack, an empty queue, a value taken from a queue and no memory in the system.
  for (const [kind, method, seed] of [
    [0, 1, 2026],
    [1, 2, 4294967295],
    [2, 0, 1],
    [2, 1, 2026],
    [2, 3, 1],
    [2, 0, 8],
  ])
    test(`kind ${kind}, method ${method + 1}, seed ${seed}: answered right by keys alone`, async () => {
      const page = await open(LAPTOP);
      await page.keyboard.press('F9');
      await takeTask(page, kind, method, seed);
      const answer = await page.evaluate((task) => globalThis.DS.module.testExerciseSolution(...task), [kind, method, seed]);
      const fields =
        kind === 0
          ? [answer.freeCells, ...answer.firstCells]
          : kind === 1
            ? answer.order
            : [answer.outcome === 1 ? answer.taken : '', ...(answer.queue ? [answer.head, answer.tail] : [])];
      if (kind === 2) {
        // The outcomes, first, are a group of radio buttons: the arrow keys pick one.
        await tabTo(page, 'exerciseOutcome0');
        const keys = answer.outcome === 0 ? ['ArrowDown', 'ArrowUp'] : Array(answer.outcome).fill('ArrowDown');
        for (const key of keys) await page.keyboard.press(key);
        assert.ok(await page.$eval(`#exerciseOutcome${answer.outcome}`, (r) => r.checked));
      }
      for (const [i, value] of fields.entries()) await typeInto(page, `exerciseField${i}`, String(value));
      if (kind === 1) await typeInto(page, 'exerciseField-1', String(answer.cellsMoved));
      await tabTo(page, 'exerciseCheck');
      await page.keyboard.press('Enter');
      assert.match(await announced(page), /^Верно\./);
      assert.equal(await textOf(page, 'exerciseScore'), '1 из 1 с первой попытки');
      const marks = await page.$$eval('.exercise-mark', (all) => all.map((m) => m.textContent).filter(Boolean));
      assert.ok(marks.length > 0 && marks.every((m) => m === '✓'), marks.join(' '));
      await page.close();
    });

  // Typical wrong answers by keys, each named by its misconception's sentence in the panel and
  // announced: kind, method (from 0), seed, the fields typed, the outcome picked (kind 2).
  const MISCONCEPTIONS = [
    // The combined scheme, seed 1: F is 19, the bases right.
    [0, 2, 1, [20, 1, 2, 7, 8, 17, 19, 22, 25, 29, 36], -1, {
      ru: 'Похоже, не посчитано добавляемое значение: его ячейка занята ещё до перепаковки, так что F на 1 меньше.',
      en: 'It looks as if the value being added was not counted: its cell is taken before the repacking, so F is 1 less.',
    }],
    // Equal shares, seed 2026: the first cells 1 5 11 15 18 20 28 32 36 40, one less but stack 1's.
    [0, 0, 2026, [28, 1, 4, 10, 14, 17, 19, 27, 31, 35, 39], -1, {
      ru: 'Похоже, ячейки отсчитаны с 0, а они нумеруются с 1, как сказано под таблицей.',
      en: 'It looks as if the cells were counted from 0, but they are numbered from 1, as the line under the table says.',
    }],
    // Growth trends, seed 7: the first cells 1 1 2 6 21 33 33 35 36 45 with F = 27.
    [0, 1, 7, [27, 1, 1, 2, 6, 22, 35, 35, 37, 38, 48], -1, {
      ru: 'Похоже, доля округлена, а дробная часть отбрасывается: стек получает ⌊F × доля⌋.',
      en: 'It looks as if a share was rounded, but the fraction is dropped: a stack receives ⌊F × share⌋.',
    }],
    // Equal shares, seed 11: a push to a full stack of the system, which repacks, said to be full.
    [2, 0, 11, [''], 2, {
      ru: 'Похоже, стек системы принят за отдельный: когда он полон, а в памяти есть свободные ячейки, память перепаковывается.',
      en: 'It looks as if a stack of the system was taken for a stack on its own: when it is full and the memory has free cells, the memory is repacked.',
    }],
  ];
  for (const language of ['ru', 'en'])
    test(`typical wrong answers by keys are named by their misconceptions, ${language}`, async () => {
      const page = await open(LAPTOP, language);
      await page.keyboard.press('F9');
      for (const [kind, method, seed, fields, outcome, said] of MISCONCEPTIONS) {
        const task = `kind ${kind}, method ${method + 1}, seed ${seed}`;
        await takeTask(page, kind, method, seed);
        if (outcome >= 0) {
          await tabTo(page, 'exerciseOutcome0');
          for (let k = 0; k < outcome; ++k) await page.keyboard.press('ArrowDown');
        }
        for (const [i, value] of fields.entries()) await typeInto(page, `exerciseField${i}`, String(value));
        await tabTo(page, 'exerciseCheck');
        await page.keyboard.press('Enter');
        assert.equal(await textOf(page, 'exerciseMisconception'), said[language], task);
        assert.ok((await announced(page)).includes(said[language]), `${task}: ${await announced(page)}`);
      }
      await page.close();
    });

  test('the memory map: a stack chosen and its boundary moved by the arrow keys, and dragged by a finger', async () => {
    const page = await open(PHONE);
    await page.keyboard.press('F9');
    await takeTask(page, 0, 0, 2026);
    const first = (stack) => valueOf(page, `exerciseField${stack}`);
    await page.focus('#exerciseMap');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const was = Number(await first(2));
    await page.keyboard.press('ArrowRight');
    assert.equal(Number(await first(2)), was + 1, 'stack No. 2 one cell on');
    assert.equal(await textOf(page, 'exerciseMapStatus'), `Выбран стек № 2, первая ячейка ${was + 1}`);
    await page.keyboard.press('ArrowLeft');
    assert.equal(Number(await first(2)), was);

    // A finger on stack No. 5's boundary, drawn to the right by five cells' width.
    const box = await page.$eval('#exerciseMap', (m) => {
      m.scrollIntoView({ block: 'center' });
      const r = m.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const cell = box.width / 50;
    const from = Number(await first(5));
    const [x, y] = [box.left + (from - 1) * cell + 1, box.top + box.height / 2];
    await page.touchscreen.touchStart(x, y);
    for (let k = 1; k <= 5; ++k) await page.touchscreen.touchMove(x + k * cell, y);
    await page.touchscreen.touchEnd();
    assert.equal(Number(await first(5)), from + 5, 'the boundary follows the finger');
    // Dragged on far to the right, it stops at its neighbour's first cell.
    const end = [box.left + box.width - 2, y];
    await page.touchscreen.touchStart(x + 5 * cell, y);
    await page.touchscreen.touchMove(...end);
    await page.touchscreen.touchEnd();
    assert.equal(Number(await first(5)), Number(await first(6)), 'never past its neighbour');
    await page.close();
  });
  // Firefox leaves the page without the browser's focus once Tab has gone past its last control,
  // and after a download: the keys still come to the control focused, but a button's Enter did
  // nothing there.
  test('Enter on a button works after Tab has gone round the whole page, and after a download', async () => {
    const page = await open(LAPTOP);
    await page.keyboard.press('F9');
    await takeTask(page, 0, 0, 2026);
    await tabTo(page, 'exerciseCheck');
    const round = [];
    do {
      await page.keyboard.press('Tab');
      round.push(await focused(page));
    } while (round.at(-1) !== 'exerciseCheck' && round.length < 120);
    assert.ok(round.includes('edStkAdd') && round.at(-1) === 'exerciseCheck', round.join(' '));
    await page.keyboard.press('Enter');
    assert.equal(await announced(page), 'F, свободных ячеек: Здесь нужно целое число.', 'checked, and F told');
    await tabTo(page, 'exerciseSaveCsv');
    await page.keyboard.press('Enter');
    assert.ok((await downloaded('упражнения.csv')).includes('Число задачи'), 'the score saved by its button');
    await tabTo(page, 'exerciseShow');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#exerciseSolutionBox', (b) => b.hidden), false, 'the solution shown');
    // The window's own buttons as well.
    await page.keyboard.press('Escape');
    await page.focus('#btnStkAdd');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), '1', 'a value added by "Добавить"');
    await page.close();
  });
  // Last, as Firefox's downloads take the browser window's keys.
  test('the score is saved as CSV by its button and by Ctrl+S, as the history is', async () => {
    const page = await open(LAPTOP, 'en');
    await page.keyboard.press('F9');
    await takeTask(page, 0, 0, 2026);
    await page.click('#exerciseShow');
    await page.click('#exerciseSaveCsv');
    const csv = await downloaded('exercises.csv');
    assert.ok(csv.startsWith('\uFEFF'), 'UTF-8 with its byte-order mark');
    const lines = csv.split('\r\n').filter(Boolean);
    assert.equal(lines.length, 2, 'a header and the task');
    assert.ok(lines[1].includes('2026'), lines[1]);
    // Ctrl+S with the panel in front saves the score too, as with the history in front it saves
    // the history.
    rmSync(join(downloads, 'exercises.csv'));
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    assert.equal(await downloaded('exercises.csv'), csv);
    await page.close();
  });
});
