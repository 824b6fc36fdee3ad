// A state handed on from the page and taken in: Share's link opened in a fresh page, the state
// downloaded and opened from the file picked, links and files that are refused with the window
// left as it was, and the round trip with the desktop's core (tests/form/StateTrip.cpp) through a
// link and a file, both ways.
// Environment: DS_WEB_STATIC (the built test page's static folder), DS_STATE_TRIP (the native
// tool), DS_BROWSER, DS_CHROMIUM, DS_FIREFOX (tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { IN_FIREFOX, downloaded as downloadedTo, launchServed } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const TRIP = process.env.DS_STATE_TRIP ?? join(here, '../../build/asan/tests/form/state_trip');
const LAPTOP = { width: 1366, height: 768, deviceScaleFactor: 1 };

let served;
let browser;
let downloads;
let url;
let scratch;

before(async () => {
  served = await launchServed(STATIC, 'state');
  ({ browser, downloads, url } = served);
  scratch = mkdtempSync(join(tmpdir(), 'dstructs-state-'));
});

after(async () => {
  await served?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function open(address = `${url}?lang=ru`) {
  const page = await browser.newPage();
  await page.setViewport(LAPTOP);
  await page.goto(address);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
  return page;
}

const stateText = (page) => page.evaluate(() => globalThis.DS.module.stateText());
const message = (page) => page.$eval('#message', (box) => (box.hidden ? '' : document.getElementById('message-text').textContent));

async function ctrl(page, key, shift = false) {
  await page.keyboard.down('Control');
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  if (shift) await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
}

// A window a student has worked in: the system, the fourth method, adds on two stacks.
async function workOn(page) {
  await page.keyboard.press('F4');
  await page.keyboard.press('F8');
  for (let k = 0; k < 5; ++k) await page.click('#btnStkAdd');
  await page.keyboard.press('PageDown');
  for (let k = 0; k < 3; ++k) await page.click('#btnStkAdd');
}

const downloaded = (name) => downloadedTo(downloads, name);

// A file given to the page's file picker, as the dialog that Ctrl+O opens would give it.
async function pick(page, path) {
  const picker = await page.$('#statePicker');
  await picker.uploadFile(path);
}

async function settled(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
}

describe('Share', () => {
  test('gives the link to the state now, which opens exactly that state in a fresh page', async () => {
    const page = await open(`${url}?lang=ru#state=1.old`);
    await workOn(page);
    const shared = await stateText(page);
    await ctrl(page, 'KeyK');
    assert.equal(await page.$eval('#sharePanel', (p) => p.hidden), false);
    const field = await page.$eval('#shareLink', (f) => ({
      value: f.value,
      readOnly: f.readOnly,
      selected: f.selectionStart === 0 && f.selectionEnd === f.value.length,
      focused: document.activeElement === f,
      label: f.labels[0]?.textContent,
    }));
    assert.ok(field.value.startsWith(`${url}?lang=ru#state=1.`), field.value);
    assert.ok(field.readOnly && field.selected && field.focused, JSON.stringify(field));
    assert.equal(field.label, 'Ссылка на это состояние окна:');
    await page.click('#shareCopy');
    await page.waitForFunction(() => document.getElementById('announcement').textContent.trim() === 'Ссылка скопирована');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#sharePanel', (p) => p.hidden), true);

    const fresh = await open(field.value);
    assert.equal(await stateText(fresh), shared);
    assert.equal(await message(fresh), '');
    // Another link put in the address goes on in that state.
    const other = await open();
    await other.keyboard.press('F3');
    for (let k = 0; k < 4; ++k) await other.click('#btnStkAdd');
    const queue = await other.evaluate(() => globalThis.DS.module.shareLink(location.href));
    await fresh.evaluate((hash) => {
      location.hash = hash;
    }, queue.slice(queue.indexOf('#')));
    await fresh.waitForFunction(() => JSON.parse(globalThis.DS.module.stateText()).window.structure === 'queue');
    assert.equal(await stateText(fresh), await stateText(other));
    for (const p of [page, fresh, other]) await p.close();
  });

  test('a link pasted after Ctrl+Shift+V opens its state; a damaged one is told and the panel stays', async () => {
    const other = await open();
    await workOn(other);
    const link = await other.evaluate(() => globalThis.DS.module.shareLink(location.href));
    const shared = await stateText(other);
    await other.close();
    const page = await open();
    const start = await stateText(page);
    const paste = async (text) => {
      await ctrl(page, 'KeyV', true);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'openLinkField');
      await page.$eval('#openLinkField', (field, text) => (field.value = text), text);
      await page.keyboard.press('Enter');
    };
    await paste(link.slice(0, -6));
    assert.match(await message(page), /^Состояние не открыто: ссылка повреждена/);
    assert.equal(await page.$eval('#openLinkPanel', (p) => p.hidden), false);
    assert.equal(await stateText(page), start);
    await page.keyboard.press('Escape');
    await paste(` ${link}\n`);
    assert.equal(await page.$eval('#openLinkPanel', (p) => p.hidden), true);
    assert.equal(await stateText(page), shared);
    assert.equal(await message(page), '');
    await page.close();
  });

  test('a state opened in the other language goes on in it, the page with it', async () => {
    const english = await open(`${url}?lang=en`);
    const link = await english.evaluate(() => globalThis.DS.module.shareLink(location.href));
    await english.close();
    const page = await open(`${url}?lang=ru${link.slice(link.indexOf('#'))}`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(JSON.parse(await stateText(page)).language, 'en');
    await page.close();
  });
});

describe('The state in a file', () => {
  test('is downloaded as the document and opened again from the file picked', async () => {
    const page = await open();
    await workOn(page);
    const saved = await stateText(page);
    await ctrl(page, 'KeyO', true);
    const file = await downloaded('состояние.json');
    assert.equal(file, saved);
    await page.keyboard.press('F2');
    await page.click('#btnStkAdd');
    assert.notEqual(await stateText(page), saved);
    // Ctrl+O opens the browser's file dialog, which puppeteer answers in Chromium only.
    if (IN_FIREFOX) await pick(page, join(downloads, 'состояние.json'));
    else {
      const [chooser] = await Promise.all([page.waitForFileChooser(), ctrl(page, 'KeyO')]);
      await chooser.accept([join(downloads, 'состояние.json')]);
    }
    await page.waitForFunction((saved) => globalThis.DS.module.stateText() === saved, {}, saved);
    assert.equal(await message(page), '');
    await page.close();
  });
});

describe('What is refused', () => {
  const good = readFileSync(join(here, '../../docs/state.md'), 'utf8').match(/```json\n([\s\S]*?)```/)[1];
  const files = {
    'huge.json': `{${' '.repeat(70 * 1024)}}`,
    'picture.png': '\x89PNG\r\n\x1a\n',
    'other.json': good.replace('"version": 1', '"version": 3'),
    'deep.json': `{"format": ${'['.repeat(200)}`,
  };
  const fragments = [
    ['a damaged link', '#state=1.AAAAAAAAAAAAAAAA', 'ссылка повреждена'],
    ['a link of another version', '#state=5.AAAA', 'ссылка версии 5'],
    ['a link too long', `#state=1.${'A'.repeat(9000)}`, 'ссылка длиннее 8192 знаков'],
    ['a link with base64 of another alphabet', '#state=1.AAAA+/==', 'ссылка повреждена'],
  ];
  const picked = [
    ['a huge file', 'huge.json', 'документ больше 65536 байт'],
    ['a file that is no state', 'picture.png', 'это не состояние программы'],
    ['a state of another version', 'other.json', 'version'],
    ['a document nested deep', 'deep.json', 'вложенность документа глубже 8 уровней'],
  ];

  test('a fragment or a file refused is told in the message area, and the window stays as it was', async () => {
    // The picture's bytes as they are; the documents in UTF-8.
    for (const [name, text] of Object.entries(files)) writeFileSync(join(scratch, name), text, name.endsWith('.png') ? 'latin1' : 'utf8');
    const page = await open();
    await workOn(page);
    // The files the page reads, counted: one too large is refused by its size alone.
    await page.evaluate(() => {
      const text = File.prototype.text;
      globalThis.filesRead = 0;
      File.prototype.text = function read() {
        globalThis.filesRead += 1;
        return text.call(this);
      };
    });
    const cases = [
      ...fragments.map(([name, hash, says]) => [name, (p) => p.evaluate((h) => (location.hash = h), hash), says]),
      ...picked.map(([name, file, says]) => [name, (p) => pick(p, join(scratch, file)), says]),
    ];
    for (const [name, give, says] of cases) {
      const before = await stateText(page);
      await page.$eval('#message', (box) => (box.hidden = true));
      await give(page);
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 5000 });
      const told = await message(page);
      assert.ok(told.startsWith('Состояние не открыто: ') && told.includes(says), `${name}: ${told}`);
      assert.equal(await page.$eval('#message', (box) => box.getAttribute('role')), 'status');
      await settled(page);
      assert.equal(await stateText(page), before, name);
      if (name === 'a huge file') assert.equal(await page.evaluate(() => globalThis.filesRead), 0);
    }
    await page.close();
  });

  test('a page opened with a damaged link starts as usual and says why', async () => {
    const fresh = await open();
    const start = await stateText(fresh);
    const page = await open(`${url}?lang=en${fragments[0][1]}`);
    assert.match(await message(page), /^The state was not opened: the link is damaged/);
    const english = JSON.parse(start);
    assert.equal(JSON.parse(await stateText(page)).window.structure, english.window.structure);
    for (const p of [fresh, page]) await p.close();
  });
});

// The desktop's core and the page read and write one document: what one makes the other opens
// exactly, compared as the document each writes.
describe('The round trip with the desktop', () => {
  before(() => assert.ok(existsSync(TRIP), `${TRIP} is not built: build the asan preset first (test.sh does)`));

  test('a state made by the desktop opens exactly in the page, by its link and by its file', async () => {
    execFileSync(TRIP, ['make', scratch, `${url}?lang=ru`]);
    const made = readFileSync(join(scratch, 'state.json'), 'utf8');
    const link = readFileSync(join(scratch, 'link.txt'), 'utf8');
    const byLink = await open(link);
    assert.equal(await stateText(byLink), made);
    const byFile = await open();
    await pick(byFile, join(scratch, 'state.json'));
    await byFile.waitForFunction(() => JSON.parse(globalThis.DS.module.stateText()).window.structure === 'system');
    assert.equal(await stateText(byFile), made);
    for (const p of [byLink, byFile]) await p.close();
  });

  test('a state made in the page opens exactly in the desktop, by its link and by its file', async () => {
    const page = await open(`${url}?lang=en`);
    await workOn(page);
    await page.keyboard.press('F3');
    for (let k = 0; k < 7; ++k) await page.click('#btnStkAdd');
    const made = await stateText(page);
    await ctrl(page, 'KeyK');
    writeFileSync(join(scratch, 'page-link.txt'), await page.$eval('#shareLink', (f) => f.value));
    await ctrl(page, 'KeyO', true);
    const file = await downloaded('state.json');
    writeFileSync(join(scratch, 'page-state.json'), file);
    for (const given of ['page-link.txt', 'page-state.json'])
      assert.equal(execFileSync(TRIP, ['read', join(scratch, given)], { encoding: 'utf8' }), made, given);
    await page.close();
  });
});

