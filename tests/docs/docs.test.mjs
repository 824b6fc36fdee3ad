// The README and docs/ name only links, headings and source paths that exist.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deadReferences, documents } from './docrefs.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');

test('every link, heading and source path the documents name exists', () => {
  assert.deepEqual(deadReferences(root, documents(root)), []);
});

// A small tree: docs/guide.md names these; src/ holds a.cpp and b/ only.
const cases = [
  ['a link to a file that is there', '[a](../src/a.cpp)', []],
  ['a link to a missing file', '[a](../src/gone.cpp)', ['docs/guide.md: link ../src/gone.cpp']],
  ['a picture that is missing', '![p](shot.png)', ['docs/guide.md: link shot.png']],
  ['a link to a heading of its own file', '## Two words\n[t](#two-words)', []],
  ['a link to a heading that is gone', '[t](#nowhere)', ['docs/guide.md: heading #nowhere']],
  ['a link to another file\'s missing heading', '[t](../README.md#gone)', ['docs/guide.md: heading ../README.md#gone']],
  ['an address on the web', '[w](https://example.org/x)', []],
  ['a backticked path that is there, and a folder', '`src/a.cpp` and `src/b/`', []],
  ['a backticked path that is gone', 'see `src/b/c.h`, then', ['docs/guide.md: path src/b/c.h']],
  ['a file named without its extension', '`src/a`', []],
  ['a path in a command', '`node src/gone.mjs --flag`', ['docs/guide.md: path src/gone.mjs']],
  ['a path in a code block', '```sh\n./src/gone.sh\n```', ['docs/guide.md: path ./src/gone.sh']],
  ['a top-level script, missing', '```sh\n./gone.sh --web\n```', ['docs/guide.md: path ./gone.sh']],
  ['what a build makes, and installed places', '`build/x/y` `/usr/share/x` `<prefix>/bin`', []],
  ['words that are not paths', '`Ctrl+S` `a/b` `FORM::KeyRows`', []],
];

test('a reference that leads nowhere is reported, and only such a one', async (t) => {
  const tree = mkdtempSync(join(tmpdir(), 'docrefs-'));
  try {
    mkdirSync(join(tree, 'src/b'), { recursive: true });
    mkdirSync(join(tree, 'docs'));
    writeFileSync(join(tree, 'src/a.cpp'), '');
    writeFileSync(join(tree, 'README.md'), '# Top\n');
    for (const [name, text, expected] of cases) {
      await t.test(name, () => {
        writeFileSync(join(tree, 'docs/guide.md'), `${text}\n`);
        assert.deepEqual(deadReferences(tree, [join(tree, 'docs/guide.md')]), expected);
      });
    }
  } finally {
    rmSync(tree, { recursive: true, force: true });
  }
});
