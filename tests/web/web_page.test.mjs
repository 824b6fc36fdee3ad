// The web edition's page in a real browser: Debian's chromium or firefox-esr, headless, with a
// fresh profile, reached only through our own server on 127.0.0.1.
// Environment: DS_WEB_STATIC (the built test page's static folder: the page with the hooks the
// tests look inside the program through), DS_WEB_ARTEFACTS (where screenshots go), DS_BROWSER
// (chromium or firefox), DS_CHROMIUM and DS_FIREFOX (the browsers' programs; tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, rmSync, truncateSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createServer, request as httpRequest } from 'node:http';

import { serve } from '../../web/serve.mjs';
import { FRAME } from '../../web/tools/genform.mjs';
import { BROWSER, IN_FIREFOX, downloaded as downloadedTo, launch } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const ARTEFACTS = process.env.DS_WEB_ARTEFACTS ?? join(here, '../../build/web/tests/web/artefacts');
const CLIP = '##_Resource_Tarsellogo-vl.avi';

// The palette, as the canvas shows it (R, G, B).
const rgb = (hex) => [(hex >> 16) & 255, (hex >> 8) & 255, hex & 255];
const CELL_GREEN = rgb(0x00e164);
const TOP_CORAL = rgb(0xe66450);
const FRAME_BLUE = rgb(0x3296f0);
const PALE_MINT = rgb(0xa0fac8);
const ACTIVE_LIME = rgb(0xd7ff00);
const BLACK = [0, 0, 0];

// The window's width in the form, and the page's margin on either side of it: a browser window
// this wide shows the window at the form's own width.
const START_WIDTH = 387;
const PAGE_MARGIN = 8;
const VIEWPORT = { width: START_WIDTH + 2 * PAGE_MARGIN, height: 700, deviceScaleFactor: 1 };

let browser;
let profile;
const servers = [];
const variants = [];

async function serveFolder(folder) {
  const server = await serve(folder, { port: 0 });
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}/`;
}

// A copy of the static folder, changed by `change`, served on its own port.
async function serveVariant(change) {
  const folder = mkdtempSync(join(tmpdir(), 'dstructs web '));
  variants.push(folder);
  cpSync(STATIC, folder, { recursive: true });
  change(folder);
  return serveFolder(folder);
}

// A server of the test's own in front of the built page's: `own(request, response)` answers a
// request itself and returns true, or returns false to let it through, after whatever it awaits.
async function serveInFront(own) {
  const page = new URL(await serveFolder(STATIC));
  const server = createServer(async (request, response) => {
    if (await own(request, response)) return;
    const { hostname, port } = page;
    const { method, headers } = request;
    const upstream = httpRequest({ hostname, port, path: request.url, method, headers }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}/`;
}

// Opens the page and waits until it has started, or given up; records every request.
async function open(url) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  const requests = [];
  const problems = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'failed', 'stopped'].includes(document.documentElement.dataset.state), {
    timeout: 30000,
  });
  return { page, requests, problems };
}

async function screenshot(page, name) {
  mkdirSync(ARTEFACTS, { recursive: true });
  await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}${name}.png`) });
}

let downloads;

before(async () => {
  profile = mkdtempSync(join(tmpdir(), `dstructs-${BROWSER}-`));
  downloads = mkdtempSync(join(tmpdir(), 'dstructs downloads '));
  browser = await launch({ profile, downloads });
});

after(async () => {
  await browser?.close();
  for (const server of servers) server.close();
  for (const folder of [...variants, downloads]) if (folder) rmSync(folder, { recursive: true, force: true });
  if (profile) rmSync(profile, { recursive: true, force: true });
});

describe('the page', () => {
  let url;
  let page;
  let requests;
  let problems;

  before(async () => {
    url = await serveFolder(STATIC);
    ({ page, requests, problems } = await open(url));
  });

  test('starts and shows the window, reaching no other host', async () => {
    await screenshot(page, 'page');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'running');
    assert.deepEqual(problems, []);
    assert.equal(await page.title(), 'Работа с динамическими структурами данных');
    assert.equal(await page.$eval('#window', (w) => w.hidden), false);
    assert.equal(await page.$eval('#load-error', (e) => e.hidden), true);
    const origin = new URL(url).origin;
    assert.ok(requests.length > 0);
    for (const r of requests) assert.ok(r.startsWith(origin + '/') || r.startsWith('data:'), `request to ${r}`);
    assert.ok(requests.some((r) => r.endsWith('.wasm')));
    assert.ok(requests.some((r) => r.includes('LiberationSans-Bold.woff2')), 'the bold web font is loaded');
  });

  // The page's scripts meet through one name: it and the module's loader are all the page adds to
  // the browser's globals, and no script declares a name at its top, which would be shared too.
  test('joins its scripts by one global name', async () => {
    // Less the bindings the driver gives a page it has queried.
    const names = () => Object.getOwnPropertyNames(globalThis).filter((name) => !/^(__|puppeteer_)/.test(name));
    // An empty page from a server of its own, as secure a context as the page's.
    const empty = mkdtempSync(join(tmpdir(), 'dstructs empty '));
    variants.push(empty);
    writeFileSync(join(empty, 'index.html'), '<!DOCTYPE html><title>empty</title>');
    const blank = await browser.newPage();
    await blank.goto(await serveFolder(empty));
    const browsers = new Set(await blank.evaluate(names));
    await blank.close();
    assert.deepEqual((await page.evaluate(names)).filter((name) => !browsers.has(name)).sort(), ['DS', 'createDstructs']);
    for (const script of readdirSync(STATIC).filter((name) => name.endsWith('.js') && name !== 'dstructs.js')) {
      const declared = readFileSync(join(STATIC, script), 'utf8').match(/^(const|let|var|function|class)\b.*$/gm);
      assert.equal(declared, null, `${script} declares at its top`);
    }
  });

  test('places the controls where the form puts them, stretched by the first layout pass', async () => {
    // Left, top, width, height within the window's client area.
    const expected = {
      GroupBox3: [2, 1, 376, 43],
      rbStack: [14, 18, 55, 17],
      rbQueue: [119, 18, 76, 17],
      rbNStacks: [236, 18, 134, 17],
      GroupBox1: [2, 45, 376, 224],
      btnStkAdd: [12, 65, 68, 21],
      edStkAdd: [84, 65, 68, 21],
      chbStkRand: [13, 91, 146, 16],
      btnStkRead: [169, 65, 62, 21],
      ScrollBox1: [7, 114, 366, 70],
      imgStk: [9, 116, 366, 70], // inside the scroll box's border, the size of its bitmap
      Panel1: [316, 51, 60, 58],
      Animate1: [321, 55, 50, 50], // above GroupBox1, in the panel
      tbTime: [189, 232, 172, 27],
      edMaxCol: [321, 196, 45, 22],
    };
    const actual = await page.evaluate((names) => {
      const form = document.getElementById('TForm1').getBoundingClientRect();
      return Object.fromEntries(
        names.map((n) => {
          const r = document.getElementById(n).getBoundingClientRect();
          return [n, [r.left - form.left, r.top - form.top, r.width, r.height]];
        }),
      );
    }, Object.keys(expected));
    assert.deepEqual(actual, expected);
    assert.equal(await page.$eval('#GroupBox2', (g) => g.checkVisibility()), false, 'the system group is hidden');

    const window = await page.$eval('#window', (w) => [w.offsetWidth, w.offsetHeight]);
    assert.deepEqual(window, [387, 45 + 224 + 30], 'the width of the form and the height for the stack');
    // The client area fills the window inside the frame and under the caption that the page and
    // the style sheet are generated with.
    const { inset, border, caption } = await page.$eval('#window', (w) => {
      const outer = w.getBoundingClientRect();
      const client = document.getElementById('TForm1').getBoundingClientRect();
      const edges = [client.left - outer.left, client.top - outer.top, outer.right - client.right, outer.bottom - client.bottom];
      return { inset: edges, border: Number(w.dataset.border), caption: Number(w.dataset.caption) };
    });
    assert.deepEqual([border, caption], [FRAME.border, FRAME.caption]);
    assert.deepEqual(inset, [border, border + caption, border, border], 'left, top, right and bottom of the client area');
    const topmost = await page.evaluate(() => {
      const r = document.getElementById('Animate1').getBoundingClientRect();
      return document.elementFromPoint(r.left + 25, r.top + 25).id;
    });
    assert.equal(topmost, 'Animate1', 'the logo lies over the corner of GroupBox1');
  });

  test('takes texts, fonts and first states from the form', async () => {
    const states = await page.evaluate(() => {
      const v = globalThis.DS.view;
      const style = (id) => getComputedStyle(document.getElementById(id));
      const caption = (id) => document.querySelector(`#${id} > .groupbox-caption`);
      return {
        texts: ['btnStkAdd', 'chbStkRand', 'edStkAdd', 'GroupBox1', 'GroupBox4', 'rbReloc1', 'edMem', 'Label3'].map(v.text),
        checked: ['rbStack', 'chbStkRand', 'rbReloc0', 'chbAuto', 'rbQueue'].map(v.checked),
        enabled: ['tbInOut', 'tbTime', 'edMaxCol', 'Label5', 'btnStkAdd'].map(v.enabled),
        readOnly: ['edStkRead', 'edStkAdd'].map((id) => document.getElementById(id).readOnly),
        positions: ['tbInOut', 'tbActive', 'edMaxCol'].map(v.position),
        fonts: [
          style('btnStkAdd').fontFamily,
          style('btnStkAdd').fontWeight,
          style('edStkAdd').fontWeight,
          style('rbReloc1').fontWeight,
          getComputedStyle(caption('GroupBox1')).textDecorationLine,
          style('Label1').textDecorationLine,
          style('Label1').fontSize,
        ],
        hint: document.getElementById('Animate1').title,
      };
    });
    assert.deepEqual(states, {
      texts: [
        'Добавить',
        'Случайное значение',
        '5',
        'Стек',
        'Методы распределения памяти между стеками:',
        'Гипотеза "сохранение локальных тенденций роста";',
        '0%',
        'Выбор активного стека:',
      ],
      checked: [true, true, true, false, false],
      enabled: [false, false, false, false, true],
      readOnly: [true, false],
      positions: [20, 0, 12],
      fonts: ['"Liberation Sans", sans-serif', '700', '400', '400', 'underline', 'none', '11px'],
      hint: 'Tarsel soft',
    });
  });

  test('follows the form tab order with the keyboard', async () => {
    await page.evaluate(() => document.activeElement?.blur());
    const order = [];
    for (let k = 0; k < 7; ++k) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.closest('[data-kind]')?.id));
    }
    // The taking side, locked over the empty stack, the disabled track bars and spin edit, and
    // the hidden system group are passed over; a group of radio buttons is entered at its
    // checked one.
    assert.deepEqual(order, ['btnStkAdd', 'chbStkRand', 'edStkAdd', 'ScrollBox1', 'edStkLen', 'chbAuto', 'rbStack']);
  });

  test('plays the logo clip on its canvas', async () => {
    const frame = () =>
      page.$eval('#Animate1', (c) => Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join());
    const first = await frame();
    assert.ok(/[^0,]/.test(first), 'the first frame is drawn');
    let changed = false;
    for (let k = 0; k < 40 && !changed; ++k) {
      await new Promise((r) => setTimeout(r, 50));
      changed = (await frame()) !== first;
    }
    assert.ok(changed, 'the frame changes within two seconds');
  });

  test('shows the empty pictures as the bare background', async () => {
    const colours = await page.evaluate(() =>
      ['imgStk', 'imgNStks'].map((id) => {
        const c = document.getElementById(id);
        const [w, h] = [Number(c.dataset.width), Number(c.dataset.height)];
        const d = c.getContext('2d').getImageData(0, 0, w, h).data;
        const seen = new Set();
        for (let i = 0; i < d.length; i += 4) seen.add(`${d[i]},${d[i + 1]},${d[i + 2]}`);
        return [w, h, [...seen]];
      }),
    );
    assert.deepEqual(colours, [
      [366, 70, [PALE_MINT.join()]],
      [360, 30, [PALE_MINT.join()]],
    ]);
  });

  describe('the controls raise the events the window relies on', () => {
    const events = () => page.evaluate(() => globalThis.seen.splice(0));
    before(async () => {
      await page.evaluate(() => {
        globalThis.seen = [];
        globalThis.DS.view.listen((name, event) => globalThis.seen.push(`${name} ${event}`));
      });
    });

    test('from the program, once for each real change', async () => {
      await page.evaluate(() => {
        const v = globalThis.DS.view;
        v.setText('edStkAdd', '42');
        v.setText('edStkAdd', '42');
        v.setChecked('chbStkRand', false);
        v.setChecked('chbStkRand', false);
        v.setChecked('rbQueue', true);
        v.setPosition('tbActive', 3);
        v.setPosition('tbActive', 3);
        v.setPosition('tbActive', 99); // clamped to 9
        v.setRange('edMaxCol', 1, 25);
        v.setPosition('edMaxCol', 7);
        v.setText('GroupBox1', 'Очередь');
      });
      assert.deepEqual(await events(), [
        'edStkAdd change',
        'chbStkRand click',
        'rbQueue click',
        'tbActive change',
        'tbActive change',
        'edMaxCol change',
      ]);
      const after = await page.evaluate(() =>
        [
          globalThis.DS.view.checked('rbStack'),
          globalThis.DS.view.position('tbActive'),
          globalThis.DS.view.text('edMaxCol'),
          globalThis.DS.view.text('GroupBox1'),
        ],
      );
      assert.deepEqual(after, [false, 9, '7', 'Очередь']);
    });

    test('from the user, by mouse and keyboard', async () => {
      await page.evaluate(() => globalThis.DS.view.setReadOnly('edStkAdd', false));
      await page.click('#edStkAdd', { count: 3 });
      await page.keyboard.type('7');
      await page.click('#btnStkAdd');
      await page.click('#rbStack');
      await page.focus('#btnStkRead');
      await page.keyboard.press(' ');
      assert.deepEqual(await events(), ['edStkAdd change', 'btnStkAdd click', 'rbStack click', 'btnStkRead click']);
      assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkAdd')), '7');
    });

    test('not while disabled', async () => {
      await page.evaluate(() => globalThis.DS.view.setEnabled('btnStkAdd', false));
      await page.click('#btnStkAdd');
      assert.deepEqual(await events(), []);
      assert.equal(await page.evaluate(() => globalThis.DS.view.enabled('btnStkAdd')), false);
      // A script's change holds for the user as the program's would: Enter in the value field, a
      // click on the button that the script disabled, adds nothing.
      const count = await page.evaluate(() => globalThis.DS.view.text('edStkLen'));
      await page.focus('#edStkAdd');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), count, 'Enter adds nothing');
    });

    test('and the window follows its outer size', async () => {
      await page.evaluate(() => {
        const b = globalThis.DS.view.bounds('TForm1');
        globalThis.DS.view.setBounds('TForm1', b.left, b.top, 500, 548);
      });
      await page.waitForFunction(() => globalThis.seen.includes('TForm1 resize'));
      const client = await page.$eval('#TForm1', (f) => [f.offsetWidth, f.offsetHeight]);
      assert.deepEqual(client, [500 - 8, 548 - 27]);
      // The layout pass stretches the controls to the new width.
      const widths = await page.evaluate(() => ['GroupBox1', 'ScrollBox1'].map((n) => globalThis.DS.view.bounds(n).width));
      assert.deepEqual(widths, [489, 479]);
    });
  });
});

describe("the window's behaviour, driven by the user", () => {
  let page;

  const text = (name) => page.evaluate((n) => globalThis.DS.view.text(n), name);
  const enabled = (name) => page.evaluate((n) => globalThis.DS.view.enabled(n), name);
  const outerHeight = () => page.$eval('#window', (w) => w.offsetHeight);
  // The chain's scroll box as the next frame shows it: the page scrolls just before a frame.
  const scrolled = () =>
    page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => r(document.getElementById('ScrollBox1').scrollLeft))),
    );
  // A picture as its canvas shows it, once the pending paint has happened.
  const picture = (name) =>
    page.evaluate(
      (n) =>
        new Promise((resolve) =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() => {
              const c = document.getElementById(n);
              const d = c.getContext('2d').getImageData(0, 0, Number(c.dataset.width), Number(c.dataset.height)).data;
              const colours = new Set();
              for (let i = 0; i < d.length; i += 4) colours.add(`${d[i]},${d[i + 1]},${d[i + 2]}`);
              resolve({ pixels: Array.from(d).join(), colours: [...colours].sort() });
            }),
          ),
        ),
      name,
    );
  const clickTimes = async (selector, times) => {
    for (let k = 0; k < times; ++k) await page.click(selector);
  };
  const typeValue = async (value) => {
    await page.click('#edStkAdd', { count: 3 });
    await page.keyboard.type(value);
  };
  const waitForChange = (name, from) =>
    page.waitForFunction((n, f) => globalThis.DS.view.text(n) !== f, { timeout: 5000 }, name, from);

  before(async () => {
    ({ page } = await open(await serveFolder(STATIC)));
  });

  test('adds typed values to the stack and draws them', async () => {
    const empty = await picture('imgStk');
    await page.click('#chbStkRand');
    assert.equal(await page.$eval('#edStkAdd', (e) => e.readOnly), false, 'the value can be typed');
    await typeValue('42');
    await clickTimes('#btnStkAdd', 3);
    assert.equal(await text('edStkLen'), '3');
    assert.equal(await text('edStkAdd'), '42', 'the typed value stays');
    assert.equal(await enabled('btnStkRead'), true, 'something to take');
    const drawn = await picture('imgStk');
    assert.notEqual(drawn.pixels, empty.pixels);
    assert.deepEqual(drawn.colours, [BLACK, CELL_GREEN, TOP_CORAL, FRAME_BLUE, PALE_MINT].map(String).sort());
    await screenshot(page, 'stack');
  });

  test('takes until the stack is empty, then shows why and locks the taking side', async () => {
    await clickTimes('#btnStkRead', 3);
    assert.equal(await text('edStkRead'), '42');
    assert.equal(await text('edStkLen'), '0');
    await page.click('#btnStkRead');
    assert.equal(await text('edStkRead'), 'Struct is empty');
    assert.equal(await page.$eval('#edStkRead', (e) => e.title), 'Struct is empty', 'the whole text as a tooltip');
    assert.equal(await enabled('btnStkRead'), false);
    assert.equal(await enabled('edStkRead'), false);
    assert.equal(await enabled('btnStkAdd'), true);
  });

  test('shows the queue with its own caption and counter', async () => {
    await page.click('#rbQueue');
    assert.equal(await text('GroupBox1'), 'Очередь');
    assert.equal(await text('edStkLen'), '0');
    await typeValue('-3');
    await clickTimes('#btnStkAdd', 2);
    assert.equal(await text('edStkLen'), '2');
    await screenshot(page, 'queue');
    assert.equal(await scrolled(), 0);
    await clickTimes('#btnStkAdd', 5);
    const chain = await page.$eval('#imgStk', (c) => Number(c.dataset.width));
    const visible = await page.$eval('#ScrollBox1', (b) => b.clientWidth);
    assert.ok(chain > visible, 'the chain is wider than its box');
    assert.ok((await scrolled()) + visible >= chain, 'the new tail is brought into view');
  });

  // The chain's canvas keeps a store larger than its picture, so that a chain growing by a box
  // does not make the browser a new store each time; the page must still show the picture itself.
  test('shows a growing chain pixel for pixel from its canvas, on a store that grows in steps', async () => {
    const sizes = () => page.$eval('#imgStk', (c) => ({ picture: Number(c.dataset.width), store: c.width }));
    let before = await sizes();
    let pictureChanges = 0;
    let storeChanges = 0;
    for (let k = 0; k < 6; ++k) {
      await page.click('#btnStkAdd');
      const now = await sizes();
      assert.ok(now.store >= now.picture, 'the store holds the picture');
      pictureChanges += Number(now.picture !== before.picture);
      storeChanges += Number(now.store !== before.store);
      before = now;
    }
    assert.equal(pictureChanges, 6, 'each new box widens the chain');
    assert.ok(storeChanges < pictureChanges, `the store grew ${storeChanges} times for ${pictureChanges} pictures`);
    assert.ok(before.store > before.picture, 'the store is larger than the picture now');

    // What the page shows in the chain's box against the picture's pixels under it.
    const box = await page.evaluate(
      () =>
        new Promise((resolve) =>
          requestAnimationFrame(() => {
            const b = document.getElementById('ScrollBox1');
            const c = document.getElementById('imgStk');
            const inside = b.getBoundingClientRect();
            const canvas = c.getBoundingClientRect();
            const x = Math.ceil(Math.max(inside.left + b.clientLeft, canvas.left));
            const y = Math.ceil(Math.max(inside.top + b.clientTop, canvas.top));
            // A screenshot's clip is in the document's coordinates, the boxes in the viewport's.
            resolve({
              x: x + window.scrollX,
              y: y + window.scrollY,
              width: b.clientWidth - 4,
              height: 30,
              left: x - canvas.left,
              top: y - canvas.top,
            });
          }),
        ),
    );
    const shot = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
    const differing = await page.evaluate(
      async (png, box) => {
        const bitmap = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
        const scratch = document.createElement('canvas');
        [scratch.width, scratch.height] = [box.width, box.height];
        const context = scratch.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const seen = context.getImageData(0, 0, box.width, box.height).data;
        const picture = document.getElementById('imgStk').getContext('2d');
        const drawn = picture.getImageData(box.left, box.top, box.width, box.height).data;
        let count = 0;
        for (let i = 0; i < seen.length; i += 4)
          if ([0, 1, 2].some((k) => Math.abs(seen[i + k] - drawn[i + k]) > 2)) ++count;
        return count;
      },
      [...shot],
      box,
    );
    assert.equal(differing, 0, 'pixels of the chain shown otherwise than drawn');
  });

  test('grows the window for the system of stacks and shrinks it back', async () => {
    await page.click('#rbNStacks');
    assert.equal(await outerHeight(), 548);
    assert.equal(await scrolled(), 0, 'the new chain is shown from its start');
    assert.equal(await page.$eval('#GroupBox2', (g) => g.checkVisibility()), true);
    assert.equal(await text('GroupBox1'), 'Стек № 1');
    await page.click('#rbStack');
    assert.equal(await outerHeight(), 299);
    assert.equal(await page.$eval('#GroupBox2', (g) => g.checkVisibility()), false);
    assert.equal(await text('GroupBox1'), 'Стек');
  });

  test('repacks the memory when one stack outgrows its share, and shows it on the map', async () => {
    await page.click('#rbNStacks');
    await typeValue('7');
    await clickTimes('#btnStkAdd', 5);
    assert.equal(await text('edReloc'), '0');
    const before = await picture('imgNStks');
    await page.click('#btnStkAdd');
    assert.equal(await text('edStkLen'), '6');
    assert.equal(await text('edReloc'), '1');
    assert.equal(await text('edMem'), '12%');
    assert.notEqual((await picture('imgNStks')).pixels, before.pixels);
    await screenshot(page, 'system');
  });

  test('lets Timer2 change the system on its own', async () => {
    const memory = await text('edMem');
    await page.click('#chbAuto2');
    await waitForChange('edMem', memory);
    await page.click('#chbAuto2');
  });

  test('lets Timer1 change the stack on its own', async () => {
    await page.click('#rbStack');
    const count = await text('edStkLen');
    await page.click('#chbAuto');
    assert.equal(await enabled('tbInOut'), true);
    await waitForChange('edStkLen', count);
    await page.click('#chbAuto');
  });

  test('tells a screen reader the range and value of "Макс. число эл-в" as it holds them', async () => {
    const aria = () =>
      page.$eval('#edMaxCol input', (input) => ['aria-valuemin', 'aria-valuemax', 'aria-valuenow'].map((a) => input.getAttribute(a)));
    assert.deepEqual(await aria(), ['1', '25', '12']);
    await page.click('#chbAuto');
    // typed, the arrow keys, text that is no number, and the field left
    const steps = [
      [() => page.click('#edMaxCol input', { count: 3 }).then(() => page.keyboard.type('20')), '20'],
      [() => page.keyboard.press('ArrowUp'), '21'],
      [() => page.keyboard.press('ArrowDown').then(() => page.keyboard.press('ArrowDown')), '19'],
      [() => page.keyboard.type('x'), null],
      [() => page.click('#chbAuto'), '1'],
    ];
    for (const [step, now] of steps) {
      await step();
      assert.deepEqual(await aria(), ['1', '25', now], `at ${now}`);
    }
  });
});

// The program holds what every control shows and hands the page only what changed: whatever the
// user does, the page must show exactly that state, field for field.
describe('the page shows what the program holds', () => {
  let page;

  // Every difference between the program's state (the test page's testShown) and the page.
  const differences = () =>
    page.evaluate(() => {
      const held = globalThis.DS.module.testShown();
      const found = [];
      const expect = (what, shown, holds) => {
        if (shown !== holds) found.push(`${what}: the page shows ${JSON.stringify(shown)}, the program holds ${JSON.stringify(holds)}`);
      };
      for (const [name, s] of Object.entries(held.controls)) {
        const element = document.getElementById(name);
        if (!element) continue; // the timers
        const kind = element.dataset.kind;
        const input = element.tagName === 'INPUT' ? element : element.querySelector('input');
        const focusable = ['checkbox', 'radio', 'trackbar', 'spinedit'].includes(kind) ? input : element;
        expect(`${name} enabled`, !element.classList.contains('disabled'), s.enabled);
        if ('disabled' in focusable && focusable.tagName !== 'DIV') expect(`${name} takes input`, !focusable.disabled, s.enabled);
        expect(`${name} visible`, !element.hidden, s.visible);
        if (focusable.tabIndex !== undefined && ['button', 'checkbox', 'radio', 'edit', 'scrollbox', 'trackbar', 'spinedit'].includes(kind))
          expect(`${name} tab stop`, focusable.tabIndex >= 0, s.tabStop);
        if (kind === 'edit' || kind === 'spinedit') expect(`${name} text`, input.value, s.text);
        if (kind === 'edit') {
          expect(`${name} tooltip`, element.title, s.errorText ? s.text : '');
          expect(`${name} read-only`, input.readOnly, s.readOnly);
        }
        if (kind === 'groupbox') expect(`${name} caption`, element.querySelector(':scope > .groupbox-caption').textContent, s.text);
        if (kind === 'checkbox' || kind === 'radio') expect(`${name} checked`, input.checked, s.checked);
        if (['trackbar', 'progressbar', 'spinedit'].includes(kind)) {
          expect(`${name} minimum`, Number(element.dataset.min), s.minimum);
          expect(`${name} maximum`, Number(element.dataset.max), s.maximum);
        }
        if (kind === 'trackbar') {
          expect(`${name} position`, Number(input.value), s.value);
          expect(`${name} bar's range`, `${input.min}..${input.max}`, `${s.minimum}..${s.maximum}`);
        }
        if (kind === 'progressbar') expect(`${name} position`, Number(element.dataset.position), s.value);
        const style = element.style;
        const [left, top, width, height] = s.rect;
        expect(`${name} place`, `${style.left} ${style.top}`, `${left}px ${top}px`);
        // A picture's canvas takes its picture's size.
        if (kind !== 'image') expect(`${name} size`, `${style.width} ${style.height}`, `${width}px ${height}px`);
      }
      const window = document.getElementById('window').style;
      expect('the window', `${window.width} ${window.height}`, `${held.outerWidth}px ${held.outerHeight}px`);
      return found;
    });

  before(async () => {
    ({ page } = await open(await serveFolder(STATIC)));
  });

  test("through a session: every structure, the user's and a script's changes, an error, both timers, a step back, a resize", async () => {
    const steps = [
      ['the start', async () => {}],
      ['the system', () => page.click('#rbNStacks')],
      ['the third method', () => page.click('#rbReloc2')],
      ['the active stack moved with the keyboard', async () => {
        await page.focus('#tbActive input');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        assert.equal(await page.evaluate(() => globalThis.DS.view.text('GroupBox1')), 'Стек № 3');
      }],
      ["a script's changes, which reach the program as the user's do", async () => {
        await page.evaluate(() => {
          const v = globalThis.DS.view;
          v.setPosition('tbActive', 5);
          v.setChecked('rbReloc1', true);
          v.setText('edStkAdd', '17');
        });
        assert.equal(await page.evaluate(() => globalThis.DS.view.text('GroupBox1')), 'Стек № 6');
        assert.equal(await page.evaluate(() => globalThis.DS.view.checked('rbReloc2')), false);
      }],
      ['Timer2 running', async () => {
        await page.click('#chbAuto2');
        await page.waitForFunction(() => Number(globalThis.DS.view.text('edStkLen')) > 3, { timeout: 10000 });
      }],
      ['Timer2 stopped', () => page.click('#chbAuto2')],
      ['the queue, with a typed value', async () => {
        await page.click('#rbQueue');
        await page.click('#chbStkRand');
        await page.click('#edStkAdd', { count: 3 });
        await page.keyboard.type('x7');
      }],
      ['an add and a take too many', async () => {
        await page.click('#btnStkAdd');
        await page.click('#btnStkRead');
        await page.evaluate(() => globalThis.DS.module.runCommand(globalThis.DS.module.Command.Take));
      }],
      ['Timer1 running', async () => {
        await page.click('#chbAuto');
        await page.waitForFunction(() => globalThis.DS.view.text('edStkLen') !== '0', { timeout: 10000 });
      }],
      ['a limit typed while Timer1 runs', async () => {
        await page.click('#edMaxCol input', { count: 3 });
        await page.keyboard.type('3');
      }],
      ['Timer1 stopped', () => page.click('#chbAuto')],
      ['a step back', () => page.evaluate(() => globalThis.DS.module.runCommand(globalThis.DS.module.Command.Undo))],
      ['a wider browser window', async () => {
        await page.setViewport({ ...VIEWPORT, width: 700 });
        await page.waitForFunction(() => document.getElementById('window').offsetWidth === 700 - 16, { timeout: 5000 });
      }],
    ];
    for (const [what, step] of steps) {
      await step();
      assert.deepEqual(await differences(), [], `after ${what}`);
    }
  });

  // A step's changes reach the page as one text with separators of its own: a text that holds
  // them, or the character that escapes them, must still arrive whole.
  test('down to texts that hold the characters its changes are sent with', async () => {
    const texts = ['a\x1eb\x1fc', '\x1b0\x1b\x1b1', 'nul\0 and \x1e\x1f\x1b', 'Очередь № 7', 'ℕ 😀 '.repeat(3000)];
    for (const text of texts) {
      const shown = await page.evaluate((t) => {
        if (!globalThis.DS.module.testRenderText('edStkRead', t)) return null;
        return globalThis.DS.view.text('edStkRead');
      }, text);
      assert.equal(shown, text);
    }
    await page.evaluate(() =>
      globalThis.DS.module.testRenderText('edStkRead', globalThis.DS.module.testShown().controls.edStkRead.text),
    );
    assert.deepEqual(await differences(), []);
  });

  // A record carries the values its bits name, in the order the page reads them: one with values
  // left over is of a wire the page does not read (a field the C++ has added), and is refused.
  test("refuses a control's record with values its bits do not name", async () => {
    const refused = await page.evaluate(() => {
      const { sfEnabled } = globalThis.DS.view.wire;
      const enabled = globalThis.DS.module.testShown().controls.btnStkAdd.enabled ? '1' : '';
      try {
        globalThis.DS.view.render(['c', 'btnStkAdd', sfEnabled, enabled, '1'].join('\x1f'));
      } catch (error) {
        return error.message;
      }
      return 'rendered';
    });
    assert.match(refused, /^The page cannot render/);
    assert.deepEqual(await differences(), []);
  });
});

describe('the texts of the pictures', () => {
  test('are rasterised ahead while the page is idle: Timer2 then asks the browser for none', async () => {
    const { page } = await open(await serveFolder(STATIC));
    await page.waitForFunction(() => !globalThis.DS.module.rasteriseAhead(0), { timeout: 10000 });
    await page.evaluate(() => {
      globalThis.measured = [];
      const measure = CanvasRenderingContext2D.prototype.measureText;
      CanvasRenderingContext2D.prototype.measureText = function (text) {
        globalThis.measured.push(text);
        return measure.call(this, text);
      };
    });
    await page.click('#rbNStacks');
    await page.click('#chbAuto2');
    await page.waitForFunction(() => Number(globalThis.DS.view.text('edMem').replace('%', '')) >= 20, { timeout: 10000 });
    await page.click('#chbAuto2');
    assert.deepEqual(await page.evaluate(() => globalThis.measured), []);
  });
});

describe("the window across the browser window's width", () => {
  let page;

  before(async () => {
    ({ page } = await open(await serveFolder(STATIC)));
    await page.click('#rbNStacks');
  });

  // The empty chain fills its scroll box and the map its group: both follow the window's width.
  const widths = [
    ['wider', 1000],
    ['narrower than the form', 300],
    ['a little wider than the form', 450],
    ['at the form', VIEWPORT.width],
  ];
  for (const [name, width] of widths)
    test(`${name} (${width} px) lays the window out for it, never narrower than the form, scaled to fit below that`, async () => {
      await page.setViewport({ ...VIEWPORT, width });
      const client = await page.evaluate(() => document.documentElement.clientWidth);
      const expected = Math.max(START_WIDTH, client - 2 * PAGE_MARGIN);
      await page.waitForFunction((w) => document.getElementById('window').offsetWidth === w, { timeout: 5000 }, expected);
      const seen = await page.evaluate(() => {
        const canvas = (id) => document.getElementById(id);
        const map = canvas('imgNStks');
        const mapWidth = Number(map.dataset.width);
        const row = map.getContext('2d').getImageData(0, 15, mapWidth, 1).data;
        let lastFrame = mapWidth - 1;
        while (lastFrame >= 0 && row.slice(4 * lastFrame, 4 * lastFrame + 3).join() !== '50,150,240') --lastFrame;
        const shown = document.getElementById('window').getBoundingClientRect();
        return {
          left: document.getElementById('window').offsetLeft,
          inside: shown.left >= 0 && shown.right <= document.documentElement.clientWidth,
          chain: Number(canvas('imgStk').dataset.width),
          map: mapWidth,
          box: globalThis.DS.view.bounds('ScrollBox1').width,
          // The map spans all but 40 pixels of its bitmap, its last frame's band 3 pixels inside,
          // less up to a pixel for each of the ten regions' whole widths: drawn for the new width.
          mapFits: mapWidth - lastFrame >= 43 && mapWidth - lastFrame <= 43 + 10,
          scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
      });
      const grown = expected - START_WIDTH;
      // The margin gives way first, then the window is scaled about its corner.
      const margin = Math.max(0, Math.min(PAGE_MARGIN, Math.floor((client - expected) / 2)));
      assert.deepEqual(seen, {
        left: margin,
        inside: true,
        chain: 366 + grown,
        map: 360 + grown,
        box: 366 + grown,
        mapFits: true,
        scrolls: false,
      });
    });
});

describe('the pictures drawn through the WebAssembly canvas', () => {
  let page;

  before(async () => {
    ({ page } = await open(await serveFolder(STATIC)));
    await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.id = 'testImage';
      document.body.append(canvas);
    });
  });

  // Draws with the module's test entry and reads the canvas back.
  async function pixelsAfter(draw, args, points) {
    return page.evaluate(
      (draw, args, points) => {
        globalThis.DS.module[draw](...args);
        const c = document.getElementById('testImage');
        const [width, height] = [Number(c.dataset.width), Number(c.dataset.height)];
        const d = c.getContext('2d').getImageData(0, 0, width, height).data;
        const at = ([x, y]) => Array.from(d.slice(4 * (y * width + x), 4 * (y * width + x) + 3));
        return { width, height, pixels: points.map(at) };
      },
      draw,
      args,
      points,
    );
  }

  async function expectPixels(draw, args, table, size) {
    const result = await pixelsAfter(draw, args, table.map(([x, y]) => [x, y]));
    if (size) assert.deepEqual([result.width, result.height], size);
    table.forEach(([x, y, colour, what], i) => assert.deepEqual(result.pixels[i], colour, `${what} at (${x}, ${y})`));
  }

  // A canvas that already shows a picture of its size is given only the pixels that differ: after
  // any sequence of pictures it must show the last one exactly as a fresh canvas would.
  test('a picture drawn over another shows exactly what a fresh canvas shows', async () => {
    const shown = (steps) =>
      page.evaluate((steps) => {
        for (const [draw, args] of steps) globalThis.DS.module[draw](...args);
        const c = document.getElementById('testImage');
        const d = c.getContext('2d').getImageData(0, 0, Number(c.dataset.width), Number(c.dataset.height)).data;
        return Array.from(d).join();
      }, steps);
    // A canvas of another size takes the next picture whole.
    const resize = ['testDrawStack', [[1], 300, 10, 10]];
    const last = ['testDrawMemMap', [[0, 2, 9, 20, 21, 30, 31, 40, 45, 48, 50], [2, 7, 0, 1, 0, 9, 0, 9, 3, 2], 4, 360, 30]];
    const fresh = await shown([resize, last]);
    const sequences = {
      'another map': [['testDrawMemMap', [Array.from({ length: 11 }, (_, i) => 5 * i), [5, 0, 0, 0, 0, 0, 0, 0, 0, 5], 9, 360, 30]]],
      'a stack': [['testDrawStack', [[5, 42, -3], 360, 360, 30]]],
      'several': [
        ['testDrawQueue', [[7, 8], 5, 3, 360, 360, 30]],
        ['testDrawMemMap', [Array.from({ length: 11 }, (_, i) => 5 * i), [1, 1, 1, 1, 1, 1, 1, 1, 1, 1], 0, 360, 30]],
      ],
    };
    for (const [name, steps] of Object.entries(sequences))
      assert.equal(await shown([resize, ...steps, last]), fresh, `after ${name}`);
  });

  // Only what differs reaches the canvas: a change confined to a picture's edges, down to one
  // pixel, must reach it too. The pictures are 37 pixels wide, so that rows end between words.
  test('a picture that differs from the last only at an edge shows it exactly', async () => {
    const [width, height] = [37, 9];
    // The canvas's pixels after white, then the change in black, as black and white marks.
    const shown = (change) =>
      page.evaluate(
        (width, height, change) => {
          globalThis.DS.module.testDrawRectangles(width, height, []);
          globalThis.DS.module.testDrawRectangles(width, height, change.flatMap((r) => [...r, 0x000000]));
          const d = document.getElementById('testImage').getContext('2d').getImageData(0, 0, width, height).data;
          let marks = '';
          for (let i = 0; i < d.length; i += 4) marks += d[i] === 0 ? '#' : '.';
          return marks;
        },
        width,
        height,
        change,
      );
    const expected = (change) => {
      let marks = '';
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
          marks += change.some(([x1, y1, x2, y2]) => x >= x1 && x < x2 && y >= y1 && y < y2) ? '#' : '.';
      return marks;
    };
    const changes = {
      'the last column': [[36, 0, 37, 9]],
      'the last pixel of a row': [[36, 4, 37, 5]],
      'the last three pixels of a row': [[34, 4, 37, 5]],
      'the first column': [[0, 0, 1, 9]],
      'the first pixel': [[0, 0, 1, 1]],
      'the last row': [[0, 8, 37, 9]],
      'the last pixel': [[36, 8, 37, 9]],
      'a pixel in the middle': [[18, 4, 19, 5]],
    };
    for (const [name, change] of Object.entries(changes)) assert.equal(await shown(change), expected(change), name);
  });

  test('a stack of 5 and 42', async () => {
    await expectPixels(
      'testDrawStack',
      [[5, 42], 300, 300, 60],
      [
        [24, 25, CELL_GREEN, 'bottom box, left of its text'],
        [69, 25, TOP_CORAL, 'top box, left of its text'],
        [64, 26, FRAME_BLUE, 'top box outline'],
        [52, 24, BLACK, 'arrow shaft'],
        [20, 25, BLACK, 'bottom box outline, its left band'],
        [42, 25, BLACK, 'bottom box outline, its right band'],
        [44, 26, BLACK, 'arrowhead, its lower stroke'],
        [62, 24, BLACK, 'end of the shaft'],
        [63, 24, FRAME_BLUE, 'the top box outline, its band of four over the shaft'],
        [104, 26, FRAME_BLUE, 'top box outline, right band of four'],
        [105, 26, PALE_MINT, 'right of the top box'],
        [5, 5, PALE_MINT, 'background'],
        [200, 30, PALE_MINT, 'background'],
        [299, 59, PALE_MINT, 'background, last pixel'],
      ],
      [300, 60],
    );
  });

  test('the text in the boxes, without antialiasing', async () => {
    const colours = await page.evaluate(() => {
      globalThis.DS.module.testDrawStack([5, 42], 300, 300, 60);
      const c = document.getElementById('testImage');
      const inside = (x1, y1, x2, y2) => {
        const d = c.getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
        const count = {};
        for (let i = 0; i < d.length; i += 4) {
          const key = `${d[i]},${d[i + 1]},${d[i + 2]}`;
          count[key] = (count[key] ?? 0) + 1;
        }
        return count;
      };
      // Within the outlines of the bottom box (pen 2) and of the top box (pen 4).
      return [inside(22, 12, 41, 38), inside(67, 13, 101, 41)];
    });
    const [bottom, top] = colours;
    assert.deepEqual(Object.keys(bottom).sort(), [BLACK.join(), CELL_GREEN.join()].sort(), 'glyphs on the cell fill only');
    assert.deepEqual(Object.keys(top).sort(), [BLACK.join(), TOP_CORAL.join()].sort(), 'glyphs on the top fill only');
    assert.ok(bottom[BLACK.join()] > 10 && top[BLACK.join()] > bottom[BLACK.join()], 'two digits cover more than one');
  });

  test('a queue of 5, 42 and -3, also when its cells have wrapped', async () => {
    const table = [
      [34, 25, TOP_CORAL, 'head'],
      [77, 25, CELL_GREEN, 'middle'],
      [134, 25, FRAME_BLUE, 'tail'],
      [100, 43, BLACK, 'return line'],
      [20, 30, BLACK, 'return line, rising to the head'],
      [176, 30, BLACK, 'return line, falling from the tail'],
      [250, 25, PALE_MINT, 'background'],
      [100, 55, PALE_MINT, 'background'],
    ];
    await expectPixels('testDrawQueue', [[5, 42, -3], 25, 0, 300, 300, 60], table);
    await expectPixels('testDrawQueue', [[5, 42, -3], 4, 3, 300, 300, 60], table);
  });

  test('a long chain widens the bitmap and is background to its end', async () => {
    await expectPixels(
      'testDrawStack',
      [Array(25).fill(100), 300, 300, 60],
      [
        [1705, 25, TOP_CORAL, 'the top box'],
        [10 + 25 * 71 - 1, 5, PALE_MINT, 'the last column'],
      ],
      [10 + 25 * 71, 60],
    );
  });

  const equalBases = Array.from({ length: 11 }, (_, i) => 5 * i);

  test('the memory map at width 360', async () => {
    await expectPixels(
      'testDrawMemMap',
      [equalBases, [0, 0, 0, 4, 0, 0, 0, 0, 0, 0], 0, 360, 30],
      [
        [105, 15, CELL_GREEN, "stack 3's elements"],
        [118, 15, CELL_GREEN, 'the end of their fill'],
        [121, 15, PALE_MINT, 'its free cell, inside the frame'],
        [45, 15, PALE_MINT, 'an empty region'],
        [1, 15, ACTIVE_LIME, "the active stack's frame"],
        [29, 15, ACTIVE_LIME, 'its right band'],
        [30, 15, PALE_MINT, 'between two frames'],
        [33, 15, FRAME_BLUE, 'the next frame'],
        [317, 15, FRAME_BLUE, 'the right band of the last frame'],
        [318, 15, PALE_MINT, 'where the map ends'],
        [340, 15, PALE_MINT, 'beyond the map'],
      ],
      [360, 30],
    );
  });

  test('the memory map at width 460, where a full region is filled to 80 and framed to 81', async () => {
    await expectPixels(
      'testDrawMemMap',
      [equalBases, [0, 5, 0, 0, 0, 0, 0, 0, 0, 0], 1, 460, 30],
      [
        [79, 15, CELL_GREEN, 'the fill'],
        [80, 15, ACTIVE_LIME, 'the frame over the fill'],
        [81, 15, ACTIVE_LIME, 'the frame'],
        [82, 15, PALE_MINT, 'between two frames'],
      ],
      [460, 30],
    );
  });
});

describe('the window before its module has come', () => {
  // The built page through a server of the test's own that holds dstructs.wasm back until
  // released, as a slow network does.
  async function serveHeld() {
    let release;
    const released = new Promise((resolve) => (release = resolve));
    const url = await serveInFront(async (request) => {
      if (request.url.split('?')[0] === '/dstructs.wasm') await released;
      return false;
    });
    return { url, release };
  }

  // The window's pixels, but for the logo's place, which the started window animates.
  async function windowPixels(page) {
    const box = await page.$eval('#window', (w) => {
      const r = w.getBoundingClientRect();
      return { x: r.x + window.scrollX, y: r.y + window.scrollY, width: r.width, height: r.height };
    });
    const logo = await page.$eval('#Animate1', (l) => {
      const r = l.getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    });
    const shot = await page.screenshot({ clip: box });
    return page.evaluate(
      async (png, box, [left, top, right, bottom]) => {
        const bitmap = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
        const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = scratch.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const kept = [];
        for (let y = 0; y < bitmap.height; ++y)
          for (let x = 0; x < bitmap.width; ++x) {
            const [px, py] = [x + box.x - window.scrollX, y + box.y - window.scrollY];
            if (px >= left && px < right && py >= top && py < bottom) continue;
            const i = 4 * (y * bitmap.width + x);
            kept.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
          }
        return { width: bitmap.width, height: bitmap.height, kept };
      },
      [...shot],
      box,
      logo,
    );
  }

  for (const language of ['ru', 'en'])
    test(`shows it in its fonts with the logo's first frame, taking nothing, and the started window looks the same (${language})`, async () => {
      const { url, release } = await serveHeld();
      const page = await browser.newPage();
      await page.setViewport(VIEWPORT);
      await page.goto(`${url}?lang=${language}`);
      await page.waitForFunction(() => performance.getEntriesByName('dstructs-shown').length > 0, { timeout: 30000 });
      const waiting = () =>
        page.evaluate(() => {
          const w = document.getElementById('window');
          return {
            state: document.documentElement.dataset.state,
            shown: !w.hidden && w.getBoundingClientRect().height > 0,
            inert: w.inert,
            busy: w.getAttribute('aria-busy'),
            fonts: ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"'].every((f) => document.fonts.check(f)),
          };
        });
      assert.deepEqual(await waiting(), { state: 'loading', shown: true, inert: true, busy: 'true', fonts: true });
      const before = await windowPixels(page);
      // The logo's first frame, which the module shows first and then moves on from.
      const logoPixels = (c) => Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join();
      const logoBefore = await page.$eval('#Animate1', logoPixels);
      assert.ok(/[1-9]/.test(logoBefore), 'the logo is drawn');
      await page.evaluate(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          put.apply(this, args);
          const c = this.canvas;
          if (c.id === 'Animate1') globalThis.firstLogo ??= Array.from(this.getImageData(0, 0, c.width, c.height).data).join();
        };
      });
      // A click before the program has come is not kept for it.
      await page.click('#btnStkAdd').catch(() => {});
      release();
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.deepEqual(
        await page.evaluate(() => {
          const w = document.getElementById('window');
          return { inert: w.inert, busy: w.getAttribute('aria-busy'), count: globalThis.DS.view.text('edStkLen') };
        }),
        { inert: false, busy: null, count: '0' },
      );
      assert.equal(await page.evaluate(() => globalThis.firstLogo), logoBefore, "the module's first frame of the logo");
      const after = await windowPixels(page);
      assert.deepEqual([after.width, after.height], [before.width, before.height], 'the window keeps its size');
      const differing = after.kept.filter((v, i) => v !== before.kept[i]).length;
      assert.equal(differing, 0, 'pixels that differ outside the logo');
      await page.close();
    });

  // Only the program lays the window out for a page wider than the form: until it has come the
  // window keeps the width it starts at, its controls where the form has them.
  test('shows it at its starting width in a wider page, which the program then fills', async () => {
    const { url, release } = await serveHeld();
    const page = await browser.newPage();
    await page.setViewport({ ...VIEWPORT, width: 1000 });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('dstructs-shown').length > 0, { timeout: 30000 });
    const widths = () =>
      page.evaluate(() => ['window', 'GroupBox1'].map((id) => document.getElementById(id).getBoundingClientRect().width));
    // GroupBox1 as the form has it; the program gives it the window's width less 11.
    assert.deepEqual(await widths(), [START_WIDTH, 376]);
    release();
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
    assert.deepEqual(await widths(), [1000 - 2 * PAGE_MARGIN, 1000 - 2 * PAGE_MARGIN - 11]);
    await page.close();
  });
});

describe('a page that cannot start', () => {
  // Without its scripts the page cannot tell its language: it says so in each, from the catalogue.
  test('without scripts says so in both languages', () => {
    const noscript = /<noscript>([\s\S]*?)<\/noscript>/.exec(readFileSync(join(STATIC, 'index.html'), 'utf8'))[1];
    assert.match(noscript, /^<div class="page-error">Для работы этой страницы нужны JavaScript и WebAssembly\.<\/div>/);
    assert.match(noscript, /<div class="page-error" lang="en">This page needs JavaScript and WebAssembly to run\.<\/div>$/);
  });

  // In the page's language, whichever file of the module is missing.
  const missing = [
    ['dstructs.wasm', 'ru', /^Программа не запустилась: не загрузился её модуль WebAssembly \(.+\)\. Перезагрузите страницу/],
    ['dstructs.wasm', 'en', /^The program could not start: its WebAssembly module did not load \(.+\)\. Reload the page/],
    ['dstructs.js', 'ru', /не загрузился её модуль WebAssembly \(нет файла dstructs\.js\)/],
    ['dstructs.js', 'en', /its WebAssembly module did not load \(dstructs\.js is missing\)/],
  ];
  for (const [file, language, message] of missing) {
    test(`without ${file} says so in the page, in ${language}`, async () => {
      const url = await serveVariant((folder) => rmSync(join(folder, file)));
      const { page } = await open(`${url}?lang=${language}`);
      if (file === 'dstructs.wasm' && language === 'ru') await screenshot(page, 'no-wasm');
      const state = await page.evaluate(() => ({
        state: document.documentElement.dataset.state,
        window: document.getElementById('window').hidden,
        shown: !document.getElementById('load-error').hidden,
        text: document.getElementById('load-error').textContent,
      }));
      assert.equal(state.state, 'failed');
      assert.equal(state.window, true);
      assert.equal(state.shown, true);
      assert.match(state.text, message);
      await page.close();
    });
  }

  // The message as the desktop program gives it: its caption, then the file, the folder it was
  // looked for in (the page's folder on the server) and why it cannot be read.
  const clips = [
    ['a missing clip', (folder) => rmSync(join(folder, CLIP)), 'there is no such file'],
    [
      'a truncated clip',
      (folder) => writeFileSync(join(folder, CLIP), readFileSync(join(STATIC, CLIP)).subarray(0, 200)),
      'the clip is damaged: its chunks or frames are cut short or inconsistent',
    ],
    ['a clip that is not one', (folder) => writeFileSync(join(folder, CLIP), 'RIFF'.repeat(10)), 'the file is not an AVI clip'],
    ['a missing clip in a folder of the server', (folder) => rmSync(join(folder, CLIP)), 'there is no such file', 'logo page'],
    [
      'a clip far over the limit',
      (folder) => truncateSync(join(folder, CLIP), 300 * 2 ** 20), // sparse: no disk is spent
      'the file is over 4 MiB, far larger than a logo',
    ],
  ];
  // The desktop stops without its clip; the page only notes it and runs the window.
  for (const [name, change, why, under = ''] of clips)
    test(`with ${name} notes "Cannot open AVI" and why, and runs the window with an empty logo place`, async () => {
      const url = await serveVariant((folder) => {
        if (under) {
          const page = join(folder, under);
          cpSync(STATIC, page, { recursive: true });
          change(page);
        } else {
          change(folder);
        }
      });
      const { page, problems } = await open(under ? `${url}${encodeURIComponent(under)}/` : url);
      await screenshot(page, `clip-${name.replaceAll(' ', '-')}`);
      const state = () =>
        page.evaluate(() => {
          const logo = document.getElementById('Animate1');
          const ink = logo.getContext('2d').getImageData(0, 0, logo.width, logo.height).data.some((v) => v !== 0);
          return {
            state: document.documentElement.dataset.state,
            window: !document.getElementById('window').hidden,
            logoInk: ink,
            // As shown: the two lines on two lines.
            note: document.getElementById('message').hidden ? null : document.getElementById('message-text').innerText,
            focus: document.activeElement === document.body || !!document.activeElement.closest('#window'),
          };
        });
      assert.deepEqual(await state(), {
        state: 'running',
        window: true,
        logoInk: false,
        note: `Cannot open AVI\nFile "${CLIP}" in folder "/${under}": ${why}`,
        focus: true,
      });
      await page.click('#btnStkAdd');
      assert.equal(await page.evaluate(() => globalThis.DS.view.text('edStkLen')), '1', 'the window works');
      assert.equal(await page.$eval('#message-ok', (b) => b.textContent), 'OK');
      await page.click('#message-ok');
      assert.equal((await state()).note, null, 'the note closes');
      assert.deepEqual(problems, []);
      await page.close();
    });

  // The built page through a server of the test's own that streams the clip itself, `size` bytes
  // of zeros (for Infinity, without end), their length announced or not, and counts what it sent.
  // A withheld body never comes: only the announced size can settle the page.
  async function serveClip(size, announced, withheld) {
    const sent = { bytes: 0 };
    const chunk = Buffer.alloc(1 << 16);
    const url = await serveInFront((request, response) => {
      if (request.url !== '/' + encodeURIComponent(CLIP)) return false;
      response.writeHead(200, announced ? { 'Content-Length': size } : {});
      if (withheld) {
        response.flushHeaders();
        return true;
      }
      let closed = false;
      response.on('close', () => (closed = true));
      const more = () => {
        while (!closed && sent.bytes < size) {
          const part = chunk.subarray(0, Math.min(chunk.length, size - sent.bytes));
          sent.bytes += part.length;
          if (!response.write(part)) return;
        }
        if (!closed) response.end();
      };
      response.on('drain', more);
      more();
      return true;
    });
    return { url, sent };
  }

  // The page must stop taking a clip at the reader's limit, as the desktop reads none of a file
  // over it. What was sent then is what the loopback's socket buffers hold (up to 36 MiB here),
  // never the whole clip. (The tab's JS heap would not tell: a fetched body lies outside it.)
  const LIMIT = 4 * 2 ** 20;
  const OVER = 'the file is over 4 MiB, far larger than a logo';
  const UNREADABLE = 'the file cannot be read (no permission, or a read error)';
  const sizes = [
    // clip's size, its size announced, its body withheld, why
    [LIMIT, true, false, 'the file is not an AVI clip'],
    [LIMIT, false, false, 'the file is not an AVI clip'],
    [LIMIT + 1, true, true, OVER],
    [LIMIT, false, true, UNREADABLE],
    [LIMIT + 1, false, false, OVER],
    [300 * 2 ** 20, true, false, OVER],
    [Infinity, false, false, OVER],
  ];
  test('takes no more of a clip than the reader would, its size announced or not, nor waits for one that never comes', async () => {
    // The page stops before its module has loaded, at the limit the build wrote into it.
    const written = readFileSync(join(STATIC, 'boot.js'), 'utf8').match(/const CLIP_FILE_BYTES = (\d+);/);
    assert.equal(Number(written?.[1]), LIMIT, "the page's limit");
    for (const [size, announced, withheld, why] of sizes) {
      // Firefox settles a fetch only once some of its body has come: with the body withheld the
      // page never learns the announced size, and gives the clip up as one that cannot be read.
      const expected = withheld && IN_FIREFOX ? UNREADABLE : why;
      const what = `${size} bytes, ${announced ? 'announced' : 'not announced'}${withheld ? ', withheld' : ''}`;
      const { url, sent } = await serveClip(size, announced, withheld);
      const { page } = await open(url);
      assert.equal(await page.evaluate(() => globalThis.DS.module.clipFileBytes), LIMIT, "the module's limit");
      const message = await page.$eval('#message-text', (m) => m.innerText);
      assert.equal(message, `Cannot open AVI\nFile "${CLIP}" in folder "/": ${expected}`, what);
      assert.ok(sent.bytes < 100 * 2 ** 20, `${what}: ${sent.bytes} bytes sent`);
      await page.close();
    }
  });
});

describe('the keys, the history and the explanation of a repacking', () => {
  let page;

  const text = (name) => page.evaluate((n) => globalThis.DS.view.text(n), name);
  const content = (id) => page.$eval(`#${id}`, (e) => e.textContent);
  const shown = (id) => page.$eval(`#${id}`, (e) => !e.hidden);
  // A canvas's pixels once the pending paint has happened.
  const pixels = (id) =>
    page.evaluate(
      (n) =>
        new Promise((resolve) =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() => {
              const c = document.getElementById(n);
              const d = c.getContext('2d').getImageData(0, 0, Number(c.dataset.width), Number(c.dataset.height)).data;
              resolve(Array.from(d).join());
            }),
          ),
        ),
      id,
    );
  const press = (keys) => page.keyboard.down(keys.at(-1)).then(() => page.keyboard.up(keys.at(-1)));
  const chord = async (...keys) => {
    for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
    await press(keys);
    for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
  };
  const nextFrame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const downloaded = (name, encoding) => downloadedTo(downloads, name, encoding);

  let mapBefore;
  let mapAfter;

  before(async () => {
    ({ page } = await open(await serveFolder(STATIC)));
    // Wide and tall enough for the panels beside each other, over the window's right part.
    await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
  });

  test('F4 shows the system, Enter in the value field adds until a repacking', async () => {
    await press(['F4']);
    assert.equal(await text('GroupBox1'), 'Стек № 1');
    await page.click('#chbStkRand');
    await page.click('#edStkAdd', { count: 3 });
    await page.keyboard.type('7');
    for (let k = 0; k < 5; ++k) await press(['Enter']);
    assert.equal(await text('edStkLen'), '5');
    assert.equal(await text('edReloc'), '0');
    mapBefore = await pixels('imgNStks');
    await press(['Enter']);
    assert.equal(await text('edReloc'), '1');
    mapAfter = await pixels('imgNStks');
    assert.notEqual(mapAfter, mapBefore);
  });

  test('tells of the menu and the keys on the pictures, and lists every command there', async () => {
    assert.match(await page.$eval('#imgNStks', (e) => e.title), /^Правая кнопка мыши — меню.*\n.*Ctrl\+E — объяснить перепаковку/s);
    assert.match(await page.$eval('#imgStk', (e) => e.title), /Ctrl\+Z — отменить/);
    await page.click('#imgNStks', { button: 'right' });
    const items = await page.$$eval('#contextMenu .menu-item', (all) =>
      all.map((e) => [e.querySelector('.menu-caption').textContent, e.querySelector('.menu-keys').textContent, !e.classList.contains('disabled')]),
    );
    assert.equal(items.length, 26, 'each command once, Redo with its first keys, the languages last');
    const item = (caption) => items.find(([c]) => c === caption);
    assert.deepEqual(item('Клавиши'), ['Клавиши', 'F1', true]);
    assert.deepEqual(item('Упражнения'), ['Упражнения', 'F9', true]);
    assert.deepEqual(item('Поделиться…'), ['Поделиться…', 'Ctrl+K', true]);
    assert.deepEqual(item('Открыть состояние…'), ['Открыть состояние…', 'Ctrl+O', true]);
    assert.deepEqual(item('Открыть урок…'), ['Открыть урок…', 'Ctrl+Shift+L', true]);
    assert.deepEqual(items.slice(-2), [['Русский', 'Ctrl+Shift+1', false], ['English', 'Ctrl+Shift+2', true]], 'the language shown is no choice');
    assert.deepEqual(item('Добавить'), ['Добавить', 'Enter', true]);
    assert.deepEqual(item('Отменить'), ['Отменить', 'Ctrl+Z', true]);
    assert.deepEqual(item('Повторить'), ['Повторить', 'Ctrl+Y', false], 'nothing to redo yet');
    assert.deepEqual(item('Система стеков'), ['Система стеков', 'F4', false], 'already shown');
    await page.keyboard.press('Escape');
    assert.equal(await page.$('#contextMenu'), null, 'Escape closes the menu');
  });

  test('Ctrl+E opens "Перепаковка" on the repacking, and its animation steps to the map after', async () => {
    await chord('Control', 'e');
    assert.ok(await shown('repackingPanel'));
    assert.match(await content('repackTitle'), /^Перепаковка № 1, метод 1 \(поровну\): стек № 1/);
    assert.equal(await content('repackingPanel .titlebar .title'), 'Перепаковка — метод 1 (поровну)');
    assert.equal(await page.$$eval('#repackTable tr', (rows) => rows.length), 12, 'a header, ten stacks and the totals');
    assert.notEqual(await content('repackRule'), '');
    const frame = () => page.$eval('#repackStep', (e) => [Number(e.dataset.frame), Number(e.dataset.frames), e.querySelector('.shown').textContent]);
    const [at, steps, stepText] = await frame();
    assert.equal(at, 0);
    assert.match(stepText, /^Стек № 1 полон/);
    const first = await pixels('repackFrame');
    assert.equal(first, await pixels('repackBefore'));
    await page.click('#repackForward');
    assert.equal((await frame())[0], 1);
    assert.match((await frame())[2], /^Шаг 1 из /);
    if (steps > 1) assert.notEqual(await pixels('repackFrame'), first);
    await page.click('#repackEnd');
    assert.notEqual(await pixels('repackFrame'), first, 'the last frame drawn');
    // The maps beside the animation are those of the picture the desktop's window shows, the
    // stack that overflowed framed in the active colour; the last frame frames the block moved
    // last, which here is another.
    await page.evaluate(() => globalThis.DS.module.drawBeforeAfter());
    await nextFrame();
    const pictured = await page.evaluate(() => {
      const map = document.getElementById('repackAfter');
      const [width, height] = [Number(map.dataset.width), Number(map.dataset.height)];
      const picture = document.getElementById('repackBeforeAfter');
      const label = Number(picture.dataset.height) / 2 - height;
      const part = (top) => Array.from(picture.getContext('2d').getImageData(0, top, width, height).data).join();
      return [part(label), part(2 * label + height)];
    });
    assert.deepEqual([await pixels('repackBefore'), await pixels('repackAfter')], pictured);
    assert.notEqual(await pixels('repackFrame'), pictured[1]);
    await page.click('#repackBack');
    assert.equal((await frame())[0], steps - 1);
    // Played, the animation runs on the player's timer to its last frame and stops there.
    const play = await content('repackPlay');
    await page.click('#repackPlay');
    assert.notEqual(await content('repackPlay'), play);
    await page.waitForFunction((caption) => document.getElementById('repackPlay').textContent === caption, { timeout: 5000 }, play);
    assert.equal((await frame())[0], steps);
  });

  test('Ctrl+Z steps back to the state before the repacking, Ctrl+Y and Ctrl+Shift+Z forward again', async () => {
    // The window spans the page again, as wide as the maps were drawn at.
    await page.click('#repackingPanel .titlebutton.close');
    await chord('Control', 'z');
    assert.equal(await text('edReloc'), '0');
    assert.equal(await text('edStkLen'), '5');
    assert.equal(await pixels('imgNStks'), mapBefore);
    await chord('Control', 'y');
    assert.equal(await text('edReloc'), '1');
    assert.equal(await pixels('imgNStks'), mapAfter);
    await chord('Control', 'z');
    await chord('Control', 'Shift', 'Z');
    assert.equal(await text('edStkLen'), '6');
    await chord('Control', 'e');
  });

  test('Ctrl+H lists the history, marks where it stands and steps to a clicked entry', async () => {
    await chord('Control', 'h');
    assert.ok(await shown('historyPanel'));
    await nextFrame();
    // What a row shows, without the state it tells a screen reader, which is checked on its own.
    const rows = () =>
      page.$$eval('#historyList .history-row', (all) =>
        all.map((e) => [
          [...e.children].filter((c) => !c.classList.contains('sr-only')).map((c) => c.textContent).join(''),
          e.classList.contains('current'),
        ]),
      );
    let list = await rows();
    // The start, the switch to the system and six adds.
    assert.equal(list.length, 8);
    assert.equal(list.at(-1)[1], true, 'the newest is the current one');
    assert.match(list.at(-1)[0], /Перепаковка/);
    await page.click('#historyList .history-row[data-number="4"]');
    assert.equal(await text('edStkLen'), '3');
    await nextFrame();
    list = await rows();
    assert.deepEqual(list.map(([, current]) => current).indexOf(true), 4);
    await page.click('#historyRedo');
    assert.equal(await text('edStkLen'), '4');
    // A new operation drops the steps ahead.
    await page.focus('#edStkAdd');
    await press(['Enter']);
    await nextFrame();
    list = await rows();
    assert.equal(list.length, 7);
    assert.equal(list.at(-1)[1], true);
    assert.match(list.at(-1)[0], /^6Добавить 7 в стек № 1/);
    // And again one step back, where the list keeps its length but not its last entry.
    await chord('Control', 'z');
    await chord('Control', 'd');
    await nextFrame();
    list = await rows();
    assert.equal(list.length, 7);
    assert.match(list.at(-1)[0], /^6Достать из стека № 17$/);
  });

  test('saves the history as CSV, the map as SVG of rectangles and the repacking as PNG, in the page', async () => {
    await page.click('#historySave');
    const csv = await downloaded('история.csv');
    assert.ok(csv.startsWith('\uFEFF№;'), 'UTF-8 with its byte-order mark, the Russian list separator');
    const lines = csv.split('\r\n').filter(Boolean);
    assert.equal(lines.length, 7, 'a header and six entries');
    assert.match(lines.at(-1), /^6;Достать из стека № 1;7;/);
    await page.mouse.click(2, 2);
    await chord('Control', 'Shift', 'S');
    assert.ok(await shown('savePanel'));
    await page.click('#saveSvg');
    const svg = await downloaded('карта-памяти.svg');
    const parsed = await page.evaluate((s) => {
      const doc = new DOMParser().parseFromString(s, 'image/svg+xml');
      return { error: doc.querySelector('parsererror') !== null, rects: doc.querySelectorAll('rect').length };
    }, svg);
    assert.equal(parsed.error, false);
    assert.ok(parsed.rects > 10, 'the regions of the map');
    // The new operation after the step back dropped the repacking with the steps ahead, as the
    // desktop does: the adds that follow repack again.
    assert.equal(await text('edReloc'), '0');
    await page.focus('#edStkAdd');
    for (let k = 0; k < 20 && (await text('edReloc')) === '0'; ++k) await press(['Enter']);
    assert.equal(await text('edReloc'), '1');
    await nextFrame();
    assert.match(await content('repackTitle'), /^Перепаковка № 1, /, 'the record numbered as the window counts');
    // "История", opened later, lies over the lower part of "Перепаковка": its title bar brings it to the front.
    await page.click('#repackingPanel .titlebar .title');
    await page.click('#repackSavePng');
    const png = await downloaded('перепаковка.png', null);
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [345, 96], 'both maps under their labels');
    await screenshot(page, 'companions');
  });

  test('follows a second repacking, pages back to the first and forth again', async () => {
    const relocations = await text('edReloc');
    await page.focus('#edStkAdd');
    for (let k = 0; k < 20 && (await text('edReloc')) === relocations; ++k) await press(['Enter']);
    assert.notEqual(await text('edReloc'), relocations);
    const paging = async () => {
      await nextFrame();
      return page.evaluate(() => ['repackEarlier', 'repackLater'].map((id) => !document.getElementById(id).disabled));
    };
    assert.deepEqual(await paging(), [true, false], 'the newest shown follows the new one');
    await page.click('#repackEarlier');
    assert.deepEqual(await paging(), [false, true]);
    assert.equal(await page.$eval('#repackStep', (e) => e.dataset.frame), '0');
    await page.click('#repackLater');
    assert.deepEqual(await paging(), [true, false]);
  });

  test('a click in the window gives Ctrl+S back to it: the chain is saved as SVG', async () => {
    await page.click('#repackForward');
    // Near its left edge: the window's middle may lie under "Перепаковка".
    await page.click('#GroupBox1', { offset: { x: 8, y: 8 } });
    await chord('Control', 's');
    assert.equal(await content('saveWhat'), 'Сохранить цепочку как');
    await page.click('#saveSvg');
    const svg = await downloaded('стек-1.svg');
    const parsed = await page.evaluate((s) => {
      const doc = new DOMParser().parseFromString(s, 'image/svg+xml');
      return {
        error: doc.querySelector('parsererror') !== null,
        texts: [...doc.querySelectorAll('text')].map((t) => t.textContent),
      };
    }, svg);
    assert.equal(parsed.error, false);
    assert.equal(parsed.texts.length, Number(await text('edStkLen')), 'a value in each box of the chain');
    assert.ok(parsed.texts.every((t) => t === '7'));
  });

  test('moves a panel by its title bar, never past the top of the page', async () => {
    // Ctrl+H brings "История" in front of "Перепаковка", which may reach down over its title bar.
    await chord('Control', 'h');
    const place = () => page.$eval('#historyPanel', (p) => [p.offsetLeft, p.offsetTop]);
    // Grabbed a little below the title bar's top; moved to (dx, dy) from there, or to the
    // browser window's top edge.
    const drag = async (dx, dy) => {
      const [x, y] = await page.$eval('#historyPanel .titlebar .title', (t) => {
        const r = t.getBoundingClientRect();
        return [r.left + 20, r.top + r.height / 2];
      });
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(x + dx / 2, Math.max(0, y + dy / 2));
      await page.mouse.move(x + dx, Math.max(0, y + dy));
      await page.mouse.up();
    };
    const [left, top] = await place();
    await drag(-200, -100);
    assert.deepEqual(await place(), [left - 200, top - 100]);
    await drag(0, -top);
    assert.equal((await place())[1], 0, 'the title bar stays on the page');
    assert.ok(await shown('historyPanel'));
  });

  // A long case of each method: the panel grows with its texts, and none covers another.
  test('"Перепаковка" fits its texts at every method, none covering another', async () => {
    await page.click('#repackingPanel');
    for (const [key, method] of [['F5', 1], ['F6', 2], ['F7', 3], ['F8', 4]]) {
      await page.click('#GroupBox1');
      await press([key]);
      await page.focus('#edStkAdd');
      for (let stack = 0; stack < 3; ++stack) {
        const before = Number(await text('edReloc'));
        for (let k = 0; k < 30 && Number(await text('edReloc')) === before; ++k) await press(['Enter']);
        await press(['PageDown']);
      }
      await chord('Control', 'e');
      await nextFrame();
      assert.match(await content('repackingPanel .titlebar .title'), new RegExp(`метод ${method}`));
      const faults = await page.$eval('#repackingPanel', (panel) => {
        const found = [];
        if (panel.scrollWidth > panel.clientWidth) found.push(`the panel scrolls sideways: ${panel.scrollWidth} > ${panel.clientWidth}`);
        const body = panel.querySelector('.companion-body');
        const boxes = [...body.children]
          .filter((e) => !e.hidden && getComputedStyle(e).display !== 'none')
          .map((e) => [e.id || e.className, e.getBoundingClientRect()]);
        for (let i = 1; i < boxes.length; ++i)
          if (boxes[i][1].top < boxes[i - 1][1].bottom - 0.5) found.push(`${boxes[i][0]} covers ${boxes[i - 1][0]}`);
        for (const e of body.querySelectorAll('.repack-rule, .repack-step > div, .repack-title, button, label'))
          if (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1) found.push(`${e.id || e.className} is clipped`);
        return found;
      });
      assert.deepEqual(faults, [], `method ${method}`);
      if (method === 4) await screenshot(page, 'repacking-panel');
    }
  });
});

describe('the page in each language', () => {
  const CYRILLIC = /[\u0400-\u04FF]/;

  // Every text the page shows with the window, the panels and the menu open on a repacking:
  // [where, text]; the explanation's sentences and table included. The switch and the menu's
  // languages, which name each language in its own, are left out.
  async function shownTexts(page) {
    await page.keyboard.press('F4');
    for (let k = 0; k < 12; ++k) await page.click('#btnStkAdd');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyE');
    await page.keyboard.press('KeyH');
    await page.keyboard.up('Control');
    // The exercises with a task marked and its solution shown.
    await page.keyboard.press('F9');
    await page.evaluate(() => {
      for (const event of ['check', 'show']) globalThis.DS.module.exerciseDo(event, 0, '');
      globalThis.DS.panels.refreshExercises();
    });
    await page.click('#imgNStks', { button: 'right' });
    return page.evaluate(() => {
      const left = ['language-switch'];
      const texts = [];
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement;
        if (!node.data.trim() || element.closest('[hidden], noscript, script, style')) continue;
        if (left.some((id) => element.closest(`#${id}`))) continue;
        if (element.closest('body [lang]')) continue;
        texts.push([element.id || element.className, node.data]);
      }
      for (const element of document.querySelectorAll('[title]')) texts.push([element.id, element.title]);
      for (const element of document.querySelectorAll('input[type="text"]')) texts.push([element.id, element.value]);
      texts.push(['title', document.title]);
      return texts;
    });
  }

  // The catalogue's texts only in the other language, for the scan: the module's, which hold the
  // core's texts and the form's, and the page's own. Places for values are left out.
  async function foreignTexts(page, language) {
    return page.evaluate((language) => {
      const other = language === 'en' ? 'ru' : 'en';
      const column = { ru: 0, en: 1 };
      const all = (code) => [
        ...globalThis.DS.module.testAllTexts(code),
        ...Object.values(DS.catalogue[code]),
        ...DS.catalogue.form.map((pair) => pair[column[code]]),
      ];
      const own = all(language);
      // A part of a text that the language's own texts hold too ("is empty" of "Struct is empty")
      // tells nothing.
      return all(other)
        .filter((t) => !own.includes(t))
        .map((t) => t.replace(/%[1-9n]|\{[A-Za-z]+\}/g, '').trim())
        .filter((t) => t.length >= 3 && !own.some((o) => o.includes(t)));
    }, language);
  }

  // What a screen reader is told beyond the texts shown: the names, descriptions and value texts
  // given by attributes, and in Chromium every name, description and value of its accessibility
  // tree. A language named in itself is left out, as in the texts shown.
  async function accessibleTexts(page) {
    const texts = await page.evaluate(() => {
      const out = [];
      for (const attribute of ['aria-label', 'aria-valuetext', 'aria-description', 'aria-roledescription', 'alt', 'placeholder'])
        for (const element of document.querySelectorAll(`[${attribute}]`))
          if (!element.closest('body [lang]')) out.push([`${element.id || element.className} ${attribute}`, element.getAttribute(attribute)]);
      const description = document.querySelector('meta[name="description"]');
      out.push(['description', description.content]);
      return out;
    });
    if (IN_FIREFOX) return texts;
    const named = await page.evaluate(() => [DS.catalogue.ru.LanguageRussian, DS.catalogue.en.LanguageEnglish]);
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    for (const node of nodes.filter((n) => !n.ignored))
      for (const property of ['name', 'description', 'value']) {
        const value = node[property]?.value;
        if (typeof value !== 'string' || !value.trim()) continue;
        const text = named.reduce((t, name) => t.replaceAll(name, ''), value);
        texts.push([`${node.role?.value} ${property}`, text]);
      }
    return texts;
  }

  // No text of the other language among those shown.
  function expectOnly(language, texts, foreign) {
    assert.ok(texts.length > 50, `${texts.length} texts`);
    for (const [where, text] of texts) {
      if (language === 'en') assert.doesNotMatch(text, CYRILLIC, `${where}: ${text}`);
      for (const f of foreign) assert.ok(!text.includes(f), `${where} shows "${f}": ${text}`);
    }
  }

  for (const language of ['ru', 'en']) {
    test(`?lang=${language}: no text of the other language is shown`, async () => {
      const { page, problems } = await open(`${await serveFolder(STATIC)}?lang=${language}`);
      await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      const foreign = await foreignTexts(page, language);
      const texts = [...(await shownTexts(page)), ...(await accessibleTexts(page))];
      await screenshot(page, `page-${language}`);
      expectOnly(language, texts, foreign);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test("follows the browser's language, and the switch changes it in place", async () => {
    const url = await serveFolder(STATIC);
    const page = await browser.newPage();
    await page.setViewport(VIEWPORT);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'en-GB', 'ru'] });
    });
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    assert.equal(await page.title(), 'Working with dynamic data structures');
    assert.equal(await page.evaluate(() => globalThis.DS.view.text('GroupBox1')), 'Stack');
    await page.click('#language-switch a[lang="ru"]');
    await page.waitForFunction(() => document.documentElement.lang === 'ru');
    assert.equal(new URL(page.url()).searchParams.get('lang'), 'ru');
    assert.equal(await page.title(), 'Работа с динамическими структурами данных');
    assert.equal(await page.evaluate(() => globalThis.DS.view.text('GroupBox1')), 'Стек');
    assert.equal(await page.$eval('#language-switch a[aria-current]', (a) => a.lang), 'ru');
    await page.close();
  });

  // The student's session goes on in the language chosen: the structures, the history, the
  // repackings and a running timer stay, and nothing of the language before is shown.
  for (const [from, to] of [['ru', 'en'], ['en', 'ru']]) {
    test(`the switch from ${from} to ${to} keeps the session`, async () => {
      const { page, problems } = await open(`${await serveFolder(STATIC)}?lang=${from}`);
      await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
      await shownTexts(page);
      await page.keyboard.press('Escape');
      const session = () =>
        page.evaluate(() => ({
          entries: globalThis.DS.module.history().count,
          repackings: globalThis.DS.module.repackingState().count,
          length: globalThis.DS.view.text('edStkLen'),
          active: globalThis.DS.view.text('edActive'),
          system: globalThis.DS.view.checked('rbNStacks'),
        }));
      // By the switch, by the language's keys and from the pictures' menu: each changes the
      // language in place.
      const ways = {
        link: (language) => page.$eval(`#language-switch a[lang="${language}"]`, (link) => link.click()),
        keys: async (language) => {
          await page.keyboard.down('Control');
          await page.keyboard.down('Shift');
          await page.keyboard.press(language === 'ru' ? '1' : '2');
          await page.keyboard.up('Shift');
          await page.keyboard.up('Control');
        },
        menu: async (language) => {
          await page.click('#imgStk', { button: 'right' });
          await page.$eval(`#contextMenu .menu-item[lang="${language}"]`, (item) => item.click());
        },
      };
      const choose = async (language, way = 'link') => {
        await ways[way](language);
        await page.waitForFunction((language) => document.documentElement.lang === language, {}, language);
      };
      const before = await session();
      assert.ok(before.repackings > 0, JSON.stringify(before));
      await choose(to);
      assert.deepEqual(await session(), before);
      assert.equal(new URL(page.url()).searchParams.get('lang'), to);
      // A timer running goes on through a change of language.
      await page.$eval('#chbAuto2', (box) => box.click());
      await choose(from, 'keys');
      assert.equal(await page.evaluate(() => globalThis.DS.view.checked('chbAuto2')), true);
      const running = await page.evaluate(() => globalThis.DS.module.history().count);
      await page.waitForFunction((n) => globalThis.DS.module.history().count > n, {}, running);
      await choose(to, 'menu');
      assert.ok((await page.evaluate(() => globalThis.DS.module.history().count)) > running, 'the same session');
      await page.$eval('#chbAuto2', (box) => box.click());
      // The list of keys, made before the change, is scanned too.
      await page.keyboard.press('F1');
      await page.click('#imgNStks', { button: 'right' });
      const texts = await page.evaluate(() => {
        const texts = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const element = node.parentElement;
          if (!node.data.trim() || element.closest('[hidden], noscript, script, style, #language-switch')) continue;
          // A language named in itself (the menu's and the list of keys') is no text of the other.
          if (element.closest('body [lang]')) continue;
          texts.push([element.id || element.className, node.data]);
        }
        for (const element of document.querySelectorAll('[title]')) texts.push([element.id, element.title]);
        texts.push(['title', document.title]);
        return texts;
      });
      if (to === 'en') await screenshot(page, 'page-switched-en');
      expectOnly(to, [...texts, ...(await accessibleTexts(page))], await foreignTexts(page, to));
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  // In English an error is read whole in the field it is written in, at the form's geometry, so
  // that the word that matters is seen where no tooltip can be shown; the Russian texts are the
  // form's own, kept as they are.
  test('?lang=en: every error text fits its field', async () => {
    const { page, problems } = await open(`${await serveFolder(STATIC)}?lang=en`);
    const measure = (id) =>
      page.evaluate((id) => {
        const element = document.getElementById(id);
        const field = element.tagName === 'INPUT' ? element : element.querySelector('input');
        const style = getComputedStyle(field);
        const context = document.createElement('canvas').getContext('2d');
        context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        return { text: field.value, needed: context.measureText(field.value).width, room };
      }, id);
    const errors = [];
    await page.click('#btnStkRead');
    errors.push(['edStkRead', await measure('edStkRead')]);
    for (let k = 0; k < 40 && !(await measure('edStkAdd')).text.startsWith('It'); ++k) await page.click('#btnStkAdd');
    errors.push(['edStkAdd', await measure('edStkAdd')]);
    await page.keyboard.press('F4');
    for (let k = 0; k < 60 && (await measure('edStkAdd')).text !== 'No space'; ++k) await page.click('#btnStkAdd');
    errors.push(['edStkAdd', await measure('edStkAdd')]);
    assert.deepEqual(
      errors.map(([, m]) => m.text),
      ['It is empty', 'It is full', 'No space'],
    );
    for (const [id, m] of errors) assert.ok(m.needed <= m.room + 0.5, `${id}: "${m.text}" needs ${m.needed} px of ${m.room}`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // The explanation plays on through a change of language: the same repacking, at its frame or
  // later, still playing, its texts in the language chosen.
  test('the switch during the animation keeps it playing where it was', async () => {
    const { page, problems } = await open(`${await serveFolder(STATIC)}?lang=ru`);
    await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
    await page.keyboard.press('F4');
    // Cells on stacks 2 … 4 for the repacking to move, one step each.
    for (let k = 0; k < 3; ++k) {
      await page.keyboard.press('PageDown');
      await page.click('#btnStkAdd');
    }
    for (let k = 0; k < 3; ++k) await page.keyboard.press('PageUp');
    for (let k = 0; k < 6; ++k) await page.click('#btnStkAdd');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyE');
    await page.keyboard.up('Control');
    const state = () => page.evaluate(() => globalThis.DS.module.repackingState());
    assert.ok((await state()).stepCount > 2, JSON.stringify(await state()));
    await page.evaluate(() => globalThis.DS.module.repackingCommand('speed', 1));
    await page.click('#repackForward');
    // The slider's range is the player's levels, the slowest chosen.
    assert.deepEqual(await page.$eval('#repackSpeed', (e) => [e.min, e.max, e.value]), ['1', '5', '1']);
    await page.click('#repackPlay');
    const before = await state();
    assert.equal(before.playing, true);
    await page.$eval('#language-switch a[lang="en"]', (link) => link.click());
    await page.waitForFunction(() => document.documentElement.lang === 'en');
    const after = await state();
    assert.equal(after.record, before.record);
    assert.ok(after.step >= before.step && after.step > 0, `step ${after.step} after ${before.step}`);
    assert.equal(after.playing, true);
    assert.match(await page.$eval('#repackStep .shown', (e) => e.textContent), /^Step \d+ of /);
    assert.match(await page.$eval('#repackTitle', (e) => e.textContent), /^Repacking 1, /);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // Each caption of the form inside its control at the form's own width, measured in the page's
  // font: a label's text in its box, a button's inside its bevel, a check box's or a radio
  // button's mark and text, a group box's title inside its frame.
  for (const language of ['ru', 'en']) {
    test(`?lang=${language}: every caption fits its control`, async () => {
      const { page } = await open(`${await serveFolder(STATIC)}?lang=${language}`);
      await page.click('#rbNStacks');
      const misfits = await page.evaluate(() => {
        const out = [];
        const textWidth = (element) => {
          const range = document.createRange();
          range.selectNodeContents(element);
          return range.getBoundingClientRect();
        };
        const check = (control, caption) => {
          if (!caption || !caption.textContent.trim()) return 0;
          const box = control.getBoundingClientRect();
          const text = textWidth(caption);
          const border = control.matches('button') ? 2 : 0;
          if (text.left < box.left + border - 0.5 || text.right > box.right - border + 0.5)
            out.push(`${control.id}: "${caption.textContent}" ${text.left.toFixed(1)}…${text.right.toFixed(1)} in ${box.left}…${box.right}`);
          return 1;
        };
        let measured = 0;
        for (const control of document.querySelectorAll('#window [data-kind]')) {
          const kind = control.dataset.kind;
          if (kind === 'label' || kind === 'button') measured += check(control, control);
          else if (kind === 'checkbox' || kind === 'radio') measured += check(control, control.querySelector('.caption'));
          else if (kind === 'groupbox') measured += check(control, control.querySelector(':scope > .groupbox-caption'));
        }
        return { out, measured };
      });
      assert.ok(misfits.measured > 20, `${misfits.measured} captions`);
      assert.deepEqual(misfits.out, []);
      await page.close();
    });
  }
});
