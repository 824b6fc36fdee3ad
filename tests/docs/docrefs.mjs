// Finds what the Markdown documents name that is not there: a link or a picture whose file is
// missing, a link to a heading that no longer exists, and a path in backticks or in a code block
// that names a file or folder of the source tree that has gone.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { basename, dirname, join, relative, resolve } from 'node:path';

// Folders a build or a tool makes: their paths are outputs, not sources.
const MADE = new Set(['build', 'node_modules', '.git']);

// GitHub's anchor for a heading: lower case, punctuation dropped, spaces to hyphens.
export function slug(heading) {
  return heading
    .trim()
    .toLowerCase()
    .replace(/[`*_]/g, '')
    .replace(/[^\p{L}\p{N}\- ]/gu, '')
    .replace(/ /g, '-');
}

function split(text) {
  const prose = [];
  const code = [];
  let fenced = false;
  for (const line of text.split('\n')) {
    if (/^\s*```/.test(line)) fenced = !fenced;
    else (fenced ? code : prose).push(line);
  }
  return { prose: prose.join('\n'), code: code.join('\n') };
}

export function anchors(text) {
  const found = new Set();
  for (const line of split(text).prose.split('\n')) {
    const heading = /^#{1,6}\s+(.*?)\s*#*\s*$/.exec(line);
    if (heading) found.add(slug(heading[1]));
  }
  return found;
}

// A path of the source tree: its first part is one of the tree's own top-level entries. A name
// without its extension stands for the file it names (`DSinterface/Translators`); a script run as
// `./name.sh` is one of the top level's.
function sourcePathMissing(root, top, word) {
  const path = word.replace(/^\.\//, '').replace(/\/$/, '');
  const topScript = word.startsWith('./') && !path.includes('/') && /\.\w+$/.test(path);
  if (!topScript && !(top.has(path.split('/')[0]) && (path.includes('/') || /\.\w+$/.test(path))))
    return false;
  const full = join(root, path);
  if (existsSync(full)) return false;
  const folder = dirname(full);
  const stem = basename(full) + '.';
  return !(existsSync(folder) && readdirSync(folder).some((name) => name.startsWith(stem)));
}

function words(span) {
  return span
    .split(/\s+/)
    .map((word) => word.replace(/^[("'«]+|[)"',.:;»]+$/g, ''))
    .filter((word) => word && !/[*<>$…{}~=]/.test(word) && !/^[a-z]+:\/\//.test(word));
}

// Each reference of the documents that leads nowhere, as "file: what".
export function deadReferences(root, files) {
  const top = new Set(readdirSync(root).filter((name) => !MADE.has(name)));
  const dead = [];
  for (const file of files) {
    const text = readFileSync(file, 'utf8');
    const { prose, code } = split(text);
    const where = relative(root, file);
    for (const [, target] of prose.matchAll(/!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)/g)) {
      if (/^[a-z][a-z0-9+.-]*:/i.test(target)) continue;
      const [path, anchor] = target.split('#');
      const full = path ? resolve(dirname(file), decodeURIComponent(path)) : file;
      if (!existsSync(full)) {
        dead.push(`${where}: link ${target}`);
      } else if (anchor !== undefined && statSync(full).isFile() && full.endsWith('.md') &&
                 !anchors(readFileSync(full, 'utf8')).has(anchor)) {
        dead.push(`${where}: heading ${target}`);
      }
    }
    const spans = [...prose.replace(/!?\[[^\]]*\]\([^)]*\)/g, '').matchAll(/`([^`\n]+)`/g)].map((m) => m[1]);
    for (const word of [...spans.flatMap(words), ...words(code)]) {
      if (sourcePathMissing(root, top, word)) dead.push(`${where}: path ${word}`);
    }
  }
  return dead;
}

// The project's own documents: the README and everything in docs/.
export function documents(root) {
  const docs = join(root, 'docs');
  return [join(root, 'README.md'),
          ...readdirSync(docs).filter((name) => name.endsWith('.md')).sort().map((name) => join(docs, name))];
}
