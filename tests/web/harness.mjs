// What the browser tests share: a static server for the site on 127.0.0.1 (started and
// stopped by each test), headless Chromium through playwright-core, the key notation of
// tavo-script as browser key presses, and tavo-script itself as the oracle.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

export const SITE = process.env.TAVO_WEB_SITE;
export const TAVO_SCRIPT = process.env.TAVO_SCRIPT;
export const CHROMIUM = process.env.TAVO_CHROMIUM || '/usr/bin/chromium';
export const STAMP = fs.readFileSync(path.join(SITE, '..', 'stamp.txt'), 'utf8').trim();

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.txt': 'text/plain',
  '.ttf': 'font/ttf',
};

// Serves the site below prefix ("/" or "/some/sub/path/") as a static host does: content
// types by extension (types overrides some), an ETag to revalidate against; resolves to
// { url, close, hits }.
export function serve(prefix = '/', types = {}) {
  const hits = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    hits.push(url.pathname);
    if (!url.pathname.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    let relative = decodeURIComponent(url.pathname.slice(prefix.length));
    if (relative === '' || relative.endsWith('/')) relative += 'index.html';
    const file = path.join(SITE, relative);
    const stat = file.startsWith(SITE) ? fs.statSync(file, { throwIfNoEntry: false }) : null;
    if (!stat || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const type = { ...TYPES, ...types }[path.extname(file)] || 'application/octet-stream';
    const tag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' }).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: tag });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}${prefix}`,
        hits,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

export async function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Runs body(context) with a browser context and a server, and stops both at the end.
export async function withBrowser(body, { prefix = '/', types = {} } = {}) {
  const server = await serve(prefix, types);
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 },
                                                acceptDownloads: true });
    await body(context, server);
  } finally {
    await browser.close();
    await server.close();
  }
}

export async function openPage(context, server, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.errors = errors;
  await page.goto(`${server.url}${query}`);
  await settle(page, 0);
  return page;
}

// Waits until the program waits for a key (more key waits than before) with no key queued,
// or has ended.
export async function settle(page, before) {
  await page.waitForFunction((n) => window.tavo && (window.tavo.run.ended ||
      (window.tavo.sync.inKeyWait && window.tavo.sync.keyWaits > n && window.tavo.queued() === 0)),
    before, { timeout: 20000, polling: 5 });
}

const NAMED = {
  Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Bksp: 'Backspace', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', lt: '<',
};

// tavo-script's key notation as Playwright key presses (the subset the tests use).
export function keyPresses(script) {
  const presses = [];
  for (let i = 0; i < script.length;) {
    if (script[i] === '\n') { ++i; continue; }
    if (script[i] === '<') {
      const end = script.indexOf('>', i);
      const name = script.slice(i + 1, end);
      i = end + 1;
      if (name in NAMED) presses.push(NAMED[name]);
      else if (/^F\d+$/.test(name)) presses.push(name);
      else if (/^C-[a-z]$/.test(name)) presses.push(`Control+${name.slice(2)}`);
      else if (/^A-[a-z]$/.test(name)) presses.push(`Alt+${name.slice(2)}`);
      else throw new Error(`no browser key for <${name}>`);
      continue;
    }
    const ch = String.fromCodePoint(script.codePointAt(i));
    i += ch.length;
    presses.push(ch);
  }
  return presses;
}

// One key press. A character outside the US layout, which Playwright can only insert as
// text, comes as the key event a keyboard of its layout gives (key: the character).
export async function pressKey(page, key) {
  if ([...key].length === 1 && key.codePointAt(0) > 127) {
    await page.evaluate((k) => document.dispatchEvent(
      new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true })), key);
    return;
  }
  await page.keyboard.press(key);
}

// Presses each key once the program waits for one, as tavo-script delivers its keys.
export async function typeScript(page, script) {
  for (const key of keyPresses(script)) {
    const before = await page.evaluate(() => window.tavo.sync.keyWaits);
    await pressKey(page, key);
    await settle(page, before);
  }
}

// The screen of the page as tavo-script --attrs prints it: 25 rows of text, then the
// attributes.
export async function pageScreen(page) {
  const { cells, unicode } = await page.evaluate(() => ({
    cells: window.tavo.cells(), unicode: window.tavo.unicode() }));
  const rows = [];
  const attrs = [];
  for (let row = 0; row < 25; ++row) {
    let text = '';
    let hex = '';
    for (let column = 0; column < 80; ++column) {
      const i = 2 * (row * 80 + column);
      text += cells[i] === 0 ? ' ' : unicode[cells[i]];
      hex += cells[i + 1].toString(16).toUpperCase().padStart(2, '0');
    }
    rows.push(text.replace(/ +$/, ''));
    attrs.push(hex);
  }
  return { text: rows.join('\n'), attrs: attrs.join('\n') };
}

export function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-web-'));
}

// tavo-script's final screen for the keys, in dir (a new one unless given).
export function scriptScreen(script, { date = '2024-05-01', mono = false, dir = tempDir() } = {}) {
  const args = ['--attrs', '--date', date, '--stamp', STAMP, '--dir', dir];
  if (mono) args.push('--mono');
  const result = spawnSync(TAVO_SCRIPT, args, { input: script, encoding: 'utf8' });
  const lines = result.stdout.split('\n');
  const marker = lines.lastIndexOf('---- attributes ----');
  const text = lines.slice(marker - 25, marker).join('\n');
  const attrs = lines.slice(marker + 1, marker + 26).join('\n');
  return { text, attrs, status: result.status, dir };
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export function checkEqual(actual, expected, what) {
  if (actual === expected) return;
  throw new Error(`${what} differ:\n--- browser\n${actual}\n--- tavo-script\n${expected}`);
}

// Runs the named cases of a test file, each in a browser of its own; the exit code counts.
export async function runCases(cases) {
  const only = process.argv[2];
  let failed = 0;
  for (const [name, body] of Object.entries(cases)) {
    if (only && name !== only) continue;
    try {
      await body();
      console.log(`ok   ${name}`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}\n${error.stack || error}`);
    }
  }
  process.exitCode = failed ? 1 : 0;
}
