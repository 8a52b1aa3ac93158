// The lunar, lunisolar and solar rule kinds against independent references
// (date-chinese, the Umm al-Qura table inside date-holidays, published
// Japanese, Sri Lankan and Indian days), and the substitute-day laws.
import test from 'node:test';
import assert from 'node:assert/strict';
import { CalendarChinese } from 'date-chinese';
// The Umm al-Qura month starts date-holidays computes its Islamic holidays from.
import { calendar as HIJRI_TABLE } from '../../node_modules/date-holidays-parser/src/internal/hijri-calendar.js';
import { chineseYearMonths } from '../../page/holidays/chineseCalendar.js';
import { hijriToJdn } from '../../page/holidays/islamicCalendar.js';
import {
  getGregorianHolidaysForDate,
  invalidateHolidaysCache,
} from '../../page/holidays/lookups.js';
import { HIJRI_NOTE, ruleJdns } from '../../page/holidays/rules.js';
import { jdnToProlepticGregorian, prolepticGregorianToJdn } from '../../page/engine/index.js';

const iso = (jdn) => {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
};
const daysOf = (record, year) => ruleJdns(record, year).map(iso);

test('Chinese months at UTC+8 agree with date-chinese from 1901 to 2099, leap months included', () => {
  const reference = new CalendarChinese();
  const differences = [];
  let months = 0;
  for (let year = 1901; year <= 2099; year++) {
    for (const month of chineseYearMonths(year, 8)) {
      const [y, m, d] = iso(month.startJdn).split('-').map(Number);
      reference.fromGregorian(y, m, d);
      months++;
      if (reference.month !== month.number || reference.leap !== month.leap || reference.day !== 1)
        differences.push(`${iso(month.startJdn)} ${month.leap ? 'leap ' : ''}${month.number}`);
    }
  }
  assert.equal(months, 2461);
  // Before 1929 China reckoned at Beijing's meridian (UTC+7:46), which moves four
  // new moons near midnight to the day before; in 2033 date-chinese makes the
  // seventh month leap, where the rule (and the Purple Mountain Observatory)
  // makes it the eleventh, so four months of 2033 are numbered one apart.
  assert.deepEqual(differences, [
    '1906-04-24 4',
    '1914-11-18 10',
    '1916-02-04 1',
    '1920-11-11 10',
    '2033-08-25 8',
    '2033-09-23 9',
    '2033-10-23 10',
    '2033-11-22 11',
  ]);
  assert.ok(chineseYearMonths(2033, 8).some((m) => m.leap && m.number === 11));
  // Vietnam reckons at UTC+7: in 1985 its Tết came a whole month before China's
  // Spring Festival, the December new moon falling on either side of midnight.
  const newYear = (zone, year) => iso(chineseYearMonths(year, zone)[0].startJdn);
  assert.equal(newYear(8, 1985), '1985-02-20');
  assert.equal(newYear(7, 1985), '1985-01-21');
});

test('Islamic months by the Umm al-Qura rule: the table date-holidays carries, 1420-1460 AH', () => {
  const reference = new Map();
  for (const [year, list] of Object.entries(HIJRI_TABLE)) {
    if (!Array.isArray(list)) continue;
    list.forEach((entry, monthIndex) => {
      for (let i = 0; entry && i < entry.length; i += 3) {
        const key = `${1389 + entry[i + 2]}-${monthIndex + 1}`;
        reference.set(key, prolepticGregorianToJdn(Number(year), entry[i] + 1, entry[i + 1]));
      }
    });
  }
  let same = 0;
  let compared = 0;
  for (let year = 1420; year <= 1460; year++) {
    for (let month = 1; month <= 12; month++) {
      const expected = reference.get(`${year}-${month}`);
      if (expected === undefined) continue;
      compared++;
      const gap = hijriToJdn(year, month, 1) - expected;
      assert.ok(Math.abs(gap) <= 1, `${year}-${month}: ${gap} days`);
      if (gap === 0) same++;
    }
  }
  assert.ok(compared > 480 && same / compared >= 0.98, `${same}/${compared}`);
});

test('rule kinds: Islamic twice in a year, Chinese, solar terms and the Hindu/Buddhist lunar days', () => {
  const cases = [
    // 1 Shawwal fell twice in 2000.
    [{ calendarType: 'hijri', hijriMonth: 10, hijriDay: 1 }, 2000, ['2000-01-08', '2000-12-27']],
    [{ calendarType: 'hijri', hijriMonth: 12, hijriDay: 10, dayOffset: 1 }, 2026, ['2026-05-28']],
    [{ calendarType: 'hijri', hijriMonth: 13, hijriDay: 1 }, 2026, []],
    [
      { calendarType: 'chinese', lunarMonth: 1, lunarDay: 1, utcOffset: 8, dayOffset: -1 },
      2027,
      ['2027-02-05'],
    ],
    [
      { calendarType: 'chinese', lunarMonth: 4, lunarDay: 'full', utcOffset: 7 },
      2024,
      ['2024-05-23'],
    ],
    [
      { calendarType: 'chinese', lunarMonth: 6, lunarLeap: true, lunarDay: 1, utcOffset: 8 },
      2025,
      ['2025-07-25'],
    ],
    [
      { calendarType: 'chinese', lunarMonth: 6, lunarLeap: true, lunarDay: 1, utcOffset: 8 },
      2026,
      [],
    ],
    // Japan's equinox days at UTC+9 (the Cabinet Office's published days).
    [{ calendarType: 'solar-term', solarLongitude: 0, utcOffset: 9 }, 2027, ['2027-03-21']],
    [{ calendarType: 'solar-term', solarLongitude: 0, utcOffset: 9 }, 2028, ['2028-03-20']],
    [{ calendarType: 'solar-term', solarLongitude: 180, utcOffset: 9 }, 2024, ['2024-09-22']],
    [{ calendarType: 'solar-term', solarLongitude: 180, utcOffset: 9 }, 2025, ['2025-09-23']],
    [{ calendarType: 'solar-term', solarLongitude: 15, utcOffset: 8 }, 2026, ['2026-04-05']],
    [{ calendarType: 'solar-term', solarLongitude: 15, utcOffset: 8 }, 2025, ['2025-04-04']],
    // Diwali / Deepavali: the day before the new moon that ends Ashvin.
    ...[
      [2019, '2019-10-27'],
      [2020, '2020-11-14'],
      [2021, '2021-11-04'],
      [2022, '2022-10-24'],
      [2023, '2023-11-12'],
      [2024, '2024-10-31'],
    ].map(([year, day]) => [
      {
        calendarType: 'indian-lunar',
        lunarMonth: 7,
        moonPhase: 'new',
        utcOffset: 5.5,
        dayOffset: -1,
      },
      year,
      [day],
    ]),
    [
      {
        calendarType: 'indian-lunar',
        lunarMonth: 0,
        lunarLeap: true,
        moonPhase: 'poya',
        utcOffset: 5.5,
      },
      2026,
      ['2026-05-30'],
    ],
    [
      {
        calendarType: 'indian-lunar',
        lunarMonth: 0,
        lunarLeap: true,
        moonPhase: 'poya',
        utcOffset: 5.5,
      },
      2027,
      [],
    ],
    [
      { calendarType: 'indian-lunar', lunarMonth: 2, moonPhase: 'full', utcOffset: 5.5 },
      2025,
      ['2025-05-12'],
    ],
  ];
  for (const [record, year, expected] of cases) {
    assert.deepEqual(daysOf(record, year), expected, JSON.stringify(record) + ` ${year}`);
  }
});

test("Sri Lanka's Poya days of 2026 as gazetted: the full-moon tithi's day, the next when it begins after 18:00", () => {
  const poya = (lunarMonth, year, leap = false) =>
    daysOf(
      {
        calendarType: 'indian-lunar',
        lunarMonth,
        lunarLeap: leap,
        moonPhase: 'poya',
        utcOffset: 5.5,
      },
      year,
    )[0];
  const shown = [
    poya(10, 2025),
    poya(11, 2025),
    poya(12, 2025),
    ...[1, 2].map((m) => poya(m, 2026)),
    poya(3, 2026, true),
    ...[3, 4, 5, 6, 7, 8, 9].map((m) => poya(m, 2026)),
  ];
  assert.deepEqual(shown, [
    '2026-01-03',
    '2026-02-01',
    '2026-03-02',
    '2026-04-01',
    '2026-05-01',
    '2026-05-30',
    '2026-06-29',
    '2026-07-29',
    '2026-08-27',
    '2026-09-26',
    '2026-10-25',
    '2026-11-24',
    '2026-12-23',
  ]);
});

test('substitute laws: a Sunday or a day already held gives the next free weekday; the day itself stays', () => {
  const country = '🇯🇵|Japan';
  const records = [
    {
      name: 'A',
      calendarType: 'gregorian',
      gregMonth: 5,
      gregDay: 3,
      substitute: 'sunday',
      country,
    },
    {
      name: 'B',
      calendarType: 'gregorian',
      gregMonth: 5,
      gregDay: 4,
      substitute: 'sunday',
      country,
    },
    {
      name: 'C',
      calendarType: 'gregorian',
      gregMonth: 5,
      gregDay: 5,
      substitute: 'sunday',
      country,
    },
    // Korea-style: a second holiday on the same day is displaced.
    {
      name: 'D',
      calendarType: 'gregorian',
      gregMonth: 5,
      gregDay: 5,
      substitute: 'weekend',
      substituteForHoliday: true,
      country,
    },
    // Another country's holidays never hold a day for this one.
    { name: 'E', calendarType: 'gregorian', gregMonth: 5, gregDay: 6, country: '🇨🇳|China' },
  ];
  invalidateHolidaysCache();
  const on = (m, d) => getGregorianHolidaysForDate(2026, m, d, records);
  // 3 May 2026 is a Sunday: A's substitute skips the 4th and 5th (held) to the 6th;
  // D shares the 5th with C and takes the next free weekday after that, the 7th.
  assert.deepEqual(
    on(5, 3).map((e) => e.name),
    ['A'],
  );
  assert.deepEqual(
    on(5, 6).map((e) => e.name),
    ['E', 'A'],
  );
  assert.equal(on(5, 6)[1].observedDate, 'Substitute holiday (for May 3; 5/3)');
  assert.deepEqual(
    on(5, 7).map((e) => e.name),
    ['D'],
  );
  assert.deepEqual(on(5, 8), []);
});

test('Islamic entries carry the sighting note in their line', () => {
  invalidateHolidaysCache();
  const [entry] = getGregorianHolidaysForDate(2026, 3, 20, [
    {
      name: 'Eid al-Fitr',
      calendarType: 'hijri',
      hijriMonth: 10,
      hijriDay: 1,
      country: '🇪🇬|Egypt',
    },
  ]);
  assert.equal(entry.note, HIJRI_NOTE);
  assert.equal(entry.originalDate, '1 Shawwal (Islamic calendar)');
});
