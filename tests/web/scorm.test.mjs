// A lesson handed out: the single-file page with the lesson packed in, opened from disk, and the
// course site's SCORM 1.2 package, its manifest checked and its page run under scorm-again's
// runtime as a course site runs it: the exercise worked and its score and status read back from
// the runtime, a second session going on at the student's place, the same page with no runtime,
// and with a runtime whose calls throw or refuse.
// Environment: DS_WEB_SCORM (the shipped lessons' packages), DS_WEB_PACKING (what the packer packs
// with), DS_WEB_STATIC (the test page, for the core's answer to the lesson's exercise),
// DS_BROWSER, DS_CHROMIUM, DS_FIREFOX (tests/web/browsers.mjs).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { createServer } from 'node:http';
import { extname, normalize } from 'node:path';

import { launch } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const SCORM = process.env.DS_WEB_SCORM ?? join(here, '../../build/web/web/scorm');
const PACKING = process.env.DS_WEB_PACKING ?? join(here, '../../build/web/web/packing.json');
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static-test');
const PACKER = join(here, '../../web/tools/lesson-page.mjs');
const RUNTIME = join(here, 'node_modules/scorm-again/dist/scorm12.js');
const LESSON = 'ten-stacks';
const START_TIMEOUT_MS = 30000;

// A zip read by Python's zipfile, an unpacker of its own: the names it holds, and it unpacked.
const UNZIP = 'import json, sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint(json.dumps(z.namelist()))\nz.extractall(sys.argv[2])';
// The manifest read by Python's strict XML parser, which refuses a document that is not well formed.
const MANIFEST = `import json, sys, xml.etree.ElementTree as ET
CP = '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}'
ADLCP = '{http://www.adlnet.org/xsd/adlcp_rootv1p2}'
root = ET.parse(sys.argv[1]).getroot()
orgs = root.find(CP + 'organizations')
print(json.dumps({
  'root': root.tag,
  'schema': root.findtext(CP + 'metadata/' + CP + 'schema'),
  'version': root.findtext(CP + 'metadata/' + CP + 'schemaversion'),
  'default': orgs.get('default'),
  'organizations': [{'id': o.get('identifier'), 'title': o.findtext(CP + 'title'),
                     'items': [i.get('identifierref') for i in o.iter(CP + 'item')]}
                    for o in orgs.findall(CP + 'organization')],
  'resources': [{'id': r.get('identifier'), 'type': r.get('type'), 'scormtype': r.get(ADLCP + 'scormtype'),
                 'href': r.get('href'), 'files': [f.get('href') for f in r.findall(CP + 'file')]}
                for r in root.find(CP + 'resources').findall(CP + 'resource')],
}))`;

const python = (script, ...args) => JSON.parse(execFileSync('python3', ['-c', script, ...args], { encoding: 'utf8' }));

// The course site's page: scorm-again's SCORM 1.2 runtime as window.API (none, or one of the
// test's own, as the query says), the package's page in a frame.
const SITE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>course site</title><script src="scorm12.js"></script>
<script>
'use strict';
const asked = new URLSearchParams(location.search);
const kind = asked.get('api');
const refusing = () => 'false';
if (kind === 'throwing')
  window.API = new Proxy({}, { get: () => () => { throw new Error('the site is down'); } });
else if (kind === 'refusing')
  window.API = { LMSInitialize: refusing, LMSGetValue: () => '', LMSSetValue: refusing, LMSCommit: refusing,
                 LMSFinish: refusing, LMSGetLastError: () => '101', LMSGetErrorString: () => 'General exception' };
else if (kind !== 'none') {
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  // What the page set, as it set it: the session's time is written only.
  window.sent = {};
  window.commits = 0;
  window.API.on('LMSSetValue.cmi.*', (element, value) => { window.sent[element] = value; });
  window.API.on('LMSCommit', () => { ++window.commits; });
  if (asked.has('resume')) window.API.loadFromJSON({ core: { entry: 'resume' }, suspend_data: asked.get('resume') });
}
</script></head>
<body><iframe id="sco" width="1360" height="640"></iframe>
<script>
'use strict';
// Straight in the site's frame, below a player page of its own, or in a window of its own, as
// course sites open an activity: the page looks in its parents and then its opener.
const frame = document.getElementById('sco');
if (asked.has('window')) {
  frame.remove();
  window.open('package/${LESSON}.html', 'sco');
} else frame.src = asked.has('nested') ? 'player.html' : asked.get('page') ?? 'package/${LESSON}.html';
</script></body></html>
`;
// A site's player page between the site and the package, as course sites frame an activity.
const PLAYER = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>player</title></head>
<body><iframe id="inner" src="package/${LESSON}.html" width="1340" height="620"></iframe></body></html>
`;

// The course site's own server: its files as they are, with none of the page's server's policy
// headers, which would forbid the packed page's inline scripts on this site.
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json', '.css': 'text/css', '.woff2': 'font/woff2' };
function siteServer(root) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://site').pathname));
    let file = join(root, path);
    if (path.endsWith('/')) file = join(file, 'index.html');
    if (!file.startsWith(root) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let served;
let folder;
let profile;
let downloads;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'dstructs course site '));
  mkdirSync(join(folder, 'package'));
  python(UNZIP, join(SCORM, `${LESSON}.zip`), join(folder, 'package'));
  copyFileSync(RUNTIME, join(folder, 'scorm12.js'));
  writeFileSync(join(folder, 'site.html'), SITE);
  writeFileSync(join(folder, 'player.html'), PLAYER);
  // The lesson without its exercise, packed as a teacher would, for a lesson with no score.
  const lesson = JSON.parse(readFileSync(join(here, '../../lessons', `${LESSON}.json`), 'utf8'));
  for (const step of lesson.steps) delete step.exercise;
  writeFileSync(join(folder, 'reading.json'), JSON.stringify(lesson, null, 2));
  execFileSync(process.execPath, [PACKER, PACKING, '--scorm', join(folder, 'reading.json'), join(folder, 'reading.zip')]);
  python(UNZIP, join(folder, 'reading.zip'), join(folder, 'reading'));
  // The test page beside it, for the core's own answer to the lesson's exercise.
  cpSync(STATIC, join(folder, 'test'), { recursive: true });
  profile = mkdtempSync(join(tmpdir(), 'dstructs-scorm-'));
  downloads = mkdtempSync(join(tmpdir(), 'dstructs downloads '));
  const server = await siteServer(folder);
  served = { browser: await launch({ profile, downloads }), server, url: `http://127.0.0.1:${server.address().port}/` };
});

after(async () => {
  await served?.browser.close();
  served?.server.close();
  for (const made of [folder, profile, downloads]) if (made) rmSync(made, { recursive: true, force: true });
});

// The lesson's panel in the page (in its frame on the site's page), once it has opened.
async function lessonIn(frame) {
  await frame.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: START_TIMEOUT_MS });
  await frame.waitForFunction(() => /\d/.test(document.getElementById('lessonStepOf')?.textContent ?? ''), {
    timeout: START_TIMEOUT_MS,
  });
  return frame;
}

async function openSite(query) {
  const page = await served.browser.newPage();
  await page.setViewport({ width: 1366, height: 660, deviceScaleFactor: 1 });
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(`${served.url}site.html${query}`);
  const handle = await page.waitForSelector('#sco');
  const frame = await lessonIn(await handle.contentFrame());
  return { page, frame, problems };
}

const textOf = (frame, id) => frame.$eval(`#${id}`, (e) => e.textContent);
const press = async (frame, id) => {
  await frame.$eval(`#${id}`, (b) => b.focus());
  await frame.$eval(`#${id}`, (b) => b.click());
};
const cmi = (page) =>
  page.evaluate(() => {
    const { core, suspend_data: suspendData } = window.API.cmi;
    return {
      status: core.lesson_status,
      raw: core.score.raw,
      min: core.score.min,
      max: core.score.max,
      time: window.sent['cmi.core.session_time'],
      exit: window.sent['cmi.core.exit'],
      commits: window.commits,
      suspendData,
    };
  });

describe('a lesson handed out', () => {
  test('each shipped lesson\'s package holds its manifest and its page, and the manifest names only them', () => {
    for (const zip of readdirSync(SCORM).filter((n) => n.endsWith('.zip'))) {
      const name = zip.replace(/\.zip$/, '');
      const scratch = mkdtempSync(join(tmpdir(), 'dstructs package '));
      try {
        const held = python(UNZIP, join(SCORM, zip), scratch);
        assert.deepEqual(held.sort(), ['imsmanifest.xml', `${name}.html`].sort(), zip);
        const manifest = python(MANIFEST, join(scratch, 'imsmanifest.xml'));
        assert.equal(manifest.root, '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}manifest');
        assert.deepEqual([manifest.schema, manifest.version], ['ADL SCORM', '1.2']);
        assert.equal(manifest.organizations.length, 1);
        const [organization] = manifest.organizations;
        assert.equal(manifest.default, organization.id);
        assert.ok(organization.title.length > 0);
        const [resource] = manifest.resources;
        assert.equal(manifest.resources.length, 1);
        assert.deepEqual(organization.items, [resource.id]);
        assert.deepEqual([resource.type, resource.scormtype, resource.href], ['webcontent', 'sco', `${name}.html`]);
        for (const file of [resource.href, ...resource.files]) assert.ok(held.includes(file), `${zip} holds ${file}`);
      } finally {
        rmSync(scratch, { recursive: true, force: true });
      }
    }
  });

  test('the packer refuses a broken lesson with the reader\'s faults, and packs nothing', () => {
    const scratch = mkdtempSync(join(tmpdir(), 'dstructs packer '));
    try {
      const lesson = readFileSync(join(here, '../../lessons', `${LESSON}.json`), 'utf8');
      const broken = join(scratch, 'broken.json');
      writeFileSync(broken, lesson.replace('"seed": 2027', '"seed": -1'));
      const out = join(scratch, 'broken.html');
      const run = spawnSync(process.execPath, [PACKER, PACKING, broken, out], { encoding: 'utf8' });
      assert.equal(run.status, 1);
      assert.match(run.stderr, /broken\.json:\d+:\d+: error: steps\[3\]\.exercise\.seed is -1, outside 0 … 4294967295/);
      assert.equal(existsSync(out), false);
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  });

  test('a lesson\'s file named with a space or in Cyrillic makes a package whose manifest names its page', () => {
    const scratch = mkdtempSync(join(tmpdir(), 'dstructs packer '));
    try {
      for (const [name, page] of [
        ['my lesson.json', 'my-lesson.html'],
        ['урок.json', 'lesson.html'],
      ]) {
        const lesson = join(scratch, name);
        copyFileSync(join(here, '../../lessons', `${LESSON}.json`), lesson);
        const zip = join(scratch, `${name}.zip`);
        const run = spawnSync(process.execPath, [PACKER, PACKING, '--scorm', lesson, zip], { encoding: 'utf8' });
        assert.equal(run.status, 0, run.stderr);
        const unpacked = join(scratch, `${name} unpacked`);
        assert.deepEqual(python(UNZIP, zip, unpacked).sort(), ['imsmanifest.xml', page].sort(), name);
        assert.equal(python(MANIFEST, join(unpacked, 'imsmanifest.xml')).resources[0].href, page, name);
      }
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  });

  test('the package\'s page opened from disk shows the lesson\'s first step, with no server', async () => {
    const page = await served.browser.newPage();
    await page.goto(pathToFileURL(join(folder, 'package', `${LESSON}.html`)).href);
    await lessonIn(page);
    assert.equal(await textOf(page, 'lessonStepOf'), 'Шаг 1 из 4');
    assert.match(await textOf(page, 'lessonText'), /^Десять стеков делят одну память/);
    await page.close();
  });

  test('on a course site: the exercise\'s score and status recorded, and the next session goes on at the student\'s place', async () => {
    const answerPage = await served.browser.newPage();
    await answerPage.goto(`${served.url}test/`);
    await answerPage.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: START_TIMEOUT_MS });
    const answer = await answerPage.evaluate(() => globalThis.DS.module.testExerciseSolution(0, 0, 2027));
    await answerPage.close();

    const { page, frame, problems } = await openSite('');
    assert.equal((await cmi(page)).status, 'incomplete', 'the lesson started');
    for (let k = 0; k < 3; ++k) await press(frame, 'lessonNext');
    assert.equal(await textOf(frame, 'lessonStepOf'), 'Шаг 4 из 4');
    await press(frame, 'lessonOpenExercise');
    for (const [i, value] of [answer.freeCells, ...answer.firstCells].entries())
      await frame.$eval(
        `#exerciseField${i}`,
        (input, text) => {
          input.value = text;
          input.dispatchEvent(new Event('input', { bubbles: true }));
        },
        String(value),
      );
    await press(frame, 'exerciseCheck');
    assert.equal(await textOf(frame, 'lessonScore'), 'Баллы урока: 100 из 100');
    let site = await cmi(page);
    assert.deepEqual([site.status, site.raw, site.min, site.max], ['passed', '100', '0', '100']);
    assert.ok(site.commits > 0, 'committed as the score came');
    // The student steps back and leaves: the site keeps where.
    await press(frame, 'lessonBack');
    await page.$eval('#sco', (f) => f.remove());
    site = await cmi(page);
    assert.match(site.time, /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
    assert.equal(site.exit, undefined, 'a lesson passed is not suspended');
    assert.ok(site.suspendData.length > 0);
    assert.deepEqual(await page.evaluate(() => window.API.isTerminated()), true, 'the session finished');
    assert.deepEqual(problems, []);
    await page.close();

    const again = await openSite(`?resume=${encodeURIComponent(site.suspendData)}`);
    assert.equal(await textOf(again.frame, 'lessonStepOf'), 'Шаг 3 из 4', 'at the step the student left');
    assert.equal(await textOf(again.frame, 'lessonScore'), 'Баллы урока: 100 из 100');
    await press(again.frame, 'lessonNext');
    assert.match(await textOf(again.frame, 'lessonExercise'), /^Упражнение шага: /, 'the exercise done before');
    assert.deepEqual(again.problems, []);
    await again.page.close();
  });

  test('on a course site, a lesson without exercises is completed at its last step, with no score', async () => {
    const { page, frame, problems } = await openSite('?page=reading/reading.html');
    for (let k = 0; k < 3; ++k) await press(frame, 'lessonNext');
    assert.equal(await textOf(frame, 'lessonStepOf'), 'Шаг 4 из 4');
    const site = await cmi(page);
    assert.deepEqual([site.status, site.raw], ['completed', ''], 'no score set');
    assert.equal(await page.evaluate(() => 'cmi.core.score.raw' in window.sent), false);
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const api of ['none', 'throwing', 'refusing'])
    test(`a site with ${api === 'none' ? 'no API' : `an API whose calls are ${api}`}: the lesson runs as a plain page`, async () => {
      const { page, frame, problems } = await openSite(`?api=${api}`);
      assert.equal(await textOf(frame, 'lessonStepOf'), 'Шаг 1 из 4');
      await press(frame, 'lessonNext');
      assert.equal(await textOf(frame, 'lessonStepOf'), 'Шаг 2 из 4');
      await frame.waitForFunction(() => document.getElementById('edStkLen').value === '5', { timeout: 20000 });
      await page.$eval('#sco', (f) => f.remove());
      assert.deepEqual(problems, []);
      await page.close();
    });

  // The package's page two frames below the site's API, and in a window the site opened.
  for (const [how, query] of [
    ['two frames below the site', '?nested'],
    ['in a window the site opened', '?window'],
  ])
    test(`the page finds the site's API ${how}`, async () => {
      const page = await served.browser.newPage();
      await page.goto(`${served.url}site.html${query}`);
      const packageFrame = async () => {
        for (;;) {
          for (const candidate of [...(await served.browser.pages()).flatMap((p) => p.frames())])
            if (candidate.url().endsWith(`package/${LESSON}.html`)) return candidate;
          await new Promise((r) => setTimeout(r, 100));
        }
      };
      const frame = await lessonIn(await packageFrame());
      await press(frame, 'lessonNext');
      await page.waitForFunction(() => window.API.cmi.suspend_data.length > 0, { timeout: 10000 });
      assert.equal((await cmi(page)).status, 'incomplete');
      for (const other of await served.browser.pages()) if (other !== page && other.url().includes('package/')) await other.close();
      await page.close();
    });
});
