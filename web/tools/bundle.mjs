// Packs the built page's folder into one HTML file that runs opened from disk (file://), offline:
// a file a teacher can mail or upload to a course site. Usage:
//   node bundle.mjs <static folder> <clip name> <out.html>
// A page with a lesson packed in, which it opens as it starts, is made by lesson-page.mjs.
//
// Everything the page loads goes inside: its scripts and style sheet inline, the fonts as data
// URLs, and the WebAssembly and the logo clip gzipped as base64 blocks, which the browser unpacks
// (DecompressionStream) for the start-up script to hand to the module (web/page/boot.js,
// DS.packed): a third of their size as they are. The file's content-security policy allows
// exactly its own inline scripts and style sheet by their SHA-256 hashes, and WebAssembly
// compilation; nothing is loaded from anywhere, not even from beside the file.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const MODULE_SCRIPT = 'dstructs.js';
export const WASM = 'dstructs.wasm';
// What the start-up script of a served page asks for itself once the window is shown.
const LATER_SCRIPTS = ['panels.js', MODULE_SCRIPT];
// The served page's registration of its service worker: a file has no worker.
const SERVED_ONLY = ['offline.js'];

const FONT_TYPES = { '.woff2': 'font/woff2', '.woff': 'font/woff', '.ttf': 'font/ttf', '.otf': 'font/otf' };

const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// A script's text inline: it must not end its own element early.
function inlineScript(text, name) {
  if (/<\/script/i.test(text) || /<!--/.test(text)) throw new Error(`bundle: ${name} cannot be inlined as it is`);
  return text;
}

// The style sheet with its url()s to the page's fonts made data URLs.
function inlineStyle(css, folder) {
  return css.replace(/url\((['"]?)([^'")]+)\1\)/g, (whole, _quote, path) => {
    if (path.startsWith('data:')) return whole;
    const type = FONT_TYPES[path.slice(path.lastIndexOf('.'))];
    if (!type) throw new Error(`bundle: style.css refers to ${path}, which is no font`);
    return `url(data:${type};base64,${readFileSync(join(folder, path)).toString('base64')})`;
  });
}

// The policy for the file: nothing but what it carries.
export function policy(scripts, styles) {
  return [
    "default-src 'none'",
    `script-src ${scripts.map(sha256).join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${styles.map(sha256).join(' ')}`,
    'font-src data:',
    'img-src data: blob:',
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

// A lesson's file name for the page's messages, as an attribute's text.
const attribute = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

// `lesson`, where given, is { name, bytes }: a lesson file the page opens as it starts.
export function bundle(folder, clipName, { lesson } = {}) {
  let html = readFileSync(join(folder, 'index.html'), 'utf8');
  const scripts = [];
  const styles = [];

  // The controls' places are written into their style attributes, which a policy without
  // 'unsafe-inline' ignores; they are kept as data and set through the style object, which the
  // page reads them back from (web/page/view.js), before any other script runs.
  html = html.replace(/ style="([^"]*)"/g, ' data-packed-style="$1"');
  scripts.push(
    "'use strict';\n" +
      "for (const e of document.querySelectorAll('[data-packed-style]')) {\n" +
      '  e.style.cssText = e.dataset.packedStyle;\n' +
      "  e.removeAttribute('data-packed-style');\n" +
      '}\n',
  );

  // The page's own scripts, in their order, after the document they work on: boot.js is
  // deferred in the folder's page, and an inline script cannot be.
  const own = [];
  html = html.replace(/<script src="([^"]+)"( defer)?><\/script>\n?/g, (_, src) => {
    if (!SERVED_ONLY.includes(src)) own.push(src);
    return '';
  });
  const boot = own.indexOf('boot.js');
  if (boot < 0) throw new Error('bundle: the page has no boot.js');
  own.splice(boot, 1);
  for (const src of [...own, ...LATER_SCRIPTS]) scripts.push(inlineScript(readFileSync(join(folder, src), 'utf8'), src));
  // The module's binary and the clip as the start-up script takes them: the binary's bytes
  // (a promise) and the clip as the response a server would give (its body read as it unpacks).
  scripts.push(
    "'use strict';\n" +
      'DS.packed = (() => {\n' +
      '  const unpacked = (id) => {\n' +
      '    const element = document.getElementById(id);\n' +
      '    const text = atob(element.textContent);\n' +
      '    element.remove();\n' +
      '    const bytes = new Uint8Array(text.length);\n' +
      '    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n' +
      "    return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')));\n" +
      '  };\n' +
      "  const wasm = unpacked('packed-wasm').arrayBuffer().then((buffer) => new Uint8Array(buffer));\n" +
      "  const clip = unpacked('packed-clip');\n" +
      "  const name = document.getElementById('packed-lesson')?.dataset.name;\n" +
      '  const lesson =\n' +
      '    name === undefined\n' +
      '      ? null\n' +
      "      : { name, bytes: unpacked('packed-lesson').arrayBuffer().then((buffer) => new Uint8Array(buffer)) };\n" +
      '  return { wasm, clip, lesson };\n' +
      '})();\n',
  );
  scripts.push(inlineScript(readFileSync(join(folder, 'boot.js'), 'utf8'), 'boot.js'));

  const css = inlineStyle(readFileSync(join(folder, 'style.css'), 'utf8'), folder);
  styles.push(css);
  html = html.replace('<link rel="stylesheet" href="style.css">', () => `<style>${css}</style>`);
  // A manifest and a service worker belong to a served page, not to a file, and so do the hints
  // to fetch its files early.
  html = html.replace(/<link rel="manifest"[^>]*>\n?/, '');
  html = html.replace(/<!--[^>]*-->\n(?=<link rel="preload")/, '');
  html = html.replace(/<link rel="preload"[^>]*>\n?/g, '');

  const data = (id, bytes, attributes = '') =>
    `<script type="application/gzip" id="${id}"${attributes}>${gzipSync(bytes, { level: 9 }).toString('base64')}</script>\n`;
  const tail =
    data('packed-wasm', readFileSync(join(folder, WASM))) +
    data('packed-clip', readFileSync(join(folder, clipName))) +
    (lesson ? data('packed-lesson', lesson.bytes, ` data-name="${attribute(lesson.name)}"`) : '') +
    scripts.map((s) => `<script>${s}</script>\n`).join('');
  if (!html.includes('</body>')) throw new Error('bundle: the page has no </body>');
  html = html.replace('</body>', () => `${tail}</body>`);

  const meta = /(<!--[^>]*-->\n)?<meta http-equiv="Content-Security-Policy" content="[^"]*">/;
  if (!meta.test(html)) throw new Error('bundle: the page has no content-security policy to replace');
  html = html.replace(
    meta,
    () =>
      '<!-- Everything the page needs is in this file; nothing else is reached. -->\n' +
      `<meta http-equiv="Content-Security-Policy" content="${policy(scripts, styles)}">`,
  );
  return html;
}

function main(args) {
  const [folder, clipName, out] = args;
  if (!out) {
    console.error('usage: node bundle.mjs <static folder> <clip name> <out.html>');
    process.exit(2);
  }
  mkdirSync(dirname(out), { recursive: true });
  writeFileSync(out, bundle(folder, clipName));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
