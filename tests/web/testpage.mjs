// The built test page served on a free port and opened in the tests' Chromium, as the student
// finds it: its window running. One browser and one server a test file; close() ends both.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { CHROMIUM, CHROMIUM_ARGS } from './chromium.mjs';

const START_TIMEOUT_MS = 30000;

export async function serveTestPage(folder) {
  const profile = mkdtempSync(join(tmpdir(), 'dstructs-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
  const server = await serve(folder, { port: 0 });
  return {
    browser,
    // A new tab on the page at the viewport's size. The page's policy is bypassed: the tests put
    // their own scripts and styles into it.
    async open(viewport) {
      const page = await browser.newPage();
      await page.setBypassCSP(true);
      await page.setViewport({ deviceScaleFactor: 1, ...viewport });
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: START_TIMEOUT_MS });
      return page;
    },
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
