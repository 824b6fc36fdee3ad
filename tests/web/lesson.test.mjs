// Lessons in the page: opened by `?lesson=NAME` for a shipped one and `?lesson=URL` for one on the
// page's own site, refused from anywhere else, read by the core's reader with its faults shown as
// text, a lesson's markup-like text shown as the characters it is, and a file over the reader's
// limit given up before it is read whole; the window works on whatever came.
// Environment: DS_WEB_STATIC (the built test page's static folder), DS_WEB_ARTEFACTS (where the
// screenshots go), DS_BROWSER, DS_CHROMIUM, DS_FIREFOX (tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { IN_FIREFOX, launchServed } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const ARTEFACTS = process.env.DS_WEB_ARTEFACTS ?? join(here, '../../build/web/tests/web/artefacts');
const LAPTOP = { width: 1366, height: 650, deviceScaleFactor: 1 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LESSONS = join(here, '../../lessons');
// The reader's limit (form/Lesson.h, LessonFileLimit), as the module says it.
const LIMIT = 256 * 1024;
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const CHUNK = 64 * 1024;
// What an endless body sends at most before the test gives up on the page stopping it.
const ENDLESS_BOUND = 64 * 1024 * 1024;

const tenStacks = readFileSync(join(LESSONS, 'ten-stacks.json'), 'utf8');
// Stack 11 of ten, in the second step: the reader's error with its line.
const broken = tenStacks.replace('"Добавить 7 в стек № 1"', '"Добавить 7 в стек № 11"');
const brokenLine = broken.slice(0, broken.indexOf('№ 11')).split('\n').length;
// Markup in a text: shown as the characters it is, with the reader's warning.
const HOSTILE = '<img src=x onerror="window.hacked=1"><script>window.hacked=2</script>';
const quoted = HOSTILE.replace(/"/g, '\\"');
const hostile = tenStacks.replace('"Десять стеков делят', `"${quoted} *${quoted}* Десять стеков делят`);

let served;
let site;
let other;
let otherAsked = 0;
let endlessSent = 0;
let folder;

// Two addresses of the page's server whose bodies never end: one that does not say its size, and
// one that announces a size over the limit and then holds back all but its first bytes, which
// only a page that believes the announcement gives up.
function withEndless(server) {
  const [files] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (request, response) => {
    if (request.url === '/endless.json' || request.url === '/announced.json') {
      const announced = request.url === '/announced.json';
      response.writeHead(200, {
        'Content-Type': 'application/json',
        ...(announced ? { 'Content-Length': String(ENDLESS_BOUND) } : {}),
      });
      const chunk = Buffer.alloc(CHUNK, 0x20);
      if (announced) {
        endlessSent += CHUNK;
        response.write(chunk);
        return;
      }
      const more = () => {
        while (endlessSent < ENDLESS_BOUND && !response.destroyed) {
          endlessSent += CHUNK;
          if (!response.write(chunk)) return response.once('drain', more);
        }
        response.end();
      };
      more();
      return;
    }
    files(request, response);
  });
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'dstructs lessons '));
  cpSync(STATIC, folder, { recursive: true });
  mkdirSync(join(folder, 'mine'));
  writeFileSync(join(folder, 'mine', 'own.json'), tenStacks);
  writeFileSync(join(folder, 'mine', 'broken.json'), broken);
  writeFileSync(join(folder, 'mine', 'hostile.json'), hostile);
  writeFileSync(join(folder, 'mine', 'huge.json'), tenStacks + ' '.repeat(LIMIT));
  served = await launchServed(folder, 'lessons');
  withEndless(served.server);
  site = served.url;
  other = await serve(folder, { port: 0 });
  other.on('request', () => ++otherAsked);
});

after(async () => {
  await served?.close();
  other?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

async function open(query, viewport = LAPTOP, { bypassPolicy = false } = {}) {
  const page = await served.browser.newPage();
  await page.setViewport(viewport);
  if (bypassPolicy) await page.setBypassCSP(true);
  await page.goto(`${site}${query}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById('lessonPanel')?.hidden === false, { timeout: 20000 });
  return page;
}

const textOf = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const valueOf = (page, id) => page.$eval(`#${id}`, (e) => e.value);
// The panel as a student sees it, for a look (Chromium's only: both draw it alike).
async function shoot(page, name) {
  if (IN_FIREFOX) return;
  mkdirSync(ARTEFACTS, { recursive: true });
  await page.screenshot({ path: join(ARTEFACTS, `${name}.png`) });
}
const panelText = (page) => page.$eval('#lessonPanel', (p) => p.textContent);
const faults = (page) => page.$$eval('#lessonFaults li', (items) => items.map((i) => i.textContent));
const announced = (page) => page.$eval('#announcement', (e) => e.textContent.trim());

// The window goes on working after the lesson: a value added to the stack.
async function windowWorks(page) {
  const before = await page.$eval('#edStkLen', (e) => e.value);
  await page.click('#btnStkAdd');
  await page.waitForFunction((was) => document.getElementById('edStkLen').value !== was, { timeout: 5000 }, before);
}

describe('lessons in the page', () => {
  test('a shipped lesson opens by its name, and one on the page\'s site by its address', async () => {
    for (const query of ['?lesson=ten-stacks', '?lesson=mine/own.json', `?lesson=${encodeURIComponent(`${site}mine/own.json`)}`]) {
      const page = await open(query);
      const text = await panelText(page);
      assert.equal(await textOf(page, 'lessonPanelTitle'), 'Урок — Десять стеков и равное распределение', query);
      assert.match(text, /Десять стеков делят одну память из 50 ячеек/, query);
      assert.deepEqual(await faults(page), [], query);
      await windowWorks(page);
      await page.close();
    }
  });

  test('lessons from elsewhere are refused before anything is asked for, the window working on', async () => {
    const elsewhere = `http://localhost:${other.address().port}/mine/own.json`;
    const cases = [
      [elsewhere, /не адрес на сайте этой страницы/],
      ['javascript:alert(1)', /не адрес на сайте этой страницы/],
      ['data:application/json,{"format":"dstructs-lesson"}', /не адрес на сайте этой страницы/],
      ['no-such-lesson', /Урока «no-such-lesson» нет среди уроков программы; они: .*ten-stacks/],
      ['mine/none.json', /none\.json: ошибка: файл не открывается: 404/],
    ];
    for (const [value, said] of cases) {
      const page = await open(`?lesson=${encodeURIComponent(value)}`);
      const [fault] = await faults(page);
      assert.match(fault, said, value);
      assert.match(await announced(page), said, value);
      assert.equal(await page.evaluate(() => window.hacked), undefined);
      await windowWorks(page);
      await page.close();
    }
    assert.equal(otherAsked, 0, 'nothing was asked of the other site');
  });

  test('a broken lesson gets the reader\'s faults with their lines, and markup stays text', async () => {
    let page = await open('?lesson=mine/broken.json');
    const [fault] = await faults(page);
    assert.match(fault, new RegExp(`broken\\.json:${brokenLine}:\\d+: ошибка: steps\\[1\\]\\.operations\\[0\\] равно 11`));
    assert.match(await announced(page), /Урок не открывается: в нём ошибки/);
    await windowWorks(page);
    await page.close();

    page = await open('?lesson=mine/hostile.json');
    assert.ok((await panelText(page)).includes(HOSTILE), 'the text as it was written');
    assert.match((await faults(page))[0], /hostile\.json:\d+:\d+: предупреждение: .*похожее на разметку HTML/);
    assert.equal(await page.$$eval('#lessonPanel img, #lessonPanel script', (e) => e.length), 0);
    assert.equal(await page.evaluate(() => window.hacked), undefined);
    await page.close();
  });

  test('a file over the reader\'s limit is refused unread, whether or not it says its size', async () => {
    for (const address of ['mine/huge.json', 'endless.json', 'announced.json']) {
      endlessSent = 0;
      const page = await open(`?lesson=${address}`);
      const [fault] = await faults(page);
      assert.match(fault, new RegExp(`${address.replace('.', '\\.')}:1:1: ошибка: урок больше ${LIMIT} байт`));
      assert.ok(endlessSent < ENDLESS_BOUND, `${address}: the page stopped reading`);
      await windowWorks(page);
      await page.close();
    }
  });

  test('a lesson worked through by keys: its steps, its operations played, its exercise and score', async () => {
    const page = await open('?lesson=ten-stacks');
    const stepOf = () => textOf(page, 'lessonStepOf');
    const press = async (id) => {
      await page.focus(`#${id}`);
      await page.keyboard.press('Enter');
    };
    assert.equal(await stepOf(), 'Шаг 1 из 4');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lessonNext', 'the panel takes the keys');
    assert.equal(await page.$eval('#lessonExerciseBox', (e) => e.hidden), true, 'the first step has no exercise');
    assert.equal(await page.$eval('#lessonBack', (b) => b.disabled), true);
    // The step's state: the system, stacks 2-10 holding two each.
    assert.equal(await page.$eval('#rbNStacks input', (r) => r.checked), true);

    await page.keyboard.press('Enter');
    assert.equal(await stepOf(), 'Шаг 2 из 4');
    assert.match(await announced(page), /^Шаг 2 из 4/);
    // The five pushes play one after another, the one playing marked.
    await page.waitForFunction(() => document.querySelector('#lessonOperations li.current'), { timeout: 5000 });
    await page.waitForFunction(() => document.getElementById('edStkLen').value === '5', { timeout: 20000 });
    const operations = await page.$$eval('#lessonOperations li', (items) => items.map((i) => i.textContent));
    assert.deepEqual(operations, Array(5).fill('Добавить 7 в стек № 1 — выполнено'));
    assert.equal(await textOf(page, 'lessonPlay'), 'Играть');

    // Replay: the step has no state of its own, and its operations play again from the first, here
    // one by one.
    await press('lessonReplay');
    await press('lessonPlay');
    assert.equal(await textOf(page, 'lessonPlay'), 'Играть');
    assert.equal(await valueOf(page, 'edStkLen'), '5');
    await press('lessonOperation');
    assert.equal(await valueOf(page, 'edStkLen'), '6');
    assert.match(await announced(page), /Действие 1 из 5: Добавить 7 в стек № 1/);

    await press('lessonBack');
    await press('lessonNext');
    await page.waitForFunction(() => document.getElementById('edStkLen').value === '5', { timeout: 20000 });
    await press('lessonNext');
    await page.waitForFunction(() => document.getElementById('edReloc').value === '1', { timeout: 20000 });
    await press('lessonNext');
    assert.equal(await stepOf(), 'Шаг 4 из 4');
    assert.equal(await textOf(page, 'lessonExercise'), 'Упражнение шага ещё не решено');
    assert.equal(await page.$eval('#lessonNext', (b) => b.disabled), true);

    // The step's exercise, on the lesson's task, answered right in the exercises' panel.
    await press('lessonOpenExercise');
    await page.waitForFunction(() => document.getElementById('exercisesPanel').hidden === false);
    assert.equal(await valueOf(page, 'exerciseSeed'), '2027');
    const answer = await page.evaluate(() => globalThis.DS.module.testExerciseSolution(0, 0, 2027));
    for (const [i, value] of [answer.freeCells, ...answer.firstCells].entries()) {
      await page.focus(`#exerciseField${i}`);
      await page.keyboard.press('End');
      for (let n = (await valueOf(page, `exerciseField${i}`)).length; n > 0; --n) await page.keyboard.press('Backspace');
      await page.keyboard.type(String(value));
    }
    await press('exerciseCheck');
    assert.match(await textOf(page, 'lessonExercise'), /^Упражнение шага: /);
    assert.equal(await textOf(page, 'lessonScore'), 'Баллы урока: 100 из 100');
    assert.equal(await textOf(page, 'lessonStatus'), 'Урок сдан');
    await shoot(page, 'lesson-laptop');

    // Another step: the exercises' panel goes back to its own tasks.
    await press('lessonBack');
    assert.equal(await stepOf(), 'Шаг 3 из 4');
    assert.equal(await page.$eval('#lessonExerciseBox', (e) => e.hidden), true);
    await page.close();
  });

  test('the panel in English, in either language the lesson speaks, on a phone, and opened again by its key and the menu', async () => {
    const page = await open('?lang=en&lesson=stack-and-queue', PHONE);
    assert.match(await textOf(page, 'lessonStepOf'), /^Step 1 of \d+$/);
    assert.equal(await page.$eval('#lessonText', (e) => e.lang), 'en');
    const box = await page.$eval('#lessonPanel', (p) => p.getBoundingClientRect().toJSON());
    assert.ok(box.left >= 0 && box.right <= PHONE.width, 'the panel fits the phone');
    await shoot(page, 'lesson-phone');
    // Russian chosen: the lesson's texts and the panel's own say it again.
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Digit1');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.match(await textOf(page, 'lessonStepOf'), /^Шаг 1 из \d+$/);
    assert.equal(await textOf(page, 'lessonNext'), 'Далее');
    assert.equal(await page.$eval('#lessonText', (e) => e.lang), 'ru');

    await page.focus('#lessonNext');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#lessonPanel', (p) => p.hidden), true);
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Digit3');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('#lessonPanel', (p) => p.hidden), false, 'opened by its key');
    await page.focus('#lessonNext');
    await page.keyboard.press('Escape');
    await page.$eval('#imgStk', (e) => e.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 40, clientY: 200 })));
    const item = await page.waitForSelector('#contextMenu .menu-item:last-child');
    assert.equal(await item.evaluate((i) => i.textContent), 'УрокCtrl+Shift+3');
    await item.click();
    assert.equal(await page.$eval('#lessonPanel', (p) => p.hidden), false, 'opened by the menu');
    await page.close();
  });

  test('the page without a lesson has no lesson in its menu', async () => {
    const page = await served.browser.newPage();
    await page.setViewport(LAPTOP);
    await page.goto(site);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
    await page.$eval('#imgStk', (e) => e.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 40, clientY: 200 })));
    await page.waitForSelector('#contextMenu');
    assert.ok(!(await page.$eval('#contextMenu', (m) => m.textContent)).includes('Урок'));
    assert.equal(await page.$eval('#lessonPanel', (p) => p.hidden), true);
    await page.close();
  });

  // axe-core is put in by the test, which the page's own policy would refuse: Chromium's alone.
  test('the panel through axe-core\'s eyes: named stops and regions, at a step with operations and one with an exercise', { skip: IN_FIREFOX }, async () => {
    const page = await open('?lesson=ten-stacks', LAPTOP, { bypassPolicy: true });
    await page.addScriptTag({ path: AXE });
    const violations = () =>
      page.evaluate(async () => {
        const result = await globalThis.axe.run(document.getElementById('lessonPanel'), {
          runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'],
        });
        return result.violations
          .filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
    await page.click('#lessonNext');
    assert.deepEqual(await violations(), [], 'at the step with operations');
    for (let k = 0; k < 2; ++k) await page.click('#lessonNext');
    assert.deepEqual(await violations(), [], 'at the step with an exercise');
    await page.close();
  });

  test('"Открыть урок…" opens a lesson from the student\'s disk, and a file over the limit is refused unread', async () => {
    const page = await served.browser.newPage();
    await page.setViewport(LAPTOP);
    await page.goto(site);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
    for (const [file, said] of [
      ['own.json', null],
      ['huge.json', new RegExp(`huge\\.json:1:1: ошибка: урок больше ${LIMIT} байт`)],
    ]) {
      const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        (async () => {
          await page.keyboard.down('Control');
          await page.keyboard.down('Shift');
          await page.keyboard.press('KeyL');
          await page.keyboard.up('Shift');
          await page.keyboard.up('Control');
        })(),
      ]);
      await chooser.accept([join(folder, 'mine', file)]);
      await page.waitForFunction(() => document.getElementById('lessonPanel').hidden === false, { timeout: 10000 });
      if (said) assert.match((await faults(page))[0], said);
      else assert.equal(await textOf(page, 'lessonStepOf'), 'Шаг 1 из 4');
      await page.keyboard.press('Escape');
    }
    await page.close();
  });
});
