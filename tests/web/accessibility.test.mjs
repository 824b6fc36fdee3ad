// The page through a screen reader's eyes and a keyboard alone: Chromium's accessibility tree,
// axe-core's rules, what the page announces, and the arrow keys in a group of radio buttons.
// Environment: DS_WEB_STATIC (the built test page's folder), DS_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveTestPage } from './testpage.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let site;
let page;

before(async () => {
  site = await serveTestPage(STATIC);
  page = await site.open({ width: 800, height: 700 });
  // axe-core is put in by the test, which the page's own policy would refuse.
  await page.addScriptTag({ path: AXE });
});

after(async () => {
  await site?.close();
});

const description = (picture) => page.$eval(`#${picture}-description`, (e) => e.textContent);
const announced = () => page.$eval('#announcement', (e) => e.textContent.trim());

// The serious and critical violations of axe-core's WCAG 2.1 A and AA rules, as readable lines.
async function violations(on = page) {
  const found = await on.evaluate(async () => {
    const result = await globalThis.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] });
    return result.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

// Every control the Tab key or a click can focus, with the name and role Chromium gives it.
async function focusableWithoutName() {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes
    .filter((n) => !n.ignored && n.properties?.some((p) => p.name === 'focusable' && p.value.value))
    .filter((n) => n.role?.value !== 'RootWebArea')
    .filter((n) => !n.name?.value?.trim())
    .map((n) => `${n.role?.value} (node ${n.backendDOMNodeId})`);
}

async function addValues(values) {
  if (await page.$eval('#chbStkRand input', (i) => i.checked)) await page.click('#chbStkRand input');
  for (const v of values) {
    await page.click('#edStkAdd', { clickCount: 3 });
    await page.keyboard.type(String(v));
    await page.click('#btnStkAdd');
  }
}

describe('the page for a screen reader', () => {
  test('names every focusable control and breaks no serious rule, in each structure and with each panel open', async () => {
    for (const key of ['F2', 'F3', 'F4']) {
      await page.keyboard.press(key);
      assert.deepEqual(await focusableWithoutName(), [], `after ${key}`);
      assert.deepEqual(await violations(), [], `after ${key}`);
    }
    for (const keys of [['Control', 'h'], ['Control', 'e']]) {
      await page.keyboard.down(keys[0]);
      await page.keyboard.press(keys[1]);
      await page.keyboard.up(keys[0]);
      assert.deepEqual(await focusableWithoutName(), [], `with ${keys.join('+')}`);
      assert.deepEqual(await violations(), [], `with ${keys.join('+')}`);
    }
    // The exercises, with a task of each kind, marked and with its solution.
    await page.keyboard.press('F9');
    for (const kind of ['0', '1', '2']) {
      await page.select('#exerciseKind', kind);
      await page.evaluate(() => {
        for (const event of ['check', 'show']) globalThis.DS.module.exerciseDo(event, 0, '');
        globalThis.DS.panels.refreshExercises();
      });
      assert.deepEqual(await focusableWithoutName(), [], `with the exercises, kind ${kind}`);
      assert.deepEqual(await violations(), [], `with the exercises, kind ${kind}`);
    }
    await page.keyboard.press('Escape');
    // The pictures' menu, opened by its key, with its items focusable.
    await page.focus('#ScrollBox1');
    await page.keyboard.press('ContextMenu');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'menuitem');
    assert.deepEqual(await focusableWithoutName(), [], 'with the menu open');
    assert.deepEqual(await violations(), [], 'with the menu open');
    await page.keyboard.press('Escape');
    await page.keyboard.press('F2');
  });

  test('says what the pictures show after every operation, and announces a failure, a repacking and a switch', async () => {
    await page.keyboard.press('F2');
    await addValues([54, 93, 42, 32, 27, 11]);
    assert.equal(await description('imgStk'), 'Стек, 6 элементов: 54, 93, 42, 32, 27, вершина 11');
    await page.click('#btnStkRead');
    assert.equal(await description('imgStk'), 'Стек, 5 элементов: 54, 93, 42, 32, вершина 27');

    await page.keyboard.press('F3');
    assert.equal(await announced(), 'Структура: очередь');
    await addValues([5, 6, 9]);
    assert.equal(await description('imgStk'), 'Очередь, 3 элемента: голова 5, 6, хвост 9');

    await page.keyboard.press('F4');
    await page.keyboard.press('F6');
    assert.equal(await announced(), 'Метод 2: тенденции роста');
    await addValues([1, 2, 3, 4, 5]);
    assert.equal(await description('imgStk'), 'Стек № 1, 5 элементов: 1, 2, 3, 4, вершина 5');
    assert.match(await description('imgNStks'), /^Общая память: 50 ячеек, занято 5\. Стек № 1 \(активный\): 5 из 5 ячеек;/);
    await addValues([6]);
    assert.equal(await announced(), 'Добавить 6 в стек № 1: Перепаковка № 1');
    const roles = await page.evaluate(() =>
      ['imgStk', 'imgNStks', 'prbarMem'].map((id) => document.getElementById(id).getAttribute('role')));
    assert.deepEqual(roles, ['img', 'img', 'progressbar']);
    assert.equal(await page.$eval('#prbarMem', (e) => e.getAttribute('aria-valuenow')), '12');

    await page.keyboard.press('F2');
    await addValues(Array(21).fill(7)); // 5 held, 25 cells
    assert.equal(await announced(), 'Добавить 7 в стек: Struct is full');
  });

  test('moves through a group of radio buttons with the arrow keys as the desktop does: by place, to the ends', async () => {
    await page.keyboard.press('F2');
    await page.focus('#rbStack input');
    const checkedAfter = async (key) => {
      await page.keyboard.press(key);
      return page.evaluate(() => document.activeElement.closest('[data-kind]').id);
    };
    assert.equal(await checkedAfter('ArrowRight'), 'rbQueue');
    assert.equal(await checkedAfter('ArrowDown'), 'rbNStacks');
    assert.equal(await checkedAfter('ArrowRight'), 'rbNStacks', 'the last stays');
    assert.equal(await page.$eval('#rbNStacks input', (i) => i.checked), true);
    assert.equal(await checkedAfter('ArrowLeft'), 'rbQueue');
    assert.equal(await checkedAfter('ArrowUp'), 'rbStack');
    assert.equal(await checkedAfter('ArrowLeft'), 'rbStack', 'the first stays');
    await page.keyboard.press('F4');
    await page.focus('#rbReloc0 input');
    assert.equal(await checkedAfter('ArrowDown'), 'rbReloc1');
    assert.equal(await checkedAfter('ArrowDown'), 'rbReloc2');
    assert.equal(await checkedAfter('ArrowDown'), 'rbReloc3');
    assert.equal(await checkedAfter('ArrowDown'), 'rbReloc3');
  });
});

// A student without a mouse: every step by keys, checked as a screen reader is given it (the
// accessibility tree's names, roles, descriptions and live regions). Its own page, from the start.
describe('the page by the keyboard alone', () => {
  let kb;

  before(async () => {
    kb = await site.open({ width: 1200, height: 900 });
    await kb.addScriptTag({ path: AXE });
  });

  after(async () => {
    await kb?.close();
  });

  const press = (key) => kb.keyboard.press(key);
  const chord = async (...keys) => {
    for (const key of keys.slice(0, -1)) await kb.keyboard.down(key);
    await kb.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await kb.keyboard.up(key);
  };
  const focusedIn = (selector) => kb.evaluate((s) => Boolean(document.activeElement?.closest(s)), selector);

  // Tab on until the focus is in the element, as a student goes there.
  async function tabTo(selector) {
    for (let k = 0; k < 80; ++k) {
      if (await focusedIn(selector)) return;
      await press('Tab');
    }
    assert.fail(`Tab never reaches ${selector}`);
  }

  // The accessibility tree's node of an element: its role, name and description, and the text
  // inside it that is not hidden.
  async function ax(selector) {
    const handle = await kb.$(selector);
    const node = await kb.accessibility.snapshot({ root: handle, interestingOnly: false });
    await handle.dispose();
    const texts = [];
    const walk = (n) => {
      if (n.role === 'StaticText' && n.name) texts.push(n.name);
      for (const child of n.children ?? []) walk(child);
    };
    if (node) walk(node);
    return { role: node?.role, name: node?.name, description: node?.description, text: texts.join('') };
  }

  // The focused node of the whole tree, and the dialog it is in.
  async function focused() {
    const walk = (n) => {
      if (n.focused) return n;
      for (const child of n.children ?? []) {
        const found = walk(child);
        if (found) return found;
      }
      return null;
    };
    const node = walk(await kb.accessibility.snapshot({ interestingOnly: false }));
    const dialog = await kb.evaluate(() => document.activeElement?.closest('[role=dialog]')?.id ?? null);
    return { role: node?.role, name: node?.name, dialog: dialog ? (await ax(`#${dialog}`)).name : null };
  }

  test('the stack: adds typed values and takes one, the picture telling each time and the live region saying what was done', async () => {
    await tabTo('#chbStkRand');
    if (await kb.$eval('#chbStkRand input', (i) => i.checked)) await press('Space');
    await tabTo('#edStkAdd');
    for (const v of [54, 93, 42, 32, 27, 11]) {
      await chord('Control', 'a');
      await kb.keyboard.type(String(v));
      await press('Enter');
    }
    assert.equal((await ax('#imgStk')).description, 'Стек, 6 элементов: 54, 93, 42, 32, 27, вершина 11');
    assert.equal((await ax('#announcement')).text, 'Добавлено 11 в стек');
    await chord('Control', 'd');
    assert.equal((await ax('#imgStk')).description, 'Стек, 5 элементов: 54, 93, 42, 32, вершина 27');
    assert.equal((await ax('#announcement')).text, 'Извлечено 11 из стека');
  });

  test('the system: a stack filled, the next add repacks, and the repacking is announced with its number', async () => {
    await press('F4');
    assert.equal((await ax('#announcement')).text, 'Структура: система стеков');
    await tabTo('#edStkAdd');
    await chord('Control', 'a');
    await kb.keyboard.type('7');
    // Two values on stack 2 first, for the repacking to move cells.
    await press('PageDown');
    for (let k = 0; k < 2; ++k) await press('Enter');
    // The same words again are made to differ by an unseen space, to be said again.
    assert.equal((await ax('#announcement')).text.trim(), 'Добавлено 7 в стек № 2');
    await press('PageUp');
    for (let k = 0; k < 5; ++k) await press('Enter');
    assert.match((await ax('#imgNStks')).description, /Стек № 1 \(активный\): 5 из 5 ячеек; Стек № 2: 2 из 5 ячеек/);
    await press('Enter');
    assert.equal((await ax('#announcement')).text, 'Добавить 7 в стек № 1: Перепаковка № 1');
  });

  test('Ctrl+E: the explanation takes the focus; its keys play, step, rewind, end and change the speed; Esc gives the focus back', async () => {
    await chord('Control', 'e');
    const title = 'Перепаковка — метод 1 (поровну)';
    assert.deepEqual(await focused(), { role: 'button', name: '▶ Пуск', dialog: title });
    const step = async () => (await ax('#repackStep')).text;
    const steps = await kb.$eval('#repackStep', (e) => Number(e.dataset.frames));
    assert.ok(steps > 1, 'moves to step through');
    assert.match(await step(), /^Стек № 1 полон/);
    assert.equal(await kb.$eval('#repackStep', (e) => e.getAttribute('aria-live')), 'polite', 'a step is read out');

    await press('ArrowRight');
    assert.match(await step(), new RegExp(`^Шаг 1 из ${steps}`));
    await press('End');
    assert.equal(await kb.$eval('#repackStep', (e) => Number(e.dataset.frame)), steps);
    await press('ArrowLeft');
    assert.equal(await kb.$eval('#repackStep', (e) => Number(e.dataset.frame)), steps - 1);
    await press('Home');
    assert.equal(await kb.$eval('#repackStep', (e) => Number(e.dataset.frame)), 0);
    assert.match(await step(), /^Стек № 1 полон/);

    // The speed slider by Tab: its arrows, Home and End are a slider's own, not steps.
    await tabTo('#repackSpeed');
    const speed = await ax('#repackSpeed');
    assert.equal(speed.role, 'slider');
    assert.equal(speed.name, 'Скорость:');
    await press('Home');
    await press('ArrowRight');
    assert.equal(await kb.$eval('#repackSpeed', (e) => e.value), '2');
    assert.equal(await kb.$eval('#repackStep', (e) => Number(e.dataset.frame)), 0, 'the slider\'s keys are not steps');
    await press('Home');
    assert.equal(await kb.$eval('#repackSpeed', (e) => e.value), '1');

    // Back to "▶ Пуск": Space plays, and pauses.
    await tabTo('#repackPlay');
    await press('Space');
    assert.deepEqual(await focused(), { role: 'button', name: '❚❚ Пауза', dialog: title });
    await press('Space');
    assert.equal((await focused()).name, '▶ Пуск');
    assert.ok(await kb.$eval('#repackStep', (e) => Number(e.dataset.frame)) >= 0);

    // The other controls of the player are buttons a Tab reaches.
    for (const id of ['repackRewind', 'repackBack', 'repackForward', 'repackEnd']) {
      await tabTo(`#${id}`);
      const before = await kb.$eval('#repackStep', (e) => Number(e.dataset.frame));
      await press('Enter');
      const after = await kb.$eval('#repackStep', (e) => Number(e.dataset.frame));
      const expected = { repackRewind: 0, repackBack: Math.max(0, before - 1), repackForward: Math.min(steps, before + 1), repackEnd: steps }[id];
      assert.equal(after, expected, id);
    }

    await press('Escape');
    assert.equal(await kb.$eval('#repackingPanel', (e) => e.hidden), true);
    assert.ok(await focusedIn('#edStkAdd'), 'the focus is back in the value field');
  });

  test("Ctrl+H: the history's lines read with the state they are in, current or undone", async () => {
    await chord('Control', 'z');
    await chord('Control', 'z');
    await chord('Control', 'h');
    assert.ok(await focusedIn('#historyList'), 'the history opens on its list');
    const numbers = await kb.$$eval('#historyList [role="option"]', (rows) => rows.map((r) => Number(r.dataset.number)));
    const current = await kb.$eval('#historyList [aria-selected="true"]', (r) => Number(r.dataset.number));
    assert.equal(current, numbers.at(-1) - 2);
    for (const number of numbers.slice(-4)) {
      const { name } = await ax(`#history-row-${number}`);
      const state = number === current ? ', текущее состояние' : number > current ? ', отменено' : '';
      assert.ok(state ? name.endsWith(state) : !/текущее|отменено/.test(name), `line ${number}: ${name}`);
    }
    await press('Escape');
    await chord('Control', 'y');
    await chord('Control', 'y');
  });

  test('F1 lists every key in a dialog that has the focus; Esc closes it and gives the focus back', async () => {
    await press('F1');
    const dialog = await ax('#keysPanel');
    assert.deepEqual([dialog.role, dialog.name], ['dialog', 'Клавиши']);
    assert.ok(await focusedIn('#keysPanel'), 'the focus is in the list');
    const rows = await kb.$$eval('#keysTable tr', (all) => all.map((r) => [...r.cells].map((c) => c.textContent)));
    assert.deepEqual(rows[0], ['Клавиши', 'Команда']);
    for (const row of [['Enter в поле значения', 'Добавить'], ['Ctrl+E', 'Объяснить перепаковку'], ['F1', 'Клавиши'],
      ['Ctrl+Shift+2', 'English'], ['←', 'Перепаковка: шаг анимации назад'], ['Esc', 'Закрыть окно «Клавиши», «Перепаковка» или «История»']])
      assert.ok(rows.some((r) => r[0] === row[0] && r[1] === row[1]), row.join(' — '));
    assert.equal((await ax('#keysTable')).role, 'table');
    assert.deepEqual(await violations(kb), [], 'with the list open');
    await press('Escape');
    assert.equal(await kb.$eval('#keysPanel', (e) => e.hidden), true);
    assert.ok(await focusedIn('#edStkAdd'), 'the focus is back in the value field');
  });
});
