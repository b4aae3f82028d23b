// The Main Menu in colour and, with ?bw in the address, in black and white,
// read back from the terminal component's cells; Esc there ends the program
// with the last screen left on the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cell, open, waitForState, withBrowser } from '../../tools/browser/page_driver.mjs';
import { registerNew } from './student.mjs';

// Every background colour on the screen, as palette numbers.
function backgrounds(page) {
  return page.evaluate(() => {
    const terminal = window.keywright.terminal;
    const buffer = terminal.buffer.active;
    const seen = new Set();
    for (let y = 0; y < terminal.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      for (let x = 0; x < terminal.cols; x++) {
        const c = line.getCell(x);
        seen.add(c.isBgDefault() ? 'default' : c.getBgColor());
      }
    }
    return [...seen].sort();
  });
}

const cases = [
  // In colour the menu bar is magenta (5) on the blue screen (4).
  { name: 'colour', address: '', colour: true },
  { name: 'black and white', address: '?bw', colour: false },
];

for (const c of cases) {
  test(`the Main Menu in ${c.name}`, async () => {
    await withBrowser(async (server, browser) => {
      const page = await open(browser, server.url + c.address);
      const screen = await registerNew(page, 'Ann');
      assert.equal(screen[0].slice(0, 10), ' Main Menu');
      // The rule under the header is drawn with box glyphs.
      assert.equal(screen[1].slice(0, 2), '\u2550\u2550');
      const seen = await backgrounds(page);
      assert.equal(seen.includes(4) || seen.includes(5), c.colour, `backgrounds ${seen.join(' ')}`);
      if (c.colour) {
        assert.equal((await cell(page, 3, 10)).bg, 5, 'the menu bar');
        assert.equal((await cell(page, 12, 0)).bg, 4, 'the screen');
      }
      await page.keyboard.press('Escape');
      await waitForState(page, 'ended');
      assert.equal(await page.evaluate(() => window.keywright.exitStatus), 0);
    });
  });
}
