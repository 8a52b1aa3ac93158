// The kept calendar file, against a stand-in for the host's feed calls: it is
// written once the host names a kept file, again after a committed change, and
// never after it is turned off; the stored choice is read back within bounds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { EventStorage } from '../../page/store/eventStorage.js';
import {
  KEPT_FILE_KEY,
  installKeptFile,
  keptFileChoice,
  keptFileOptions,
  keptFileState,
  stopKeeping,
  writeKeptFileNow,
} from '../../page/calendarFile/keptFile.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { useStorage } from './storeFixture.js';

const until = async (check) => {
  while (!check()) await new Promise((resolve) => setTimeout(resolve, 20));
};

test('the stored choice is read within bounds, with every kind and two years when none is stored', () => {
  setNow(new Date('2026-12-17T12:00:00Z'));
  setTimeZone('Europe/Berlin');
  const cases = [
    [null, { categories: ['amDates', 'feasts', 'moons', 'holidays', 'events'], years: 2 }],
    ['not json', { categories: ['amDates', 'feasts', 'moons', 'holidays', 'events'], years: 2 }],
    [
      { categories: ['moons', 'bogus'], years: 40 },
      { categories: ['moons'], years: 10 },
    ],
    [
      { categories: [], years: 0, amDatesBy: 'month' },
      { years: 1, amDatesBy: 'month' },
    ],
  ];
  for (const [stored, expected] of cases) {
    useStorage(stored === null ? {} : { [KEPT_FILE_KEY]: stored });
    const options = keptFileOptions();
    for (const [name, value] of Object.entries(expected)) {
      assert.deepEqual(options[name], value, `${JSON.stringify(stored)}: ${name}`);
    }
  }
  useStorage({ [KEPT_FILE_KEY]: { categories: ['feasts'], years: 3 } });
  const choice = keptFileChoice();
  assert.deepEqual(
    [choice.fromYear, choice.toYear, [...choice.categories]],
    [2026, 2028, ['feasts']],
  );
});

test('the kept file follows committed changes and is left alone once turned off', async () => {
  setNow(new Date('2026-12-17T12:00:00Z'));
  setTimeZone('Europe/Berlin');
  useStorage({ [KEPT_FILE_KEY]: { categories: ['feasts', 'events'], years: 1 } });
  const writes = [];
  let forgotten = false;
  globalThis.window = {
    __SOLLUM__: {
      feed: {
        path: async () => (forgotten ? null : '/home/ana/Sync/talvo.ics'),
        write: async (text) => writes.push(text),
        forget: async () => (forgotten = true),
      },
    },
  };
  const realSetInterval = globalThis.setInterval;
  globalThis.setInterval = () => 0; // the daily check is not what this test follows
  try {
    installKeptFile();
    await until(() => writes.length === 1);
    assert.equal(keptFileState().path, '/home/ana/Sync/talvo.ics');
    assert.match(writes[0], /CATEGORIES:Talvo feasts/);
    assert.doesNotMatch(writes[0], /Tea with Ana/);

    EventStorage.addEvent('2026-12-20', { title: 'Tea with Ana', eventDate: '2026-12-20' });
    await until(() => writes.length === 2);
    assert.match(writes[1], /SUMMARY:Tea with Ana/);

    await stopKeeping();
    assert.equal(forgotten, true);
    assert.equal(keptFileState().path, null);
    EventStorage.addEvent('2026-12-21', { title: 'Choir', eventDate: '2026-12-21' });
    await writeKeptFileNow();
    assert.equal(writes.length, 2, 'nothing is written once it is off');
  } finally {
    globalThis.setInterval = realSetInterval;
    delete globalThis.window;
  }
});
