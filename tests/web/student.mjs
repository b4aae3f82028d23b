// Steps of a student's way through the program that several of the page's
// tests take, each waiting for the screen it leads to.
import { waitFor, waitForText } from '../../tools/browser/page_driver.mjs';

export const BOX_SIDE = '\u2502';

// The text between a row's box sides, without the padding.
export function insideBox(row) {
  const left = row.indexOf(BOX_SIDE);
  const right = row.indexOf(BOX_SIDE, left + 1);
  if (left < 0 || right < 0) return '';
  return row.slice(left + 1, right).trim();
}

// Any key ends the title screen and is not taken as typing.
export async function leaveTitle(page) {
  await waitForText(page, 'Press any key to begin.');
  await page.keyboard.press('Enter');
}

// A new student through registration, the introduction skipped, the
// offered settings and goals taken, to the Main Menu.
export async function registerNew(page, name) {
  await leaveTitle(page);
  await waitForText(page, 'Please type your name');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForText(page, "Is today's date");
  await page.keyboard.press('Enter');
  await waitForText(page, 'Skip introduction');
  await page.keyboard.press('Escape');
  await waitForText(page, 'Select the background');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Setting goals is valuable');
  await page.keyboard.press('Enter');
  await waitForText(page, 'The key to achieving your goal');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Where would you like to begin');
  return toMainMenu(page);
}

// A registered student, the nth of the list under "(New Student)", signed in
// to the question where to begin.
export async function signInReturning(page, n = 1) {
  await leaveTitle(page);
  const screen = await waitForText(page, '(New Student)');
  for (let i = 0; i < n; i++) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, "Is today's date");
  await page.keyboard.press('Enter');
  await waitForText(page, 'Where would you like to begin');
  return screen;
}

export async function toMainMenu(page) {
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  return waitForText(page, 'Lessons  Tests  Reports');
}

// From the Main Menu to the first line of a practice lesson.
export async function startLesson(page) {
  await page.keyboard.type('L');
  await waitForText(page, 'Practice  Fingering  Help');
  await page.keyboard.type('P');
  await waitForText(page, 'Lessons begin with the home keys');
  await page.keyboard.press('Enter');
}

// A lesson line waits for its first key: the pointer alone on the typed row
// under the model line. It runs in the page, so it stands alone.
export function isFreshLessonLine(r) {
  const inside = (row) => {
    const left = row.indexOf('\u2502');
    const right = row.indexOf('\u2502', left + 1);
    return left < 0 || right < 0 ? '' : row.slice(left + 1, right).trim();
  };
  return r[0].includes('Practice Lesson') && inside(r[8]) === '\u2191' && inside(r[7]) !== '';
}

export function freshLessonLine(page) {
  return waitFor(page, isFreshLessonLine, 'a lesson line waiting for its first key');
}

// Quit from the Main Menu, the session saved: the page ends with status 0.
export async function quitAndSave(page) {
  await page.keyboard.type('Q');
  await waitForText(page, 'Press any key to continue.');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Would you like to save');
  await page.keyboard.press('Enter');
}
