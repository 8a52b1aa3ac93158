// Calendar files (.ics): events of every kind leave and come back unchanged,
// files written by other calendar programs import as their summary says, and
// a file that cannot be read or stored changes nothing.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { buildIcsExport, importIcsText } from '../../page/events/ics/icsFlows.js';
import { importSummaryText } from '../../page/events/ics/icsImport.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { eventTable, storeEntries, unwritableTable } from './icsFixture.js';
import { useStorage } from './storeFixture.js';

const fixture = (name) => readFileSync(new URL(`../fixtures/ics/${name}`, import.meta.url), 'utf8');

/** Every stored list of the store, parsed, by storage key. */
const lists = (storage) =>
  Object.fromEntries(
    [...storage.map]
      .filter(([key]) => key.startsWith('am-events-') || key === 'am-repeating-events')
      .map(([key, text]) => [key, JSON.parse(text)]),
  );

/** The stored events by title. */
const byTitle = (storage) =>
  Object.fromEntries(
    Object.entries(lists(storage)).flatMap(([key, list]) =>
      list.map((record) => [record.title, { key, ...record }]),
    ),
  );

beforeEach(() => {
  setNow(new Date('2025-01-01T12:00:00Z'));
  setTimeZone('Europe/Berlin');
});

test('every kind of event comes back unchanged through a file; dates before year 1 are left out and named', async () => {
  const items = eventTable();
  useStorage(storeEntries([...items, ...unwritableTable()]));
  const built = buildIcsExport();
  assert.equal(built.written, items.length);
  assert.deepEqual(
    built.leftOut.map(({ record, reason }) => [record.title, reason]),
    [
      ['Caesar falls', 'it lies outside the years 1–9999'],
      ['First day', 'it lies outside the years 1–9999'],
    ],
  );
  const target = useStorage();
  const result = await importIcsText(built.text);
  assert.equal(result.ok, true);
  assert.deepEqual(result.staged, { added: items.length, updated: 0, alreadySeries: [] });
  assert.deepEqual(lists(target), storeEntries(items));
  // A second import of the same file updates in place and adds nothing.
  const again = await importIcsText(built.text);
  assert.deepEqual(again.staged, { added: 0, updated: items.length, alreadySeries: [] });
  assert.deepEqual(lists(target), storeEntries(items));
});

test('the file says what it holds: zone, alarms, rules, Talvo series as dates', () => {
  useStorage(storeEntries(eventTable()));
  const { text } = buildIcsExport();
  const unfolded = text.replace(/\r\n[ \t]/g, '');
  assert.match(unfolded, /^BEGIN:VCALENDAR\r\nVERSION:2\.0\r\n/);
  assert.ok(text.endsWith('\r\nEND:VCALENDAR\r\n'), 'one line break ends the file');
  assert.match(unfolded, /BEGIN:VTIMEZONE\r\nTZID:Europe\/Berlin\r\n/);
  assert.match(
    unfolded,
    /DTSTART;TZID=Europe\/Berlin:20250502T140000\r\nDTEND;TZID=Europe\/Berlin:20250502T153000/,
  );
  assert.match(unfolded, /SUMMARY:Dentist\\, Dr\. Lee\\; room 4\r\n/);
  assert.match(unfolded, /TRIGGER:-PT15M/);
  assert.match(unfolded, /DTSTART;VALUE=DATE:20250810\r\nDTEND;VALUE=DATE:20250813/);
  assert.match(unfolded, /RRULE:FREQ=WEEKLY;INTERVAL=3/);
  // The series from 45 BC starts on its first date in year 1.
  assert.match(
    unfolded,
    /DTSTART;VALUE=DATE:00010315\r\nDTEND;VALUE=DATE:00010316\r\nSUMMARY:Ides of March/,
  );
  assert.match(unfolded, /X-WR-CALDESC:[^\r]*written as their dates in the years 2025–2124/);
  const longest = Math.max(...text.split('\r\n').map((line) => Buffer.byteLength(line)));
  assert.ok(longest <= 75, `lines are folded within 75 octets (${longest})`);
});

const IMPORTS = [
  {
    file: 'web-calendar.ics',
    events: {
      'Independence Day': { key: 'am-events-2025-07-04', time: '', endEventDate: null },
      'Lake trip': {
        key: 'am-events-2025-08-10',
        endEventDate: '2025-08-12',
        details: 'Cabin 4, row B; bring boots',
      },
      'Call with Tokyo': {
        key: 'am-events-2025-03-01',
        time: '16:00',
        endTime: '17:00',
        reminder: '30 minutes before',
      },
      'Floating breakfast': { key: 'am-events-2025-03-02', time: '09:00', endTime: null },
    },
  },
  {
    file: 'desk-mail.ics',
    events: {
      'Budget review': { key: 'am-events-2025-01-15', time: '09:30', endTime: '11:00' },
      'Late show in New York': { key: 'am-events-2025-07-11', time: '02:00', endTime: '04:00' },
      'Winter matinee': { key: 'am-events-2025-01-10', time: '20:00', endTime: '22:00' },
    },
  },
  {
    file: 'rules.ics',
    events: {
      'Choir practice': {
        key: 'am-repeating-events',
        repeatFrequency: 'weekly',
        originalDate: '2025-01-07',
      },
      'Quarterly rent': {
        key: 'am-repeating-events',
        repeatFrequency: 'custom',
        customIntervalValue: 3,
        customIntervalUnit: 'months',
      },
      'Ana birthday': {
        key: 'am-repeating-events',
        repeatFrequency: 'yearly',
        reminder: '1 day before',
      },
      Physio: {
        key: 'am-repeating-events',
        repeatFrequency: 'weekly',
        repeatWeekdays: [1, 3, 5],
        repeatUntil: '2025-01-17',
      },
      Course: {
        key: 'am-repeating-events',
        repeatFrequency: 'daily',
        repeatCount: 3,
        time: '18:00',
        timeZone: 'UTC',
      },
      'Team lunch': {
        key: 'am-repeating-events',
        repeatCount: 4,
        exceptDates: ['2025-03-10'],
      },
      'Team lunch (moved)': { key: 'am-events-2025-03-18', occurrenceDate: '2025-03-17' },
    },
    added: 6 + 1,
    summary: [/reminder at or after the start[^\n]*“Course”/],
  },
  {
    file: 'mixed-components.ics',
    events: { Picnic: { key: 'am-events-2025-06-02' } },
    summary: [
      /Skipped: 4/,
      /“Buy milk”: a to-do/,
      /“Diary”: a journal entry/,
      /“Someday”: it has no start date/,
      /“Called off”: it is cancelled/,
    ],
  },
];

for (const { file, events, added, expanded = [], summary = [] } of IMPORTS) {
  test(`a file from another calendar program imports as its summary says: ${file}`, async () => {
    const storage = useStorage();
    const result = await importIcsText(fixture(file));
    assert.equal(result.ok, true);
    assert.equal(result.staged.added, added ?? Object.keys(events).length);
    assert.deepEqual(
      result.read.expanded.map((e) => e.title),
      expanded,
    );
    const stored = byTitle(storage);
    const ids = Object.fromEntries(Object.values(stored).map((r) => [r.icsUid, String(r.id)]));
    for (const override of Object.values(stored).filter((r) => r.occurrenceDate)) {
      assert.equal(override.seriesId, ids[override.icsUid.split('/')[0]], 'linked to its series');
    }
    for (const [title, fields] of Object.entries(events)) {
      assert.ok(stored[title], `${title} is stored`);
      for (const [name, value] of Object.entries(fields))
        assert.deepEqual(stored[title][name], value, `${title}.${name}`);
    }
    const text = importSummaryText(result.read, result.staged);
    for (const pattern of summary) assert.match(text, pattern);
  });
}

test('the same UID updates the stored event, where the user filed it and with what only this calendar knows', async () => {
  const storage = useStorage();
  await importIcsText(fixture('web-calendar.ics'));
  const before = byTitle(storage)['Independence Day'];
  storage.map.set(
    before.key,
    JSON.stringify([
      { ...JSON.parse(storage.map.get(before.key))[0], showCountdown: true, countdownDays: 5 },
    ]),
  );
  const moved = fixture('web-calendar.ics')
    .replace('SUMMARY:Independence Day', 'SUMMARY:Fourth of July')
    .replace(
      'DTSTART;VALUE=DATE:20250704\r\nDTEND;VALUE=DATE:20250705',
      'DTSTART;VALUE=DATE:20250705\r\nDTEND;VALUE=DATE:20250706',
    );
  const result = await importIcsText(moved);
  assert.deepEqual(result.staged, { added: 0, updated: 4, alreadySeries: [] });
  const after = byTitle(storage);
  assert.equal(after['Independence Day'], undefined);
  assert.equal(after['Fourth of July'].key, 'am-events-2025-07-05');
  assert.equal(after['Fourth of July'].id, before.id);
  assert.equal(after['Fourth of July'].countdownDays, 5);
  assert.deepEqual(JSON.parse(storage.map.get('am-events-2025-07-04')), []);
});

test('a file that cannot be read or stored changes nothing and says why', async () => {
  const entries = storeEntries(eventTable().slice(0, 3));
  for (const text of [fixture('truncated.ics'), '', 'hello\r\n', '{"events":{}}']) {
    const storage = useStorage(entries);
    const before = new Map(storage.map);
    const result = await importIcsText(text);
    assert.equal(result.ok, false);
    assert.match(result.error, /empty|well-formed|VCALENDAR/);
    assert.deepEqual(storage.map, before);
  }
  const full = useStorage(entries, { capacity: 6000 });
  const before = new Map(full.map);
  const result = await importIcsText(fixture('rules.ics'));
  assert.equal(result.ok, false);
  assert.equal(result.storageFull, true);
  assert.match(result.error, /storage is full/);
  assert.deepEqual(full.map, before);
});

test('expanded rules give only the days iCalendar names, the start among them; a rule with none is skipped', async () => {
  const calendar = (rule) =>
    [
      'BEGIN:VCALENDAR',
      'VERSION:2.0',
      'BEGIN:VEVENT',
      'UID:rule@example.com',
      'DTSTART;VALUE=DATE:20250131',
      `RRULE:${rule}`,
      'SUMMARY:Rule',
      'END:VEVENT',
      'END:VCALENDAR',
    ].join('\r\n');
  const cases = [
    [
      'FREQ=MONTHLY;BYMONTHDAY=31,30;COUNT=4',
      ['2025-01-31', '2025-03-30', '2025-03-31', '2025-04-30'],
    ],
    ['FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=3', ['2025-01-31', '2025-02-28', '2025-03-31']],
    ['FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30', []],
    ['FREQ=DAILY;UNTIL=20200101', ['2025-01-31']],
    ['FREQ=MONTHLY;BYMONTHDAY=1,2;COUNT=2', ['2025-01-31', '2025-02-01']],
  ];
  for (const [rule, days] of cases) {
    const storage = useStorage();
    const result = await importIcsText(calendar(rule));
    assert.equal(result.ok, true, rule);
    const keys = Object.entries(lists(storage)).flatMap(([key, list]) =>
      list.map(() => key.slice(10)),
    );
    assert.deepEqual(keys.sort(), days, rule);
    if (!days.length)
      assert.match(
        importSummaryText(result.read, result.staged),
        /“Rule”: its repeat rule gives no dates/,
      );
  }
});

test('an exported event moved in another program comes back on its new day with what only this calendar knows', async () => {
  const items = eventTable();
  const storage = useStorage(storeEntries(items));
  const { text } = buildIcsExport();
  const moved = text
    .replace(
      'DTSTART;VALUE=DATE:20250810\r\nDTEND;VALUE=DATE:20250813',
      'DTSTART;VALUE=DATE:20250817\r\nDTEND;VALUE=DATE:20250818',
    )
    .replace('SUMMARY:Lake trip', 'SUMMARY:Lake trip (later)');
  const result = await importIcsText(moved);
  assert.deepEqual(result.staged, { added: 0, updated: items.length, alreadySeries: [] });
  const trip = byTitle(storage)['Lake trip (later)'];
  assert.equal(trip.key, 'am-events-2025-08-17');
  assert.equal(trip.endEventDate, null);
  assert.equal(trip.countdownBeforeDays, 30);
  assert.equal(trip.linkedEvents.length, 1);
  assert.deepEqual(JSON.parse(storage.map.get('am-events-2025-08-10')), []);
  // Unmoved events, in the same file, are restored exactly.
  assert.deepEqual(byTitle(storage)['Summer Tekufah'].key, 'am-events-AM-5951-Sivan-31');
});
