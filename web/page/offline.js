'use strict';
// The served page keeps its files for visits without a network: its service worker (sw.js,
// written by the build with the list of the page's files and their hash) answers from its cache.
// It is registered once the window has started, so that keeping the files never competes with
// the first visit's own loads. A page opened from a file, or in a browser without workers, runs
// as it is.
(() => {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  const root = document.documentElement;
  const register = () =>
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('offline copy unavailable:', error.message));
  // boot.js's states: the page has settled, running or not.
  const settled = () => ['running', 'stopped', 'failed'].includes(root.dataset.state);
  if (settled()) return register();
  new MutationObserver((_, observer) => {
    if (!settled()) return;
    observer.disconnect();
    register();
  }).observe(root, { attributes: true, attributeFilter: ['data-state'] });
})();
