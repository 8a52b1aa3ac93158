// Calendar files that used to freeze the page or refuse a whole file: absurd
// rules and zones end with a sentence for the user, one unreadable line costs
// only its own event, and a big file is read in slices. Each test finishes in
// bounded work; the timeout is a guard against a hang, not a measurement.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { importIcsText } from '../../page/events/ics/icsFlows.js';
import { importSummaryText } from '../../page/events/ics/icsImport.js';
import { MAX_FILE_DATES } from '../../page/events/ics/icsRead.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { useStorage } from './storeFixture.js';

const fixture = (name) => readFileSync(new URL(`../fixtures/ics/${name}`, import.meta.url), 'utf8');
// Minutes on a loaded machine would still mean bounded work; a hang never ends.
const GUARD = { timeout: 120_000 };

/** Stored events as "day title time–end", series as "series start title time zone until day". */
function storedEvents(storage) {
  const series = (r) =>
    `series ${r.originalDate} ${r.title} ${r.time} ${r.timeZone ?? ''} until ${r.repeatUntil ?? ''}`;
  return [...storage.map]
    .filter(([key]) => key.startsWith('am-events-') || key === 'am-repeating-events')
    .flatMap(([key, text]) =>
      JSON.parse(text).map((r) =>
        r.isRepeating ? series(r) : `${key.slice(10)} ${r.title} ${r.time}–${r.endTime ?? ''}`,
      ),
    )
    .sort();
}

beforeEach(() => {
  setNow(new Date('2025-01-01T12:00:00Z'));
  setTimeZone('Europe/Berlin');
});

const CASES = [
  {
    file: 'zone-every-second.ics',
    stored: ['2025-03-03 Stand-up 08:00–'],
    summary: [
      /a time zone whose rule of change repeats far too often was ignored; its times were read at UTC\+02:00: “Office Time”/,
    ],
  },
  {
    // An IANA name: its times are read by the name, and the rule becomes a
    // series in that zone, its UNTIL in UTC read as the last day there.
    file: 'zone-every-second.ics (named Europe/Athens, a daily rule)',
    text: fixture('zone-every-second.ics')
      .replaceAll('Office Time', 'Europe/Athens')
      .replace('SUMMARY:Stand-up', 'RRULE:FREQ=DAILY;UNTIL=20250305T000000Z\r\nSUMMARY:Stand-up'),
    stored: ['series 2025-03-03 Stand-up 09:00 Europe/Athens until 2025-03-04'],
    summary: [/its times were read by the zone's name: “Europe\/Athens”/],
  },
  {
    file: 'endless-rules.ics',
    stored: [
      '2025-03-01 Every minute of a leap day 10:00–',
      '2025-03-01 Forever meeting 10:00–',
      '2025-03-05 Lunch 13:00–14:00',
    ],
    summary: [
      /“Thirtieth of February”: its repeat rule gives no dates/,
      // Its start is a date even though the rule's first one is out of reach.
      /“Every minute of a leap day”: 1 date/,
      /read only as far as it could be worked out in reasonable time: “Every minute of a leap day”/,
      /“Every minute”: 1000 dates/,
      /an end more than 100 years after the start was left out: “Forever meeting”/,
      /a rule was read only up to its 20,000th date: “Every minute”/,
    ],
  },
  {
    file: 'bad-lines.ics',
    stored: [
      '2024-12-25 Christmas –',
      '2025-01-06 Clinic 10:00–10:30',
      '2025-01-10 Clinic 10:00–10:30',
      '2025-01-14 Clinic 10:00–10:30',
    ],
    summary: [
      /“Gym”: its line “RRULE:FREQ=WEEKLY;BYDAY=MO, TU” could not be read/,
      /“Home”: its line “X-APPLE-RADIUS=” could not be read/,
      /“Dentist”: its line “TRIGGER:-PXX” could not be read/,
      /extra dates given with their own end last as long as the event: “Clinic”/,
    ],
  },
];

for (const { file, text = fixture(file), stored, summary } of CASES) {
  test(
    `${file}: the import ends, keeps what it can read and says what it left out`,
    GUARD,
    async () => {
      const storage = useStorage();
      const result = await importIcsText(text);
      assert.equal(result.ok, true);
      const events = storedEvents(storage).filter((line) => !/ Every minute \d/.test(line));
      assert.deepEqual(events, stored);
      const said = importSummaryText(result.read, result.staged);
      for (const pattern of summary) assert.match(said, pattern);
      assert.doesNotMatch(said, /Error|undefined|is not a function|invalid /);
    },
  );
}

/** A file of n rules naming an hour, which the importer expands into dates. */
function manyRules(n) {
  const lines = ['BEGIN:VCALENDAR', 'VERSION:2.0'];
  for (let i = 0; i < n; i++) {
    lines.push('BEGIN:VEVENT', `UID:rule-${i}@example.com`, 'DTSTART:20250106T090000Z');
    lines.push('RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;BYHOUR=9', `SUMMARY:Class ${i}`, 'END:VEVENT');
  }
  return [...lines, 'END:VCALENDAR'].join('\r\n');
}

test(
  '3,000 rules: the file gives at most its share of dates, the rest is named, and the page gets turns meanwhile',
  GUARD,
  async () => {
    useStorage();
    let turns = 0;
    const ticker = setInterval(() => turns++, 0);
    const result = await importIcsText(manyRules(3000));
    clearInterval(ticker);
    assert.equal(result.ok, true);
    assert.equal(result.staged.added, MAX_FILE_DATES);
    const limited = result.read.skipped.filter((s) => /as many as one import takes/.test(s.reason));
    assert.ok(limited.length > 2900, `${limited.length} rules named as left out`);
    assert.ok(turns > 1, `the event loop had ${turns} turns during the import`);
  },
);
