// Serves the built site (build/web-site) with sirv: the brotli or gzip copy the build made
// beside a file when the browser accepts it, ETags, and caching by name: a file whose name
// carries its content's hash is kept for a year, every other file (the page, the service
// worker, the film and the spoken lines) is checked again on each load.
//   node tools/serve-web.mjs [--port N] [--lan] [--root DIR]
// --port 0 picks a free port. The address is printed; --lan serves on this machine's network
// addresses too, so a phone on the same network can play.
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import sirv from 'sirv';

const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/; // tools/web-site.mjs names them so
const YEAR = 365 * 24 * 3600;
const USAGE = 'usage: node tools/serve-web.mjs [--port N] [--lan] [--root DIR]';

function options() {
  try {
    const { values } = parseArgs({
      options: {
        port: { type: 'string', default: '8080' },
        lan: { type: 'boolean', default: false },
        root: { type: 'string', default: fileURLToPath(new URL('../build/web-site', import.meta.url)) },
        help: { type: 'boolean', default: false },
      },
    });
    if (values.help) {
      console.log(USAGE);
      process.exit(0);
    }
    const port = Number(values.port);
    if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`bad port '${values.port}'`);
    return { ...values, port, root: resolve(values.root) };
  } catch (error) {
    console.error(`${error.message}\n${USAGE}`);
    process.exit(2);
  }
}

// Every file is looked up when asked for (sirv's dev mode), so a site rebuilt under a running
// server is served as it now is; paths are kept inside the root and anything else is a 404.
function handler(root) {
  const serve = sirv(root, {
    dev: true,
    etag: true,
    brotli: true,
    gzip: true,
    setHeaders: (res, pathname) => {
      res.setHeader('Cache-Control', HASHED.test(pathname) ? `public, max-age=${YEAR}, immutable` : 'no-cache');
    },
  });
  return (req, res) => {
    try {
      if (!decodes(req.url)) {
        res.writeHead(400).end();
        return;
      }
      serve(req, res);
    } catch (error) {
      console.error(`${req.url}: ${error.message}`);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  };
}

// A path that is not one (no leading slash, or a broken %-escape) is the asker's fault.
function decodes(url) {
  if (!url.startsWith('/')) return false;
  try {
    decodeURIComponent(url.split('?')[0]);
    return true;
  } catch {
    return false;
  }
}

function lanAddresses() {
  return Object.values(networkInterfaces())
    .flat()
    .filter((a) => a.family === 'IPv4' && !a.internal)
    .map((a) => a.address);
}

const { port, lan, root } = options();
const server = createServer(handler(root));
server.on('error', (error) => {
  if (error.code === 'EADDRINUSE')
    console.error(`port ${port} is in use: pick another with --port N (0 for any free one)`);
  else console.error(`cannot serve on port ${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
  const at = server.address().port;
  console.log(`Precinct is served at http://127.0.0.1:${at}/`);
  if (lan) for (const address of lanAddresses()) console.log(`on this network: http://${address}:${at}/`);
});
