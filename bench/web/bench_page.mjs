// The web edition's speed and size, in Debian's headless chromium on this machine. Run by hand
// after scripts/build_web.sh (and scripts/setup.sh --web for the browser's driver):
//   node bench/web/bench_page.mjs [--runs N] [--ticks N] [--tick-runs N] [--loads-only]
// (--loads-only: the loads, visits and sizes, without the ticks)
// It serves the shipped page, build/web/web/static, for the loads and the test page,
// build/web/web/static-test, for the ticks (the shipped page has no tick probe), each on a free
// port of 127.0.0.1, and prints, as medians over the runs:
//   load   navigation start -> first contentful paint, -> "ready" (the window's FormCreate has run,
//          the pictures and the logo are on their canvases), -> the first frame after "ready"
//          (taken as a message posted from that frame's requestAnimationFrame callback, so it
//          arrives once the frame has been produced). Each run in a fresh browser context.
//   tick   Timer2 in the system of stacks with "Автоматическая динамика системы N стеков" on:
//          the page's own probe times each tick with its redraws (pictures on their canvases,
//          the step's changes rendered in the controls; the browser lays them out in the next frame);
//          p50 and p99 over at least --ticks ticks, and p99 as a share of the 50 ms interval.
//          The first run is also traced by Chromium: each tick's task and the frame after it
//          (paint and commit included), as wall time and as the main thread's CPU time.
//   replay the browser's share of a tick: the renders and puts of --ticks recorded ticks made
//          again every 50 ms with the program stopped, the canvases sized as the program sized
//          them, timed and traced as the ticks are.
//   worker the main thread's share were the program in a worker: the recorded ticks' puts made
//          by a worker on canvases handed to it, their renders posted to the main thread and made there.
//   idle   the same timer with ticks that change nothing: the cost of the task itself.
//   bytes  the sum of the encoded sizes (headers and gzipped bodies) of everything the page loads,
//          and what the server sent in all, the service worker's keeping of the files included.
//   slow   one load under Chromium's emulation of a slow network (400 kbit/s each way, 400 ms
//          round trip): the same marks as a load.
//   visits one browser profile visiting the page again: what the server sends for a second visit
//          with nothing changed, and for a visit after a build that changed one file.
//   file   the page in one file (dstructs.html beside the folder): its size, and gzipped.
// Environment: DS_WEB_SHIPPED (the shipped page's folder), DS_WEB_STATIC (the test page's),
// DS_WEB_SINGLE (the page in one file), DS_CHROMIUM (/usr/bin/chromium when unset).
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

import { serve } from '../../web/serve.mjs';
import { CHROMIUM, CHROMIUM_ARGS } from '../../tests/web/chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// The browser tests' pinned install of the driver; this benchmark brings no packages of its own.
const require = createRequire(join(here, '../../tests/web/package.json'));
let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch {
  console.error('bench_page: puppeteer-core is not installed in tests/web: run scripts/setup.sh --web first');
  process.exit(1);
}

const SHIPPED = process.env.DS_WEB_SHIPPED ?? join(here, '../../build/web/web/static');
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const SINGLE = process.env.DS_WEB_SINGLE ?? join(here, '../../build/web/web/dstructs.html');
const TIMER2_INTERVAL_MS = 50;
const GOAL_TICK_SHARE = 0.02;
// The tick task's main-thread CPU at p99 over the browser's share of it: what the program adds.
const GOAL_PROGRAM_RATIO = 1.3;
// The ratio compares warm pages: the replay's page has already run the recorded ticks, while the
// program's first ticks still compile its code, measure its first texts and grow its memory.
// Those first ticks are left out of both sides and shown on their own.
const WARM_UP_TICKS = 50;
const GOAL_BYTES = 250_000;
// A slow mobile network as Chromium emulates it: 400 kbit/s each way, 400 ms round trip.
const SLOW_NETWORK = { offline: false, latency: 400, downloadThroughput: 400_000 / 8, uploadThroughput: 400_000 / 8 };
const GOAL_SLOW_PAINT_MS = 3000;
const START_TIMEOUT_MS = 30_000;

const USAGE = 'usage: node bench/web/bench_page.mjs [--runs N] [--ticks N] [--tick-runs N] [--loads-only]';

function options(args) {
  const o = { runs: 5, ticks: 1000, tickRuns: 3, loadsOnly: false };
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--loads-only') {
      o.loadsOnly = true;
      continue;
    }
    const value = Number(args[i + 1]);
    const key = { '--runs': 'runs', '--ticks': 'ticks', '--tick-runs': 'tickRuns' }[args[i]];
    if (!key || !Number.isInteger(value) || value < 1) {
      console.error(USAGE);
      process.exit(2);
    }
    o[key] = value;
    ++i;
  }
  return o;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
// The nearest-rank percentile.
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const ms = (x) => `${x.toFixed(2)} ms`;

// Installed before the page's own scripts: marks the first frame after the page's "ready", and the
// first frame after the window is shown before the module has come.
function watchFirstFrame() {
  const frameAfter = (mark, framed) =>
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName(mark).length) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => performance.mark(framed);
        channel.port2.postMessage(null);
      });
    }).observe({ type: 'mark' });
  frameAfter('dstructs-ready', 'dstructs-painted');
  frameAfter('dstructs-shown', 'dstructs-shown-painted');
}

// Serves FOLDER on a free loopback port; sent() is what the server has sent so far, headers and
// bodies, to every client (the page and its service worker alike).
async function serveCounted(folder) {
  const server = await serve(folder, { port: 0 });
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket));
  const sent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  // The files answered with a body (200), to whichever client asked.
  const bodies = [];
  server.on('request', (request, response) =>
    response.on('finish', () => response.statusCode === 200 && bodies.push(decodeURI(request.url.split('?')[0]))),
  );
  return { server, url: `http://127.0.0.1:${server.address().port}/`, sent, bodies };
}

async function openPage(browser, url, { bypassCsp = false, network, context: given } = {}) {
  const context = given ?? (await browser.createBrowserContext());
  const page = await context.newPage();
  if (bypassCsp) await page.setBypassCSP(true);
  await page.setViewport({ width: 800, height: 700, deviceScaleFactor: 1 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  // A fresh context has nothing cached; a visit again in the same context keeps what it has.
  if (!given) await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (network) await cdp.send('Network.emulateNetworkConditions', network);
  const resources = new Map(); // requestId -> { url, bytes }
  cdp.on('Network.requestWillBeSent', (e) => resources.set(e.requestId, { url: e.request.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => {
    const r = resources.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  await page.evaluateOnNewDocument(watchFirstFrame);
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'failed', 'stopped'].includes(document.documentElement.dataset.state), {
    timeout: START_TIMEOUT_MS,
  });
  const state = await page.evaluate(() => document.documentElement.dataset.state);
  if (state !== 'running') throw new Error(`the page did not start (${state})`);
  return { context, page, resources };
}

// A page of the shipped folder's server has installed its service worker, which has kept the files.
const workerReady = (page) =>
  page.waitForFunction(() => navigator.serviceWorker?.controller != null, { timeout: START_TIMEOUT_MS });

async function measureLoad(browser, served, { network } = {}) {
  const before = served.sent();
  const { context, page, resources } = await openPage(browser, served.url, { network });
  await page.waitForFunction(() => performance.getEntriesByName('dstructs-painted').length > 0);
  // Nothing more is loaded after the first frame; the last responses may still be finishing.
  await page.waitForNetworkIdle({ idleTime: 200 });
  const times = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
    return {
      fcp: at('first-contentful-paint'),
      shown: at('dstructs-shown-painted'),
      ready: at('dstructs-ready'),
      painted: at('dstructs-painted'),
    };
  });
  const list = [...resources.values()];
  // The worker keeps the page's files after the page has loaded: counted apart.
  const pageSent = served.sent() - before;
  await workerReady(page);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const sent = served.sent() - before;
  await context.close();
  return { ...times, bytes: list.reduce((sum, r) => sum + r.bytes, 0), resources: list, pageSent, sent };
}

// One profile visits the page, again, and again after a build that changed one file: what the
// server sends each time, and what is asked of it.
async function measureVisits(browser) {
  const folder = mkdtempSync(join(tmpdir(), 'dstructs-bench-visits-'));
  cpSync(SHIPPED, folder, { recursive: true });
  const served = await serveCounted(folder);
  const context = await browser.createBrowserContext();
  try {
    const visit = async (network) => {
      const before = served.sent();
      const answered = served.bodies.length;
      const { page } = await openPage(browser, served.url, { context, network });
      await page.waitForFunction(() => performance.getEntriesByName('dstructs-painted').length > 0);
      const painted = await page.evaluate(() => performance.getEntriesByName('dstructs-painted')[0].startTime);
      await workerReady(page);
      // The browser checks for a new worker on each visit; it is asked here too, so that a new
      // build's worker keeps its files within this visit.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        while (registration.installing || registration.waiting) await new Promise((resolve) => setTimeout(resolve, 50));
      });
      await page.waitForNetworkIdle({ idleTime: 300 });
      await page.close();
      return { sent: served.sent() - before, asked: served.bodies.slice(answered), painted };
    };
    const first = await visit();
    const second = await visit();
    const slowSecond = await visit(SLOW_NETWORK);
    // A rebuilt page: one script changed, and the worker the build writes for it.
    const changed = 'panels.js';
    writeFileSync(join(folder, changed), readFileSync(join(folder, changed), 'utf8') + '\n// rebuilt\n');
    const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
    writeFileSync(join(folder, 'sw.js'), worker.replace(/const CACHE = 'dstructs-([0-9a-f]+)'/, (m, v) => m.replace(v, 'f'.repeat(v.length))));
    const rebuilt = await visit();
    const after = await visit();
    return { first, second, slowSecond, rebuilt, after, changed };
  } finally {
    await context.close();
    served.server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

// Chromium's own record of the renderer's main thread while Timer2 runs: for each tick, the task
// that ran it and the first task after it that produced a frame (style, layout, paint and commit
// of what the tick changed, and the hit test that follows a change under the mouse), as wall
// time and as the thread's CPU time. A frame may also carry a new picture of the logo.
const TRACE_CATEGORIES = ['toplevel', 'devtools.timeline'];
const FRAME_EVENTS = new Set(['Paint', 'PrePaint', 'Commit', 'Layerize']);
// A task of the thread's scheduler, as Chromium's versions name it.
const TASK_EVENTS = new Set(['RunTask', 'ThreadControllerImpl::RunTask']);

// The fires of the page's 50 ms interval timers, on the thread that runs them.
function timerFires(events) {
  const timers = new Set(
    events
      .filter((e) => e.name === 'TimerInstall' && e.args?.data?.timeout === TIMER2_INTERVAL_MS && !e.args.data.singleShot)
      .map((e) => e.args.data.timerId),
  );
  return events.filter((e) => e.name === 'TimerFire' && timers.has(e.args?.data?.timerId));
}

// The messages a worker posts to the page's main thread, handled there.
function messagesToMain(events) {
  const main = events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain' &&
    events.some((m) => m.name === 'HandlePostMessage' && m.pid === e.pid && m.tid === e.tid));
  // Each message also has flow events of the same name, without durations.
  return main
    ? events.filter((e) => e.name === 'HandlePostMessage' && e.ph === 'X' && e.pid === main.pid && e.tid === main.tid)
    : [];
}

function ticksFromTrace(buffer, tickEvents = timerFires) {
  const events = JSON.parse(Buffer.from(buffer).toString()).traceEvents;
  const fires = tickEvents(events);
  if (!fires.length) return [];
  const { pid, tid } = fires[0];
  const onMain = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X');
  const tasks = onMain.filter((e) => TASK_EVENTS.has(e.name)).sort((a, b) => a.ts - b.ts);
  const frameTimes = onMain.filter((e) => FRAME_EVENTS.has(e.name)).map((e) => e.ts).sort((a, b) => a - b);
  const within = (task, ts) => ts >= task.ts && ts <= task.ts + task.dur;
  let f = 0;
  const result = [];
  for (const fire of fires.sort((a, b) => a.ts - b.ts)) {
    const i = tasks.findIndex((t) => within(t, fire.ts));
    if (i < 0) continue;
    const tick = tasks[i];
    while (f < frameTimes.length && frameTimes[f] < tick.ts + tick.dur) ++f;
    const frame = f < frameTimes.length ? tasks.find((t, k) => k > i && within(t, frameTimes[f])) : undefined;
    if (!frame) continue;
    result.push({
      // The handler alone, without the task's own scheduling: what bench_ticks times on the desktop.
      handlerCpu: (fire.tdur ?? NaN) / 1000,
      tickWall: tick.dur / 1000,
      tickCpu: tick.tdur / 1000,
      wall: (tick.dur + frame.dur) / 1000,
      cpu: (tick.tdur + frame.tdur) / 1000,
    });
  }
  return result;
}

async function measureTicks(browser, url, ticks, trace) {
  const { context, page } = await openPage(browser, url);
  await page.click('#rbNStacks');
  await page.evaluate(() => {
    globalThis.DS.tickLog = {};
  });
  if (trace) await page.tracing.start({ categories: TRACE_CATEGORIES });
  await page.click('#chbAuto2');
  await page.waitForFunction((n) => (globalThis.DS.tickLog.Timer2?.length ?? 0) >= n, {
    timeout: ticks * TIMER2_INTERVAL_MS * 4 + START_TIMEOUT_MS,
    polling: 1000,
  }, ticks);
  await page.click('#chbAuto2');
  const traced = trace ? ticksFromTrace(await page.tracing.stop()) : [];
  const times = await page.evaluate(() => globalThis.DS.tickLog.Timer2);
  await context.close();
  return { times, traced };
}

// The pictures' canvases: the logo's frames are not the tick's.
const PICTURES = ['imgStk', 'imgNStks'];

// Records what each of `ticks` Timer2 ticks changes in the page: the changes the program renders
// in its controls (DS.view.render) and its puts on the pictures' canvases, each with the size of
// the pixels given and the part of them put (a picture is given whole, its changed part put), and
// the canvas's size as the put finds it: its store's and the picture's (vcl/web/browser.js), which
// the program changes before the put when the picture's size changes. `start` has the canvases'
// sizes before the first tick.
async function recordTicks(page, ticks) {
  await page.evaluate((pictures) => {
    const sizes = (canvas) => [canvas.width, canvas.height, canvas.dataset.width, canvas.dataset.height];
    const start = Object.fromEntries(pictures.map((id) => [id, sizes(document.getElementById(id))]));
    const record = { ticks: [], writes: [], puts: [], start };
    const render = DS.view.render;
    DS.view.render = (batch) => {
      record.writes.push(batch);
      return render(batch);
    };
    const prototype = CanvasRenderingContext2D.prototype;
    const put = prototype.putImageData;
    prototype.putImageData = function (image, x, y, ...dirty) {
      if (pictures.includes(this.canvas.id))
        record.puts.push([this.canvas.id, image.width, image.height, x, y, dirty, sizes(this.canvas)]);
      return put.call(this, image, x, y, ...dirty);
    };
    const log = [];
    log.push = (time) => {
      record.ticks.push({ writes: record.writes, puts: record.puts });
      record.writes = [];
      record.puts = [];
      return Array.prototype.push.call(log, time);
    };
    globalThis.DS.tickLog = { Timer2: log };
    const restore = () => {
      DS.view.render = render;
      prototype.putImageData = put;
    };
    globalThis.DSRecorded = { record, restore };
  }, PICTURES);
  await page.click('#chbAuto2');
  await page.waitForFunction((n) => DSRecorded.record.ticks.length >= n, {
    timeout: ticks * TIMER2_INTERVAL_MS * 4 + START_TIMEOUT_MS,
    polling: 1000,
  }, ticks);
  await page.click('#chbAuto2');
  await page.evaluate(() => {
    DSRecorded.restore();
    delete globalThis.DS.tickLog;
  });
}

// The browser's own share of a tick: the recorded ticks' renders and puts made again, every 50 ms
// as Timer2 would, with the program stopped. What a tick costs above this is the program's. With
// `empty`, the ticks change nothing: what a task of a 50 ms timer costs the page by itself.
async function measureReplay(browser, url, ticks, { empty = false } = {}) {
  const { context, page } = await openPage(browser, url);
  await page.click('#rbNStacks');
  if (empty)
    await page.evaluate((n) => {
      globalThis.DSRecorded = { record: { ticks: Array.from({ length: n }, () => ({ writes: [], puts: [] })) } };
    }, ticks);
  else await recordTicks(page, ticks);
  await page.tracing.start({ categories: TRACE_CATEGORIES });
  const times = await page.evaluate(
    (interval, pictures) =>
      new Promise((done) => {
        const { ticks, start: startSizes } = DSRecorded.record;
        // The pixels are made before the replay, as the program's are in its memory before it puts them.
        const images = new Map();
        const contexts = new Map();
        for (const { puts } of ticks)
          for (const [id, width, height] of puts) {
            const key = `${width}x${height}`;
            if (!images.has(key)) {
              const image = new ImageData(width, height);
              image.data.fill(160);
              images.set(key, image);
            }
          }
        // The canvases change their sizes as the program changed them: a store made again when it
        // grows, the element at the picture's size. What each was given is kept, as the program keeps it.
        const given = new Map();
        const sizeTo = (canvas, [width, height, shownWidth, shownHeight]) => {
          const was = given.get(canvas) ?? [];
          if (was[0] !== width || was[1] !== height) Object.assign(canvas, { width, height });
          if (was[2] !== shownWidth) {
            canvas.dataset.width = shownWidth;
            canvas.style.width = `${shownWidth}px`;
          }
          if (was[3] !== shownHeight) {
            canvas.dataset.height = shownHeight;
            canvas.style.height = `${shownHeight}px`;
          }
          given.set(canvas, [width, height, shownWidth, shownHeight]);
        };
        for (const id of pictures) {
          const canvas = document.getElementById(id);
          contexts.set(id, canvas.getContext('2d'));
          if (startSizes) sizeTo(canvas, startSizes[id]);
        }
        const times = [];
        const timer = setInterval(() => {
          const start = performance.now();
          const { writes, puts } = ticks[times.length];
          for (const batch of writes) DS.view.render(batch);
          for (const [id, width, height, x, y, dirty, sizes] of puts) {
            const context = contexts.get(id);
            sizeTo(context.canvas, sizes);
            context.putImageData(images.get(`${width}x${height}`), x, y, ...dirty);
          }
          times.push(performance.now() - start);
          if (times.length === ticks.length) {
            clearInterval(timer);
            done(times);
          }
        }, interval);
      }),
    TIMER2_INTERVAL_MS,
    PICTURES,
  );
  const traced = ticksFromTrace(await page.tracing.stop());
  await context.close();
  return { times, traced };
}

// The main thread's share if a worker did all of the program's work and drew the pictures on
// canvases handed to it: the worker makes the recorded ticks' puts on its canvases every 50 ms and
// posts their renders, which the main thread makes. The page's own scripts forbid workers made
// from a script's text, so this run lets the browser ignore that policy.
async function measureWorkerReplay(browser, url, ticks) {
  const { context, page } = await openPage(browser, url, { bypassCsp: true });
  await page.click('#rbNStacks');
  await recordTicks(page, ticks);
  await page.tracing.start({ categories: TRACE_CATEGORIES });
  const times = await page.evaluate(
    (interval, pictures) =>
      new Promise((done) => {
        const { ticks, start: startSizes } = DSRecorded.record;
        // A canvas that has a 2D context cannot be handed over: each picture gets a new one, with
        // the sizes the picture's had before the first tick. The worker sizes its store, the main
        // thread the element.
        const canvases = {};
        const elements = {};
        for (const id of pictures) {
          const old = document.getElementById(id);
          const [width, height, shownWidth, shownHeight] = startSizes[id];
          const canvas = Object.assign(document.createElement('canvas'), { width, height });
          canvas.style.cssText = old.style.cssText;
          Object.assign(canvas.style, { width: `${shownWidth}px`, height: `${shownHeight}px` });
          Object.assign(canvas.dataset, { width: shownWidth, height: shownHeight });
          old.replaceWith(canvas);
          canvas.id = id;
          elements[id] = canvas;
          canvases[id] = canvas.transferControlToOffscreen();
        }
        const worker = `
          onmessage = ({ data: { ticks, canvases, interval } }) => {
            const contexts = {};
            for (const id in canvases) contexts[id] = canvases[id].getContext('2d', { alpha: false });
            const images = new Map();
            let next = 0;
            const stores = {};
            const timer = setInterval(() => {
              const { writes, puts } = ticks[next++];
              const shown = [];
              for (const [id, width, height, x, y, dirty, sizes] of puts) {
                const key = width + 'x' + height;
                if (!images.has(key)) images.set(key, new ImageData(width, height));
                const store = stores[id] ?? [];
                if (store[0] !== sizes[0] || store[1] !== sizes[1]) Object.assign(canvases[id], { width: sizes[0], height: sizes[1] });
                stores[id] = sizes;
                shown.push([id, sizes[2], sizes[3]]);
                contexts[id].putImageData(images.get(key), x, y, ...dirty);
              }
              postMessage({ writes, shown });
              if (next === ticks.length) clearInterval(timer);
            }, interval);
          };`;
        const thread = new Worker(URL.createObjectURL(new Blob([worker], { type: 'text/javascript' })));
        const times = [];
        thread.onmessage = ({ data: { writes, shown } }) => {
          const start = performance.now();
          for (const batch of writes) DS.view.render(batch);
          for (const [id, shownWidth, shownHeight] of shown) {
            const canvas = elements[id];
            if (canvas.dataset.width !== shownWidth) {
              canvas.dataset.width = shownWidth;
              canvas.style.width = `${shownWidth}px`;
            }
            if (canvas.dataset.height !== shownHeight) {
              canvas.dataset.height = shownHeight;
              canvas.style.height = `${shownHeight}px`;
            }
          }
          times.push(performance.now() - start);
          if (times.length === ticks.length) {
            thread.terminate();
            done(times);
          }
        };
        thread.postMessage({ ticks, canvases, interval }, Object.values(canvases));
      }),
    TIMER2_INTERVAL_MS,
    PICTURES,
  );
  const traced = ticksFromTrace(await page.tracing.stop(), messagesToMain);
  await context.close();
  return { times, traced };
}

async function main() {
  const o = options(process.argv.slice(2));
  const shippedServed = await serveCounted(SHIPPED);
  const shippedServer = shippedServed.server;
  const shipped = shippedServed.url;
  const server = await serve(STATIC, { port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'dstructs-bench-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: profile,
      args: CHROMIUM_ARGS,
    });
    console.log(`chromium ${await browser.version()}, shipped page ${shipped}, test page ${url}`);

    const loads = [];
    for (let i = 0; i < o.runs; ++i) loads.push(await measureLoad(browser, shippedServed));
    console.log(`\nload, median of ${o.runs} runs (from navigation start):`);
    console.log(`  first contentful paint          ${ms(median(loads.map((l) => l.fcp)))}`);
    const ahead = loads.filter((l) => Number.isFinite(l.shown));
    console.log(`  window shown, module to come    ${ahead.length ? ms(median(ahead.map((l) => l.shown))) : '-'}` +
      ` (in ${ahead.length} of ${loads.length} loads; in the others the module came first)`);
    console.log(`  ready (pictures and logo drawn) ${ms(median(loads.map((l) => l.ready)))}`);
    console.log(`  first frame after ready         ${ms(median(loads.map((l) => l.painted)))}`);

    const bytes = median(loads.map((l) => l.bytes));
    console.log(`\nbytes transferred, median of ${o.runs} runs: ${bytes} (goal <= ${GOAL_BYTES})`);
    for (const r of loads[0].resources) console.log(`  ${String(r.bytes).padStart(9)}  ${decodeURI(new URL(r.url).pathname)}`);
    console.log(`  sent by the server for the page: ${median(loads.map((l) => l.pageSent))}; with the service worker ` +
      `keeping the files: ${median(loads.map((l) => l.sent))}`);

    const slow = await measureLoad(browser, shippedServed, { network: SLOW_NETWORK });
    console.log(`\nload under a slow network (400 kbit/s, 400 ms round trip), one run:`);
    console.log(`  first contentful paint          ${ms(slow.fcp)}`);
    console.log(`  window shown, module to come    ${ms(slow.shown)} (goal <= ${GOAL_SLOW_PAINT_MS} ms)`);
    console.log(`  ready (pictures and logo drawn) ${ms(slow.ready)}`);
    console.log(`  first frame after ready         ${ms(slow.painted)}`);

    const visits = await measureVisits(browser);
    const visitLine = (what, v) =>
      console.log(`  ${what.padEnd(36)} ${String(v.sent).padStart(7)} B sent, first frame after ready ` +
        `${ms(v.painted).padStart(10)}; bodies: ${v.asked.join(', ') || 'none'}`);
    console.log(`\nvisits in one profile (what the server sent, to the page and its worker; the files sent with a body):`);
    visitLine('first', visits.first);
    visitLine('second, nothing changed', visits.second);
    visitLine('again, under the slow network', visits.slowSecond);
    visitLine(`after a build changing ${visits.changed}`, visits.rebuilt);
    visitLine('the visit after that', visits.after);

    const single = readFileSync(SINGLE);
    console.log(`\nthe page in one file: ${single.length} B, ${gzipSync(single, { level: 9 }).length} B gzipped`);
    if (o.loadsOnly) {
      const met = bytes <= GOAL_BYTES && slow.shown <= GOAL_SLOW_PAINT_MS;
      console.log(`\nsize and load goals ${met ? 'met' : 'NOT met'}`);
      return;
    }

    const p50s = [];
    const p99s = [];
    const traced = [];
    let count = 0;
    for (let i = 0; i < o.tickRuns; ++i) {
      // The first run is also traced: tracing costs the page a little, so the probe's figures
      // are the median over all runs.
      const { times, traced: t } = await measureTicks(browser, url, o.ticks, i === 0);
      count += times.length;
      p50s.push(percentile(times, 50));
      p99s.push(percentile(times, 99));
      traced.push(...t);
    }
    const p99 = median(p99s);
    const share = p99 / TIMER2_INTERVAL_MS;
    const pct = (x) => `${((x / TIMER2_INTERVAL_MS) * 100).toFixed(2)} %`;
    console.log(`\nTimer2 tick with its redraws, median of ${o.tickRuns} runs, ${count} ticks in all:`);
    console.log(`  p50 ${ms(median(p50s))}, p99 ${ms(p99)} = ${(share * 100).toFixed(2)} % of ${TIMER2_INTERVAL_MS} ms ` +
      `(goal < ${GOAL_TICK_SHARE * 100} %)`);
    const printTrace = (what, ticks) => {
      if (!ticks.length) return;
      console.log(`\nfrom Chromium's trace of ${what}, ${ticks.length} ticks (p50 / p99, share of ${TIMER2_INTERVAL_MS} ms):`);
      for (const [label, key] of [
        ['handler, CPU', 'handlerCpu'],
        ['tick task, wall', 'tickWall'],
        ['tick task, CPU', 'tickCpu'],
        ['tick and its frame, wall', 'wall'],
        ['tick and its frame, CPU', 'cpu'],
      ]) {
        const xs = ticks.map((t) => t[key]).filter(Number.isFinite);
        const [a, b] = [percentile(xs, 50), percentile(xs, 99)];
        console.log(`  ${label.padEnd(26)} ${ms(a)} / ${ms(b)} = ${pct(b)}`);
      }
    };
    printTrace('the first run', traced);

    const replay = await measureReplay(browser, url, o.ticks);
    console.log(`\nthe browser's share: ${replay.times.length} recorded ticks' writes and puts made again without the program:`);
    console.log(`  p50 ${ms(percentile(replay.times, 50))}, p99 ${ms(percentile(replay.times, 99))} = ` +
      `${pct(percentile(replay.times, 99))}`);
    printTrace('the replay', replay.traced);
    const cpuP99 = (ticks) => percentile(ticks.map((t) => t.tickCpu).filter(Number.isFinite), 99);
    const warm = (ticks) => ticks.slice(WARM_UP_TICKS);
    const ratio = cpuP99(warm(traced)) / cpuP99(warm(replay.traced));
    console.log(`\nthe tick task's CPU p99 over the browser's share, the first ${WARM_UP_TICKS} ticks of each left out: ` +
      `${ratio.toFixed(2)} (goal <= ${GOAL_PROGRAM_RATIO})`);
    console.log(`  the program's first ${WARM_UP_TICKS} ticks, warming up: tick task CPU p99 ` +
      `${ms(cpuP99(traced.slice(0, WARM_UP_TICKS)))}; all ticks counted, the ratio is ` +
      `${(cpuP99(traced) / cpuP99(replay.traced)).toFixed(2)}`);

    const worker = await measureWorkerReplay(browser, url, o.ticks);
    console.log(`\nthe main thread's share were the program in a worker: ${worker.times.length} recorded ticks' writes ` +
      `made on the main thread, their puts on canvases handed to a worker:`);
    console.log(`  p50 ${ms(percentile(worker.times, 50))}, p99 ${ms(percentile(worker.times, 99))} = ` +
      `${pct(percentile(worker.times, 99))}`);
    printTrace('the main thread', worker.traced);

    const idle = await measureReplay(browser, url, o.ticks, { empty: true });
    printTrace('the ticks that change nothing', idle.traced);
    const met =
      share < GOAL_TICK_SHARE && bytes <= GOAL_BYTES && slow.shown <= GOAL_SLOW_PAINT_MS && ratio <= GOAL_PROGRAM_RATIO;
    console.log(`\ngoals ${met ? 'met' : 'NOT met'}`);
  } finally {
    await browser?.close();
    server.close();
    shippedServer.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`bench_page: ${error.stack ?? error}`);
  process.exit(1);
});
