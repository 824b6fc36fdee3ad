'use strict';
// The page as a course site's activity (SCORM 1.2): it finds the site's API in the frames about
// it, reports the lesson's status, score and the session's time, and keeps the student's place
// in the suspend data, so that a student who comes back goes on where they were. Where no API is
// found the page runs as it is. The site's API is another program's: every call is guarded, and
// what goes wrong with it is said on the console only, never stopping the page.
(() => {
  const P = DS.panels;
  // The standard search looks this many frames up from the page, then from its opener.
  const API_NESTING = 7;
  const NOT_ATTEMPTED = 'not attempted';
  const INCOMPLETE = 'incomplete';
  const RESUME = 'resume';
  const SUSPEND = 'suspend';
  const MINUTE_S = 60;
  const HOUR_S = 3600;
  // CMITimespan: hours of at least 2 and at most 4 digits.
  const TIMESPAN_HOURS = 9999;

  const warn = (...what) => console.warn('course site:', ...what);

  // A frame's API, or null where there is none or the frame is another site's.
  function apiOf(frame) {
    try {
      const api = frame.API;
      return api && typeof api === 'object' ? api : null;
    } catch {
      return null;
    }
  }

  function parentOf(frame) {
    try {
      const parent = frame.parent;
      return parent && parent !== frame ? parent : null;
    } catch {
      return null;
    }
  }

  function searchUp(frame) {
    for (let tries = 0; frame && tries <= API_NESTING; ++tries) {
      const api = apiOf(frame);
      if (api) return api;
      frame = parentOf(frame);
    }
    return null;
  }

  function findApi() {
    const api = searchUp(window);
    if (api) return api;
    let opener = null;
    try {
      opener = window.opener;
    } catch {
      opener = null;
    }
    return opener ? searchUp(opener) : null;
  }

  // "HHHH:MM:SS.SS", as the data model writes a time span.
  function timespan(milliseconds) {
    const hundredths = Math.max(0, Math.round(milliseconds / 10));
    const total = Math.min(Math.floor(hundredths / 100), TIMESPAN_HOURS * HOUR_S + HOUR_S - 1);
    const pad = (n, width) => String(n).padStart(width, '0');
    const hours = Math.floor(total / HOUR_S);
    const minutes = Math.floor((total % HOUR_S) / MINUTE_S);
    const seconds = total % MINUTE_S;
    return `${pad(hours, 4)}:${pad(minutes, 2)}:${pad(seconds, 2)}.${pad(hundredths % 100, 2)}`;
  }

  // The course site's side of the page: null when the page is no activity of one.
  let site = null;

  // An API call that cannot harm the page: its answer, or null where it threw. An answer of
  // "false" is a refusal, told with the API's own error.
  function call(name, ...args) {
    if (!site) return null;
    try {
      const method = site.api[name];
      if (typeof method !== 'function') {
        warn(`${name} is missing`);
        return null;
      }
      const answer = method.apply(site.api, args);
      if (answer === false || answer === 'false') {
        let reason = '';
        try {
          const code = site.api.LMSGetLastError();
          reason = `${code} ${site.api.LMSGetErrorString(code)}`;
        } catch {
          reason = '';
        }
        warn(`${name}(${args.join(', ')}) refused`, reason);
        return null;
      }
      return answer;
    } catch (error) {
      warn(`${name} threw`, error?.message ?? String(error));
      return null;
    }
  }

  const get = (element) => {
    const value = call('LMSGetValue', element);
    return typeof value === 'string' ? value : value === null ? '' : String(value);
  };
  const set = (element, value) => call('LMSSetValue', element, String(value)) !== null;

  // Starts the session with the site, if there is one: the place kept there when the student comes
  // back to go on, else null.
  function begin() {
    const api = findApi();
    if (!api) return null;
    site = { api, started: performance.now(), finished: false, status: '' };
    if (call('LMSInitialize', '') === null) {
      site = null;
      return null;
    }
    const status = get('cmi.core.lesson_status');
    if (status === '' || status === NOT_ATTEMPTED) set('cmi.core.lesson_status', INCOMPLETE);
    const place = get('cmi.core.entry') === RESUME ? get('cmi.suspend_data') : '';
    window.addEventListener('pagehide', finish);
    window.addEventListener('beforeunload', finish);
    return place || null;
  }

  // The lesson's result and the student's place, kept by the site at once: a tab closed without
  // its unload events loses nothing. A lesson without exercises has no score (raw null).
  function report({ status, raw, min, max, place }) {
    if (!site || site.finished) return;
    if (status && status !== site.status) {
      set('cmi.core.lesson_status', status);
      site.status = status;
    }
    if (raw !== null && raw !== undefined) {
      set('cmi.core.score.min', min);
      set('cmi.core.score.max', max);
      set('cmi.core.score.raw', raw);
    }
    if (place !== undefined) set('cmi.suspend_data', place);
    call('LMSCommit', '');
  }

  // The session's end: its time, and whether the student will come back to it.
  function finish() {
    if (!site || site.finished) return;
    site.finished = true;
    set('cmi.core.session_time', timespan(performance.now() - site.started));
    if (!['passed', 'completed', 'failed'].includes(site.status)) set('cmi.core.exit', SUSPEND);
    call('LMSCommit', '');
    call('LMSFinish', '');
  }

  P.scorm = { begin, report, finish, timespan, active: () => site !== null && !site.finished };
})();
