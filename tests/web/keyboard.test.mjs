// The page with a keyboard alone: every stop of the Tab key shows that it has the focus, in a mark
// that reads at WCAG 2.1 AA's 3:1 for what is not text, and the panels move and close by keys.
// Environment: DS_WEB_STATIC (the built test page's folder), DS_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveTestPage } from './testpage.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
// WCAG 2.1 AA's contrast for what identifies a state of a control (1.4.11).
const NON_TEXT_CONTRAST = 3;
// Around the control, the part of the page a mark just outside it covers.
const MARK_REACH = 3;
// The stops the page has, and a bound for a Tab key that never comes round again.
const MOST_STOPS = 80;

let site;
let page;

before(async () => {
  site = await serveTestPage(STATIC);
  page = await site.open({ width: 1280, height: 1000 });
  // The caret blinks in a focused field whatever marks the focus: it is no mark of its own.
  await page.addStyleTag({ content: '* { caret-color: transparent !important; }' });
});

after(async () => {
  await site?.close();
});

async function chord(...keys) {
  for (const key of keys) await page.keyboard.down(key);
  for (const key of keys.reverse()) await page.keyboard.up(key);
}

const activeId = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// The focused element, named for a message, and the part of the page its mark may cover: the
// control it belongs to (a check box's caption, a track bar's ticks) and a little around it; the
// logo's clip, which plays on its own, left out. A field's text is left unselected, as the
// selection's colours would mark it whatever the page's style.
function focusedStop() {
  return page.evaluate((reach) => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    if (element.setSelectionRange && /^(text|search|)$/.test(element.type ?? '')) {
      element.setSelectionRange(element.value.length, element.value.length);
    }
    const owner = element.closest('[data-kind], label, .language-switch a') ?? element;
    const boxes = [element.getBoundingClientRect(), owner.getBoundingClientRect()];
    const left = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.left)) - reach));
    const top = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.top)) - reach));
    const right = Math.min(innerWidth, Math.ceil(Math.max(...boxes.map((b) => b.right)) + reach));
    const bottom = Math.min(innerHeight, Math.ceil(Math.max(...boxes.map((b) => b.bottom)) + reach));
    const own = boxes[0];
    const masks = [...document.querySelectorAll('canvas.animate')].map((c) => {
      const b = c.getBoundingClientRect();
      return [b.left - left, b.top - top, b.right - left, b.bottom - top];
    });
    const name =
      element.id ||
      element.closest('[id]')?.id + ' ' + element.tagName.toLowerCase() + ' ' + (element.getAttribute('aria-label') ?? '');
    return {
      name,
      clip: { x: left, y: top, width: right - left, height: bottom - top },
      perimeter: 2 * (own.width + own.height),
      masks,
    };
  }, MARK_REACH);
}

// How many pixels of the two screenshots differ at all, and how many differ by the contrast a
// mark needs: WCAG's ratio of the pixel's relative luminance focused and unfocused.
async function marked(focused, unfocused, masks) {
  return page.evaluate(
    async (a, b, masks) => {
      const pixels = async (png) => {
        const image = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const channel = (v) => (v <= 10.31475 ? v / 3294.6 : ((v / 255 + 0.055) / 1.055) ** 2.4);
      const luminance = (d, i) => 0.2126 * channel(d[i]) + 0.7152 * channel(d[i + 1]) + 0.0722 * channel(d[i + 2]);
      const on = await pixels(a);
      const off = await pixels(b);
      let changed = 0;
      let strong = 0;
      for (let y = 0; y < on.height; ++y) {
        for (let x = 0; x < on.width; ++x) {
          if (masks.some(([l, t, r, bt]) => x >= l && x < r && y >= t && y < bt)) continue;
          const i = 4 * (y * on.width + x);
          if (on.data[i] === off.data[i] && on.data[i + 1] === off.data[i + 1] && on.data[i + 2] === off.data[i + 2]) continue;
          ++changed;
          const l1 = luminance(on.data, i);
          const l2 = luminance(off.data, i);
          if ((Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05) >= 3) ++strong;
        }
      }
      return { changed, strong };
    },
    [...focused],
    [...unfocused],
    masks,
  );
}

// The stop in focus, screenshot with its focus and again without, and the focus given back.
async function markOfFocus() {
  const stop = await focusedStop();
  if (!stop) return null;
  const focused = await page.screenshot({ clip: stop.clip });
  const element = await page.evaluateHandle(() => document.activeElement);
  await page.evaluate((e) => e.blur(), element);
  const unfocused = await page.screenshot({ clip: stop.clip });
  await page.evaluate((e) => e.focus({ preventScroll: true }), element);
  await element.dispose();
  return { ...stop, ...(await marked(focused, unfocused, stop.masks)) };
}

// A mark is there and reads: at least a quarter of the stop's outline in pixels whose colour
// changes by 3:1 or more (a dotted line around the control, a ring inside it, a line on its edge).
function expectMarked(stop) {
  assert.ok(stop.changed > 0, `${stop.name} looks the same with the focus and without`);
  assert.ok(
    stop.strong >= stop.perimeter / 4,
    `${stop.name}: ${stop.strong} of ${stop.changed} changed pixels reach ${NON_TEXT_CONTRAST}:1, fewer than ${Math.round(stop.perimeter / 4)}`,
  );
}

// Presses Tab from the current focus and measures each stop while the focus stays in `within`
// (a selector), or until it comes round to a stop seen before.
async function tabThrough(within) {
  const seen = new Set();
  const stops = [];
  for (let k = 0; k < MOST_STOPS; ++k) {
    await page.keyboard.press('Tab');
    const where = await page.evaluate((sel) => {
      const e = document.activeElement;
      if (!e || e === document.body) return { key: null };
      if (!e.dataset.focusTest) e.dataset.focusTest = String(Math.random());
      return { key: e.dataset.focusTest, inside: sel === null || !!e.closest(sel) };
    }, within);
    if (where.key === null) continue;
    if (seen.has(where.key) || !where.inside) break;
    seen.add(where.key);
    stops.push(await markOfFocus());
  }
  return stops;
}

describe('the page by the keyboard', () => {
  test('marks the focus of every stop of the window at 3:1 or more, in each structure', async () => {
    const expected = {
      F2: ['btnStkAdd', 'chbStkRand', 'edStkAdd', 'ScrollBox1', 'chbAuto', 'rbStack', 'language-switch'],
      F4: ['btnStkAdd', 'edStkAdd', 'ScrollBox1', 'tbActive', 'rbReloc0', 'chbAuto2', 'rbNStacks', 'language-switch'],
    };
    for (const [key, ids] of Object.entries(expected)) {
      await page.keyboard.press(key);
      await page.evaluate(() => document.activeElement?.blur());
      const stops = await tabThrough(null);
      const names = stops.map((s) => s.name);
      for (const id of ids) assert.ok(names.some((n) => n.startsWith(id)), `${key}: Tab stops at ${id}: ${names.join(', ')}`);
      stops.forEach(expectMarked);
    }
  });

  test('marks the focus of every stop of each panel at 3:1 or more', async () => {
    // A repacking, so that the explanation's controls are all there.
    await page.keyboard.press('F4');
    await page.evaluate(() => {
      const box = document.querySelector('#chbStkRand input');
      if (box.checked) box.click();
    });
    await page.focus('#edStkAdd');
    for (let k = 0; k < 6; ++k) await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#edReloc', (e) => e.value), '1');
    for (const [keys, panel] of [
      [['Control', 'e'], '#repackingPanel'],
      [['Control', 'h'], '#historyPanel'],
      [['Control', 's'], '#savePanel'],
    ]) {
      await page.focus('#edStkAdd');
      await chord(...keys);
      assert.ok(await page.$eval(panel, (p) => p.contains(document.activeElement)), `${panel} has the focus`);
      // From its first stop, the title.
      await page.$eval(`${panel} .titlebar .title`, (t) => t.focus());
      await chord('Shift', 'Tab');
      const stops = await tabThrough(panel);
      const names = stops.map((s) => s.name);
      assert.ok(names[0].endsWith('PanelTitle'), `${panel} starts at its title: ${names.join(', ')}`);
      assert.ok(stops.length >= 3, `${panel}: ${names.join(', ')}`);
      stops.forEach(expectMarked);
      await page.$eval(`${panel} .titlebar .title`, (t) => t.focus());
      await page.keyboard.press('Escape');
    }
  });

  test("moves a panel by its title's arrow keys, further with Shift, inside the browser window", async () => {
    await page.focus('#edStkAdd');
    await chord('Control', 'h');
    await page.$eval('#historyPanelTitle', (t) => t.focus());
    const title = await page.$('#historyPanelTitle');
    const read = await page.accessibility.snapshot({ root: title });
    assert.equal(read.role, 'button');
    assert.equal(read.name, 'История');
    assert.match(read.description ?? '', /^Стрелки перемещают панель/);

    const place = () =>
      page.$eval('#historyPanel', (p) => {
        const b = p.getBoundingClientRect();
        return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: innerWidth, height: innerHeight };
      });
    const from = await place();
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowUp');
    let at = await place();
    assert.deepEqual([at.left, at.top], [from.left - 8, from.top - 8]);
    await chord('Shift', 'ArrowLeft');
    at = await place();
    assert.equal(at.left, from.left - 8 - 64);
    for (let k = 0; k < 40; ++k) await chord('Shift', 'ArrowLeft');
    assert.equal((await place()).left, 0, 'stops at the left edge');
    for (let k = 0; k < 40; ++k) await chord('Shift', 'ArrowUp');
    assert.equal((await place()).top, 0, 'stops at the top');
    for (let k = 0; k < 40; ++k) await chord('Shift', 'ArrowRight');
    at = await place();
    assert.equal(at.right, at.width, 'stops at the right edge');
    for (let k = 0; k < 40; ++k) await chord('Shift', 'ArrowDown');
    at = await place();
    assert.equal(at.bottom, at.height, 'stops at the bottom');
    // The keys move the panel, and only the panel: the history has not stepped.
    assert.equal(await page.$eval('#historyList [aria-selected="true"]', (r) => r.nextElementSibling), null);
  });

  test('a button disabled under the focus hands it to the next stop of the Tab key', async () => {
    const fresh = await site.open({ width: 1280, height: 1000 });
    const id = () => fresh.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
    await fresh.keyboard.press('F2');
    await fresh.focus('#edStkAdd');
    for (const value of ['5', '6']) {
      await fresh.keyboard.type(value);
      await fresh.keyboard.press('Enter');
    }
    assert.equal(await fresh.evaluate(() => globalThis.DS.view.text('edStkLen')), '2');
    await fresh.focus('#btnStkRead');
    for (let k = 0; k < 2; ++k) await fresh.keyboard.press('Enter');
    assert.equal(await id(), 'btnStkRead');
    // A take from the empty stack fails, and the taking side goes grey.
    await fresh.keyboard.press('Enter');
    await fresh.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.equal(await fresh.$eval('#btnStkRead', (b) => b.disabled), true);
    // Its field went grey with it ("Struct is empty"): the next stop is the count's.
    assert.equal(await id(), 'edStkLen');
    await fresh.close();
  });

  test("works the pictures' menu by keys: opened by the menu key or Shift+F10, moved in by the arrows, run by Enter", async () => {
    const fresh = await site.open({ width: 1280, height: 1000 });
    const menuState = () =>
      fresh.evaluate(() => {
        const menu = document.getElementById('contextMenu');
        const active = document.activeElement;
        return {
          open: !!menu && menu.getAttribute('role') === 'menu',
          keys: menu?.contains(active) && active.getAttribute('role') === 'menuitem' ? active.querySelector('.menu-keys').textContent : active.id,
        };
      });
    await fresh.focus('#ScrollBox1');
    await fresh.keyboard.press('ContextMenu');
    assert.deepEqual(await menuState(), { open: true, keys: 'Enter' }, 'on its first enabled item');
    await fresh.keyboard.press('ArrowUp');
    // The last is the language the page is not in.
    const other = (await fresh.evaluate(() => document.documentElement.lang)) === 'ru' ? 2 : 1;
    assert.deepEqual(await menuState(), { open: true, keys: `Ctrl+Shift+${other}` }, 'round to the last enabled one');
    await fresh.keyboard.press('Home');
    await fresh.keyboard.press('ArrowDown');
    assert.deepEqual(await menuState(), { open: true, keys: 'F3' }, 'past the disabled ones');
    await fresh.keyboard.press('Escape');
    assert.deepEqual(await menuState(), { open: false, keys: 'ScrollBox1' }, 'closed, the focus back');
    await fresh.keyboard.down('Shift');
    await fresh.keyboard.press('F10');
    await fresh.keyboard.up('Shift');
    assert.equal((await menuState()).open, true);
    for (let k = 0; k < 2; ++k) await fresh.keyboard.press('ArrowDown');
    assert.deepEqual(await menuState(), { open: true, keys: 'F4' });
    await fresh.keyboard.press('Enter');
    assert.deepEqual(await menuState(), { open: false, keys: 'ScrollBox1' });
    assert.equal(await fresh.$eval('#rbNStacks input', (r) => r.checked), true, 'the system of stacks chosen');
    await fresh.close();
  });

  test('closes a panel by Escape or its close box and gives the focus back where it came from', async () => {
    await page.focus('#edStkAdd');
    await chord('Control', 'e');
    const inRepacking = await activeId();
    assert.ok(await page.$eval('#repackingPanel', (p) => p.contains(document.activeElement)));
    await chord('Control', 'h');
    assert.equal(await activeId(), 'historyList', 'the history opens on its list');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#historyPanel', (p) => p.hidden), true);
    assert.equal(await activeId(), inRepacking, 'back in the explanation');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#repackingPanel', (p) => p.hidden), true);
    assert.equal(await activeId(), 'edStkAdd', 'back in the value field');

    // Ctrl+H from the value field, the focus out to another stop and back: Esc still gives it to
    // what opened the panel.
    await page.focus('#edStkAdd');
    await chord('Control', 'h');
    await page.focus('#btnStkRead');
    await page.$eval('#historyPanelTitle', (t) => t.focus());
    await page.keyboard.press('Escape');
    assert.equal(await activeId(), 'edStkAdd', 'back where the panel was opened from');

    // A panel opened by the mouse, with the focus nowhere, and reached by Tab gives the focus back
    // to the stop before it.
    await page.evaluate(() => document.activeElement.blur());
    await page.click('#imgNStks', { button: 'right' });
    await page.$$eval('#contextMenu .menu-item', (items) =>
      items.find((item) => item.textContent.startsWith('История')).click());
    assert.equal(await page.$eval('#historyPanel', (p) => p.hidden), false);
    await page.focus('#btnStkRead');
    await page.$eval('#historyPanelTitle', (t) => t.focus());
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.classList.contains('close')), true);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#historyPanel', (p) => p.hidden), true);
    assert.equal(await activeId(), 'btnStkRead');
  });
});
