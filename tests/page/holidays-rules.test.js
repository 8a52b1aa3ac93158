// Holiday rules, the two lookups and the entries they give.
import test from 'node:test';
import assert from 'node:assert/strict';
import { orthodoxEaster } from 'date-easter';
import { HDate } from '@hebcal/core';
import {
  BASE_HOLIDAYS,
  MINOR_HOLIDAYS,
  calculateEaster,
  calculateOrthodoxEaster,
  calculateNthWeekday,
  isHolidayVisibleInCurrentView,
  getHolidayFlag,
} from '../../page/holidays/index.js';
import {
  getGregorianHolidaysForDate,
  getHolidays,
  invalidateHolidaysCache,
} from '../../page/holidays/lookups.js';
import { hebrewToJdn } from '../../page/holidays/hebrewCalendar.js';
import { jdnToProlepticGregorian, prolepticGregorianToJdn } from '../../page/engine/index.js';

const ymd = (d) => d && `${d.year}-${d.month}-${d.day}`;

/** Names of the custom Gregorian entries of a date for a list of records. */
function namesOn(records, y, m, d) {
  invalidateHolidaysCache();
  return getGregorianHolidaysForDate(y, m, d, records).map((e) => e.name);
}

/** Every date of years `from`..`to` on which the record shows, as "y-m-d". */
function datesOf(record, from, to) {
  const records = [record];
  const out = [];
  invalidateHolidaysCache();
  for (let y = from; y <= to; y++) {
    for (
      let jdn = prolepticGregorianToJdn(y, 1, 1);
      jdn < prolepticGregorianToJdn(y + 1, 1, 1);
      jdn++
    ) {
      const g = jdnToProlepticGregorian(jdn);
      if (getGregorianHolidaysForDate(g.y, g.m, g.d, records).length)
        out.push(`${g.y}-${g.m}-${g.d}`);
    }
  }
  return out;
}

const fixed = (extra) => ({ name: 'H', calendarType: 'gregorian', ...extra });

test('rule edge cases', async (t) => {
  const cases = [
    [
      'Western Easter 2024-2026',
      () => [2024, 2025, 2026].map((y) => ymd(calculateEaster(y))),
      ['2024-3-31', '2025-4-20', '2026-4-5'],
    ],
    [
      'Orthodox Easter 2024-2026',
      () => [2024, 2025, 2026].map((y) => ymd(calculateOrthodoxEaster(y))),
      ['2024-5-5', '2025-4-20', '2026-4-12'],
    ],
    [
      'Easter +39 is Ascension',
      () => datesOf({ name: 'A', calendarType: 'easter-offset', easterOffset: 39 }, 2024, 2024),
      ['2024-5-9'],
    ],
    [
      'Orthodox Easter -2 is the Friday before it',
      () =>
        datesOf(
          { name: 'F', calendarType: 'orthodox-easter-offset', easterOffset: -2 },
          2024,
          2025,
        ),
      ['2024-5-3', '2025-4-18'],
    ],
    [
      'last Monday of May',
      () =>
        datesOf(
          { name: 'M', calendarType: 'gregorian-nth', nth: '-1', weekday: '1', nthMonth: 5 },
          2024,
          2025,
        ),
      ['2024-5-27', '2025-5-26'],
    ],
    [
      'a fifth Friday only in months that have one',
      () => [1, 2, 3, 5].map((m) => ymd(calculateNthWeekday(2024, m, 5, 5))),
      [null, null, '2024-3-29', '2024-5-31'],
    ],
    [
      'Victoria Day, Monday on or before 24 May',
      () =>
        datesOf(
          {
            name: 'V',
            calendarType: 'gregorian-closest',
            closestWeekday: '1',
            closestToMonth: 5,
            closestToDay: 24,
            closestPreference: 'before',
          },
          2024,
          2027,
        ).filter((d) => d.includes('-5-')),
      ['2024-5-20', '2025-5-19', '2026-5-18', '2027-5-24'],
    ],
    [
      'New Year on a Saturday observed on the Friday before, across the year',
      () => datesOf(fixed({ gregMonth: 1, gregDay: 1, moveSaturday: true }), 2021, 2022),
      ['2021-1-1', '2021-12-31'],
    ],
    [
      'startYear 2030',
      () => datesOf(fixed({ gregMonth: 7, gregDay: 4, startYear: 2030 }), 2029, 2031),
      ['2030-7-4', '2031-7-4'],
    ],
    [
      '29 February rolls to 1 March in common years',
      () => datesOf(fixed({ gregMonth: 2, gregDay: 29 }), 2023, 2024),
      ['2023-3-1', '2024-2-29'],
    ],
    [
      'no custom Gregorian holidays before year 1',
      () => [
        namesOn([fixed({ gregMonth: 1, gregDay: 1 })], 0, 1, 1),
        namesOn([fixed({ gregMonth: 1, gregDay: 1 })], 1, 1, 1),
      ],
      [[], ['H']],
    ],
  ];
  for (const [name, run, expected] of cases) {
    await t.test(name, () => assert.deepEqual(run(), expected));
  }
});

test('Hebrew-calendar rule: Israel rows fall on the days @hebcal/core gives', () => {
  for (const [month, day] of [
    ['Tishrei', 1],
    ['Tishrei', 10],
    ['Nisan', 15],
    ['Sivan', 6],
    ['Kislev', 25],
    ['Adar', 14],
  ]) {
    for (const year of [2024, 2025, 2026, 2027]) {
      const nisanYear = year + 3760;
      const hebrewYear = ['Tishrei', 'Kislev', 'Adar'].includes(month) ? nisanYear + 1 : nisanYear;
      const expected = new HDate(
        day,
        month === 'Adar' && HDate.isLeapYear(hebrewYear) ? 'Adar II' : month,
        hebrewYear,
      ).greg();
      const dates = datesOf(
        { name: 'R', calendarType: 'hebrew', hebrewMonth: month, hebrewDay: day },
        year - 1,
        year + 2,
      );
      const want = `${expected.getFullYear()}-${expected.getMonth() + 1}-${expected.getDate()}`;
      assert.ok(dates.includes(want), `${day} ${month} ${hebrewYear}: ${want} not in ${dates}`);
    }
  }
  // Every new year over a span of centuries, against the library's arithmetic.
  for (let year = 5000; year <= 6500; year += 7) {
    const g = new HDate(1, 'Tishrei', year).greg();
    const jdn = prolepticGregorianToJdn(g.getFullYear(), g.getMonth() + 1, g.getDate());
    assert.equal(hebrewToJdn(year, 'Tishrei', 1), jdn, `1 Tishrei ${year}`);
  }
});

test('Easter against independent computations, 1583-4099', () => {
  for (let y = 1583; y <= 4099; y++) {
    // Knuth's epact algorithm (TAOCP 1.3.2, exercise 14) for the Gregorian date.
    const g = (y % 19) + 1;
    const c = Math.floor(y / 100) + 1;
    const x = Math.floor((3 * c) / 4) - 12;
    const z = Math.floor((8 * c + 5) / 25) - 5;
    const d = Math.floor((5 * y) / 4) - x - 10;
    let e = (11 * g + 20 + z - x) % 30;
    if ((e === 25 && g > 11) || e === 24) e++;
    let n = 44 - e;
    if (n < 21) n += 30;
    n += 7 - ((d + n) % 7);
    const western = n > 31 ? `${y}-4-${n - 31}` : `${y}-3-${n}`;
    assert.equal(ymd(calculateEaster(y)), western, `Western ${y}`);
    const o = orthodoxEaster(y);
    assert.equal(ymd(calculateOrthodoxEaster(y)), `${o.year}-${o.month}-${o.day}`, `Orthodox ${y}`);
  }
});

test('AM map: feasts, minor days, then custom AM holidays in list order', () => {
  assert.equal(Object.keys(BASE_HOLIDAYS).length, 64);
  assert.deepEqual(BASE_HOLIDAYS['Sivan,6'], ['Counting of the Omer 49']);
  assert.deepEqual(BASE_HOLIDAYS['Tevet,1'], ['Winter Day of Remembrance', 'Hanukkah 8']);
  assert.deepEqual(Object.keys(MINOR_HOLIDAYS), ['Nisan,10', 'Nisan,25', 'Iyar,27']);
  invalidateHolidaysCache();
  const records = [
    {
      name: 'Tekufah feast',
      calendarType: 'am',
      month: 'Kislev',
      day: 31,
      startYear: 2030,
      country: '🇨🇦|Canada',
    },
    { name: 'Seder', calendarType: 'am', month: 'Nisan', day: 10, visibility: 'Talvo-only' },
  ];
  const map = getHolidays(records);
  assert.deepEqual(map['Kislev,31'], [
    'Hanukkah 7',
    {
      name: 'Tekufah feast',
      color: undefined,
      isCustom: true,
      visibility: 'both',
      country: '🇨🇦|Canada',
    },
  ]);
  assert.deepEqual(
    map['Nisan,10'].map((e) => e.name ?? e),
    ['Passover Lamb Chosen', 'Seder'],
  );
  assert.equal(getHolidayFlag(map['Kislev,31'][1]), '🇨🇦 ');
  assert.equal(getHolidayFlag(map['Nisan,10'][0]), '');
});

test('visibility by view mode', () => {
  const entry = (visibility) => ({ name: 'x', isCustom: true, visibility });
  const table = [
    ['both', true, true],
    ['Talvo-only', false, true],
    ['gregorian-only', true, false],
    ['hidden', false, false],
  ];
  for (const [visibility, dual, talvo] of table) {
    assert.equal(
      isHolidayVisibleInCurrentView(entry(visibility), 'dual'),
      dual,
      `${visibility} dual`,
    );
    assert.equal(
      isHolidayVisibleInCurrentView(entry(visibility), 'Talvo-only'),
      talvo,
      `${visibility} Talvo`,
    );
  }
  assert.equal(isHolidayVisibleInCurrentView('Passover', 'dual'), true);
  assert.equal(isHolidayVisibleInCurrentView({ name: 'm', isMinor: true }, 'Talvo-only'), true);
});

test("next free weekday: weekend holidays move past the country's other holidays", () => {
  const uk = '🇬🇧|United Kingdom';
  const records = [
    fixed({
      name: 'Christmas Day',
      gregMonth: 12,
      gregDay: 25,
      moveNextFreeWeekday: true,
      country: uk,
    }),
    fixed({
      name: 'Boxing Day',
      gregMonth: 12,
      gregDay: 26,
      moveNextFreeWeekday: true,
      country: uk,
    }),
    fixed({ name: 'New Year', gregMonth: 1, gregDay: 1, moveNextFreeWeekday: true, country: uk }),
    // Another country's holiday does not block the substitute day.
    fixed({ name: 'Other', gregMonth: 12, gregDay: 27, country: 'X|Elsewhere' }),
  ];
  const days = (y, m, from, to) => {
    const out = {};
    for (let d = from; d <= to; d++) out[d] = namesOn(records, y, m, d);
    return out;
  };
  // 2021: Christmas on Saturday -> Monday 27, Boxing Day on Sunday -> Tuesday 28.
  assert.deepEqual(days(2021, 12, 24, 28), {
    24: [],
    25: [],
    26: [],
    27: ['Christmas Day', 'Other'],
    28: ['Boxing Day'],
  });
  // 2022: Christmas on Sunday; Boxing Day holds Monday 26, so Christmas moves to Tuesday 27.
  assert.deepEqual(days(2022, 12, 25, 27), {
    25: [],
    26: ['Boxing Day'],
    27: ['Christmas Day', 'Other'],
  });
  // New Year 2022 (Saturday) is observed on Monday 3 January, with the tooltip.
  invalidateHolidaysCache();
  const [entry] = getGregorianHolidaysForDate(2022, 1, 3, records);
  assert.equal(entry.observedDate, 'Observed (Original: 1/1)');
});

test('entries: originalDate and observedDate texts', () => {
  const records = [
    fixed({ name: 'Leap', gregMonth: 2, gregDay: 29 }),
    { name: 'GF', calendarType: 'gregorian-nth', goodFridayRule: true },
    { name: 'Labour', calendarType: 'gregorian-nth', nth: 1, weekday: 1, nthMonth: 9 },
    {
      name: 'Vic',
      calendarType: 'gregorian-closest',
      closestWeekday: 1,
      closestToMonth: 5,
      closestToDay: 24,
      closestPreference: 'before',
    },
    { name: 'Asc', calendarType: 'easter-offset', easterOffset: 39 },
    { name: 'OGF', calendarType: 'orthodox-easter-offset', easterOffset: -2 },
    { name: 'Ortho', calendarType: 'orthodox-easter-offset' },
  ];
  const on = (y, m, d) => {
    invalidateHolidaysCache();
    return getGregorianHolidaysForDate(y, m, d, records).map((e) => [
      e.name,
      e.originalDate,
      e.observedDate,
    ]);
  };
  assert.deepEqual(on(2023, 3, 1), [['Leap', '2/29', 'Observed (Original: 2/29)']]);
  assert.deepEqual(on(2024, 2, 29), [['Leap', '2/29', null]]);
  assert.deepEqual(on(2024, 3, 29), [['GF', 'Good Friday (Friday before Easter)', null]]);
  assert.deepEqual(on(2024, 9, 2), [['Labour', '1st Monday of September', null]]);
  assert.deepEqual(on(2024, 5, 20), [['Vic', 'Monday closest to May 24', null]]);
  assert.deepEqual(on(2024, 5, 9), [['Asc', 'Easter +39 days', null]]);
  assert.deepEqual(on(2024, 5, 3), [['OGF', 'Orthodox Easter -2 days', null]]);
  assert.deepEqual(on(2024, 5, 5), [['Ortho', 'Orthodox Easter', null]]);
});

test('malformed records are skipped, not thrown on', () => {
  const records = [
    null,
    7,
    { calendarType: 'weird' },
    fixed({ gregMonth: 'x' }),
    fixed({ gregMonth: 1, gregDay: 1 }),
  ];
  assert.deepEqual(namesOn(records, 2024, 1, 1), ['H']);
  invalidateHolidaysCache();
  assert.ok(getHolidays(records)['Nisan,14']);
});
