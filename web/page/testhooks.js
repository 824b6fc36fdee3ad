'use strict';
// Loaded by the test page only (build/web/web/static-test), after view.js: the browser tests
// listen to every event the page's controls raise, ahead of the program.
(() => {
  const listeners = [];
  const connect = DS.view.connect;
  DS.view.connect = (sink) =>
    connect((...event) => {
      for (const listener of listeners) listener(...event);
      sink(...event);
    });
  DS.view.listen = (fn) => listeners.push(fn);
})();
