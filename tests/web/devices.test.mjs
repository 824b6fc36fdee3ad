// The window on the devices students open it on, in the browsers' device emulation: phones with
// touch, laptops whose browser windows are 650–720 pixels high, a desktop screen.
// Environment: DS_WEB_STATIC (the built test page's static folder), DS_WEB_ARTEFACTS (where the
// screenshots go), DS_BROWSER, DS_CHROMIUM, DS_FIREFOX (tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { IN_FIREFOX, launch, launchServed } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const ARTEFACTS = process.env.DS_WEB_ARTEFACTS ?? join(here, '../../build/web/tests/web/artefacts');

// What a finger needs, and the form's own text size: a phone of 390 pixels shows the window at
// the form's scale, a narrower one scales it down.
const FINGER = 32;
const FORM_TEXT = 11;
// The form's tightest rows: the four methods' radio buttons lie 16 pixels apart, so a finger's
// box there is shared with the neighbours, each taking the touches nearer to it.
const TIGHTEST_PITCH = 16;

// name, viewport, the smallest text expected (CSS pixels of the screen)
const DEVICES = [
  ['phone', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, FORM_TEXT],
  ['laptop', { width: 1366, height: 650, deviceScaleFactor: 1 }, FORM_TEXT],
  ['laptop-720', { width: 1280, height: 720, deviceScaleFactor: 1 }, FORM_TEXT],
  ['desktop', { width: 1920, height: 1080, deviceScaleFactor: 1 }, FORM_TEXT],
  ['small-phone', { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, (FORM_TEXT * 320) / 387],
];

let served;
let browser;
let downloads;
let url;

before(async () => {
  served = await launchServed(STATIC, 'devices');
  ({ browser, downloads, url } = served);
});

after(async () => {
  await served?.close();
});

async function open(viewport, language = '') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(language ? `${url}?lang=${language}` : url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
  return page;
}

// The centre of an element on the screen.
const centre = (page, selector) =>
  page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });

// The window as the screen shows it, the smallest text in it, and the smallest boxes a finger can
// hit its controls in: each control's own box, and the part of it that the control keeps where
// its neighbours' boxes overlap (walked along its middle lines, a pixel at a time).
function measure() {
  const w = document.getElementById('window');
  const shown = w.getBoundingClientRect();
  const scale = shown.width / w.offsetWidth;
  let text = Infinity;
  for (const element of w.querySelectorAll('*')) {
    if (!element.getClientRects().length) continue;
    const own = [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    if (own || (element.tagName === 'INPUT' && element.type === 'text'))
      text = Math.min(text, parseFloat(getComputedStyle(element).fontSize) * scale);
  }
  const view = globalThis.DS.view;
  const controls = [...w.querySelectorAll('[data-kind]')].filter(
    (e) => ['button', 'checkbox', 'radio', 'edit', 'spinedit', 'trackbar'].includes(e.dataset.kind) && e.getClientRects().length,
  );
  let reach = Infinity;
  let kept = Infinity;
  let keptBy = '';
  for (const element of controls) {
    const box = view.reach(element.id);
    reach = Math.min(reach, box.right - box.left, box.bottom - box.top);
    if (element.classList.contains('disabled')) continue;
    const r = element.getBoundingClientRect();
    const cx = r.left + r.width / 2;
    const cy = r.top + r.height / 2;
    const span = (from, to, at) => {
      let n = 0;
      for (let v = Math.ceil(from); v <= to; ++v) if (view.touched(...at(v)) === element) ++n;
      return n;
    };
    const wide = span(box.left, box.right, (x) => [x, cy]);
    const high = span(box.top, box.bottom, (y) => [cx, y]);
    if (Math.min(wide, high) < kept) {
      kept = Math.min(wide, high);
      keptBy = element.id;
    }
  }
  // The pictures as the device shows them: through a view of the device's pixels where a pixel
  // of theirs covers a fractional number of them, in the same colours as the picture itself.
  const ratio = (scale * devicePixelRatio) % 1;
  const fractional = ratio > 1e-3 && ratio < 1 - 1e-3;
  const commonest = (canvas, width, height) => {
    const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = `${data[i]},${data[i + 1]},${data[i + 2]},${data[i + 3]}`;
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    return [...counts].sort((a, b) => b[1] - a[1])[0][0];
  };
  const pictures = [];
  for (const id of ['imgStk', 'imgNStks']) {
    const canvas = document.getElementById(id);
    const view = canvas.nextElementSibling?.classList.contains('device-view') ? canvas.nextElementSibling : null;
    const width = Number(canvas.dataset.width);
    const height = Number(canvas.dataset.height);
    const device = scale * devicePixelRatio;
    pictures.push({
      id,
      view: !!view,
      store: view ? [view.width, view.height] : null,
      expected: fractional ? [Math.round(width * device), Math.round(height * device)] : null,
      colour: view ? commonest(view, view.width, view.height) === commonest(canvas, width, height) : null,
    });
  }
  return {
    pictures,
    fractional,
    left: shown.left,
    right: shown.right,
    bottom: shown.bottom,
    scale,
    text,
    reach,
    kept,
    keptBy,
    clientWidth: document.documentElement.clientWidth,
    scrollWidth: document.documentElement.scrollWidth,
    innerHeight,
  };
}

describe('the window on every device', () => {
  for (const [name, viewport, smallestText] of DEVICES)
    test(`${name}, ${viewport.width} × ${viewport.height}${viewport.hasTouch ? ' with touch' : ''}`, async () => {
      const page = await open(viewport);
      const touch = !!viewport.hasTouch;
      const tap = async (selector) => {
        const { x, y } = await centre(page, selector);
        if (touch) await page.touchscreen.tap(x, y);
        else await page.mouse.click(x, y);
      };
      await tap('#rbNStacks');
      await page.waitForFunction(() => globalThis.DS.view.checked('rbNStacks'));
      const seen = await page.evaluate(measure);
      mkdirSync(ARTEFACTS, { recursive: true });
      await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}device-${name}.png`) });

      assert.ok(seen.left >= 0 && seen.right <= seen.clientWidth + 0.5, `the window across ${seen.left}…${seen.right}`);
      assert.equal(seen.scrollWidth, seen.clientWidth, 'no sideways scrolling');
      // 8 pixels above the window and 8 below.
      if (seen.bottom + 8 <= viewport.height) assert.ok(seen.bottom <= seen.innerHeight, `the system window ends at ${seen.bottom}`);
      assert.ok(seen.text >= smallestText - 0.01, `text of ${seen.text} px at a scale of ${seen.scale}`);
      assert.ok(seen.reach >= FINGER, `a finger's box of ${seen.reach} px`);
      for (const p of seen.pictures)
        assert.deepEqual(p, { ...p, view: seen.fractional, store: p.expected, colour: seen.fractional ? true : null }, p.id);
      assert.ok(seen.kept >= Math.floor(TIGHTEST_PITCH * seen.scale), `${seen.keptBy} keeps ${seen.kept} px of its box`);
      console.log(`${name}: scale ${seen.scale.toFixed(3)}, smallest text ${seen.text.toFixed(2)} px, finger's box ${seen.reach} px, kept ${seen.kept} px (${seen.keptBy})`);

      // "Добавить" adds to the active stack; the slider chooses the active stack.
      await tap('#btnStkAdd');
      await page.waitForFunction(() => globalThis.DS.view.text('edStkLen') === '1', { timeout: 5000 });
      if (touch) {
        // A finger just below the last check box, on none of the window's controls, still checks it.
        const below = await page.$eval('#chbAuto2', (e) => {
          const r = e.getBoundingClientRect();
          return { x: r.left + 20, y: r.bottom + 6 };
        });
        // The browser may hold a tap's click back a moment, in case a second tap follows.
        const checked = (state) =>
          page.waitForFunction((s) => globalThis.DS.view.checked('chbAuto2') === s, { timeout: 3000 }, state).then(
            () => state,
            () => !state,
          );
        await page.touchscreen.tap(below.x, below.y);
        assert.equal(await checked(true), true, 'a finger beside the check box');
        await new Promise((r) => setTimeout(r, 500)); // not a double tap
        await page.touchscreen.tap(below.x, below.y);
        assert.equal(await checked(false), false);
      }
      // The thumb, 11 pixels wide, where the active stack puts it on its travel.
      const thumb = await page.$eval('#tbActive input', (input) => {
        const r = input.getBoundingClientRect();
        const s = r.width / input.offsetWidth;
        const share = (Number(input.value) - Number(input.min)) / (Number(input.max) - Number(input.min));
        return { x: r.left + (5.5 + share * (input.offsetWidth - 11)) * s, y: r.top + r.height / 2, end: r.right - 2 };
      });
      if (touch) {
        await page.touchscreen.touchStart(thumb.x, thumb.y);
        await page.touchscreen.touchMove((thumb.x + thumb.end) / 2, thumb.y);
        await page.touchscreen.touchMove(thumb.end, thumb.y);
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(thumb.x, thumb.y);
        await page.mouse.down();
        await page.mouse.move((thumb.x + thumb.end) / 2, thumb.y, { steps: 4 });
        await page.mouse.move(thumb.end, thumb.y, { steps: 4 });
        await page.mouse.up();
      }
      assert.equal(await page.evaluate(() => globalThis.DS.view.position('tbActive')), 9, 'the last of the ten stacks');
      assert.equal(await page.evaluate(() => globalThis.DS.view.text('edActive')), '10', 'the program follows the slider');

      if (touch) {
        // A finger held on the map opens the pictures' menu, and lifting it runs none of its items.
        const map = await centre(page, '#imgNStks');
        await page.touchscreen.touchStart(map.x, map.y);
        await new Promise((r) => setTimeout(r, 800));
        await page.touchscreen.touchEnd();
        assert.equal(await page.$eval('#contextMenu', (m) => m.isConnected), true, 'the menu after a long press');
        await new Promise((r) => setTimeout(r, 100));
        // An item's click would have closed it.
        assert.equal(await page.$('#contextMenu') !== null, true, 'still open once the finger has lifted');
      }
      await page.close();
    });
});

describe('the page lets the browser zoom', () => {
  test('its viewport declaration sets the width and leaves pinching to the reader', async () => {
    const page = await open(DEVICES[0][1]);
    const declared = await page.$eval('meta[name="viewport"]', (m) => m.content);
    assert.match(declared, /width=device-width/);
    assert.doesNotMatch(declared, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    const blocking = await page.evaluate(() =>
      [...document.querySelectorAll('*')].filter((e) => ['none', 'pan-x', 'pan-y'].includes(getComputedStyle(e).touchAction)).map((e) => e.id || e.tagName),
    );
    assert.deepEqual(blocking, [], 'no element keeps the fingers from zooming');
    await page.close();
  });
});

describe('a browser window shorter than the window', () => {
  test('scrolls the part a switch of structure shows into view', async () => {
    const page = await open({ width: 1000, height: 400, deviceScaleFactor: 1 });
    assert.equal(await page.evaluate(() => scrollY), 0);
    await page.click('#rbNStacks');
    await page.waitForFunction(() => scrollY > 0, { timeout: 5000 });
    const part = await page.$eval('#GroupBox2', (g) => {
      const r = g.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: innerHeight };
    });
    assert.ok(part.top >= 0 && part.bottom <= part.height, `the system's part at ${part.top}…${part.bottom}`);
    await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}device-short.png`) });
    await page.close();
  });
});

// The controls Firefox draws with styles of its own: the three track bars, and the chain's box,
// which Firefox would give a scroll bar under an empty chain. Each is compared with Chromium's
// drawing of it, a pixel at a time; the track's ends may differ by a pixel (Firefox's track spans
// the thumb's travel, Chromium's the whole bar).
describe('Firefox draws the controls of its own as Chromium does', { skip: !IN_FIREFOX && 'run in Firefox only' }, () => {
  const PARTS = ['tbInOut', 'tbTime', 'tbActive', 'ScrollBox1'];
  const TOLERANCE = 0.02;

  const shots = async (page) => {
    await page.click('#rbNStacks');
    await page.waitForFunction(() => globalThis.DS.view.checked('rbNStacks'));
    const images = {};
    for (const id of PARTS) {
      const clip = await page.$eval(`#${id}`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      });
      images[id] = Buffer.from(await page.screenshot({ clip })).toString('base64');
    }
    return images;
  };

  test('the track bars and the chain’s box', async () => {
    const viewport = { width: 403, height: 700, deviceScaleFactor: 1 };
    const firefox = await open(viewport);
    const drawn = await shots(firefox);
    await firefox.close();
    const chromiumProfile = mkdtempSync(join(tmpdir(), 'dstructs-chromium-'));
    const chromium = await launch({ profile: chromiumProfile, downloads, browser: 'chromium' });
    try {
      const page = await chromium.newPage();
      await page.setViewport(viewport);
      await page.goto(url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 30000 });
      const reference = await shots(page);
      // Both decoded in the page: the share of pixels that differ, and the sizes.
      const differences = await page.evaluate(async (a, b, parts) => {
        const pixels = async (base64) => {
          const image = new Image();
          image.src = `data:image/png;base64,${base64}`;
          await image.decode();
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          return context.getImageData(0, 0, image.width, image.height);
        };
        const result = {};
        for (const id of parts) {
          const [x, y] = [await pixels(a[id]), await pixels(b[id])];
          if (x.width !== y.width || x.height !== y.height) {
            result[id] = `${x.width}×${x.height} against ${y.width}×${y.height}`;
            continue;
          }
          let differ = 0;
          for (let i = 0; i < x.data.length; i += 4)
            if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) ++differ;
          result[id] = differ / (x.width * x.height);
        }
        return result;
      }, drawn, reference, PARTS);
      for (const id of PARTS)
        assert.ok(typeof differences[id] === 'number' && differences[id] <= TOLERANCE, `${id}: ${differences[id]}`);
      console.log('Firefox against Chromium, share of pixels that differ:', differences);
    } finally {
      await chromium.close();
      rmSync(chromiumProfile, { recursive: true, force: true });
    }
  });
});

// What a panel holds that the student works: each is brought into view in the panel's body (the
// table and the texts may scroll there), then must lie in the browser window and take a click at
// its centre. Faults as readable lines.
function unreachable(id) {
  const panel = document.getElementById(id);
  const view = document.documentElement;
  const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= view.clientWidth + 0.5 && r.bottom <= view.clientHeight + 0.5;
  const faults = [];
  const box = panel.getBoundingClientRect();
  if (!inView(box)) faults.push(`${id} across ${box.left}…${box.right} × ${box.top}…${box.bottom}`);
  if (view.scrollWidth > view.clientWidth) faults.push(`the page scrolls sideways: ${view.scrollWidth}`);
  const controls = panel.querySelectorAll('button, input, [tabindex="0"], .titlebutton, .repack-table-box');
  for (const control of controls) {
    if (!control.getClientRects().length) continue;
    control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = control.getBoundingClientRect();
    const name = control.id || control.className || control.textContent;
    if (!inView(r)) {
      faults.push(`${name} across ${r.left}…${r.right} × ${r.top}…${r.bottom}`);
      continue;
    }
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!hit || !(hit === control || control.contains(hit) || hit.contains(control)))
      faults.push(`${name} is under ${hit?.id || hit?.className || hit?.tagName}`);
  }
  return faults;
}

const boxOf = (page, selector) =>
  page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// A phone and a laptop whose browser window is shorter than the panels are tall, in both languages:
// the explanation and the history on a repacking, the list of keys, the pictures' menu, the
// exercises.
describe('the panels and the menu on a phone and a laptop', () => {
  const sizes = [DEVICES[0], DEVICES[1]];
  for (const [name, viewport] of sizes)
    for (const language of ['ru', 'en'])
      test(`${name}, ${viewport.width} × ${viewport.height}, ${language}`, async () => {
        const page = await open(viewport, language);
        const touch = !!viewport.hasTouch;
        const chord = async (key) => {
          await page.keyboard.down('Control');
          await page.keyboard.press(key);
          await page.keyboard.up('Control');
        };
        // The language switch has a place of its own, off the window's title bar.
        assert.ok(!overlap(await boxOf(page, '#language-switch'), await boxOf(page, '#window')), 'the switch beside the window');
        await page.keyboard.press('F4');
        await page.waitForFunction(() => globalThis.DS.view.checked('rbNStacks'));
        for (let k = 0; k < 30 && (await page.evaluate(() => globalThis.DS.view.text('edReloc'))) === '0'; ++k)
          await page.$eval('#btnStkAdd', (b) => b.click());

        // The menu, opened on the map by a finger held on it or a right click.
        const map = await centre(page, '#imgNStks');
        if (touch) {
          await page.touchscreen.touchStart(map.x, map.y);
          await new Promise((r) => setTimeout(r, 800));
          await page.touchscreen.touchEnd();
        } else await page.mouse.click(map.x, map.y, { button: 'right' });
        await page.waitForSelector('#contextMenu');
        const menu = await boxOf(page, '#contextMenu');
        const view = await page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
        assert.ok(menu.left >= 0 && menu.top >= 0 && menu.right <= view[0] && menu.bottom <= view[1], `the menu across ${JSON.stringify(menu)}`);
        await page.keyboard.press('Escape');

        await chord('KeyE');
        await page.waitForFunction(() => !document.getElementById('repackingPanel').hidden);
        assert.deepEqual(await page.evaluate(unreachable, 'repackingPanel'), [], 'the explanation');
        const explanation = await boxOf(page, '#repackingPanel');
        assert.ok(!overlap(explanation, await boxOf(page, '#imgNStks')), 'the explanation leaves the memory map in view');
        // On the laptop the window makes room: the explanation's table, its step and its player
        // are seen with the map as it opens, none of them scrolled out of its body.
        if (!touch)
          assert.deepEqual(
            await page.evaluate(() =>
              ['repackTable', 'repackStep', 'repackRewind', 'repackPlay', 'repackEnd'].filter((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                const body = document.querySelector('#repackingPanel .companion-body').getBoundingClientRect();
                return r.left < body.left || r.right > body.right || r.top < body.top || r.bottom > body.bottom;
              }),
            ),
            [],
            'the explanation seen without scrolling',
          );
        await chord('KeyH');
        await page.waitForFunction(() => !document.getElementById('historyPanel').hidden);
        assert.deepEqual(await page.evaluate(unreachable, 'historyPanel'), [], 'the history');
        const history = await boxOf(page, '#historyPanel');
        assert.ok(!overlap(history, explanation), 'the history leaves the explanation in view');
        const mapNow = await boxOf(page, '#imgNStks');
        assert.ok(!overlap(history, mapNow), `the history at ${JSON.stringify(history)} leaves the memory map at ${JSON.stringify(mapNow)} in view`);
        mkdirSync(ARTEFACTS, { recursive: true });
        await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}panels-${name}-${language}.png`) });

        // The title bar dragged by a finger or the mouse: the panel follows it pixel for pixel.
        const place = () => page.$eval('#repackingPanel', (p) => [p.offsetLeft, p.offsetTop]);
        const [left, top] = await place();
        const grip = await page.$eval('#repackingPanel .titlebar .title', (t) => {
          const r = t.getBoundingClientRect();
          return { x: r.left + 20, y: r.top + r.height / 2 };
        });
        // Towards the middle of the browser window, where the page leaves it room to go; a panel
        // dragged past the right edge would widen the page.
        const [dx, dy] = [-30, grip.y > viewport.height / 2 ? -170 : 170];
        if (touch) {
          await page.touchscreen.touchStart(grip.x, grip.y);
          for (let k = 1; k <= 10; ++k) await page.touchscreen.touchMove(grip.x + (dx * k) / 10, grip.y + (dy * k) / 10);
          await page.touchscreen.touchEnd();
        } else {
          await page.mouse.move(grip.x, grip.y);
          await page.mouse.down();
          await page.mouse.move(grip.x + dx, grip.y + dy, { steps: 10 });
          await page.mouse.up();
        }
        assert.deepEqual(await place(), [left + dx, top + dy], 'dragged by its title bar');

        await page.keyboard.press('F1');
        await page.waitForFunction(() => !document.getElementById('keysPanel').hidden);
        assert.deepEqual(await page.evaluate(unreachable, 'keysPanel'), [], 'the keys');
        assert.deepEqual(await place(), [left + dx, top + dy], 'the panel moved stays where it was put');

        // The exercises, with a task's every field, its marks and the solution's player shown.
        await page.keyboard.press('F9');
        await page.waitForFunction(() => !document.getElementById('exercisesPanel').hidden);
        await page.evaluate(() => {
          for (const event of ['check', 'show']) globalThis.DS.module.exerciseDo(event, 0, '');
          globalThis.DS.panels.refreshExercises();
        });
        assert.deepEqual(await page.evaluate(unreachable, 'exercisesPanel'), [], 'the exercises');
        await page.screenshot({ path: join(ARTEFACTS, `${IN_FIREFOX ? 'firefox-' : ''}exercises-${name}-${language}.png`) });
        await page.close();
      });

  // Chromium's tree of what a screen reader is given; Firefox's is not reached through WebDriver BiDi.
  test('the window’s title bar marks say nothing to a screen reader', { skip: IN_FIREFOX && 'Chromium only' }, async () => {
    const page = await open(DEVICES[0][1]);
    const said = [];
    const walk = (node) => {
      if (node.name) said.push(node.name);
      for (const c of node.children ?? []) walk(c);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    assert.deepEqual(said.filter((s) => /^\s*[×_□]\s*$/.test(s)), [], 'no lone mark');
    assert.ok(said.includes(await page.$eval('#window .titlebar .title', (t) => t.textContent)), 'the title is read');
    await page.close();
  });
});
