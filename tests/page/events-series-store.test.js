// The store and the series fields: a backup made before series could end,
// skip days or keep a zone reads, shows and exports exactly as it did then;
// unusable series fields of a file are left out one by one with a note;
// deleting a series takes its overrides with it.
process.env.TZ = 'Europe/Berlin';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  calculateAMFromGregorian,
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
  toGregorianKey,
} from '../../page/engine/index.js';
import { setNow } from '../../page/platform/clock.js';
import { getEventsForDate } from '../../page/events/days/occurrences.js';
import { getCountdownEventsForDate } from '../../page/events/days/countdowns.js';
import { reminderInstants } from '../../page/events/days/reminderSchedule.js';
import { EventStorage } from '../../page/store/eventStorage.js';
import { importBackupText } from '../../page/store/backupDocument.js';
import { pageState } from '../../page/views/pageState.js';
import { useStorage } from './support/memoryStorage.js';

const fixture = (name) => readFileSync(new URL(`./fixtures/${name}`, import.meta.url), 'utf8');

/** Two years of days as the resolver shows them, the counters, the reminders and the export. */
function whatTheStoreShows() {
  const days = {};
  const first = prolepticGregorianToJdn(2026, 1, 1);
  for (let i = 0; i < 730; i++) {
    const g = jdnToProlepticGregorian(first + i);
    const key = toGregorianKey(g.y, g.m, g.d);
    const am = calculateAMFromGregorian(key);
    const amDate = am?.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null;
    const shown = getEventsForDate(key, amDate).map((e) => `${e.id}${e.time ? ` ${e.time}` : ''}`);
    const counters = getCountdownEventsForDate(key).map(
      (e) =>
        `${e.id} ${e.isCountdownBefore ? 'before' : 'after'} ${e.daysUntil ?? e.daysSinceStart}`,
    );
    if (shown.length || counters.length) days[key] = { shown, counters };
  }
  const reminders = reminderInstants(
    Date.parse('2026-01-01T00:00:00Z'),
    Date.parse('2027-01-01T00:00:00Z'),
  ).map((r) => `${r.id} ${new Date(r.at).toISOString()}`);
  const exported = JSON.parse(EventStorage.exportAllData());
  delete exported.timestamp;
  return { days, reminders, exported };
}

test('a backup made before series fields existed imports, shows and exports as it did then', () => {
  // The expected file was recorded with the resolver and store as they were
  // before series could end, skip days or keep a zone.
  useStorage();
  setNow(new Date('2026-11-02T09:00:00Z'));
  pageState.calendarViewMode = 'dual';
  try {
    const result = importBackupText(fixture('backup-before-series.json'));
    assert.equal(result.ok, true);
    assert.deepEqual(result.notes, []);
    assert.deepEqual(
      whatTheStoreShows(),
      JSON.parse(fixture('backup-before-series.expected.json')),
    );
  } finally {
    setNow(null);
  }
});

test('unusable series fields of a backup are left out one by one, with a note; the rest is kept', () => {
  const good = {
    repeatUntil: '2026-06-30',
    repeatCount: 5,
    repeatWeekdays: [5, 1, 3],
    repeatMonthlyPosition: -1,
    exceptDates: ['2026-03-09'],
    timeZone: 'America/New_York',
  };
  const cases = [
    // [field, bad value, note mentions]
    ['repeatUntil', '2026-02-30', 'end date'],
    ['repeatUntil', 'AM-5986-Nisan-3', 'end date'],
    ['repeatCount', 0, 'number of repeats'],
    ['repeatCount', '5', 'number of repeats'],
    ['repeatWeekdays', [1, 1], 'weekdays'],
    ['repeatWeekdays', [7], 'weekdays'],
    ['repeatWeekdays', 'MO', 'weekdays'],
    ['repeatMonthlyPosition', 6, 'Nth weekday'],
    ['exceptDates', '2026-03-09', 'skipped days'],
    ['timeZone', 'Mars/Olympus', 'time zone'],
    ['timeZone', 42, 'time zone'],
  ];
  for (const [field, value, mentions] of cases) {
    useStorage();
    const record = {
      id: 7,
      title: 'Standup',
      isRepeating: true,
      repeatType: 'gregorian',
      repeatFrequency: 'weekly',
      originalDate: '2026-03-02',
      time: '09:00',
      ...good,
      [field]: value,
    };
    const result = importBackupText(JSON.stringify({ events: {}, repeatingEvents: [record] }));
    assert.equal(result.ok, true, field);
    assert.equal(result.notes.length, 1, `${field}: ${result.notes}`);
    assert.match(result.notes[0], new RegExp(`“Standup”.*${mentions}`));
    const [stored] = EventStorage.getRepeatingEvents();
    const expected = { ...record, ...good, repeatWeekdays: [1, 3, 5] };
    delete expected[field];
    for (const [name, kept] of Object.entries(expected)) {
      assert.deepEqual(stored[name], kept, `${field}: ${name} kept`);
    }
    assert.equal(field in stored, false, `${field} left out`);
  }
  // Some skipped days unreadable: the readable ones stay; an AM series wants AM keys.
  useStorage();
  const amSeries = {
    id: 8,
    title: 'AM',
    isRepeating: true,
    repeatType: 'am',
    repeatFrequency: 'monthly',
    amYear: 5986,
    amMonth: 'Nisan',
    amDay: 3,
    exceptDates: ['AM-5986-Iyar-3', '2026-05-01', 'AM-5986-Sivan-33'],
    repeatMonthlyPosition: 2,
    repeatUntil: 'AM-5987-Nisan-3',
  };
  const result = importBackupText(JSON.stringify({ repeatingEvents: [amSeries] }));
  assert.equal(result.notes.length, 2);
  const [stored] = EventStorage.getRepeatingEvents();
  assert.deepEqual(stored.exceptDates, ['AM-5986-Iyar-3']);
  assert.equal(stored.repeatUntil, 'AM-5987-Nisan-3');
  assert.equal('repeatMonthlyPosition' in stored, false);
  // An override whose link cannot be read stays as a one-off event.
  useStorage();
  const override = importBackupText(
    JSON.stringify({
      events: { '2026-03-12': [{ id: 9, title: 'Moved', seriesId: '', occurrenceDate: 'x' }] },
    }),
  );
  assert.equal(override.notes.length, 2);
  assert.deepEqual(
    EventStorage.getEvents('2026-03-12').map((e) => [e.title, 'seriesId' in e]),
    [['Moved', false]],
  );
});

test('deleting a series deletes its overrides and nothing else', () => {
  for (const remove of [
    (id) => EventStorage.deleteRepeatingEvent(id),
    (id) => EventStorage.powerDeleteEvent(id),
  ]) {
    useStorage({
      'am-repeating-events': [
        {
          id: 1,
          title: 'A',
          isRepeating: true,
          repeatFrequency: 'weekly',
          originalDate: '2026-03-02',
        },
        {
          id: 2,
          title: 'B',
          isRepeating: true,
          repeatFrequency: 'weekly',
          originalDate: '2026-03-02',
        },
      ],
      'am-events-2026-03-12': [
        { id: 10, title: 'A moved', seriesId: '1', occurrenceDate: '2026-03-09' },
        { id: 11, title: 'B moved', seriesId: 2, occurrenceDate: '2026-03-09' },
        { id: 12, title: 'Lunch' },
      ],
      'am-events-2026-03-20': [
        { id: 13, title: 'A moved', seriesId: 1, occurrenceDate: '2026-03-16' },
      ],
    });
    remove(1);
    assert.deepEqual(
      EventStorage.getRepeatingEvents().map((e) => e.id),
      [2],
    );
    assert.deepEqual(
      EventStorage.getEvents('2026-03-12').map((e) => e.id),
      [11, 12],
    );
    assert.deepEqual(EventStorage.getEvents('2026-03-20'), []);
  }
});
