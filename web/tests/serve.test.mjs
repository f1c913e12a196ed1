// The site's server (tools/serve-web.mjs) on a small site of its own: what it sends, how it
// lets browsers cache, and that no request, however broken, gets out of the site or takes
// the server down.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve } from './browser.mjs';
import { contentHash, sealSite } from '../../tools/web-site.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const SECRET = 'not for the web';
const script = `export const lines = ${JSON.stringify(Array.from({ length: 400 }, (_, i) => `line ${i}`))};\n`;
const scriptName = `app.${contentHash(script)}.js`;
let server;

// A site in site/ with a file beside it that no request may reach.
before(async () => {
  const dir = mkdtempSync(join(tmpdir(), 'precinct-serve-'));
  const site = join(dir, 'site');
  mkdirSync(site);
  writeFileSync(join(dir, 'secret.txt'), SECRET);
  writeFileSync(join(site, 'index.html'), `<!doctype html><script type="module" src="${scriptName}"></script>\n`);
  writeFileSync(join(site, scriptName), script);
  copyFileSync(join(repo, 'web/sw.js'), join(site, 'sw.js'));
  sealSite(site);
  server = await serve(['--root', site]);
});
after(() => server?.stop());

// One request as written, on a socket of its own: the status and the body.
function raw(target) {
  return new Promise((resolve, reject) => {
    const socket = connect(server.port, '127.0.0.1');
    let reply = '';
    socket.setTimeout(5000, () => socket.destroy(new Error(`no answer to ${target}`)));
    socket.on('data', (chunk) => {
      reply += chunk.toString('latin1');
    });
    socket.on('end', () =>
      resolve({ status: Number(reply.split(' ')[1]), body: reply.slice(reply.indexOf('\r\n\r\n') + 4) }),
    );
    socket.on('error', reject);
    socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
  });
}

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    request({ host: '127.0.0.1', port: server.port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    })
      .on('error', reject)
      .end();
  });
}

test('broken, encoded and climbing paths get a 4xx, never a file outside the site, and the server answers on', async () => {
  const cases = [
    ['//', [200]], // an empty segment: the page, as for /
    ['/%E0%A4%A', [400]],
    ['/%', [400]],
    ['/../etc/passwd', [404]],
    ['/../secret.txt', [404]],
    ['/%2e%2e/secret.txt', [404]],
    ['/..%2fsecret.txt', [404]],
    ['/%2e%2e%2fsecret.txt', [404]],
    ['/.%2e/.%2e/secret.txt', [404]],
    ['/..%5csecret.txt', [404]],
    ['/%00', [404]],
    ['/index.html%00.js', [404]],
    ['http://127.0.0.1/../secret.txt', [400]],
    ['*', [400]],
    ['/ HTTP/1.1\r\nBroken header', [400]],
    [`/${'a'.repeat(20000)}`, [400, 404, 414, 431]],
  ];
  for (const [target, statuses] of cases) {
    const reply = await raw(target);
    assert.ok(statuses.includes(reply.status), `${JSON.stringify(target.slice(0, 40))}: ${reply.status}`);
    assert.ok(!reply.body.includes(SECRET), `${target} reached the file beside the site`);
    assert.equal((await raw('/')).status, 200, `the server answers after ${JSON.stringify(target.slice(0, 40))}`);
  }
});

test('a file goes as brotli or gzip when the browser takes it; content-named files are kept a year', async () => {
  const encodings = [
    ['br, gzip', 'br', brotliDecompressSync],
    ['gzip, deflate', 'gzip', gunzipSync],
    ['identity', undefined, (b) => b],
  ];
  for (const [accepts, sent, decode] of encodings) {
    const reply = await get(`/${scriptName}`, { 'accept-encoding': accepts });
    assert.equal(reply.status, 200);
    assert.equal(reply.headers['content-encoding'], sent, accepts);
    assert.equal(reply.headers['content-type'], 'text/javascript');
    assert.equal(decode(reply.body).toString(), script, accepts);
    if (sent) assert.ok(reply.body.length < script.length / 2, `${sent}: ${reply.body.length} bytes`);
  }
  assert.equal((await get(`/${scriptName}`)).headers['cache-control'], 'public, max-age=31536000, immutable');
  for (const path of ['/', '/index.html', '/sw.js']) {
    const first = await get(path);
    assert.equal(first.headers['cache-control'], 'no-cache', path);
    assert.equal((await get(path, { 'if-none-match': first.headers.etag })).status, 304, path);
  }
  assert.equal((await get('/missing.js')).status, 404);
});

test('a busy port is said in one line that names the option for another', async () => {
  const second = spawn(process.execPath, [`${repo}tools/serve-web.mjs`, '--port', String(server.port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let said = '';
  second.stderr.on('data', (chunk) => {
    said += chunk;
  });
  const code = await new Promise((resolve) => second.on('exit', resolve));
  assert.equal(code, 1);
  assert.equal(said.trim().split('\n').length, 1, said);
  assert.match(said, new RegExp(`port ${server.port} is in use.*--port`));
});
