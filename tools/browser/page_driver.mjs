// Driving the built page in headless chromium, for the page's end-to-end
// tests and its benchmark: the page served from a port of its own, chromium
// with a profile of its own (so that the browser's storage lasts across
// reloads within a test and nothing is shared between tests), the screen
// read back from the terminal component's buffer, and waits for a screen
// state with a deadline, never for a fixed time.
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

export const PAGE_DIR = process.env.KW_PAGE_DIR;
export const CHROMIUM = process.env.KW_CHROMIUM || '/usr/lib/chromium/chromium-headless-shell';
// Long enough for a loaded machine running the tests side by side; a wait
// that reaches it fails with the screen it saw.
export const WAIT_MS = 30000;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
};

// A static server on a free port of the loopback interface, as any web
// server would serve the page's folder. It counts the bytes it sends;
// extra maps further paths to pages of their own (a benchmark's).
export async function serve(dir = PAGE_DIR, extra = {}) {
  if (!dir) throw new Error('KW_PAGE_DIR names no folder: build the page with scripts/web --build-only');
  const root = normalize(dir) + sep;
  const served = { bytes: 0, requests: [] };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extra[path] !== undefined) {
      response.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(extra[path]);
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
      served.bytes += body.length;
      served.requests.push(path);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, served, close: () => new Promise((resolve) => server.close(resolve)) };
}

// Chromium with a fresh profile; close() ends it and removes the profile.
export async function launch() {
  const profile = await mkdtemp(join(tmpdir(), 'kw-web-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: 'shell',
    userDataDir: profile,
    args: [
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
      '--autoplay-policy=no-user-gesture-required',
      '--window-size=1280,1024',
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Serves the page and starts a browser for body(server, browser), and ends
// both however body ends.
export async function withBrowser(body) {
  const server = await serve();
  const chromium = await launch();
  try {
    return await body(server, chromium.browser);
  } finally {
    await chromium.close();
    await server.close();
  }
}

// A page of the browser at the given address, with the page's console and
// errors kept for a failure's report.
export async function open(browser, url) {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`page error: ${error.message}`));
  await page.goto(url);
  return page;
}

// The 25 rows of the terminal as text.
export function rows(page) {
  return page.evaluate(() => {
    const terminal = window.keywright && window.keywright.terminal;
    if (!terminal) return [];
    const buffer = terminal.buffer.active;
    const text = [];
    for (let y = 0; y < terminal.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      text.push(line ? line.translateToString(true) : '');
    }
    return text;
  });
}

// The colours of one cell: palette numbers in the terminal's ANSI order
// (0-7 and their bright forms 8-15), 'default' where none was set.
export function cell(page, row, column) {
  return page.evaluate((y, x) => {
    const terminal = window.keywright.terminal;
    const buffer = terminal.buffer.active;
    const c = buffer.getLine(buffer.viewportY + y).getCell(x);
    return {
      char: c.getChars(),
      fg: c.isFgDefault() ? 'default' : c.getFgColor(),
      bg: c.isBgDefault() ? 'default' : c.getBgColor(),
      bold: c.isBold() !== 0,
      blink: c.isBlink() !== 0,
      inverse: c.isInverse() !== 0,
    };
  }, row, column);
}

// Waits until the screen passes the check, which is given the rows (and
// runs in the page, so it may use only its arguments); fails with the last
// screen seen when the deadline comes first.
export async function waitFor(page, check, what, timeout = WAIT_MS) {
  try {
    await page.waitForFunction((source) => {
      const terminal = window.keywright && window.keywright.terminal;
      if (!terminal) return false;
      const buffer = terminal.buffer.active;
      const text = [];
      for (let y = 0; y < terminal.rows; y++) {
        const line = buffer.getLine(buffer.viewportY + y);
        text.push(line ? line.translateToString(true) : '');
      }
      return new Function('rows', `return (${source})(rows);`)(text);
    }, { timeout, polling: 'raf' }, check.toString());
  } catch (error) {
    const seen = await rows(page).catch(() => []);
    throw new Error(`waited ${timeout} ms for ${what}; the screen was:\n${seen.join('\n')}\n` +
      `page log:\n${page.log.join('\n')}`);
  }
  return rows(page);
}

// Waits for text anywhere on the screen.
export function waitForText(page, text, timeout = WAIT_MS) {
  return waitFor(page, new Function('rows', `return rows.some((row) => row.includes(${JSON.stringify(text)}));`),
    JSON.stringify(text), timeout);
}

// The page's own state: 'loading', 'running' or 'ended'.
export async function waitForState(page, state, timeout = WAIT_MS) {
  await page.waitForFunction((wanted) => window.keywright && window.keywright.state === wanted,
    { timeout }, state);
}
