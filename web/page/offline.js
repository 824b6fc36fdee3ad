'use strict';
// The served page keeps its files for visits without a network: its service worker (sw.js,
// written by the build with the list of the page's files and their hash) answers from its cache.
// A page opened from a file, or in a browser without workers, runs as it is.
(() => {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('offline copy unavailable:', error.message));
})();
