// The keyboard layout in the start options: a browser's class without
// students takes the one in the address or the form, and the trainer
// teaches it from the first lesson; with none chosen the class learns
// QWERTY, as it always has; a class with students keeps its layout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, waitFor, waitForState, waitForText, withBrowser } from '../../tools/browser/page_driver.mjs';
import {
  freshLessonLine, insideBox, leaveTitle, quitAndSave, registerNew, signInReturning, startLesson, toMainMenu,
} from './student.mjs';

const cases = [
  { name: 'none chosen', address: '', form: null, selected: 'qwerty', search: '',
    homeRow: '\u2502 A \u2502 S \u2502 D \u2502 F \u2502 G \u2502 H \u2502 J \u2502 K \u2502 L \u2502; :\u2502',
    text: "'ASDF'.  Place the little finger over the 'A' key;" },
  { name: 'Dvorak in the address', address: '?layout=dvorak', form: null, selected: 'dvorak',
    search: '?layout=dvorak',
    homeRow: '\u2502 A \u2502 O \u2502 E \u2502 U \u2502 I \u2502 D \u2502 H \u2502 T \u2502 N \u2502 S \u2502',
    text: "'AOEU'.  Place the little finger over the 'A' key;" },
  // The page makes its class QWERTY at once; Colemak chosen before anyone
  // registers still applies.
  { name: 'Colemak in the form', address: '', form: 'colemak', selected: 'colemak', search: '?layout=colemak',
    homeRow: '\u2502 A \u2502 R \u2502 S \u2502 T \u2502 D \u2502 H \u2502 N \u2502 E \u2502 I \u2502 O \u2502',
    text: "'ARST'.  Place the little finger over the 'A' key;" },
];

for (const c of cases) {
  test(`the first lesson of a new class with the keyboard layout ${c.name}`, async () => {
    await withBrowser(async (server, browser) => {
      const page = await open(browser, server.url + c.address);
      if (c.form) {
        await leaveTitle(page);
        await waitForText(page, 'Please type your name');
        page.on('dialog', (dialog) => dialog.accept());
        await page.evaluate((layout) => {
          document.getElementById('start-options').open = true;
          document.querySelector('#options-form select[name=layout]').value = layout;
        }, c.form);
        await Promise.all([page.waitForNavigation(), page.click('#options-form button[type=submit]')]);
      }
      assert.equal(await page.evaluate(() => location.search), c.search);
      assert.equal(await page.evaluate(() => document.querySelector('#options-form select[name=layout]').value),
        c.selected);
      await registerNew(page, 'Ann');
      await page.keyboard.type('L');
      await waitForText(page, 'Practice  Fingering  Help');
      await page.keyboard.type('P');
      const screen = await waitForText(page, 'Lessons begin with the home keys');
      assert.ok(screen.some((row) => row.includes(c.homeRow)), `the home row of the picture:\n${screen.join('\n')}`);
      assert.ok(screen.some((row) => row.includes(c.text)), `the lesson's text:\n${screen.join('\n')}`);
    });
  });
}

test('a class with students keeps its layout and the page says so', async () => {
  await withBrowser(async (server, browser) => {
    const page = await open(browser, server.url);
    await registerNew(page, 'Ann');
    // A student is registered once a session with some typing is saved.
    await startLesson(page);
    const line = insideBox((await freshLessonLine(page))[7]);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitFor(page, new Function('r', `return r[7].indexOf(${JSON.stringify(line)}) < 0;`), 'the next line');
    await page.keyboard.press('Escape');
    await waitForText(page, 'Lessons  Tests  Reports');
    await quitAndSave(page);
    await waitForState(page, 'ended');
    await page.goto(server.url + '?layout=colemak');
    await signInReturning(page);
    const notices = await page.evaluate(() => [...document.querySelectorAll('#notices li')].map((li) => li.textContent));
    assert.ok(notices.includes('The class in this browser has students and learns the QWERTY layout; it keeps it, ' +
      "since a change would start every student's lessons again. The layout in the start options is for a " +
      'class without students.'), notices.join('\n'));
    await toMainMenu(page);
    await page.keyboard.type('L');
    await waitForText(page, 'Practice  Fingering  Help');
    await page.keyboard.type('F');
    // The finger positioning page names QWERTY's home keys.
    const screen = await waitForText(page, 'The highlighted keys are the home keys.');
    assert.ok(screen.some((row) => row.includes(cases[0].homeRow)), screen.join('\n'));
    assert.match(screen.join(' ').replace(/[\u2502 ]+/g, ' '), /The left hand is over 'ASDF'\./, screen.join('\n'));
  });
});
