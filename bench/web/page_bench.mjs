// The web page's benchmark, beside the terminal's kw_terminal_bench: the
// page's transfer size gzipped, the time from navigation to the title's
// first complete frame, key-to-screen times over 500 keys typed in lessons,
// and the page's CPU at an idle Main Menu against a page that only shows a
// static terminal. Run by scripts/web-bench on the page scripts/web built;
// it prints the figures and exits 1 when one misses its aim.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, PAGE_DIR, rows, serve, waitFor } from '../../tools/browser/page_driver.mjs';
import { insideBox, isFreshLessonLine, registerNew, startLesson } from '../../tests/web/student.mjs';

const AIM = { transferKb: 400, firstFrameMs: 300, keyP99Ms: 16, idleCpuPoints: 5 };
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const KEYS = option('--keys', 500);
const IDLE_S = option('--idle-seconds', 10);
const LOADS = option('--loads', 10);

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const ms = (value) => `${value.toFixed(1)} ms`;

// Every file of the page's folder as a server would send it compressed, and
// whether a first visit fetched it (the folder also holds what only a page
// opened from a file share loads).
async function transferSize(fetched) {
  const files = [];
  for (const name of (await readdir(PAGE_DIR)).sort()) {
    const body = await readFile(join(PAGE_DIR, name));
    files.push({ name, bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length,
      fetched: fetched.has('/' + name) || (name === 'index.html' && fetched.has('/')) });
  }
  return files;
}

// Records, in the page, when the terminal first holds the title's whole
// first frame (the logo's box and the line under the keyboard picture), in
// milliseconds from the start of navigation, and the time of every screen
// update after a key, for the key-to-screen figures.
const PAGE_PROBE = `
  (() => {
    const probe = { titleMs: null, keyDown: [], updates: [] };
    window.kwProbe = probe;
    const attach = (terminal) => {
      terminal.onWriteParsed(() => {
        const now = performance.now();
        probe.updates.push(now);
        if (probe.titleMs !== null) return;
        const buffer = terminal.buffer.active;
        const text = [];
        for (let y = 0; y < terminal.rows; y++) text.push(buffer.getLine(y).translateToString(true));
        if (text.some((r) => r.includes('Keywright (R) IV')) && text.some((r) => r.includes('Press any key to begin.')))
          probe.titleMs = now;
      });
    };
    document.addEventListener('keydown', (event) => probe.keyDown.push(performance.now()), true);
    let page;
    Object.defineProperty(window, 'keywright', {
      configurable: true,
      get() { return page; },
      set(value) { page = value; if (value && value.terminal) attach(value.terminal); },
    });
  })();
`;

async function openProbed(browser, url) {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  await page.evaluateOnNewDocument(PAGE_PROBE);
  await page.goto(url);
  return page;
}

async function firstFrames(browser, url) {
  const times = [];
  // A first load that is not counted: the browser's own start-up is not the page's.
  for (let i = -1; i < LOADS; i++) {
    // A fresh context each time: nothing cached, no storage, as a first visit.
    const context = await browser.createBrowserContext();
    const page = await openProbed(context, url);
    await page.waitForFunction(() => window.kwProbe.titleMs !== null, { timeout: 30000 });
    if (i >= 0) times.push(await page.evaluate(() => window.kwProbe.titleMs));
    await context.close();
  }
  return times;
}

// The screens a lesson shows between its lines.
const BETWEEN_LINES = ['introduces a new', 'Press any key to continue.', 'Choose next activity'];

// Types KEYS keys into lessons, each after the screen has answered the one
// before, and takes for each the time from its keydown to the first screen
// update after it.
async function keyToScreen(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openProbed(context, url);
  await registerNew(page, 'Bench');
  await startLesson(page);
  const delays = [];
  const timedKey = async (key) => {
    const before = await page.evaluate(() => window.kwProbe.updates.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.kwProbe.updates.length > n, { timeout: 30000 }, before);
    delays.push(await page.evaluate(() => {
      const down = window.kwProbe.keyDown[window.kwProbe.keyDown.length - 1];
      return window.kwProbe.updates.find((t) => t >= down) - down;
    }));
  };
  while (delays.length < KEYS) {
    const screen = await waitFor(page, new Function('r', `return (${isFreshLessonLine})(r) || r.some((row) =>
      ${JSON.stringify(BETWEEN_LINES)}.some((text) => row.includes(text)));`),
    'a lesson line or a screen between lines');
    const between = BETWEEN_LINES.find((text) => screen.some((row) => row.includes(text)));
    if (between && !isFreshLessonLine(screen)) {
      // A new key's screen, a message or the next activity (Continue
      // lessons, the first choice): Enter, untimed.
      await page.keyboard.press('Enter');
      await waitFor(page, new Function('r', `return !r.some((row) => row.includes(${JSON.stringify(between)}));`),
        `${between} gone`);
      continue;
    }
    const model = insideBox(screen[7]);
    for (const ch of model) await timedKey(ch === ' ' ? 'Space' : ch);
    await timedKey('Enter');
  }
  await context.close();
  return delays.slice(0, KEYS);
}

// The page's main-thread busy time over IDLE_S seconds at the Main Menu,
// past the menu's own deadlines, and the same for a page with the terminal
// component alone showing the same text.
async function idleCpu(browser, url, staticUrl) {
  const busy = async (page) => {
    // The Main Menu's help panel comes after five seconds; the audio is let
    // go two seconds after the last note.
    await new Promise((resolve) => setTimeout(resolve, 6000));
    const before = await page.metrics();
    await new Promise((resolve) => setTimeout(resolve, IDLE_S * 1000));
    const after = await page.metrics();
    return (after.TaskDuration - before.TaskDuration) / IDLE_S * 100;
  };
  const context = await browser.createBrowserContext();
  const page = await openProbed(context, url);
  await registerNew(page, 'Idle');
  const program = await busy(page);
  const menu = await rows(page);
  await context.close();
  const staticContext = await browser.createBrowserContext();
  const still = await staticContext.newPage();
  await still.goto(staticUrl);
  await still.evaluate((text) => window.showText(text), menu.join('\r\n'));
  const reference = await busy(still);
  await staticContext.close();
  return { program, reference };
}

// The terminal component alone, with the page's own settings.
const STATIC_PAGE = `<!doctype html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="xterm.css"><script src="xterm.js"></script></head>
<body style="background:#000"><div id="screen"></div><script>
const terminal = new Terminal({ cols: 80, rows: 25, scrollback: 0, cursorStyle: 'underline', cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, monospace', fontSize: 18 });
terminal.open(document.getElementById('screen'));
terminal.focus();
// The Main Menu's text, its cursor hidden as the program hides it there.
window.showText = (text) => terminal.write('\\x1b[?25l' + text);
</script></body></html>`;

const server = await serve(PAGE_DIR, { '/static-xterm.html': STATIC_PAGE });
const chromium = await launch();
const missed = [];
try {
  const frames = await firstFrames(chromium.browser, server.url);
  const median = percentile(frames, 50);
  console.log(`Navigation to the title's first complete frame, ${LOADS} loads: median ${ms(median)}, ` +
    `worst ${ms(Math.max(...frames))} (aim < ${AIM.firstFrameMs} ms)`);
  if (median >= AIM.firstFrameMs) missed.push('first frame');

  const files = await transferSize(new Set(server.served.requests));
  const loaded = files.filter((f) => f.fetched).reduce((sum, f) => sum + f.gzipped, 0);
  console.log('Transfer size (gzip -9), * fetched by a first visit:');
  for (const f of files) {
    console.log(`  ${f.fetched ? '*' : ' '} ${f.name.padEnd(22)} ${String(f.bytes).padStart(8)} B ` +
      `${String(f.gzipped).padStart(7)} B gzipped`);
  }
  console.log(`  fetched by the page: ${(loaded / 1024).toFixed(1)} kB gzipped (aim < ${AIM.transferKb} kB)`);
  if (loaded / 1024 >= AIM.transferKb) missed.push('transfer size');

  const delays = await keyToScreen(chromium.browser, server.url);
  const p99 = percentile(delays, 99);
  console.log(`Key to screen, ${delays.length} keys: median ${ms(percentile(delays, 50))}, ` +
    `99th percentile ${ms(p99)}, worst ${ms(Math.max(...delays))} (aim: 99th < ${AIM.keyP99Ms} ms)`);
  if (p99 >= AIM.keyP99Ms) missed.push('key to screen');

  const cpu = await idleCpu(chromium.browser, server.url, server.url + 'static-xterm.html');
  console.log(`Main-thread busy time over ${IDLE_S} s idle: Main Menu ${cpu.program.toFixed(2)} % of a core, ` +
    `static terminal page ${cpu.reference.toFixed(2)} % (aim: within ${AIM.idleCpuPoints} points)`);
  if (cpu.program - cpu.reference > AIM.idleCpuPoints) missed.push('idle CPU');
} finally {
  await chromium.close();
  await server.close();
}
if (missed.length) {
  console.log(`Missed: ${missed.join(', ')}`);
  process.exit(1);
}
