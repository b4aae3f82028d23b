// One program per installation in the browser as on the terminal: a second
// tab of the page gets the program's own "already running" message and
// ends, the first goes on, and once the first tab is closed the installation
// is free for the next.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, waitForState, waitForText, withBrowser } from '../../tools/browser/page_driver.mjs';
import { leaveTitle } from './student.mjs';

test('a second tab is turned away while the first holds the installation', async () => {
  await withBrowser(async (server, browser) => {
    const first = await open(browser, server.url);
    await waitForText(first, 'Press any key to begin.');

    const second = await open(browser, server.url);
    const refused = await waitForText(second, 'is already running');
    assert.equal(refused[10], '               \u2551 Keywright IV is already running in this        \u2551');
    assert.equal(refused[11], '               \u2551 folder, in another window or for another user. \u2551');
    await waitForState(second, 'ended');
    assert.equal(await second.evaluate(() => window.keywright.exitStatus), 1);

    // The first tab is untouched by the second.
    await first.bringToFront();
    await leaveTitle(first);
    await waitForText(first, 'Please type your name');
    assert.equal(await first.evaluate(() => window.keywright.state), 'running');

    await first.close();
    await second.bringToFront();
    await second.reload();
    await waitForText(second, 'Press any key to begin.');
    assert.equal(await second.evaluate(() => window.keywright.state), 'running');
  });
});
