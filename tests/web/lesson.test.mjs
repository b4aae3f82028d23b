// A new student in the page: registers, types a lesson line with a wrong
// key and sees the mark over it in the terminal's colours, saves, and after
// a reload signs in again to find the history kept in the browser's storage.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cell, open, rows, waitFor, waitForState, waitForText, withBrowser } from '../../tools/browser/page_driver.mjs';
import { freshLessonLine, insideBox, quitAndSave, registerNew, signInReturning, startLesson } from './student.mjs';

test('a lesson line with a mistake is marked, saved, and still there after a reload', async () => {
  await withBrowser(async (server, browser) => {
    const page = await open(browser, server.url);
    await registerNew(page, 'Ann');
    await startLesson(page);

    let screen = await freshLessonLine(page);
    const model = insideBox(screen[7]);
    const column = screen[7].indexOf(model);
    // The second key is wrong and left standing.
    const wrong = model[1] === 'j' ? 'k' : 'j';
    await page.keyboard.type(model[0] + wrong);
    screen = await waitFor(page, new Function('r', `return r[6][${column + 1}] === '\u2193';`),
      'the error mark over the second key');
    // The mark is bright red on the lesson's green, the typed keys bright
    // white on green, as on the terminal.
    assert.deepEqual(await cell(page, 6, column + 1),
      { char: '\u2193', fg: 9, bg: 2, bold: false, blink: false, inverse: false });
    assert.deepEqual(await cell(page, 8, column + 1),
      { char: wrong, fg: 15, bg: 2, bold: false, blink: false, inverse: false });
    assert.deepEqual(await cell(page, 8, column + 2),
      { char: '\u2191', fg: 15, bg: 2, bold: false, blink: false, inverse: false });
    assert.equal(screen[6][column], ' ', 'no mark over the right key');

    await page.keyboard.type(model.slice(2));
    await page.keyboard.press('Enter');
    await freshLessonLine(page);
    await page.keyboard.press('Escape');
    await waitForText(page, 'Lessons  Tests  Reports');
    await quitAndSave(page);
    await waitForState(page, 'ended');
    assert.equal(await page.evaluate(() => window.keywright.exitStatus), 0);

    await page.reload();
    const list = await signInReturning(page);
    assert.ok(list.some((row) => row.includes('Ann')), list.join('\n'));
    screen = await rows(page);
    assert.ok(screen.some((row) => row.includes('Welcome back to Keywright IV!')), screen.join('\n'));
    const text = screen.join(' ').replace(/[\u2502 ]+/g, ' ');
    // One wrong key in a line of some 25: below 100 %, above 90 %.
    assert.match(text, /accuracy of 9\d%\./, screen.join('\n'));
  });
});
