// The page as it is handed out and installed: packed into one file (dstructs.html) and opened from
// disk with no network, and served with its manifest and service worker, then reloaded with the
// network gone. Both must show the worked examples exactly as the served page does; the cut-down
// fonts must draw them exactly as Debian's full fonts do.
// Environment: DS_WEB_STATIC (the shipped page's folder), DS_WEB_SINGLE (the page in one file),
// DS_CHROMIUM (the browser; /usr/bin/chromium when unset), DS_FIREFOX (Firefox ESR, for the file
// opened in it too; /usr/bin/firefox-esr when unset, the case skipped where there is none).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { copyFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { FIREFOX, launch } from './browsers.mjs';
import { CHROMIUM, CHROMIUM_ARGS } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static');
const SINGLE = process.env.DS_WEB_SINGLE ?? join(here, '../../build/web/web/dstructs.html');
const DEBIAN_FONTS = '/usr/share/fonts/truetype/liberation';
const OTHER_FONTS = '/usr/share/fonts/truetype/dejavu';
const VIEWPORT = { width: 403, height: 700, deviceScaleFactor: 1 };
const CELL_GREEN = '0,225,100';
const TOP_CORAL = '230,100,80';

let browser;
let profile;
const servers = [];
const folders = [];

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'dstructs-chromium-'));
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
});

after(async () => {
  await browser?.close();
  for (const server of servers) server.close();
  for (const folder of [...folders, profile]) if (folder) rmSync(folder, { recursive: true, force: true });
});

function scratch() {
  const folder = mkdtempSync(join(tmpdir(), 'dstructs packed '));
  folders.push(folder);
  return folder;
}

async function serveFolder(folder) {
  const server = await serve(folder, { port: 0 });
  servers.push(server);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A new page that records what it asks for, its errors and any breach of its policy.
async function newPage(inBrowser = browser) {
  const page = await inBrowser.newPage();
  await page.setViewport(VIEWPORT);
  const seen = { requests: [], problems: [] };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('pageerror', (e) => seen.problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') seen.problems.push(m.text());
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) =>
      console.error(`policy: ${e.violatedDirective} refused ${e.blockedURI || e.sample}`),
    );
  });
  return { page, seen };
}

const started = (page) =>
  page.waitForFunction(() => ['running', 'failed', 'stopped'].includes(document.documentElement.dataset.state), {
    timeout: 30000,
  });

const digest = (data) => createHash('sha256').update(data).digest('hex');

// What the window shows after each worked example: its counters and texts, the pictures' pixels,
// and the window itself (its labels are the fonts' text), the animated logo hidden and the caret
// away.
async function workedExamples(page) {
  const shown = async () => {
    const state = await page.evaluate(
      () =>
        new Promise((resolve) =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() => {
              const canvas = (id) => {
                const c = document.getElementById(id);
                const d = c.getContext('2d').getImageData(0, 0, Number(c.dataset.width), Number(c.dataset.height)).data;
                return Array.from(d).join();
              };
              const texts = ['edStkLen', 'edStkRead', 'edMem', 'edReloc', 'GroupBox1'].map((n) => globalThis.DS.view.text(n));
              resolve({ texts, chain: canvas('imgStk'), map: canvas('imgNStks') });
            }),
          ),
        ),
    );
    await page.evaluate(() => {
      document.activeElement?.blur();
      document.getElementById('Animate1').style.visibility = 'hidden';
    });
    const window = await (await page.$('#window')).screenshot();
    await page.evaluate(() => {
      document.getElementById('Animate1').style.visibility = '';
    });
    return { texts: state.texts, chain: digest(state.chain), map: digest(state.map), window: digest(window) };
  };
  const add = async (value, times) => {
    await page.click('#edStkAdd', { clickCount: 3 });
    await page.keyboard.type(value);
    for (let k = 0; k < times; ++k) await page.click('#btnStkAdd');
  };
  const steps = {};
  steps.start = await shown();
  await page.click('#chbStkRand');
  await add('5', 1);
  await add('42', 1);
  steps['a stack of 5 and 42'] = await shown();
  await page.click('#btnStkRead');
  steps['42 taken'] = await shown();
  await page.click('#rbQueue');
  await add('-3', 3);
  steps['a queue of -3'] = await shown();
  await page.click('#rbNStacks');
  await add('7', 6);
  steps['a repacking'] = await shown();
  return steps;
}

describe('the page in one file', () => {
  let served;

  before(async () => {
    const { page, seen } = await newPage();
    await page.goto((await serveFolder(STATIC)).url);
    await started(page);
    served = await workedExamples(page);
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test('opened from disk with the network off shows the worked examples as the served page does', async () => {
    // Saved where an attachment lands, under a name with a space.
    const file = join(scratch(), 'dstructs.html');
    copyFileSync(SINGLE, file);
    const { page, seen } = await newPage();
    await page.setOfflineMode(true);
    await page.goto(pathToFileURL(file).href);
    await started(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'running');
    const logo = await page.evaluate(() => {
      const c = document.getElementById('Animate1');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      return new Set(Array.from({ length: d.length / 4 }, (_, i) => d.slice(4 * i, 4 * i + 3).join())).size;
    });
    assert.ok(logo > 2, 'the logo clip is playing');
    const packed = await workedExamples(page);
    for (const step of Object.keys(served)) assert.deepEqual(packed[step], served[step], step);
    assert.deepEqual(seen.problems, [], 'no errors, nothing refused by the policy');
    assert.deepEqual(
      seen.requests.filter((url) => !/^(file|data|blob):/.test(url)),
      [],
      'nothing asked of any server',
    );
    await page.close();
  });

  // Firefox draws text otherwise: the pictures are checked by their colours, not pixel for pixel.
  test('opened from disk in Firefox ESR runs the window', { skip: !existsSync(FIREFOX) && `no ${FIREFOX}` }, async () => {
    const file = join(scratch(), 'dstructs.html');
    copyFileSync(SINGLE, file);
    const firefox = await launch({ profile: scratch(), downloads: scratch(), browser: 'firefox' });
    try {
      const { page, seen } = await newPage(firefox);
      await page.goto(pathToFileURL(file).href);
      await started(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'running');
      await page.click('#btnStkAdd');
      await page.click('#btnStkAdd');
      assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), '2');
      const colours = await page.evaluate(
        () =>
          new Promise((resolve) =>
            requestAnimationFrame(() => {
              const c = document.getElementById('imgStk');
              const d = c.getContext('2d').getImageData(0, 0, Number(c.dataset.width), Number(c.dataset.height)).data;
              const found = new Set();
              for (let i = 0; i < d.length; i += 4) found.add(`${d[i]},${d[i + 1]},${d[i + 2]}`);
              resolve([...found]);
            }),
          ),
      );
      assert.ok(colours.includes(CELL_GREEN) && colours.includes(TOP_CORAL), 'the chain of two is drawn');
      assert.deepEqual(seen.problems, [], 'no errors, nothing refused by the policy');
      // The two faces of the program's characters; those to spare are not fetched for a page without one.
      assert.deepEqual(
        await page.evaluate(() => [...document.fonts].map((f) => [f.weight, f.unicodeRange === 'U+0-10FFFF', f.status])),
        [
          ['normal', true, 'loaded'],
          ['bold', true, 'loaded'],
          ['normal', false, 'unloaded'],
          ['bold', false, 'unloaded'],
        ],
      );
    } finally {
      await firefox.close();
    }
  });

  test('allows its own scripts and style by their hashes, and nothing inline or evaluated', () => {
    const html = readFileSync(SINGLE, 'utf8');
    const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1];
    assert.ok(policy, 'a policy');
    const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
    assert.deepEqual(directives['default-src'], ["'none'"]);
    assert.ok(!policy.includes("'unsafe-inline'"), policy);
    assert.ok(!policy.includes("'unsafe-eval'"), policy);
    const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    const hashes = (list) => list.map((text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`).sort();
    assert.deepEqual(directives['script-src'].filter((s) => s.startsWith("'sha256-")).sort(), hashes(scripts));
    const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((m) => m[1]);
    assert.deepEqual(directives['style-src'].sort(), hashes(styles));
    assert.ok(!/<[^>]+ style="/.test(html), 'no style attributes, which the policy would drop');
    assert.deepEqual(html.match(/<[^>]* (src|href)="(?!data:)[^"]*"/g), null, 'nothing loaded from beside the file');
    assert.ok(!/url\((?!data:)/.test(html), 'nor by the style sheet');
  });
});

// The page in FOLDER as a new build makes it: a changed script, and the worker the build writes for
// it, its version DIGIT repeated.
function rebuild(folder, digit) {
  writeFileSync(join(folder, 'panels.js'), readFileSync(join(folder, 'panels.js'), 'utf8') + '\nglobalThis.rebuilt = true;\n');
  const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
  const version = worker.match(/const VERSION = '([0-9a-f]+)'/)[1];
  writeFileSync(join(folder, 'sw.js'), worker.replace(version, digit.repeat(version.length)));
}

describe('the served page with its service worker', () => {
  test('is installable, and reloads with the network gone', async () => {
    const { server, url } = await serveFolder(STATIC);
    const { page, seen } = await newPage();
    await page.goto(url);
    await started(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium finds nothing that stops installing it');

    await page.setOfflineMode(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    const answered = [];
    page.on('response', (r) => answered.push([r.url(), r.fromServiceWorker()]));
    await page.reload();
    await started(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'running');
    await page.click('#btnStkAdd');
    assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), '1');
    assert.ok(answered.length >= 8, 'the page and its files were asked for');
    assert.deepEqual(answered.filter(([, worker]) => !worker), [], 'every answer came from the worker');
    // A shipped lesson is kept with the page's files.
    await page.goto(`${url}?lesson=ten-stacks`);
    await started(page);
    await page.waitForFunction(() => /^Шаг 1 из \d+$/.test(document.getElementById('lessonStepOf')?.textContent ?? ''), {
      timeout: 20000,
    });
    assert.deepEqual(answered.filter(([, worker]) => !worker), [], 'the lesson came from the worker too');
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test('a new build is a new cache: the reloaded page is the new one', async () => {
    const folder = scratch();
    cpSync(STATIC, folder, { recursive: true });
    const { url } = await serveFolder(folder);
    const { page } = await newPage();
    await page.goto(url);
    await started(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const firstWorker = await page.evaluate(() => navigator.serviceWorker.controller.scriptURL);

    rebuild(folder, 'f');
    await page.reload();
    await started(page);
    await page.waitForFunction(
      () =>
        navigator.serviceWorker.controller &&
        caches.keys().then((k) => k.length === 1 && k[0] === `dstructs-${'f'.repeat(16)} ${new URL('./', location.href)}`),
      { timeout: 30000 },
    );
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL), firstWorker);
    await page.reload();
    await started(page);
    assert.equal(await page.evaluate(() => globalThis.rebuilt), true);
    await page.close();
  });

  test("two builds of the page in two folders of one site keep each other's offline copy", async () => {
    const top = scratch();
    cpSync(STATIC, join(top, 'a'), { recursive: true });
    cpSync(STATIC, join(top, 'b'), { recursive: true });
    rebuild(join(top, 'b'), 'b');
    const { server, url } = await serveFolder(top);
    const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const { page: first, seen } = await newPage();
    await first.goto(`${url}a/`);
    await started(first);
    await controlled(first);
    // The second copy's worker has dropped what it drops once it controls its page.
    const { page: second } = await newPage();
    await second.goto(`${url}b/`);
    await started(second);
    await controlled(second);
    const version = (folder) => readFileSync(join(top, folder, 'sw.js'), 'utf8').match(/const VERSION = '([0-9a-f]+)'/)[1];
    assert.deepEqual(
      (await first.evaluate(() => caches.keys())).sort(),
      ['a', 'b'].map((folder) => `dstructs-${version(folder)} ${url}${folder}/`).sort(),
    );

    await first.setOfflineMode(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await first.reload();
    await started(first);
    assert.equal(await first.evaluate(() => document.documentElement.dataset.state), 'running');
    assert.equal(await first.evaluate(() => globalThis.rebuilt), undefined, 'the first copy is its own build');
    assert.deepEqual(seen.problems, []);
    await first.close();
    await second.close();
  });
});

describe('the cut-down fonts', () => {
  // Without their hinting programs: Chromium's own hinting must place their glyphs as it places
  // the full fonts', as must the tests' hinting off.
  const HINTING = {
    'with hinting off': CHROMIUM_ARGS,
    "at Chromium's own hinting": CHROMIUM_ARGS.filter((a) => !a.startsWith('--font-render-hinting')),
  };
  for (const [hinting, args] of Object.entries(HINTING)) {
    test(`draw the worked examples exactly as Debian's full fonts do, ${hinting}`, async () => {
      // Without either, the comparison would be of fallbacks and fail as a mere mismatch.
      for (const [file, pkg] of [
        [join(DEBIAN_FONTS, 'LiberationSans-Regular.ttf'), 'fonts-liberation'],
        [join(OTHER_FONTS, 'DejaVuSans.ttf'), 'fonts-dejavu-core'],
      ])
        assert.ok(existsSync(file), `${file} is missing: install ${pkg} (scripts/setup.sh --web does)`);
      const full = scratch();
      cpSync(STATIC, full, { recursive: true });
      // Each cut-down part, the characters every page loads and those to spare, in full.
      for (const name of ['LiberationSans-Regular', 'LiberationSans-Bold'])
        for (const part of ['', '-more'])
          copyFileSync(join(DEBIAN_FONTS, `${name}.ttf`), join(full, 'fonts', `${name}${part}.ttf`));
      const css = readFileSync(join(full, 'style.css'), 'utf8');
      const fullCss = css.replace(/\.woff2'\) format\('woff2'\)/g, ".ttf') format('truetype')");
      assert.notEqual(fullCss, css);
      writeFileSync(join(full, 'style.css'), fullCss);

      // A machine without Debian's Liberation fonts, so that a glyph missing from the page's
      // fonts is drawn from another font instead of the installed Liberation Sans.
      const fonts = scratch();
      writeFileSync(
        join(fonts, 'fonts.conf'),
        `<?xml version="1.0"?>\n<fontconfig><dir>${OTHER_FONTS}</dir><cachedir>${fonts}</cachedir></fontconfig>\n`,
      );
      const own = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        userDataDir: scratch(),
        args,
        env: { ...process.env, FONTCONFIG_FILE: join(fonts, 'fonts.conf') },
      });
      try {
        const shots = [];
        for (const folder of [STATIC, full]) {
          const { page, seen } = await newPage(own);
          await page.goto((await serveFolder(folder)).url);
          await started(page);
          shots.push(await workedExamples(page));
          assert.deepEqual(seen.problems, []);
          await page.close();
        }
        for (const step of Object.keys(shots[0])) assert.deepEqual(shots[0][step], shots[1][step], step);
      } finally {
        await own.close();
      }
    });
  }
});
