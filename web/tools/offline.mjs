// Writes the page's service worker (page/sw.js.in) with the list of the page's files and a hash
// of their names and contents, so that any change of a file is a new worker with a new cache.
// Usage: node offline.mjs <sw.js.in> <static folder> <out sw.js> <file>…
// The file is rewritten only when it changes: an unchanged build keeps the worker the browsers have.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, folder, out, ...files] = process.argv.slice(2);
if (!out || files.length === 0) {
  console.error('usage: node offline.mjs <sw.js.in> <static folder> <out sw.js> <file>…');
  process.exit(2);
}
const hash = createHash('sha256');
for (const file of [...files].sort()) {
  hash.update(file + '\0');
  hash.update(readFileSync(join(folder, file)));
  hash.update('\0');
}
// Names as the page asks for them: relative to the folder, each part escaped.
const urls = files.map((file) => file.split('/').map(encodeURIComponent).join('/'));
const text = readFileSync(template, 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(urls, null, 2));
if (!existsSync(out) || readFileSync(out, 'utf8') !== text) writeFileSync(out, text);
