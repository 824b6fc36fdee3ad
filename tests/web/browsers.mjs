// Starts the browser a test runs in: Debian's Chromium (tests/web/chromium.mjs) or Debian's
// Firefox ESR through WebDriver BiDi, as DS_BROWSER says ('chromium' when unset). Both headless,
// with a fresh profile, and saving downloads into `downloads` without asking.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';

import { CHROMIUM, CHROMIUM_ARGS } from './chromium.mjs';

export const BROWSER = process.env.DS_BROWSER ?? 'chromium';
export const FIREFOX = process.env.DS_FIREFOX ?? '/usr/bin/firefox-esr';
export const IN_FIREFOX = BROWSER === 'firefox';

const FIREFOX_PREFS = {
  // Quiet on a machine whose only network is the loopback.
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  // The page follows the browser's language; the tests read the Russian page whatever the
  // machine's locale (an empty environment makes Firefox's English).
  'intl.accept_languages': 'ru',
};

// The pinned puppeteer-core drives Firefox through WebDriver BiDi commands that an older Firefox
// ESR lacks (Debian 12 without its security updates has one, which also lets the page's CSP stop
// the driver's own scripts): said once, plainly, rather than as a protocol error in every test.
async function drivable(firefox) {
  const page = await firefox.newPage();
  try {
    await page.setViewport({ width: 400, height: 300 });
  } catch (error) {
    const version = await firefox.version();
    await firefox.close();
    if (!/unknown command/.test(String(error))) throw error;
    const lacking = String(error).match(/unknown command (\S+)/)?.[1];
    throw new Error(
      `${FIREFOX} (${version}) is too old for the browser tests' driver: it lacks ${lacking}; ` +
        "update firefox-esr from Debian 12's security updates",
    );
  }
  await page.close();
}

// A browser started in the C locale (an empty environment) writes a download's name in ASCII,
// so that "история.csv" arrives under another name: the browsers run in a UTF-8 locale, as a
// student's desktop does.
const LOCALE = process.env.LC_ALL || process.env.LC_CTYPE || process.env.LANG || '';
const BROWSER_ENV = /utf-?8/i.test(LOCALE) ? process.env : { ...process.env, LC_ALL: 'C.UTF-8' };

// `browser` overrides DS_BROWSER: a test may compare the two.
export async function launch({ profile, downloads, browser = BROWSER }) {
  if (browser === 'firefox') {
    const firefox = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      env: BROWSER_ENV,
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        ...FIREFOX_PREFS,
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
      },
    });
    await drivable(firefox);
    return firefox;
  }
  const chromium = await puppeteer.launch({
    executablePath: CHROMIUM,
    env: BROWSER_ENV,
    headless: true,
    userDataDir: profile,
    args: CHROMIUM_ARGS,
  });
  const session = await chromium.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return chromium;
}

// What a test file starts once and ends once: a browser with a fresh profile and a downloads
// folder (its name with a space, as a student's may have), and the page's folder served on a free
// port at `url` by `server`.
export async function launchServed(folder, name) {
  const profile = mkdtempSync(join(tmpdir(), `dstructs-${name}-`));
  const downloads = mkdtempSync(join(tmpdir(), 'dstructs downloads '));
  const browser = await launch({ profile, downloads });
  const server = await serve(folder, { port: 0 });
  return {
    browser,
    downloads,
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      server.close();
      for (const made of [profile, downloads]) rmSync(made, { recursive: true, force: true });
    },
  };
}

// A download's content once the browser has written all of it (null encoding: its bytes).
// Chromium writes a download under another name and renames it once complete; Firefox first
// leaves an empty file under the name and writes into a ".part" file beside it.
export async function downloaded(folder, name, encoding = 'utf8') {
  const file = join(folder, name);
  for (let k = 0; k < 100; ++k) {
    try {
      if (!existsSync(`${file}.part`)) {
        const content = readFileSync(file, encoding);
        if (content.length > 0) return content;
      }
    } catch {
      // not there yet
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${name} was not downloaded`);
}
