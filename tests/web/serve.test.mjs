// The page's static server (web/serve.mjs), in this process and as its command line, on folders of
// small files made here; the built page's folder only for what its own files need.
// Environment: DS_WEB_STATIC (the built static folder; without it that one test is skipped).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  truncateSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { request as httpRequest } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, createBrotliDecompress, createGunzip, gunzipSync } from 'node:zlib';

import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const SERVER = join(here, '../../web/serve.mjs');
const STATIC = process.env.DS_WEB_STATIC ?? join(here, '../../build/web/web/static');
const CLIP = '##_Resource_Tarsellogo-vl.avi';
const MiB = 1 << 20;

const temporary = [];
const servers = [];

function temporaryFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  temporary.push(folder);
  return folder;
}

async function serveFolder(folder) {
  const server = await serve(folder, { port: 0 });
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}`;
}

after(() => {
  for (const server of servers) {
    server.close();
    server.closeAllConnections();
  }
  for (const folder of temporary) rmSync(folder, { recursive: true, force: true });
});

// A raw request, the path sent as it is written.
function get(base, path, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(base);
    const req = httpRequest({ hostname, port, path, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', reject);
    });
    req.on('error', reject);
    req.end();
  });
}

// A request written out by hand, for methods Node's client would not send as they are; resolves
// with the status line and headers the server answers with, before it closes.
function rawRequest(base, line) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(base);
    const socket = connect(Number(port), hostname, () => socket.write(`${line}\r\nHost: ${hostname}\r\n\r\n`));
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk));
    socket.on('end', () => resolve(answer.split('\r\n\r\n')[0]));
    socket.on('error', reject);
  });
}

// A promise that fails after MS, rather than keep a test waiting for an answer that never comes.
function within(ms, promise, what) {
  let timer;
  const late = new Promise((resolve, reject) => (timer = setTimeout(() => reject(new Error(`no answer: ${what}`)), ms)));
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A body as it was before the server packed it.
const UNPACK = { gzip: gunzipSync, br: brotliDecompressSync };
const unpacked = (response) => (UNPACK[response.headers['content-encoding']] ?? ((b) => b))(response.body);

// Downloads without keeping anything: counts the content's bytes, unpacked when it comes packed.
function download(base, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(base);
    const req = httpRequest({ hostname, port, path, headers }, (res) => {
      const coding = res.headers['content-encoding'];
      const gzip = coding === 'gzip';
      const body = gzip ? res.pipe(createGunzip()) : coding === 'br' ? res.pipe(createBrotliDecompress()) : res;
      let bytes = 0;
      body.on('data', (c) => (bytes += c.length));
      body.on('end', () => resolve({ status: res.statusCode, gzip, bytes, ...(coding === 'br' ? { br: true } : {}) }));
      body.on('error', reject);
    });
    req.on('error', reject);
    req.end();
  });
}

// The command line, on any free port; resolves once it has printed its address.
async function startCli(folder) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--quiet', folder], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(createInterface({ input: child.stdout }), 'line');
  return { child, base: line.trim().replace(/\/$/, '') };
}

// A command line that should stop by itself; one that keeps serving is stopped after a while.
// USER is the command that runs it as another user, if any.
async function runCli(...args) {
  return runCliAs([], ...args);
}

async function runCliAs(user, ...args) {
  const [program, ...rest] = [...user, process.execPath, SERVER, ...args];
  const child = spawn(program, rest, { stdio: ['ignore', 'pipe', 'pipe'], timeout: 10_000 });
  let stderr = '';
  child.stderr.on('data', (c) => (stderr += c));
  const [code] = await once(child, 'exit');
  return { code, stderr };
}

// Text that gzip shrinks, different in each file.
const text = (name) => `${name}\n` + 'a stack, a queue and ten stacks in fifty cells\n'.repeat(200);

// name, Content-Type, sent gzipped to a browser that takes it
const FILES = [
  ['index.html', 'text/html; charset=utf-8', true],
  ['boot.js', 'text/javascript; charset=utf-8', true],
  ['empty.js', 'text/javascript; charset=utf-8', true],
  ['style.css', 'text/css; charset=utf-8', true],
  ['dstructs.wasm', 'application/wasm', true],
  ['fonts/Sans.ttf', 'font/ttf', true],
  ['fonts/Sans.otf', 'font/otf', true],
  ['fonts/Sans.woff2', 'font/woff2', false],
  ['icon.svg', 'image/svg+xml', true],
  ['favicon.ico', 'image/x-icon', true],
  ['app.webmanifest', 'application/manifest+json', true],
  ['data.json', 'application/json', true],
  ['notes.txt', 'text/plain; charset=utf-8', true],
  ['picture.png', 'image/png', false],
  [CLIP, 'video/x-msvideo', true],
  ['old.gz', 'application/gzip', false],
  ['no-extension', 'application/octet-stream', false],
];

// The site's folder, and beside it what the site must not show: a folder and a folder whose name
// starts with the site's own.
let site;
let base;
before(async () => {
  const top = temporaryFolder('dstructs serve ');
  site = join(top, 'site');
  mkdirSync(join(site, 'fonts'), { recursive: true });
  for (const [name] of FILES) writeFileSync(join(site, name), name === 'empty.js' ? '' : text(name));
  mkdirSync(join(top, 'private'));
  writeFileSync(join(top, 'private', 'secret.txt'), 'secret\n');
  mkdirSync(join(top, 'site-private'));
  writeFileSync(join(top, 'site-private', 'secret.txt'), 'secret\n');
  symlinkSync('notes.txt', join(site, 'to-notes.txt'));
  symlinkSync('fonts', join(site, 'to-fonts'));
  symlinkSync('../private/secret.txt', join(site, 'to-secret.txt'));
  symlinkSync(join(top, 'private'), join(site, 'to-private'));
  symlinkSync('../site-private/secret.txt', join(site, 'to-neighbour.txt'));
  symlinkSync('/etc/passwd', join(site, 'to-passwd'));
  symlinkSync('..', join(site, 'to-parent'));
  symlinkSync('no-such-file.txt', join(site, 'dangling.txt'));
  symlinkSync('site', join(top, 'site-link'));
  base = await serveFolder(site);
});

describe('the server', () => {
  test('answers hostile and ordinary paths, and serves nothing outside its folder', async () => {
    const linked = await serveFolder(join(site, '..', 'site-link'));
    // base, path, status
    const cases = [
      [base, '/', 200],
      [base, '/%23%23_Resource_Tarsellogo-vl.avi', 200],
      [base, '/no-such-file.js', 404],
      [base, '/../../../../etc/passwd', 404], // the URL's own dots are resolved within the folder
      [base, '/' + '..%2F'.repeat(12) + 'etc%2Fpasswd', 403], // escaped slashes are not
      [base, '/%2e%2e/%2e%2e/etc/passwd', 404],
      [base, '/fonts', 404],
      [base, '/fonts/', 404],
      [base, '/%E0%A4%A', 400],
      [base, '/notes.txt%00.png', 404],
      // Symbolic links: within the folder they are followed, out of it they are not there.
      [base, '/to-notes.txt', 200],
      [base, '/to-fonts/Sans.ttf', 200],
      [base, '/to-secret.txt', 404],
      [base, '/to-private/secret.txt', 404],
      [base, '/to-neighbour.txt', 404],
      [base, '/to-passwd', 404],
      [base, '/to-parent/private/secret.txt', 404],
      [base, '/to-parent/site/notes.txt', 200],
      [base, '/dangling.txt', 404],
      // A folder given through a link is served as the folder it leads to.
      [linked, '/notes.txt', 200],
      [linked, '/to-notes.txt', 200],
      [linked, '/to-secret.txt', 404],
    ];
    for (const [where, path, status] of cases) {
      const response = await get(where, path);
      assert.equal(response.status, status, path);
      assert.doesNotMatch(response.body.toString(), /secret|root:/, path);
    }
  });

  test('sends each type as what it is, gzipped when that makes it smaller', async () => {
    for (const [name, type, packs] of FILES) {
      const path = '/' + name.split('/').map(encodeURIComponent).join('/');
      const content = readFileSync(join(site, name));
      const plain = await get(base, path);
      assert.equal(plain.status, 200, name);
      assert.equal(plain.headers['content-type'], type, name);
      assert.equal(plain.headers['content-encoding'], undefined, name);
      assert.equal(plain.headers['x-content-type-options'], 'nosniff', name);
      assert.match(plain.headers['content-security-policy'], /default-src 'self'/, name);
      assert.deepEqual(plain.body, content, name);

      // A browser's header, which takes Brotli as well as gzip.
      const headers = { 'Accept-Encoding': 'gzip, deflate, br' };
      const packed = await get(base, path, { headers });
      assert.equal(packed.headers['content-encoding'], packs ? 'br' : undefined, name);
      assert.deepEqual(unpacked(packed), content, name);
      const gzipped = await get(base, path, { headers: { 'Accept-Encoding': 'gzip' } });
      assert.equal(gzipped.headers['content-encoding'], packs ? 'gzip' : undefined, name);
      assert.deepEqual(unpacked(gzipped), content, name);
      if (packs && content.length > 0) assert.ok(packed.body.length < content.length, name);
      assert.equal(Number(packed.headers['content-length']), packed.body.length, name);

      const head = await get(base, path, { method: 'HEAD', headers });
      assert.equal(head.status, 200, name);
      assert.equal(head.body.length, 0, name);
      for (const field of ['content-type', 'content-encoding', 'content-length', 'etag'])
        assert.equal(head.headers[field], packed.headers[field], `${name}: ${field}`);
    }
  });

  test('packs only for an Accept-Encoding that takes a packing and does not prefer the plain body', async () => {
    // Accept-Encoding, the coding sent: Brotli where the client weighs it no lower than gzip
    const cases = [
      [undefined, undefined],
      ['', undefined],
      ['gzip', 'gzip'],
      ['GZip', 'gzip'],
      ['x-gzip', 'gzip'],
      ['deflate, gzip;q=1.0, br', 'br'],
      ['gzip;q=0', undefined],
      ['gzip ; q=0.000', undefined],
      ['gzip;q=0.001', 'gzip'],
      ['gzip;q=nonsense', undefined],
      ['deflate, br', 'br'],
      ['br', 'br'],
      ['BR', 'br'],
      ['br;q=0, gzip', 'gzip'],
      ['gzip, br;q=0.5', 'gzip'],
      ['br;q=0.5, gzip;q=0.4', 'br'],
      ['br;q=0, gzip;q=0, *', undefined],
      ['*', 'br'],
      ['*;q=0', undefined],
      ['gzip, *;q=0', 'gzip'],
      ['*, gzip;q=0', 'br'],
      ['*, br;q=0', 'gzip'],
      ['identity', undefined],
      ['identity;q=0, gzip', 'gzip'],
      ['gzip;q=0.5, identity', undefined],
      ['gzip, identity;q=0.5', 'gzip'],
      ['br;q=0.5, identity', undefined],
      ['br, identity;q=0.5', 'br'],
    ];
    const content = readFileSync(join(site, 'dstructs.wasm'));
    for (const [accept, coding] of cases) {
      const headers = accept === undefined ? {} : { 'Accept-Encoding': accept };
      const response = await get(base, '/dstructs.wasm', { headers });
      assert.equal(response.status, 200, accept);
      assert.equal(response.headers['content-encoding'], coding, accept);
      assert.equal(response.headers.vary, 'Accept-Encoding', accept);
      assert.deepEqual(unpacked(response), content, accept);
    }
  });

  test('refuses any method but GET and HEAD, saying which it allows', async () => {
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH', 'TRACE']) {
      const response = await get(base, '/notes.txt', { method });
      assert.equal(response.status, 405, method);
      assert.equal(response.headers.allow, 'GET, HEAD', method);
      assert.doesNotMatch(response.body.toString(), /fifty cells/, method);
    }
    // Methods Node's parser knows nothing of, or hands to another handler.
    for (const line of ['FOO /notes.txt HTTP/1.1', 'CONNECT 127.0.0.1:443 HTTP/1.1', 'get /notes.txt HTTP/1.1']) {
      const answer = await rawRequest(base, line);
      assert.match(answer, /^HTTP\/1\.1 405 /, line);
      assert.match(answer, /\r\nAllow: GET, HEAD(\r\n|$)/, line);
    }
    assert.match(await rawRequest(base, 'GET /notes.txt HTTP/1.1\r\nConnection: close'), /^HTTP\/1\.1 200 /);
    assert.match(await rawRequest(base, 'GET /notes.txt HTTP/1.1 nonsense'), /^HTTP\/1\.1 400 /);
  });

  test('answers a single byte range with 206, one past the end with 416, and anything else whole', async () => {
    const content = Buffer.from('0123456789');
    writeFileSync(join(site, 'digits.txt'), content);
    writeFileSync(join(site, 'none.txt'), '');
    const whole = await get(base, '/digits.txt');
    assert.equal(whole.headers['accept-ranges'], 'bytes');
    const modified = whole.headers['last-modified'];
    // path, request headers, status, the part sent (first and last byte) or, for 416, the size
    const cases = [
      ['/digits.txt', { Range: 'bytes=0-3' }, 206, [0, 3]],
      ['/digits.txt', { Range: 'bytes=7-' }, 206, [7, 9]],
      ['/digits.txt', { Range: 'bytes=-3' }, 206, [7, 9]],
      ['/digits.txt', { Range: 'bytes=-30' }, 206, [0, 9]],
      ['/digits.txt', { Range: 'bytes=9-9' }, 206, [9, 9]],
      ['/digits.txt', { Range: 'bytes=4-1000' }, 206, [4, 9]],
      ['/digits.txt', { Range: 'bytes = 2 - 4' }, 206, [2, 4]],
      // Asked packed, a part still comes as the file's own bytes.
      ['/digits.txt', { Range: 'bytes=1-2', 'Accept-Encoding': 'gzip, br' }, 206, [1, 2]],
      ['/digits.txt', { Range: 'bytes=1-2', 'If-Range': modified }, 206, [1, 2]],
      ['/digits.txt', { Range: 'bytes=10-' }, 416, 10],
      ['/digits.txt', { Range: 'bytes=10-20' }, 416, 10],
      ['/digits.txt', { Range: 'bytes=-0' }, 416, 10],
      ['/none.txt', { Range: 'bytes=0-' }, 416, 0],
      ['/none.txt', { Range: 'bytes=-1' }, 416, 0],
      ['/digits.txt', { Range: 'bytes=0-1,4-5' }, 200],
      ['/digits.txt', { Range: 'bytes=5-2' }, 200],
      ['/digits.txt', { Range: 'bytes=-' }, 200],
      ['/digits.txt', { Range: 'bytes=x-3' }, 200],
      ['/digits.txt', { Range: 'items=0-3' }, 200],
      ['/digits.txt', { Range: 'bytes=1-2', 'If-Range': whole.headers.etag }, 200],
      ['/digits.txt', { Range: 'bytes=1-2', 'If-Range': 'Tue, 02 Jan 2024 03:04:04 GMT' }, 200],
    ];
    for (const [path, headers, status, part] of cases) {
      const what = `${path} ${JSON.stringify(headers)}`;
      const response = await get(base, path, { headers });
      assert.equal(response.status, status, what);
      assert.equal(response.headers['content-encoding'], undefined, what);
      if (status === 206) {
        const [first, last] = part;
        assert.equal(response.headers['content-range'], `bytes ${first}-${last}/${content.length}`, what);
        assert.deepEqual(response.body, content.subarray(first, last + 1), what);
        assert.equal(Number(response.headers['content-length']), last + 1 - first, what);
      } else if (status === 416) {
        assert.equal(response.headers['content-range'], `bytes */${part}`, what);
      } else {
        assert.equal(response.headers['content-range'], undefined, what);
        assert.deepEqual(response.body, content, what);
      }
    }
    // HEAD knows no ranges.
    const head = await get(base, '/digits.txt', { method: 'HEAD', headers: { Range: 'bytes=0-3' } });
    assert.equal(head.status, 200);
    assert.equal(head.headers['content-length'], String(content.length));
  });

  test('answers 404 for a named pipe, and keeps answering after many requests for it', { timeout: 30_000 }, async () => {
    const folder = temporaryFolder('dstructs serve pipe ');
    writeFileSync(join(folder, 'notes.txt'), text('notes'));
    execFileSync('mkfifo', [join(folder, 'pipe.js')]);
    symlinkSync('pipe.js', join(folder, 'to-pipe.js'));
    // Out of the test's process: a server whose file threads were held would keep it from ending.
    const { child, base: where } = await startCli(folder);
    try {
      // More requests than Node has file threads, at once.
      const paths = Array.from({ length: 8 }, (_, i) => (i % 2 ? '/pipe.js' : '/to-pipe.js'));
      const answers = await within(
        10_000,
        Promise.all(paths.map((path, i) => get(where, path, { method: i % 3 ? 'GET' : 'HEAD' }))),
        'the pipe',
      );
      assert.deepEqual(
        answers.map((a) => a.status),
        paths.map(() => 404),
      );
      const after = await within(10_000, get(where, '/notes.txt'), 'a file after the pipe');
      assert.equal(after.status, 200);
    } finally {
      child.kill();
      await once(child, 'exit');
    }
  });

  test('answers If-None-Match and If-Modified-Since with 304, the tag first', async () => {
    // A fraction of a second, which Last-Modified cannot carry.
    const seconds = Date.UTC(2024, 0, 2, 3, 4, 5) / 1000 + 0.75;
    utimesSync(join(site, 'notes.txt'), seconds, seconds);
    const first = await get(base, '/notes.txt');
    const tag = first.headers.etag;
    const modified = first.headers['last-modified'];
    assert.match(tag, /^W\/".+"$/);
    assert.equal(modified, 'Tue, 02 Jan 2024 03:04:05 GMT');
    assert.equal(first.headers['cache-control'], 'no-cache');
    const earlier = 'Tue, 02 Jan 2024 03:04:04 GMT';
    const later = 'Wed, 03 Jan 2024 00:00:00 GMT';

    // request headers, status
    const cases = [
      [{ 'If-None-Match': tag }, 304],
      [{ 'If-None-Match': `"other", ${tag}` }, 304],
      [{ 'If-None-Match': tag.slice(2) }, 304], // the same tag, said strong
      [{ 'If-None-Match': '*' }, 304],
      [{ 'If-None-Match': '"other"' }, 200],
      [{ 'If-None-Match': tag, 'Accept-Encoding': 'gzip' }, 304],
      [{ 'If-Modified-Since': modified }, 304],
      [{ 'If-Modified-Since': later }, 304],
      [{ 'If-Modified-Since': earlier }, 200],
      [{ 'If-Modified-Since': 'yesterday' }, 200],
      [{ 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],
      [{ 'If-None-Match': tag, 'If-Modified-Since': earlier }, 304],
    ];
    for (const [headers, status] of cases) {
      const response = await get(base, '/notes.txt', { headers });
      const what = JSON.stringify(headers);
      assert.equal(response.status, status, what);
      assert.equal(response.headers.etag, tag, what);
      assert.equal(response.headers['last-modified'], modified, what);
      assert.equal(response.body.length, status === 304 ? 0 : first.body.length, what);
    }
  });

  test('sends a rewritten file anew, gzipped too, to a client holding the old tag', async () => {
    const file = join(site, 'rewritten.js');
    writeFileSync(file, text('before'));
    utimesSync(file, 1_700_000_000, 1_700_000_000);
    const headers = { 'Accept-Encoding': 'gzip' };
    const old = await get(base, '/rewritten.js', { headers });
    writeFileSync(file, text('after, and longer'));
    utimesSync(file, 1_700_000_001, 1_700_000_001);
    const fresh = await get(base, '/rewritten.js', { headers: { ...headers, 'If-None-Match': old.headers.etag } });
    assert.equal(fresh.status, 200);
    assert.notEqual(fresh.headers.etag, old.headers.etag);
    assert.equal(gunzipSync(fresh.body).toString(), text('after, and longer'));
  });

  // Where the folder is given, what serve() rejects with and the command line prints.
  const folders = [
    ['a missing folder', () => join(site, 'no-such-folder'), 'does not exist'],
    ['a file', () => join(site, 'notes.txt'), 'is not a folder'],
  ];
  for (const [name, folder, why] of folders)
    test(`will not start on ${name}: serve() rejects and the command line exits with 2`, async () => {
      const started = serve(folder(), { port: 0 });
      started.then((server) => server.close(), () => {});
      await assert.rejects(started, { message: `${folder()} ${why}` });
      const { code, stderr } = await runCli('--port', '0', folder());
      assert.equal(code, 2);
      assert.equal(stderr, `serve: ${folder()} ${why}\n`);
    });

  // As root every folder can be read, so the server is then started as nobody.
  const nobody = process.getuid?.() === 0 ? ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups'] : [];
  test('will not start on a folder it cannot read: the command line exits with 2', async () => {
    const top = temporaryFolder('dstructs serve locked ');
    const locked = join(top, 'locked');
    mkdirSync(locked);
    writeFileSync(join(locked, 'index.html'), text('index'));
    chmodSync(top, 0o755);
    chmodSync(locked, 0o000);
    const { code, stderr } = await runCliAs(nobody, '--port', '0', locked);
    assert.equal(stderr, `serve: ${locked} cannot be read (EACCES)\n`);
    assert.equal(code, 2);
  });

  test('keeps serving after a client leaves, or a file is cut short, in the middle of a large file', { timeout: 60_000 }, async () => {
    const folder = temporaryFolder('dstructs serve large ');
    for (const [name, size] of [
      ['large.wasm', 64 * MiB],
      ['shrinking.bin', 256 * MiB],
    ]) {
      writeFileSync(join(folder, name), '');
      truncateSync(join(folder, name), size);
    }
    const server = await serve(folder, { port: 0 });
    servers.push(server);
    // Nothing but the server's own answer may end a response that came short.
    server.keepAliveTimeout = 0;
    const where = `http://127.0.0.1:${server.address().port}`;
    const { hostname, port } = new URL(where);
    // Resolves with whether the response came whole, after `onFirst` ran on its first bytes.
    const fetchPart = (path, headers, onFirst) =>
      new Promise((resolve, reject) => {
        const req = httpRequest({ hostname, port, path, headers }, (res) => {
          res.once('data', () => onFirst(req));
          res.on('data', () => {});
          res.on('error', () => {});
          res.on('close', () => resolve(res.complete));
        });
        req.on('error', (error) => (req.destroyed ? resolve(false) : reject(error)));
        req.end();
      });
    for (const headers of [{}, { 'Accept-Encoding': 'gzip' }])
      await fetchPart('/large.wasm', headers, (req) => req.destroy());
    // The client sees the break instead of waiting for the bytes the header promised.
    const whole = await fetchPart('/shrinking.bin', {}, () => truncateSync(join(folder, 'shrinking.bin'), MiB));
    assert.equal(whole, false);
    assert.deepEqual(await download(where, '/large.wasm', { 'Accept-Encoding': 'gzip' }), {
      status: 200,
      gzip: true,
      bytes: 64 * MiB,
    });
    // Packed as it streams, with Brotli too.
    assert.deepEqual(await download(where, '/large.wasm', { 'Accept-Encoding': 'br' }), {
      status: 200,
      gzip: false,
      br: true,
      bytes: 64 * MiB,
    });
  });

  // Five clients at once on a 300 MB file, plain and gzipped, must not cost the server the file's
  // size, let alone five times it.
  test('streams a 300 MB file to five clients at once in bounded memory', { skip: !existsSync('/proc/self/status') }, async () => {
    const size = 300 * MiB;
    const folder = temporaryFolder('dstructs serve 300 MB ');
    writeFileSync(join(folder, 'large.wasm'), '');
    truncateSync(join(folder, 'large.wasm'), size); // sparse: no disk is spent
    const { child, base: where } = await startCli(folder);
    try {
      const results = await Promise.all(
        [0, 1, 2, 3, 4].map((i) => download(where, '/large.wasm', i % 2 ? { 'Accept-Encoding': 'gzip' } : {})),
      );
      assert.deepEqual(
        results,
        [0, 1, 2, 3, 4].map((i) => ({ status: 200, gzip: i % 2 === 1, bytes: size })),
      );
      const peak = Number(readFileSync(`/proc/${child.pid}/status`, 'utf8').match(/VmHWM:\s+(\d+) kB/)[1]) * 1024;
      console.log(`peak RSS of the server: ${(peak / MiB).toFixed(1)} MiB`);
      assert.ok(peak < 200 * MiB, `peak RSS ${(peak / MiB).toFixed(1)} MiB`);
    } finally {
      child.kill();
      await once(child, 'exit');
    }
  });

  test("serves every file of the built page as its own type", { skip: !existsSync(STATIC) && 'no built page' }, async () => {
    const where = await serveFolder(STATIC);
    const files = readdirSync(STATIC, { recursive: true, withFileTypes: true }).filter((e) => e.isFile());
    assert.ok(files.some((e) => e.name === 'dstructs.wasm'));
    for (const entry of files) {
      const name = relative(STATIC, join(entry.parentPath ?? entry.path, entry.name));
      const path = '/' + name.split('/').map(encodeURIComponent).join('/');
      const response = await get(where, path, { method: 'HEAD', headers: { 'Accept-Encoding': 'gzip' } });
      assert.equal(response.status, 200, name);
      assert.notEqual(response.headers['content-type'], 'application/octet-stream', name);
      if (/\.(wasm|js|html|css|ttf)$/.test(name)) assert.equal(response.headers['content-encoding'], 'gzip', name);
    }
  });
});
