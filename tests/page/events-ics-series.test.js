// Repeating events through calendar files: a rule a series can hold comes in
// as one series with its end, weekdays, position, excluded days, overrides
// and zone, and goes out as the same RRULE, EXDATE and RECURRENCE-IDs; the
// awkward shapes real files hold (UTC exceptions of a zoned series, a start off
// the rule, 29 February, extra dates taken away again) land where iCalendar
// puts them.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { buildIcsExport, importIcsText } from '../../page/events/ics/icsFlows.js';
import { importSummaryText } from '../../page/events/ics/icsImport.js';
import { zonedWallToMs } from '../../page/events/ics/icsZone.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { useStorage } from './storeFixture.js';

const SERIES_FIELDS = [
  'title',
  'time',
  'endTime',
  'originalDate',
  'repeatFrequency',
  'customIntervalValue',
  'customIntervalUnit',
  'repeatWeekdays',
  'repeatMonthlyPosition',
  'repeatUntil',
  'repeatCount',
  'exceptDates',
  'timeZone',
];

const calendar = (...events) =>
  ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//Test//EN', ...events.flat(2), 'END:VCALENDAR'].join(
    '\r\n',
  );
const vevent = (...lines) => ['BEGIN:VEVENT', ...lines, 'END:VEVENT'];

/** The stored series (only their series fields) and one-off events ("day title time [→ occurrence]"). */
function stored(storage) {
  const series = [];
  const oneOffs = [];
  for (const [key, text] of storage.map) {
    if (key === 'am-repeating-events') {
      for (const record of JSON.parse(text)) {
        series.push(
          Object.fromEntries(
            SERIES_FIELDS.filter((f) => record[f] != null).map((f) => [f, record[f]]),
          ),
        );
      }
    } else if (key.startsWith('am-events-')) {
      for (const r of JSON.parse(text)) {
        const replaces = r.occurrenceDate ? ` → ${r.occurrenceDate}` : '';
        oneOffs.push(`${key.slice(10)} ${r.title} ${r.time}`.trim() + replaces);
      }
    }
  }
  series.sort((a, b) => a.title.localeCompare(b.title));
  return { series, oneOffs: oneOffs.sort() };
}

beforeEach(() => {
  setNow(new Date('2025-01-01T12:00:00Z'));
  setTimeZone('Europe/Berlin');
});

const CASES = [
  {
    name: 'weekdays until June in New York, an exception and a move written in UTC, no VTIMEZONE',
    lines: [
      vevent(
        'UID:standup',
        'DTSTART;TZID=America/New_York:20250106T183000',
        'DTEND;TZID=America/New_York:20250106T184500',
        'RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20250601T000000Z',
        'EXDATE:20250107T233000Z',
        'SUMMARY:Stand-up',
      ),
      vevent(
        'UID:standup',
        'RECURRENCE-ID:20250108T233000Z',
        'DTSTART;TZID=America/New_York:20250109T090000',
        'SUMMARY:Stand-up (moved)',
      ),
    ],
    series: [
      {
        title: 'Stand-up',
        time: '18:30',
        endTime: '18:45',
        originalDate: '2025-01-06',
        repeatFrequency: 'weekly',
        repeatWeekdays: [1, 2, 3, 4, 5],
        // 1 June 00:00 UTC is 31 May 20:00 in New York, after 18:30.
        repeatUntil: '2025-05-31',
        exceptDates: ['2025-01-07'],
        timeZone: 'America/New_York',
      },
    ],
    // The override is a one-off in the user's zone that replaces the 8 January occurrence.
    oneOffs: ['2025-01-09 Stand-up (moved) 15:00 → 2025-01-08'],
  },
  {
    name: 'the last Friday of each month, a count, a time in UTC',
    lines: vevent(
      'UID:review',
      'DTSTART:20250131T230000Z',
      'RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=6',
      'SUMMARY:Review',
    ),
    series: [
      {
        title: 'Review',
        time: '23:00',
        originalDate: '2025-01-31',
        repeatFrequency: 'monthly',
        repeatMonthlyPosition: -1,
        repeatCount: 6,
        timeZone: 'UTC',
      },
    ],
    oneOffs: [],
  },
  {
    name: 'the second Sunday of May every year: every twelve months by position; floating time stays floating',
    lines: vevent(
      'UID:mother',
      'DTSTART:20250511T100000',
      'RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU',
      'SUMMARY:Brunch',
    ),
    series: [
      {
        title: 'Brunch',
        time: '10:00',
        originalDate: '2025-05-11',
        repeatFrequency: 'custom',
        customIntervalValue: 12,
        customIntervalUnit: 'months',
        repeatMonthlyPosition: 2,
      },
    ],
    oneOffs: [],
  },
  {
    name: '29 February yearly with UNTIL stays on 29 February',
    lines: vevent(
      'UID:leap',
      'DTSTART;VALUE=DATE:20240229',
      'RRULE:FREQ=YEARLY;UNTIL=20360301',
      'SUMMARY:Leap day',
    ),
    series: [
      {
        title: 'Leap day',
        time: '',
        originalDate: '2024-02-29',
        repeatFrequency: 'yearly',
        repeatUntil: '2036-03-01',
      },
    ],
    oneOffs: [],
  },
  {
    name: 'a start off the rule is its own date and the first of COUNT; DATE-TIME RECURRENCE-IDs of an all-day series count',
    lines: [
      vevent(
        'UID:club',
        'DTSTART;VALUE=DATE:20250101',
        'RRULE:FREQ=MONTHLY;BYDAY=2TU;COUNT=4',
        'SUMMARY:Club',
      ),
      vevent('UID:club', 'RECURRENCE-ID:20250211T000000', 'STATUS:CANCELLED', 'SUMMARY:Club'),
      vevent(
        'UID:club',
        'RECURRENCE-ID:20250311T000000Z',
        'DTSTART;VALUE=DATE:20250312',
        'SUMMARY:Club (Wednesday)',
      ),
    ],
    series: [
      {
        title: 'Club',
        time: '',
        originalDate: '2025-01-14',
        repeatFrequency: 'monthly',
        repeatMonthlyPosition: 2,
        repeatCount: 3,
        exceptDates: ['2025-02-11'],
      },
    ],
    oneOffs: ['2025-01-01 Club', '2025-03-12 Club (Wednesday) → 2025-03-11'],
  },
  {
    name: 'extra dates are one-off events; an EXDATE takes one away again',
    lines: vevent(
      'UID:extra',
      'DTSTART;TZID=Europe/Berlin:20250303T090000',
      'RRULE:FREQ=WEEKLY;INTERVAL=2',
      'RDATE;TZID=Europe/Berlin:20250305T090000,20250306T090000',
      'EXDATE;TZID=Europe/Berlin:20250306T090000',
      'SUMMARY:Extra',
    ),
    series: [
      {
        title: 'Extra',
        time: '09:00',
        originalDate: '2025-03-03',
        repeatFrequency: 'biweekly',
        exceptDates: ['2025-03-06'],
        timeZone: 'Europe/Berlin',
      },
    ],
    oneOffs: ['2025-03-05 Extra 09:00'],
  },
];

for (const { name, lines, series, oneOffs } of CASES) {
  test(`a series from another program: ${name}`, async () => {
    const storage = useStorage();
    const result = await importIcsText(calendar(lines));
    assert.equal(result.ok, true);
    assert.deepEqual(result.read.expanded, []);
    assert.deepEqual(stored(storage), { series, oneOffs });
  });
}

test('rules a series cannot hold are written out around today, never only their latest dates', async () => {
  const storage = useStorage();
  const result = await importIcsText(
    calendar(
      vevent(
        'UID:setpos',
        'DTSTART:20150105T090000Z',
        'RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1',
        'SUMMARY:Last workday',
      ),
    ),
  );
  const days = stored(storage).oneOffs.map((line) => line.slice(0, 10));
  // From a year before today (1 January 2025) to five years after.
  assert.equal(days[0], '2024-01-31');
  assert.equal(days.at(-1), '2029-12-31');
  assert.equal(days.length, 72);
  assert.match(importSummaryText(result.read, result.staged), /“Last workday”: 72 dates$/m);
});

test('an export gives back the same records, through its own record and through the rules alone', async () => {
  const source = useStorage();
  const file = calendar(CASES.flatMap((c) => c.lines));
  await importIcsText(file);
  const expected = stored(source);
  const { text, leftOut } = buildIcsExport();
  assert.deepEqual(leftOut, []);
  const unfolded = text.replace(/\r\n[ \t]/g, '');
  assert.match(unfolded, /RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20250601T035959Z\r\n/);
  assert.match(unfolded, /RECURRENCE-ID;TZID=America\/New_York:20250108T183000\r\n/);
  assert.match(unfolded, /EXDATE;TZID=America\/New_York:20250107T183000\r\n/);
  assert.match(unfolded, /BEGIN:VTIMEZONE\r\nTZID:America\/New_York\r\n/);
  assert.match(unfolded, /DTSTART:20250511T100000\r\n/, 'a floating series stays floating');
  assert.match(unfolded, /RRULE:FREQ=MONTHLY;COUNT=6;BYDAY=-1FR\r\n/);

  const again = useStorage();
  const whole = await importIcsText(text);
  assert.equal(whole.ok, true);
  assert.deepEqual(stored(again), expected);
  // Without this calendar's own properties, another program's reading of the file.
  const rulesOnly = useStorage();
  await importIcsText(unfolded.replace(/^X-TALVO-[^\r]*\r\n/gm, ''));
  assert.deepEqual(stored(rulesOnly), expected);
  for (const [key, list] of rulesOnly.map) {
    if (!key.startsWith('am-events-')) continue;
    for (const record of JSON.parse(list).filter((r) => r.occurrenceDate)) {
      const series = JSON.parse(rulesOnly.map.get('am-repeating-events'));
      assert.ok(
        series.some((s) => String(s.id) === record.seriesId),
        `${record.title} is linked`,
      );
    }
  }
});

test('an ambiguous autumn time is its first instant; a skipped spring time lands an hour later', () => {
  const at = (zone, y, m, d, h, mi) =>
    new Date(zonedWallToMs({ y, m, d, h, mi, s: 0 }, zone)).toISOString();
  assert.equal(at('Europe/Berlin', 2025, 10, 26, 2, 30), '2025-10-26T00:30:00.000Z');
  assert.equal(at('America/New_York', 2025, 11, 2, 1, 30), '2025-11-02T05:30:00.000Z');
  assert.equal(at('Europe/Berlin', 2025, 3, 30, 2, 30), '2025-03-30T01:30:00.000Z');
  assert.equal(at('America/New_York', 2025, 3, 9, 2, 30), '2025-03-09T07:30:00.000Z');
});

test('loosely written files: bare events without VCALENDAR, a rule naming no frequency, a Windows zone name', async () => {
  const bare = [
    ...vevent('UID:bare', 'DTSTART;VALUE=DATE:20250301', 'SUMMARY:Bare'),
    ...vevent('UID:empty-rule', 'DTSTART:20250302', 'RRULE:', 'SUMMARY:No frequency'),
    ...vevent(
      'UID:outlook',
      'DTSTART;TZID=Pacific Standard Time:20250303T100000',
      'RRULE:FREQ=WEEKLY;COUNT=3',
      'SUMMARY:Outlook',
    ),
  ].join('\r\n');
  const storage = useStorage();
  const result = await importIcsText(bare);
  assert.equal(result.ok, true);
  assert.deepEqual(stored(storage).oneOffs, ['2025-03-01 Bare', '2025-03-02 No frequency']);
  assert.deepEqual(stored(storage).series, [
    {
      title: 'Outlook',
      time: '10:00',
      originalDate: '2025-03-03',
      repeatFrequency: 'weekly',
      repeatCount: 3,
      timeZone: 'America/Los_Angeles',
    },
  ]);
  assert.match(
    importSummaryText(result.read, result.staged),
    /a repeat rule that names no frequency was left out, so the event is read once: “No frequency”/,
  );
});
