// Which events fall on which days: repeat rules of both calendars with their
// edge cases (Tekufah days, the leap week, month ends, BC years), one-off
// events under Gregorian and AM keys, and the view filter.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import {
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  jdnToProlepticGregorian,
  parseGregorianKey,
  prolepticGregorianToJdn,
  toGregorianKey,
  getCalendarArrays,
} from '../../page/engine/index.js';
import { getEventsForDate, filterEventsForCurrentView } from '../../page/events/index.js';
import {
  compileRepeatRule,
  countEventsLeftOutOfTalvoView,
  lookupOf,
} from '../../page/events/days/occurrences.js';
import { setGregorianEventsShownInTalvoView } from '../../page/events/days/talvoViewScope.js';
import { pageState } from '../../page/views/pageState.js';
import { useStorage } from './support/memoryStorage.js';

beforeEach(() => {
  pageState.calendarViewMode = 'dual';
});

const { leapFlags } = getCalendarArrays();
/** The first AM year from `from` on that ends (or does not end) with a leap week. */
function amYearWith(leap, from = 5940) {
  for (let y = from; ; y++) if (Boolean(leapFlags[y + 1]) === leap) return y;
}
const LEAP_YEAR = amYearWith(true);
const PLAIN_YEAR = amYearWith(false);

const gKey = (y, m, d) => calculateGregorianFromAM(y, m, d).dateStr;

/** The AM date a day cell passes for a Gregorian key ({m, d, y}; leap week "Leap Week" n). */
function cellAmDate(key) {
  const am = calculateAMFromGregorian(key);
  return am.amMonth == null ? null : { m: am.amMonth, d: am.amDay, y: am.amYear };
}

/** Days from `fromKey` for `count` days on which the event with id 1 occurs, as AM or Gregorian keys. */
function occurrences(fromKey, count, { asAm = true, withAmDate = true } = {}) {
  const g = parseGregorianKey(fromKey);
  const start = prolepticGregorianToJdn(g.y, g.m, g.d);
  const hits = [];
  for (let j = start; j < start + count; j++) {
    const d = jdnToProlepticGregorian(j);
    const key = toGregorianKey(d.y, d.m, d.d);
    const am = cellAmDate(key);
    const events = getEventsForDate(key, withAmDate ? am : null);
    if (events.some((e) => e.id === 1)) hits.push(asAm ? `${am.m} ${am.d}, ${am.y}` : key);
  }
  return hits;
}

function amSeries(fields) {
  useStorage({
    'am-repeating-events': [{ id: 1, title: 'S', isRepeating: true, repeatType: 'am', ...fields }],
  });
}

function gregorianSeries(originalDate, fields) {
  useStorage({
    'am-repeating-events': [
      { id: 1, title: 'S', isRepeating: true, repeatType: 'gregorian', originalDate, ...fields },
    ],
  });
}

test('AM series: weekly counts Tekufah days and the leap week; monthly from day 31 and day 30', () => {
  const P = PLAIN_YEAR;
  const L = LEAP_YEAR;
  const cases = [
    // [name, start, fields, first day scanned, days scanned, expected]
    [
      'weekly from Adar 25 of a year without leap week',
      [P, 'Adar', 25],
      { repeatFrequency: 'weekly' },
      gKey(P, 'Adar', 20),
      20,
      [`Adar 25, ${P}`, `Nisan 1, ${P + 1}`, `Nisan 8, ${P + 1}`],
    ],
    [
      'weekly from Adar 25 across the leap week',
      [L, 'Adar', 25],
      { repeatFrequency: 'weekly' },
      gKey(L, 'Adar', 25),
      15,
      [`Adar 25, ${L}`, `Leap Week 1, ${L}`, `Nisan 1, ${L + 1}`],
    ],
    [
      'biweekly across the leap week',
      [L, 'Adar', 25],
      { repeatFrequency: 'biweekly' },
      gKey(L, 'Adar', 25),
      15,
      [`Adar 25, ${L}`, `Nisan 1, ${L + 1}`],
    ],
    [
      'monthly from Sivan 31',
      [P, 'Sivan', 31],
      { repeatFrequency: 'monthly' },
      gKey(P, 'Nisan', 1),
      364,
      [`Sivan 31, ${P}`, `Elul 31, ${P}`, `Kislev 31, ${P}`, `Adar 31, ${P}`],
    ],
    [
      'custom every 10 days',
      [P, 'Nisan', 1],
      { repeatFrequency: 'custom', customIntervalValue: 10 },
      gKey(P, 'Nisan', 1),
      25,
      [`Nisan 1, ${P}`, `Nisan 11, ${P}`, `Nisan 21, ${P}`],
    ],
    [
      'custom every 2 weeks, unit weeks',
      [P, 'Nisan', 1],
      { repeatFrequency: 'custom', customIntervalValue: 2, customIntervalUnit: 'weeks' },
      gKey(P, 'Nisan', 1),
      30,
      [`Nisan 1, ${P}`, `Nisan 15, ${P}`, `Nisan 29, ${P}`],
    ],
    [
      'custom every 5 months',
      [P, 'Nisan', 5],
      { repeatFrequency: 'custom', customIntervalValue: 5, customIntervalUnit: 'months' },
      gKey(P, 'Nisan', 1),
      400,
      [`Nisan 5, ${P}`, `Elul 5, ${P}`, `Shevat 5, ${P}`],
    ],
  ];
  for (const [name, [y, m, d], fields, from, count, expected] of cases) {
    amSeries({ amYear: y, amMonth: m, amDay: d, ...fields });
    assert.deepEqual(occurrences(from, count), expected, name);
  }
  amSeries({ amYear: P, amMonth: 'Nisan', amDay: 30, repeatFrequency: 'monthly' });
  const days30 = occurrences(gKey(P, 'Nisan', 1), 364 * 2 + 7);
  assert.equal(days30.length, 24);
  assert.ok(days30.every((t) => / 30, /.test(t) && !t.startsWith('Leap')));
});

test('AM series from a leap-week day: never before its start, always on its start day', () => {
  const L = LEAP_YEAR;
  const L2 = amYearWith(true, L + 1);
  const fields = (f) => ({ amYear: L, amMonth: 'Leap Week', amDay: 3, ...f });
  const from = gKey(L, 'Adar', 20);
  amSeries(fields({ repeatFrequency: 'daily' }));
  const daily = occurrences(from, 20);
  assert.deepEqual(daily.slice(0, 2), [`Leap Week 3, ${L}`, `Leap Week 4, ${L}`]);
  // Leap-week days 3 to 7, then Nisan 1: nothing on the eleven month days before.
  assert.deepEqual(daily.slice(-1), [`Nisan 1, ${L + 1}`]);
  assert.equal(daily.length, 6);
  amSeries(fields({ repeatFrequency: 'weekly' }));
  assert.deepEqual(occurrences(from, 25), [`Leap Week 3, ${L}`, `Nisan 3, ${L + 1}`]);
  amSeries(fields({ repeatFrequency: 'monthly' }));
  assert.deepEqual(occurrences(from, 55), [
    `Leap Week 3, ${L}`,
    `Nisan 3, ${L + 1}`,
    `Iyar 3, ${L + 1}`,
  ]);
  // Yearly: the start day, then the same day of the next leap week only.
  amSeries(fields({ repeatFrequency: 'yearly' }));
  const yearly = occurrences(from, 364 * (L2 - L) + 40);
  assert.deepEqual(yearly, [`Leap Week 3, ${L}`, `Leap Week 3, ${L2}`]);
});

test('AM series: looked up without an AM date it still follows the AM calendar; without AM fields it never matches', () => {
  const P = PLAIN_YEAR;
  amSeries({
    amYear: P,
    amMonth: 'Nisan',
    amDay: 10,
    repeatFrequency: 'yearly',
    originalDate: gKey(P, 'Nisan', 10),
  });
  const withDate = occurrences(gKey(P, 'Nisan', 1), 800);
  assert.deepEqual(occurrences(gKey(P, 'Nisan', 1), 800, { withAmDate: false }), withDate);
  assert.deepEqual(withDate, [`Nisan 10, ${P}`, `Nisan 10, ${P + 1}`, `Nisan 10, ${P + 2}`]);

  const warnings = [];
  const warn = console.warn;
  console.warn = (...args) => warnings.push(args[0]);
  try {
    amSeries({
      amMonth: 'Nisan',
      amDay: 10,
      repeatFrequency: 'daily',
      originalDate: gKey(P, 'Nisan', 10),
    });
    assert.deepEqual(occurrences(gKey(P, 'Nisan', 1), 30), []);
  } finally {
    console.warn = warn;
  }
  assert.deepEqual(warnings, ['AM repeat event missing required fields:']);
});

test('AM year 0 and day 0 are dates like any other', () => {
  useStorage({
    'am-events-AM-0-Nisan-0': [{ id: 7, title: 'Anchor' }],
    'am-repeating-events': [
      {
        id: 1,
        title: 'S',
        isRepeating: true,
        repeatType: 'am',
        amYear: 0,
        amMonth: 'Nisan',
        amDay: 0,
        repeatFrequency: 'weekly',
      },
    ],
  });
  const anchorKey = '-3925-03-20';
  assert.deepEqual(cellAmDate(anchorKey), { m: 'Nisan', d: 0, y: 0 });
  assert.deepEqual(
    getEventsForDate(anchorKey, { m: 'Nisan', d: 0 }).map((e) => e.id),
    [7, 1],
  );
  assert.deepEqual(occurrences(anchorKey, 15), ['Nisan 0, 0', 'Nisan 7, 0', 'Nisan 14, 0']);
});

test('Gregorian series: month ends, 29 February, BC origins and the year 100', () => {
  const cases = [
    [
      'yearly from 29 February',
      '2024-02-29',
      { repeatFrequency: 'yearly' },
      '2024-02-01',
      365 * 4 + 60,
      ['2024-02-29', '2028-02-29'],
    ],
    [
      'every 3 months from 31 January',
      '2024-01-31',
      { repeatFrequency: 'custom', customIntervalValue: 3, customIntervalUnit: 'months' },
      '2024-01-01',
      366,
      ['2024-01-31', '2024-07-31', '2024-10-31'],
    ],
    [
      'monthly from the 31st',
      '2023-12-31',
      { repeatFrequency: 'monthly' },
      '2024-01-01',
      121,
      ['2024-01-31', '2024-03-31'],
    ],
    [
      'every 4 years from 45 BC',
      '-44-03-15',
      { repeatFrequency: 'custom', customIntervalValue: 4, customIntervalUnit: 'years' },
      '2023-03-01',
      366 * 3,
      ['2024-03-15'],
    ],
    // 1 January 50 to 1 January 101: 51 years with 12 leap days (100 is not a leap year).
    [
      'every 18,627 days from AD 50',
      '50-01-01',
      { repeatFrequency: 'custom', customIntervalValue: 18627 },
      '100-12-30',
      4,
      ['101-01-01'],
    ],
    [
      'a year written -0',
      '-0-03-01',
      { repeatFrequency: 'yearly' },
      '0-02-28',
      370,
      ['0-03-01', '1-03-01'],
    ],
    [
      'biweekly',
      '2024-05-01',
      { repeatFrequency: 'biweekly' },
      '2024-04-01',
      45,
      ['2024-05-01', '2024-05-15'],
    ],
    [
      'an AM key as origin has no Gregorian occurrences',
      'AM-5951-Nisan-1',
      { repeatFrequency: 'daily' },
      '2026-01-01',
      10,
      [],
    ],
    [
      'an unknown frequency never occurs',
      '2024-05-01',
      { repeatFrequency: 'hourly' },
      '2024-05-01',
      3,
      [],
    ],
  ];
  for (const [name, origin, fields, from, count, expected] of cases) {
    gregorianSeries(origin, fields);
    assert.deepEqual(occurrences(from, count, { asAm: false }), expected, name);
  }
});

test('one-off events: Gregorian list, then the AM list, then series; Talvo cells and view drop Gregorian-scoped ones', () => {
  const key = '2026-06-10';
  const am = cellAmDate(key);
  const amKey = `AM-${am.y}-${am.m}-${am.d}`;
  useStorage({
    [`am-events-${key}`]: [
      { id: 1, title: 'both' },
      {
        id: 2,
        title: 'greg',
        calendarScope: 'gregorian-only',
        createdWithCalendarType: 'gregorian',
      },
    ],
    [`am-events-${amKey}`]: [
      { id: 3, title: 'am', calendarScope: 'Talvo-only', createdWithCalendarType: 'am' },
    ],
    'am-repeating-events': [
      {
        id: 4,
        title: 'daily',
        isRepeating: true,
        repeatType: 'gregorian',
        originalDate: '2026-01-01',
        repeatFrequency: 'daily',
      },
    ],
  });
  const ids = (list) => list.map((e) => e.id);
  assert.deepEqual(ids(getEventsForDate(key, { m: am.m, d: am.d })), [1, 2, 3, 4]);
  assert.deepEqual(ids(getEventsForDate(key, am, true)), [1, 3, 4]);
  assert.deepEqual(ids(getEventsForDate(key, null)), [1, 2, 4]);
  assert.deepEqual(ids(filterEventsForCurrentView(getEventsForDate(key, am))), [1, 2, 3, 4]);
  pageState.calendarViewMode = 'Talvo-only';
  // Event 1 has no calendar of its own, so it counts as Gregorian.
  assert.deepEqual(ids(filterEventsForCurrentView(getEventsForDate(key, am))), [3]);
  // It counts what it leaves out, a series once however many of the days it falls on.
  const days = [key, '2026-01-02', '2026-01-03'].map((k) => ({
    dateKey: k,
    amDate: cellAmDate(k),
  }));
  assert.equal(countEventsLeftOutOfTalvoView(days), 3);
  // Shown on the user's choice: nothing left out, on the Talvo cells too.
  setGregorianEventsShownInTalvoView(true);
  try {
    assert.deepEqual(
      ids(filterEventsForCurrentView(getEventsForDate(key, am, true))),
      [1, 2, 3, 4],
    );
  } finally {
    setGregorianEventsShownInTalvoView(false);
  }
});

test('the index of series by day finds what testing every series on every day finds, in list order', () => {
  const kinds = [
    { repeatFrequency: 'yearly' },
    { repeatFrequency: 'monthly' },
    { repeatFrequency: 'weekly' },
    { repeatFrequency: 'daily' },
    { repeatFrequency: 'custom', customIntervalValue: 3, customIntervalUnit: 'months' },
    { repeatFrequency: 'custom', customIntervalValue: 2, customIntervalUnit: 'years' },
    { repeatFrequency: 'custom', customIntervalValue: 10, customIntervalUnit: 'days' },
  ];
  // Starts on month ends, 29 February, a Tekufah day and the leap week, in both calendars.
  const gregorianStarts = ['2023-01-31', '2024-02-29', '2023-03-30', '2022-12-31'];
  const amStarts = [
    [LEAP_YEAR - 1, 'Nisan', 1],
    [LEAP_YEAR - 1, 'Sivan', 31],
    [LEAP_YEAR - 1, 'Elul', 30],
    [LEAP_YEAR, 'Leap Week', 3],
  ];
  const series = [];
  for (const kind of kinds) {
    for (const originalDate of gregorianStarts) {
      series.push({ repeatType: 'gregorian', originalDate, ...kind });
    }
    for (const [amYear, amMonth, amDay] of amStarts) {
      const originalDate = gKey(amYear, amMonth, amDay);
      series.push({ repeatType: 'am', amYear, amMonth, amDay, originalDate, ...kind });
    }
  }
  const list = series.map((fields, i) => ({
    id: 100 + i,
    title: `S${i}`,
    isRepeating: true,
    ...fields,
  }));
  useStorage({ 'am-repeating-events': list });
  const first = parseGregorianKey(gKey(LEAP_YEAR - 1, 'Nisan', 1));
  const start = prolepticGregorianToJdn(first.y, first.m, first.d);
  for (let j = start; j < start + 1100; j++) {
    const d = jdnToProlepticGregorian(j);
    const key = toGregorianKey(d.y, d.m, d.d);
    const am = cellAmDate(key);
    const lookup = lookupOf(key, am && { y: am.y, m: am.m, d: am.d });
    const expected = list.filter((event) => compileRepeatRule(event)(lookup)).map((e) => e.id);
    const found = getEventsForDate(key, am).map((e) => e.id);
    assert.deepEqual(found, expected, key);
  }
});
