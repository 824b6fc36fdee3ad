// How the browser tests and the page benchmark start Debian's Chromium: headless, as root, and
// quiet on a machine whose only network is the loopback, where its background connections would
// be refused many at a time.
export const CHROMIUM = process.env.DS_CHROMIUM ?? '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // Glyphs placed as the desktop canvas places them, so text pixels compare.
  '--font-render-hinting=none',
  // The page follows the browser's language: the browser speaks the program's own, Russian, unless
  // a test asks the page for another.
  '--lang=ru',
  '--accept-lang=ru',
];
