// Packs a lesson into the page in one file, for a teacher to mail, or into a course site's SCORM
// 1.2 package: the page with the lesson (checked first by the core's own reader, as `dstructs
// --check-lesson` checks it, and refused with its faults) and the package's manifest, nothing
// else. Usage (scripts/lesson-page.sh runs it on the web build):
//   node lesson-page.mjs <packing.json> [--scorm] [--lang ru|en] LESSON.json OUT
// packing.json is written by the build: the shipped page's folder, its clip's name and the
// lesson checker (web/tools/CheckLesson.cpp, compiled for Node.js).
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname } from 'node:path';
import { pathToFileURL } from 'node:url';

import { bundle } from './bundle.mjs';
import { zip } from './zip.mjs';

export const MANIFEST = 'imsmanifest.xml';

const xml = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// The lesson's file checked: its titles by language, or null with its faults said on stderr.
function check(checker, lesson, language) {
  const run = spawnSync(process.execPath, [checker, '--lang', language, lesson], { encoding: 'utf8' });
  process.stderr.write(run.stderr ?? '');
  if (run.status !== 0) return null;
  const titles = {};
  for (const line of run.stdout.split('\n').filter(Boolean)) {
    const space = line.indexOf(' ');
    titles[line.slice(0, space)] = line.slice(space + 1);
  }
  return titles;
}

// An identifier of XML's kind made from the lesson's file name.
const identifier = (name) => `dstructs-${name.replace(/[^A-Za-z0-9_.-]/g, '_')}`;

// A SCORM 1.2 content-aggregation manifest of one organization with one item, whose resource is
// the one SCO: the page, the package's only other file.
export function manifest(name, title, page) {
  const id = identifier(name);
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${id}" version="1"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="${id}-organization">
    <organization identifier="${id}-organization">
      <title>${xml(title)}</title>
      <item identifier="${id}-item" identifierref="${id}-page" isvisible="true">
        <title>${xml(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="${id}-page" type="webcontent" adlcp:scormtype="sco" href="${xml(page)}">
      <file href="${xml(page)}"/>
    </resource>
  </resources>
</manifest>
`;
}

export function packLesson({ packing, lesson, out, scorm = false, language = 'en' }) {
  const { folder, clip, checker } = JSON.parse(readFileSync(packing, 'utf8'));
  const titles = check(checker, lesson, language);
  if (!titles) return false;
  const file = basename(lesson);
  const html = Buffer.from(bundle(folder, clip, { lesson: { name: file, bytes: readFileSync(lesson) } }), 'utf8');
  mkdirSync(dirname(out), { recursive: true });
  if (!scorm) {
    writeFileSync(out, html);
    return true;
  }
  const name = file.replace(/\.json$/i, '');
  // The page's name in the manifest's href, a URI: the lesson's name in letters a URI takes as
  // they are.
  const page = `${name.replace(/[^A-Za-z0-9._-]+/g, '-').replace(/^-+|-+$/g, '') || 'lesson'}.html`;
  const title = titles[language] ?? Object.values(titles)[0];
  writeFileSync(
    out,
    zip([
      { name: MANIFEST, data: Buffer.from(manifest(name, title, page), 'utf8') },
      { name: page, data: html },
    ]),
  );
  return true;
}

function main(args) {
  const options = { scorm: false, language: 'en' };
  const rest = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--scorm') options.scorm = true;
    else if (args[i] === '--lang') options.language = args[++i];
    else rest.push(args[i]);
  }
  const [packing, lesson, out] = rest;
  if (!out) {
    console.error('usage: node lesson-page.mjs <packing.json> [--scorm] [--lang ru|en] LESSON.json OUT');
    process.exit(2);
  }
  // The checker has said why.
  if (!packLesson({ packing, lesson, out, ...options })) process.exit(1);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
