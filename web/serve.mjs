// A small static server for the page: node serve.mjs [--port N] [--quiet] <folder>
// It listens on 127.0.0.1 only, sends .wasm, .js, .css and .html gzipped to browsers that take
// it, and prints the page's address. Port 0 takes any free port.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.avi': 'video/x-msvideo',
  '.png': 'image/png',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm']);
// The page reaches nothing but this server; the header says so to the browser as well.
const POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; " +
  "img-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

export function serve(root, { port = 8080, host = '127.0.0.1' } = {}) {
  root = resolve(root);
  const gzipped = new Map(); // path -> { mtime, body }

  async function body(path, info, gzip) {
    const data = await readFile(path);
    if (!gzip) return data;
    const cached = gzipped.get(path);
    if (cached && cached.mtime === info.mtimeMs) return cached.body;
    const packed = gzipSync(data);
    gzipped.set(path, { mtime: info.mtimeMs, body: packed });
    return packed;
  }

  const server = createServer(async (request, response) => {
    const fail = (code, text) => {
      response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405, 'Method not allowed\n');
    let path;
    try {
      const url = new URL(request.url, 'http://localhost');
      const name = decodeURIComponent(url.pathname);
      path = normalize(join(root, name.endsWith('/') ? name + 'index.html' : name));
    } catch {
      return fail(400, 'Bad request\n');
    }
    if (path !== root && !path.startsWith(root + sep)) return fail(403, 'Forbidden\n');
    let info;
    try {
      info = await stat(path);
      if (!info.isFile()) throw new Error('not a file');
    } catch {
      return fail(404, 'Not found\n');
    }
    const type = extname(path).toLowerCase();
    const gzip = COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const headers = {
      'Content-Type': TYPES[type] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Content-Security-Policy': POLICY,
      'X-Content-Type-Options': 'nosniff',
      Vary: 'Accept-Encoding',
    };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    try {
      const data = await body(path, info, gzip);
      headers['Content-Length'] = data.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : data);
    } catch {
      fail(500, 'Cannot read the file\n');
    }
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
    process.exit(1);
  }
}

import { pathToFileURL } from 'node:url';
if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
