// Every subsystem's index imports in Node with no document or window, and
// offers the names the rest of the page and the tests drive it by.
import { test } from 'node:test';
import assert from 'node:assert/strict';

const SUBSYSTEMS = [
  ['engine', ['prolepticGregorianToJdn', 'getCalendarArrays', 'calculateAMFromGregorian']],
  ['astronomy', ['getMeeusFullMoonJde', 'getLunarEclipseForDay', 'findSolarKeyTimes']],
  ['platform', ['getStorage', 'setStorage', 'now', 'registerPageHooks']],
  ['views', ['renderCardCalendar', 'showDateInfoModal', 'expandGreatestDrifts', 'setStatus']],
  ['events', ['install', 'hashString', 'computeCurrentDataHash', 'exportBackup']],
];

test('subsystem indexes import without a DOM', async () => {
  assert.equal(typeof globalThis.document, 'undefined');
  for (const [name, names] of SUBSYSTEMS) {
    const mod = await import(`../../page/${name}/index.js`);
    for (const fn of names) assert.equal(typeof mod[fn], 'function', `${name}: ${fn}`);
  }
});
