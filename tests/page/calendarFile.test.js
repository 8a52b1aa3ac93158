// The calendar file of the Talvo calendar: which entries each category gives,
// on which days and under which UIDs, and the text the writer makes of them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  amDateToJdnGlobal,
  calculateAMFromGregorian,
  prolepticGregorianToJdn,
} from '../../page/engine/index.js';
import { BASE_HOLIDAYS, MINOR_HOLIDAYS } from '../../page/holidays/feasts.js';
import { buildCalendarFile, choiceProblem } from '../../page/calendarFile/calendarBuild.js';
import {
  CATEGORIES,
  CATEGORY_KEYS,
  calendarEntriesOfYear,
  dayText,
} from '../../page/calendarFile/calendarEntries.js';
import { escapeText, foldLine } from '../../page/calendarFile/calendarWriter.js';
import { setTimeZone } from '../../page/platform/clock.js';

setTimeZone('Europe/Berlin');

const ALL = new Set(CATEGORY_KEYS);
const HOLIDAY_RECORDS = [
  { name: 'Founders, "First"; Day', calendarType: 'gregorian', gregMonth: 5, gregDay: 2 },
  { name: 'Harvest Eve', calendarType: 'am', month: 'Elul', day: 3, country: '🇨🇦|Canada' },
  { name: 'Not shown', calendarType: 'gregorian', gregMonth: 6, gregDay: 1, visibility: 'hidden' },
];
const USER_EVENT = {
  record: { id: 'e1', title: 'Lunch', time: '12:30', details: 'with Ana' },
  listKey: '2026-05-04',
};

function entriesOf(fromYear, toYear, options = {}) {
  const range = {
    categories: ALL,
    amDatesBy: 'day',
    holidayRecords: HOLIDAY_RECORDS,
    firstJdn: prolepticGregorianToJdn(fromYear, 1, 1),
    lastJdn: prolepticGregorianToJdn(toYear, 12, 31),
    ...options,
  };
  const entries = [];
  for (let year = fromYear; year <= toYear; year++) {
    entries.push(...calendarEntriesOfYear(year, range));
  }
  return entries;
}

const byUid = (entries) => new Map(entries.map((e) => [e.uid, e]));

/** Every VEVENT of a file as {UID, SUMMARY, CATEGORIES, DTSTART} (lines unfolded). */
function veventsOf(text) {
  const unfolded = text.replace(/\r\n /g, '');
  return [...unfolded.matchAll(/BEGIN:VEVENT\r\n([\s\S]*?)END:VEVENT/g)].map((m) => {
    const fields = {};
    for (const line of m[1].split('\r\n')) {
      const [, name, value] = /^([A-Z-]+)[^:]*:(.*)$/.exec(line) ?? [];
      if (name && !(name in fields)) fields[name] = value;
    }
    return fields;
  });
}

test('the same day and kind give the same UID whatever the range, the moment or the neighbours', async () => {
  const twoYears = entriesOf(2026, 2027);
  const threeYears = byUid(entriesOf(2025, 2027));
  for (const entry of twoYears) {
    const same = threeYears.get(entry.uid);
    assert.ok(same, `${entry.uid} is in the longer range too`);
    assert.equal(same.startJdn ?? same.instantMs, entry.startJdn ?? entry.instantMs, entry.uid);
  }
  for (const amDatesBy of ['day', 'month']) {
    const choice = { fromYear: 2026, toYear: 2028, categories: ALL, amDatesBy };
    const inputs = { holidayRecords: HOLIDAY_RECORDS, eventItems: [USER_EVENT], zone: 'UTC' };
    const first = await buildCalendarFile(choice, { ...inputs, now: new Date('2026-01-01Z') });
    const later = await buildCalendarFile(choice, { ...inputs, now: new Date('2026-09-09Z') });
    const uids = veventsOf(first.text).map((v) => v.UID);
    assert.equal(new Set(uids).size, uids.length, `no UID twice in one file (${amDatesBy})`);
    assert.deepEqual(
      veventsOf(later.text).map((v) => v.UID),
      uids,
    );
  }
});

test('each category gives its own CATEGORIES value, and only the chosen ones are written', async () => {
  const inputs = { holidayRecords: HOLIDAY_RECORDS, eventItems: [USER_EVENT], zone: 'UTC' };
  for (const chosen of [['amDates'], ['feasts', 'moons'], ['holidays', 'events'], CATEGORY_KEYS]) {
    const choice = { fromYear: 2026, toYear: 2026, categories: new Set(chosen), amDatesBy: 'day' };
    const { text, counts } = await buildCalendarFile(choice, { ...inputs, now: new Date() });
    const found = new Set(veventsOf(text).map((v) => v.CATEGORIES));
    assert.deepEqual([...found].sort(), chosen.map((key) => CATEGORIES[key]).sort());
    for (const key of chosen) assert.ok(counts[CATEGORIES[key]] > 0, key);
  }
});

test('the AM date of a day reads as the application shows it, one entry per day or per month', () => {
  const days = byUid(entriesOf(2026, 2027, { categories: new Set(['amDates']) }));
  const cases = [
    ['am-date-5950-10-15', '2026-01-01'],
    ['am-date-5951-06-31', null], // the Tekufah day of Elul
    ['am-date-5951-leap-1', '2027-03-18'],
    ['am-date-5951-leap-7', '2027-03-24'],
    ['am-date-5952-01-01', '2027-03-25'],
  ];
  for (const [tag, day] of cases) {
    const entry = days.get(`${tag}@talvo-calendar`);
    assert.ok(entry, tag);
    if (day) assert.equal(dayText(entry.startJdn), day, tag);
    const shown = calculateAMFromGregorian(dayText(entry.startJdn));
    const expected = shown.amMonth === 'Leap Week' ? /^(1st|7th) Leapday, 5951 AM$/ : shown.display;
    if (typeof expected === 'string') assert.equal(entry.summary, expected, tag);
    else assert.match(entry.summary, expected, tag);
  }
  assert.equal(days.size, 730, 'one entry for every day of 2026 and 2027');

  const months = entriesOf(2026, 2027, { categories: new Set(['amDates']), amDatesBy: 'month' });
  const covered = months.reduce((sum, e) => sum + (e.endJdn - e.startJdn), 0);
  assert.equal(covered, 730, 'the months and leap week cover every day once');
  const elul = months.find((e) => e.uid === 'am-month-5951-06@talvo-calendar');
  assert.equal(elul.summary, 'Elul, 5951 AM');
  assert.equal(elul.endJdn - elul.startJdn, 31, 'Elul with its Tekufah day');
  const leapWeek = months.find((e) => e.uid === 'am-leap-week-5951@talvo-calendar');
  assert.deepEqual(
    [dayText(leapWeek.startJdn), dayText(leapWeek.endJdn)],
    ['2027-03-18', '2027-03-25'],
  );
});

test('the feasts of 2026 and 2027 fall on the days the engine gives their AM dates', () => {
  const entries = entriesOf(2026, 2027, { categories: new Set(['feasts']) });
  const first = prolepticGregorianToJdn(2026, 1, 1);
  const last = prolepticGregorianToJdn(2027, 12, 31);
  const expected = new Set();
  for (const amYear of [5950, 5951, 5952]) {
    for (const [table, kind] of [
      [BASE_HOLIDAYS, 'feast'],
      [MINOR_HOLIDAYS, 'minor-day'],
    ]) {
      for (const [key, names] of Object.entries(table)) {
        const [month, day] = key.split(',');
        const jdn = amDateToJdnGlobal(amYear, month, Number(day));
        if (jdn >= first && jdn <= last)
          expected.add(`${kind}|${dayText(jdn)}|${names.join(' · ')}`);
      }
    }
  }
  const written = entries
    .filter((e) => /^(feast|minor-day)-/.test(e.uid))
    .map(
      (e) =>
        `${e.uid.startsWith('feast') ? 'feast' : 'minor-day'}|${dayText(e.startJdn)}|${e.summary}`,
    );
  assert.deepEqual(new Set(written), expected);

  const tekufah = entries.filter((e) => e.uid.startsWith('tekufah-')).map((e) => e.summary);
  assert.equal(tekufah.length, 8, 'four Tekufah days a year');
  const leapDays = entries
    .filter((e) => e.uid.startsWith('leap-week-'))
    .map((e) => dayText(e.startJdn));
  assert.deepEqual(leapDays, [
    '2027-03-18',
    '2027-03-19',
    '2027-03-20',
    '2027-03-21',
    '2027-03-22',
    '2027-03-23',
    '2027-03-24',
  ]);
});

test('moons, eclipses and holidays: instants in UTC, hidden holidays left out, flags kept', () => {
  const entries = entriesOf(2026, 2026);
  const eclipse = entries.find((e) => e.uid === 'lunar-eclipse-2026-03-03@talvo-calendar');
  assert.ok(eclipse, 'the total eclipse of 3 March 2026');
  assert.match(eclipse.summary, /total/i);
  const fullMoons = entries.filter((e) => e.uid.startsWith('full-moon-'));
  assert.ok(fullMoons.length >= 12 && fullMoons.length <= 13);
  assert.ok(fullMoons.every((e) => e.instantMs % 60000 === 0));
  const holidays = entries.filter((e) => e.category === CATEGORIES.holidays).map((e) => e.summary);
  assert.deepEqual(holidays.sort(), ['Founders, "First"; Day', '🇨🇦 Harvest Eve']);
});

test('the writer escapes text and folds lines within 75 octets, never inside a character', () => {
  assert.equal(escapeText('a,b;c\\d\ne'), 'a\\,b\\;c\\\\d\\ne');
  for (const line of [`SUMMARY:${'x'.repeat(200)}`, `SUMMARY:${'🌕é'.repeat(60)}`]) {
    const folded = foldLine(line);
    const parts = folded.replace(/\r\n$/, '').split('\r\n');
    for (const part of parts) assert.ok(Buffer.byteLength(part) <= 75, part);
    assert.equal(parts.map((p, i) => (i ? p.slice(1) : p)).join(''), line);
  }
});

test('a choice outside what can be exported is refused with a reason a user understands', async () => {
  const cases = [
    [{ fromYear: 2027, toYear: 2026, categories: ALL }, /first year/],
    [{ fromYear: 2000, toYear: 2200, categories: ALL }, /at most 100 years/],
    [{ fromYear: 0, toYear: 1, categories: ALL }, /between 1 and 9999/],
    [{ fromYear: 2026, toYear: 2026, categories: new Set() }, /at least one/],
    [{ fromYear: 2026.5, toYear: 2027, categories: ALL }, /whole numbers/],
  ];
  for (const [choice, reason] of cases) {
    assert.match(choiceProblem(choice), reason);
    await assert.rejects(buildCalendarFile(choice, { now: new Date() }), reason);
  }
  assert.equal(choiceProblem({ fromYear: 2026, toYear: 2027, categories: ALL }), null);
});
