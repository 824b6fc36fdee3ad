'use strict';
// Loaded by the test page only (build/web/web/static-test), after view.js: the browser tests
// listen to every event the page's controls raise, ahead of the program.
(() => {
  const listeners = [];
  const connect = DSView.connect;
  DSView.connect = (sink) =>
    connect((...event) => {
      for (const listener of listeners) listener(...event);
      sink(...event);
    });
  DSView.listen = (fn) => listeners.push(fn);
})();
