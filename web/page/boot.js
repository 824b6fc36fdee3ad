'use strict';
// Starts the page: the web font, the logo clip, the window as it starts, then the WebAssembly
// module and the companion panels, and the window's program.
// A module that does not load leaves a message in the page instead of an empty window. A clip that
// cannot be read stops the desktop program; on a web host it is the folder's most fragile file
// and only decorates, so the page shows the desktop's message in a note the student can close and
// runs the window with an empty logo place. The page packed into one file (web/tools/bundle.mjs)
// carries the module and the clip itself (DS.packed).
(() => {
  const MODULE_SCRIPT = 'dstructs.js';
  const MODULE_BINARY = 'dstructs.wasm';
  // The companion panels (DS.panels) are of no use before the module.
  const PANELS_SCRIPT = 'panels.js';
  // As the build names it (CMakeLists.txt, DS_LOGO_CLIP_NAME).
  const CLIP_NAME = '@DS_LOGO_CLIP_NAME@';
  // The clip reader's limit on a file's size (AVI::MaxFileBytes), written in by the build
  // (web/tools/ClipLimit.cpp): the page stops a download there before the module has loaded.
  const CLIP_FILE_BYTES = @DS_LOGO_CLIP_FILE_BYTES@;
  // Long enough for a slow network's next bytes, short enough that a student waits for nothing.
  const CLIP_STALL_MS = 5000;
  // The window as the program starts it, in each language, and the logo's first frame, written in
  // by the build (web/tools/StartState.cpp): shown while the module is still on its way.
  const START = @DS_START_STATE@;
  // A page whose fonts took this long is on a slow network, which takes seconds for the module.
  const SLOW_LOAD_MS = 1000;
  const MODULE_GRACE_MS = 500;
  const FONTS = ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"'];
  // Browsers without idle callbacks get a few milliseconds now and then.
  const IDLE_SLICE_MS = 5;
  const IDLE_WAIT_MS = 50;
  const whenIdle =
    globalThis.requestIdleCallback?.bind(globalThis) ??
    ((run) => setTimeout(() => run({ timeRemaining: () => IDLE_SLICE_MS }), IDLE_WAIT_MS));

  function loadFailed(reason) {
    const box = document.getElementById('load-error');
    box.textContent = DS.text('ModuleFailed', { reason });
    box.hidden = false;
    document.getElementById('window').hidden = true;
    document.documentElement.dataset.state = 'failed';
  }

  // Leaves the focus where it is: the note must not take the keys from the window.
  function clipNote(text) {
    document.getElementById('message-text').textContent = text;
    const box = document.getElementById('message');
    box.hidden = false;
    const close = () => {
      box.hidden = true;
    };
    document.getElementById('message-ok').addEventListener('click', close);
    box.querySelector('.titlebutton.close').addEventListener('click', close);
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(DS.text('ScriptMissing', { file: src })));
      document.head.append(script);
    });
  }

  // The module's loader fetches its binary as soon as it runs: asked for beside the loader itself,
  // it comes a round trip sooner.
  function askForModuleBinary() {
    const link = document.createElement('link');
    Object.assign(link, { rel: 'preload', href: MODULE_BINARY, as: 'fetch', crossOrigin: 'anonymous' });
    document.head.append(link);
  }

  // Why the page has no bytes of the clip to give the module, in the module's words
  // (web/WebMain.cpp).
  const CLIP_MISSING = 'missing';
  const CLIP_UNREADABLE = 'unreadable';
  const CLIP_TOO_LARGE = 'too large';

  // Gives the clip up once its bytes have stopped coming for CLIP_STALL_MS while the window waits
  // for it: a clip that stalls must not hold the window back, and Firefox does not even settle a
  // fetch whose body is withheld. Before the window is ready to start, the clip takes its time.
  function stallWatch(abort) {
    let timer = 0;
    let waiting = false;
    let settled = false;
    const watch = {
      expired: false,
      wait() {
        if (settled) return;
        waiting = true;
        watch.moved();
      },
      moved() {
        if (!waiting) return;
        clearTimeout(timer);
        timer = setTimeout(() => {
          watch.expired = true;
          abort.abort();
        }, CLIP_STALL_MS);
      },
      stop() {
        settled = true;
        waiting = false;
        clearTimeout(timer);
      },
    };
    return watch;
  }

  // The clip's bytes, or why there are none. The desktop's reader refuses a file over its limit
  // without reading it (AVI::MaxFileBytes, which the build writes here); the page likewise stops
  // at the announced size, or else as soon as more than that has come, before a clip of any size
  // costs the tab its memory. Its body is taken as it comes, from the page's start: Firefox reads
  // a response's body ahead of the page without bound, so a body left unread could fill the tab's
  // memory while the module loads, whatever the page then refuses.
  async function readClip(responding, limit, watch) {
    const lost = () => (watch.expired ? CLIP_UNREADABLE : CLIP_MISSING);
    try {
      const response = await responding;
      if (!response) return lost();
      if (!response.ok) {
        response.body?.cancel();
        return CLIP_MISSING;
      }
      const length = response.headers.get('Content-Length');
      // A packed body's length is not the clip's.
      if (length !== null && !response.headers.has('Content-Encoding') && Number(length) > limit) {
        response.body.cancel();
        return CLIP_TOO_LARGE;
      }
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        watch.moved();
        size += value.length;
        if (size > limit) {
          reader.cancel();
          return CLIP_TOO_LARGE;
        }
        chunks.push(value);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes;
    } catch {
      return lost();
    } finally {
      watch.stop();
    }
  }

  async function boot() {
    document.documentElement.dataset.state = 'loading';
    DS.language.translatePage();
    DS.language.addSwitch();
    const packed = DS.packed;
    // The clip is asked for at once: waiting for the module to ask would add a round trip.
    const abort = new AbortController();
    const watch = stallWatch(abort);
    const asked = packed
      ? Promise.resolve(packed.clip)
      : fetch(encodeURIComponent(CLIP_NAME), { signal: abort.signal }).catch(() => null);
    const clip = readClip(asked, CLIP_FILE_BYTES, watch);
    // Text measured before the font is there would be measured in another one.
    const fonts = Promise.all(FONTS.map((f) => document.fonts.load(f))).catch(() => null);
    // The window as the program starts it, once it can be drawn in its fonts, while the module is
    // still on its way: the speed benchmark's "shown". Where the page and its fonts came quickly the
    // module follows in a moment, and the window shown ahead would show its starting width for that
    // moment before the program lays it out for a wider page: there it waits a little for the module.
    fonts.then(() => {
      const wait = performance.now() > SLOW_LOAD_MS ? 0 : MODULE_GRACE_MS;
      setTimeout(() => {
        if (document.documentElement.dataset.state !== 'loading') return;
        DS.view.preview(START.languages[DS.language.code], START.logo);
        performance.mark('dstructs-shown');
      }, wait);
    });
    let module;
    try {
      if (!packed) {
        // Asked for once the window can be shown: on a slow network the module would otherwise
        // share the line with the fonts, and the window would wait for both.
        await fonts;
        askForModuleBinary();
        await Promise.all([loadScript(PANELS_SCRIPT), loadScript(MODULE_SCRIPT)]);
      }
      const wasmBinary = packed ? await packed.wasm : undefined;
      module = await new Promise((resolve, reject) => {
        createDstructs({
          wasmBinary,
          onAbort: (what) => reject(new Error(String(what))),
          printErr: (text) => console.error(text),
        }).then(resolve, reject);
      });
    } catch (error) {
      abort.abort();
      loadFailed(error && error.message ? error.message : String(error));
      return;
    }
    await fonts;
    watch.wait();
    const file = await clip;
    DS.view.attach();
    // Connected before start-up, so that the window's behaviour is there for the first event.
    DS.view.connect((name, event, value) => module.dispatch(name, event, value));
    module.setLanguage(DS.language.code);
    // A message about the clip names where it was looked for: the page's folder on its server.
    const folder = decodeURIComponent(new URL('.', location.href).pathname);
    const clipFailure = module.start(file, folder);
    DS.view.show();
    if (clipFailure) {
      DS.view.clearLogo();
      clipNote(clipFailure);
    }
    DS.panels.attach(module);
    // A link to a state opens it in the window started.
    DS.panels.openFromAddress();
    // Another language chosen goes on with the session: the module says its texts again, the
    // panels take theirs.
    DS.language.onChange((code) => {
      module.setLanguage(code);
      DS.panels.retranslate();
    });
    DS.module = module;
    // The pictures and the logo are on their canvases by now: the speed benchmark's "ready".
    performance.mark('dstructs-ready');
    document.documentElement.dataset.state = 'running';
    // The values the timers add, rasterised before a tick needs them (web/WebForm.h).
    whenIdle(function rasterise(deadline) {
      if (module.rasteriseAhead(deadline.timeRemaining())) whenIdle(rasterise);
    });
  }

  boot();
})();
