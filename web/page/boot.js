'use strict';
// Starts the page: the web font, the logo clip and the WebAssembly module, then the window.
// A module that does not load leaves a message in the page instead of an empty window. A clip that
// cannot be read stops the desktop program; on a web host it is the folder's most fragile file
// and only decorates, so the page shows the desktop's message in a note the student can close and
// runs the window with an empty logo place. The page packed into one file (web/tools/bundle.mjs)
// carries the module and the clip itself (DSPacked).
(() => {
  const MODULE_SCRIPT = 'dstructs.js';
  // As the build names it (CMakeLists.txt, DS_LOGO_CLIP_NAME).
  const CLIP_NAME = '@DS_LOGO_CLIP_NAME@';
  const FONTS = ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"'];
  // Browsers without idle callbacks get a few milliseconds now and then.
  const IDLE_SLICE_MS = 5;
  const IDLE_WAIT_MS = 50;
  const whenIdle =
    globalThis.requestIdleCallback?.bind(globalThis) ??
    ((run) => setTimeout(() => run({ timeRemaining: () => IDLE_SLICE_MS }), IDLE_WAIT_MS));

  function loadFailed(reason) {
    const box = document.getElementById('load-error');
    box.textContent = DSText('ModuleFailed', reason);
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
      script.onerror = () => reject(new Error(DSText('ScriptMissing', src)));
      document.head.append(script);
    });
  }

  const CLIP_TOO_LARGE = 'too large';

  // The clip's bytes, CLIP_TOO_LARGE, or null when there is none to be had. The desktop's reader
  // refuses a file over its limit without reading it (AVI::MaxFileBytes, which the module gives
  // as clipFileBytes); the page likewise stops at the announced size, or else as soon as more
  // than that has come, before a clip of any size costs the tab its memory.
  async function readClip(response, limit) {
    if (!response) return null;
    try {
      if (!response.ok) {
        response.body?.cancel();
        return null;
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
      return null;
    }
  }

  async function boot() {
    document.documentElement.dataset.state = 'loading';
    DSLanguage.translatePage();
    DSLanguage.addSwitch();
    // A served clip is asked for once the module has said how much of it to take: Firefox reads a
    // response's body ahead of the page without bound, so a clip asked for early could fill the
    // tab's memory while the module loads, whatever the page then refuses.
    const packed = globalThis.DSPacked;
    const askClip = () => fetch(encodeURIComponent(CLIP_NAME)).catch(() => null);
    // Text measured before the font is there would be measured in another one.
    const fonts = Promise.all(FONTS.map((f) => document.fonts.load(f))).catch(() => null);
    let module;
    try {
      if (!packed) await loadScript(MODULE_SCRIPT);
      const wasmBinary = packed ? await packed.wasm : undefined;
      module = await new Promise((resolve, reject) => {
        createDstructs({
          wasmBinary,
          onAbort: (what) => reject(new Error(String(what))),
          printErr: (text) => console.error(text),
        }).then(resolve, reject);
      });
    } catch (error) {
      loadFailed(error && error.message ? error.message : String(error));
      return;
    }
    await fonts;
    const bytes = await readClip(await (packed ? packed.clip : askClip()), module.clipFileBytes);
    // The module looks for the clip in a folder of its own files named as the page's folder on
    // its server, so that a message about the clip names where it was looked for.
    const folder = decodeURIComponent(new URL('.', location.href).pathname);
    module.FS.mkdirTree(folder);
    module.FS.chdir(folder);
    if (bytes instanceof Uint8Array) module.FS.writeFile(CLIP_NAME, bytes);
    DSView.attach();
    // Connected before start-up, so that the window's behaviour is there for the first event.
    DSView.connect((name, event, value) => module.dispatch(name, event, value));
    module.setLanguage(DSLanguage.code);
    const clipFailure = module.start(bytes === CLIP_TOO_LARGE);
    DSView.show();
    if (clipFailure) clipNote(clipFailure);
    DSPanels.attach(module);
    // Another language chosen goes on with the session: the module says its texts again, the
    // panels take theirs.
    DSLanguage.onChange((code) => {
      module.setLanguage(code);
      DSPanels.retranslate();
    });
    globalThis.dstructs = module;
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
