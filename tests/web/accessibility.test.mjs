// The page through a screen reader's eyes and a keyboard alone: Chromium's accessibility tree,
// axe-core's rules, what the page announces, and the arrow keys in a group of radio buttons.
// Environment: DS_WEB_STATIC (the built test page's folder), DS_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { CHROMIUM, CHROMIUM_ARGS } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let browser;
let profile;
let server;
let page;

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'dstructs-chromium-'));
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
  server = await serve(STATIC, { port: 0 });
  page = await browser.newPage();
  // axe-core is put in by the test, which the page's own policy would refuse.
  await page.setBypassCSP(true);
  await page.setViewport({ width: 800, height: 700, deviceScaleFactor: 1 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
  await page.addScriptTag({ path: AXE });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

const description = (picture) => page.$eval(`#${picture}-description`, (e) => e.textContent);
const announced = () => page.$eval('#announcement', (e) => e.textContent.trim());

// The serious and critical violations of axe-core's WCAG 2.1 A and AA rules, as readable lines.
async function violations() {
  const found = await page.evaluate(async () => {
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
