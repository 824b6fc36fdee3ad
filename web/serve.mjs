// A small static server for the page: node serve.mjs [--port N] [--quiet] <folder>
// It listens on 127.0.0.1 only, sends text, fonts and the module packed with Brotli or gzip to
// browsers that take it, and prints the page's address. Port 0 takes any free port.
import { createServer } from 'node:http';
import { constants as fs } from 'node:fs';
import { access, open, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { Readable } from 'node:stream';
import { pipeline } from 'node:stream/promises';
import { constants as zlib, createBrotliCompress, createGzip } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.map': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.avi': 'video/x-msvideo',
  '.gz': 'application/gzip',
};
// Formats that shrink when packed. WOFF and WOFF2 fonts, PNG and .gz files are packed already:
// packing would cost time and win nothing. The logo clip's frames are mostly one colour: gzip takes
// its 39 kB to about 1 kB.
const COMPRESSED = new Set([
  '.html', '.js', '.mjs', '.css', '.txt', '.json', '.map', '.webmanifest', '.wasm', '.svg', '.ico', '.ttf', '.otf',
  '.avi',
]);
// The page reaches nothing but this server; the header says so to the browser as well.
const POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; " +
  "img-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

// Packing the module on every load would cost each reload tens of milliseconds, so small files
// keep their packed body. Anything larger is packed as it streams, and the cache as a whole stays
// bounded whatever the folder holds.
const CACHED_FILE_BYTES = 4 << 20;
const CACHE_BYTES = 16 << 20;

// The only methods it serves; the others are answered with this list.
const ALLOWED = 'GET, HEAD';

// A folder that is missing, not a folder or not readable: the command line's mistake, not the
// server's.
class FolderError extends Error {}

// The q value the header gives each coding, by lower-case name; a malformed entry counts as absent.
function codingWeights(header) {
  const weights = new Map();
  for (const entry of header.split(',')) {
    const [name, ...params] = entry.split(';').map((part) => part.trim());
    if (!name) continue;
    let q = 1;
    for (const param of params) {
      const [key, value = ''] = param.split('=').map((part) => part.trim());
      if (key.toLowerCase() === 'q') q = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(value) ? Number(value) : NaN;
    }
    if (!Number.isNaN(q)) weights.set(name.toLowerCase(), q);
  }
  return weights;
}

// The coding to send, 'br', 'gzip' or null for the body as it is: the client must take it (by
// name, or through *) at a weight above zero and not prefer the unpacked body; of the two, the one
// it weighs higher, Brotli (about a fifth smaller for the module) when it weighs them alike.
// Without the header a client gets the body as it is.
function chooseCoding(header) {
  if (header === undefined) return null;
  const weights = codingWeights(header);
  const any = weights.get('*') ?? 0;
  const br = weights.get('br') ?? any;
  const gzip = weights.get('gzip') ?? weights.get('x-gzip') ?? any;
  const best = br > 0 && br >= gzip ? 'br' : gzip > 0 ? 'gzip' : null;
  if (best === null) return null;
  const identity = weights.get('identity');
  return identity === undefined || Math.max(br, gzip) >= identity ? best : null;
}

// A packer for CODING. A body kept for many requests is worth Brotli's best; one packed as it
// streams gets a quicker level.
function packer(coding, size, kept) {
  if (coding === 'gzip') return createGzip();
  return createBrotliCompress({
    params: {
      [zlib.BROTLI_PARAM_QUALITY]: kept ? zlib.BROTLI_MAX_QUALITY : 5,
      [zlib.BROTLI_PARAM_SIZE_HINT]: size,
    },
  });
}

// The bytes from START up to END (exclusive) as they were measured: never more than announced,
// should the file grow meanwhile. (A read stream cannot be asked for no bytes at all.)
const contents = (handle, start, end) =>
  end === start ? Readable.from([]) : handle.createReadStream({ autoClose: false, start, end: end - 1 });

// The one byte range a Range header asks for, as { start, end } with END exclusive; 'unsatisfiable'
// when it starts past the end; null for a header to ignore, which gets the whole file: another
// unit, a malformed header, or several ranges (which a page never asks for, and a whole body
// answers correctly).
function byteRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.replace(/\s+/g, ''));
  if (!match || (match[1] === '' && match[2] === '')) return null;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    return suffix === 0 || size === 0 ? 'unsatisfiable' : { start: Math.max(0, size - suffix), end: size };
  }
  const start = Number(match[1]);
  const last = match[2] === '' ? Infinity : Number(match[2]);
  if (last < start) return null;
  return start >= size ? 'unsatisfiable' : { start, end: Math.min(last + 1, size) };
}

// If-Range: the range only while the file is the one the client holds a part of. Weak tags never
// match, as a part of one body cannot be joined to a part of another that merely means the same.
function rangeStillValid(request, mtimeMs) {
  const condition = request.headers['if-range'];
  if (condition === undefined) return true;
  if (/^(W\/)?"/.test(condition.trim())) return false;
  const date = Date.parse(condition);
  return !Number.isNaN(date) && Math.floor(mtimeMs / 1000) * 1000 === date;
}

// A weak validator: a file rewritten within the same millisecond at the same size goes unseen,
// which a folder that a build writes can live with.
const entityTag = (info) => `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;

function notModified(request, tag, mtimeMs) {
  const match = request.headers['if-none-match'];
  // The tag is the finer check; a date beside it is only for caches that know no tags.
  if (match !== undefined)
    return match.split(',').some((t) => t.trim() === '*' || t.trim().replace(/^W\//, '') === tag.replace(/^W\//, ''));
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  // Last-Modified carries whole seconds.
  return !Number.isNaN(since) && Math.floor(mtimeMs / 1000) * 1000 <= since;
}

export async function serve(root, { port = 8080, host = '127.0.0.1' } = {}) {
  root = resolve(root);
  let realRoot;
  try {
    realRoot = await realpath(root);
    if (!(await stat(realRoot)).isDirectory()) throw new FolderError(`${root} is not a folder`);
    // Served without a check, such a folder would answer 404 to every request.
    await access(realRoot, fs.R_OK | fs.X_OK);
  } catch (error) {
    if (error instanceof FolderError) throw error;
    throw new FolderError(error.code === 'ENOENT' ? `${root} does not exist` : `${root} cannot be read (${error.code})`);
  }
  const inside = (path, folder) => path === folder || path.startsWith(folder.endsWith(sep) ? folder : folder + sep);

  const packed = new Map(); // coding and real path -> { tag, body: Promise<Buffer> }, oldest first
  let packedBytes = 0;

  function packedBody(real, coding, handle, size, tag) {
    const path = `${coding}:${real}`;
    const cached = packed.get(path);
    if (cached?.tag === tag) return cached.body;
    if (cached) forget(path);
    const chunks = [];
    const entry = {
      tag,
      size: 0,
      body: pipeline(contents(handle, 0, size), packer(coding, size, true), async (source) => {
        for await (const chunk of source) chunks.push(chunk);
      }).then(() => Buffer.concat(chunks)),
    };
    packed.set(path, entry);
    entry.body.then(
      (body) => {
        if (packed.get(path) !== entry) return;
        entry.size = body.length;
        packedBytes += body.length;
        for (const [oldest] of packed) {
          if (packedBytes <= CACHE_BYTES) break;
          forget(oldest);
        }
      },
      () => packed.get(path) === entry && packed.delete(path),
    );
    return entry.body;
  }

  function forget(path) {
    packedBytes -= packed.get(path).size;
    packed.delete(path);
  }

  async function answer(request, response) {
    const fail = (code, text, headers = {}) => {
      response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
      response.end(text);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD')
      return fail(405, 'Method not allowed\n', { Allow: ALLOWED });
    let path;
    try {
      const url = new URL(request.url, 'http://localhost');
      const name = decodeURIComponent(url.pathname);
      path = normalize(join(root, name.endsWith('/') ? name + 'index.html' : name));
    } catch {
      return fail(400, 'Bad request\n');
    }
    if (!inside(path, root)) return fail(403, 'Forbidden\n');
    // A symbolic link that leads out of the folder gets the same answer as a missing file: to
    // the client it is no file of this folder, and a 403 would tell which names lead somewhere.
    let real;
    try {
      real = await realpath(path);
    } catch {
      return fail(404, 'Not found\n');
    }
    if (!inside(real, realRoot)) return fail(404, 'Not found\n');

    // The file is opened once: its size, date and the bytes sent all come from the same file,
    // even when the build replaces it meanwhile. Anything but a regular file is left unopened: the
    // open of a named pipe waits for a writer, holding one of Node's few file threads for good. As
    // the name may be swapped for a pipe after the check, the open does not wait either, and what
    // it opened is checked again.
    let handle;
    let info;
    try {
      if (!(await stat(real)).isFile()) return fail(404, 'Not found\n');
      handle = await open(real, fs.O_RDONLY | fs.O_NONBLOCK | fs.O_NOFOLLOW);
      info = await handle.stat();
    } catch {
      await handle?.close();
      return fail(404, 'Not found\n');
    }
    try {
      if (!info.isFile()) return fail(404, 'Not found\n');
      const type = extname(real).toLowerCase();
      const compressible = COMPRESSED.has(type);
      const tag = entityTag(info);
      const headers = {
        'Content-Type': TYPES[type] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Content-Security-Policy': POLICY,
        'X-Content-Type-Options': 'nosniff',
        ETag: tag,
        'Last-Modified': new Date(info.mtimeMs).toUTCString(),
        Vary: 'Accept-Encoding',
        'Accept-Ranges': 'bytes',
      };
      if (notModified(request, tag, info.mtimeMs)) {
        response.writeHead(304, headers);
        return response.end();
      }
      const head = request.method === 'HEAD';
      // A part is sent as the file's own bytes, never packed: the range counts the file's bytes.
      const range =
        !head && request.headers.range !== undefined && rangeStillValid(request, info.mtimeMs)
          ? byteRange(request.headers.range, info.size)
          : null;
      if (range === 'unsatisfiable')
        return fail(416, 'Range not satisfiable\n', {
          ...headers,
          'Content-Type': 'text/plain; charset=utf-8',
          'Content-Range': `bytes */${info.size}`,
        });
      const coding = compressible && range === null ? chooseCoding(request.headers['accept-encoding']) : null;
      if (coding === null) {
        const { start, end } = range ?? { start: 0, end: info.size };
        if (range === null) response.writeHead(200, { ...headers, 'Content-Length': info.size });
        else
          response.writeHead(206, {
            ...headers,
            'Content-Length': end - start,
            'Content-Range': `bytes ${start}-${end - 1}/${info.size}`,
          });
        if (head) return response.end();
        const source = contents(handle, start, end);
        await pipeline(source, response, { end: false });
        // A file cut short meanwhile cuts the connection, rather than leave the client waiting
        // for bytes that will not come.
        if ((source.bytesRead ?? 0) < end - start) return response.destroy();
        return response.end();
      }
      headers['Content-Encoding'] = coding;
      if (info.size <= CACHED_FILE_BYTES) {
        const body = await packedBody(real, coding, handle, info.size, tag);
        response.writeHead(200, { ...headers, 'Content-Length': body.length });
        return response.end(head ? undefined : body);
      }
      // The packed size is known only once it is all sent.
      response.writeHead(200, headers);
      if (head) return response.end();
      await pipeline(contents(handle, 0, info.size), packer(coding, info.size, false), response);
    } finally {
      await handle.close();
    }
  }

  const server = createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) {
        response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
        response.end('Cannot read the file\n');
      } else {
        // Whatever was sent is no whole body; a client that left already needs nothing more.
        response.destroy();
      }
    });
  });
  // Node's parser refuses a method it does not know before any handler sees it, and drops a
  // CONNECT nobody listens for: both are told, as any other method is, which methods are served.
  const refuseMethod = (socket) =>
    socket.end(`HTTP/1.1 405 Method Not Allowed\r\nAllow: ${ALLOWED}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`);
  server.on('connect', (request, socket) => refuseMethod(socket));
  // Listening replaces Node's own answers to a request it cannot parse, so they are given here.
  const PARSE_ERRORS = {
    HPE_HEADER_OVERFLOW: '431 Request Header Fields Too Large',
    HPE_CHUNK_EXTENSIONS_OVERFLOW: '413 Payload Too Large',
    ERR_HTTP_REQUEST_TIMEOUT: '408 Request Timeout',
  };
  server.on('clientError', (error, socket) => {
    if (error.code === 'ECONNRESET' || !socket.writable) return socket.destroy();
    if (error.code === 'HPE_INVALID_METHOD') return refuseMethod(socket);
    socket.end(`HTTP/1.1 ${PARSE_ERRORS[error.code] ?? '400 Bad Request'}\r\nConnection: close\r\n\r\n`);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolvePromise(server));
  });
}

async function main(args) {
  let port = 8080;
  let quiet = false;
  const rest = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--quiet') quiet = true;
    else rest.push(args[i]);
  }
  if (rest.length !== 1 || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs [--port N] [--quiet] <folder>');
    process.exit(2);
  }
  try {
    const server = await serve(rest[0], { port });
    const address = `http://127.0.0.1:${server.address().port}/`;
    console.log(quiet ? address : `Serving the page on ${address} (Ctrl+C stops)`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(error instanceof FolderError ? 2 : 1);
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
