// The page that is shipped and installed (build/web/web/static) against the test page
// (build/web/web/static-test): the same program, without the hooks the tests and the speed
// benchmark look inside it through.
// Environment: DS_WEB_STATIC (the shipped page's folder), DS_WEB_STATIC_TEST (the test page's),
// DS_CHROMIUM (the browser; /usr/bin/chromium when unset).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { CHROMIUM, CHROMIUM_ARGS } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const SHIPPED = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static');
const TESTED = process.env.DS_WEB_STATIC_TEST ?? join(here, '../../build/web/web/static-test');

// The names the hooks go by in the module, its loader and the page's scripts: the test page's
// drawing entries and state, the tick probe and its log, the script of the tests' listeners.
const HOOKS = [
  'testDrawStack',
  'testDrawQueue',
  'testDrawMemMap',
  'testShown',
  'testAllTexts',
  'web_tick_begin',
  'web_tick_end',
  'DS.tickLog',
  'DS.view.listen',
  'testhooks.js',
];

// Every file of a folder and the hooks' names it holds.
function hooksIn(folder) {
  const found = new Map();
  for (const entry of readdirSync(folder, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const bytes = readFileSync(join(entry.parentPath ?? entry.path, entry.name));
    found.set(entry.name, HOOKS.filter((name) => bytes.includes(name)));
  }
  return found;
}

describe('the shipped page', () => {
  let browser;
  let profile;
  let server;

  before(async () => {
    profile = mkdtempSync(join(tmpdir(), 'dstructs-chromium-'));
    browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
    server = await serve(SHIPPED, { port: 0 });
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  test('carries none of the hooks that the test page has', () => {
    const shipped = hooksIn(SHIPPED);
    const tested = hooksIn(TESTED);
    assert.ok(shipped.has('dstructs.wasm') && shipped.has('dstructs.js') && shipped.has('index.html'));
    // Each name is looked for where the test page has it, so a renamed hook cannot pass unseen.
    const testPage = [...tested.values()].flat();
    for (const name of HOOKS) assert.ok(testPage.includes(name), `the test page has ${name}`);
    for (const [file, names] of shipped) assert.deepEqual(names, [], `${file} holds test hooks`);
    assert.deepEqual([...tested.keys()].filter((file) => !shipped.has(file)), ['testhooks.js']);
  });

  test('starts, and runs the window without them', async () => {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => ['running', 'failed', 'stopped'].includes(document.documentElement.dataset.state), {
      timeout: 30000,
    });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'running');
    assert.deepEqual(
      await page.evaluate(() => [typeof globalThis.DS.view.listen, typeof globalThis.DS.module.testShown, 'tickLog' in globalThis.DS]),
      ['undefined', 'undefined', false],
    );
    await page.click('#btnStkAdd');
    await page.click('#btnStkAdd');
    assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), '2');
    assert.deepEqual(problems, []);
    await page.close();
  });
});
