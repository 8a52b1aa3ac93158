// AM date arithmetic, cycles and elapsed-time texts (today pinned).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ordinal,
  leapdayLabel,
  compareAMDates,
  getAMDayOfYear,
  getAMDaysDifference,
  calculateJubileeAndShemitah,
  getTalvoWeekAndDay,
  calculateTimeSince,
  calculateGregorianTimeBetween,
  calculateTimeSinceTalvo,
  gregorianJdnToamParts,
  getLeapWeekDayNumber,
  prolepticGregorianToJdn,
  setNow,
  setTimeZone,
} from '../../page/engine/index.js';

/** Runs fn with today pinned to a UTC noon in the UTC zone. */
function onDay(y, m, d, fn) {
  try {
    setTimeZone('UTC');
    setNow(new Date(Date.UTC(y, m - 1, d, 12)));
    fn();
  } finally {
    setNow(null);
    setTimeZone(null);
  }
}

test('ordinals and leap-day labels', () => {
  const cases = [
    [1, '1st'],
    [2, '2nd'],
    [3, '3rd'],
    [4, '4th'],
    [11, '11th'],
    [12, '12th'],
    [13, '13th'],
    [21, '21st'],
    [22, '22nd'],
    [101, '101st'],
    [111, '111th'],
    [112, '112th'],
  ];
  for (const [n, text] of cases) assert.equal(ordinal(n), text);
  assert.equal(leapdayLabel(3), '3rd Leapday');
  const html = leapdayLabel(3, true);
  assert.match(html, /^<span style="display:inline-flex;align-items:flex-end">/);
  assert.match(html, /<span style="line-height:1">3<\/span>/);
  assert.match(html, /font-size:0\.45em;font-weight:600;line-height:1\.2">rd Leapday</);
  assert.doesNotMatch(leapdayLabel('<b>', true), /<b>/);
});

test('ordering of AM dates', () => {
  const cases = [
    [
      { amYear: 5951, m: 'Leap Week', d: 2, special: true },
      { amYear: 5951, m: 'Adar', d: 31, special: true },
      1,
    ],
    [{ amYear: 5951, m: 'Adar', d: 31, special: true }, { amYear: 5951, m: 'Leap Week', d: 2 }, -1],
    [
      { amYear: 5951, m: 'Leap Week', d: 2, special: true },
      { amYear: 5951, m: 'Leap Week', d: 5 },
      -1,
    ],
    [{ amYear: 5, m: 'Iyar', d: 3 }, { y: 5, m: 'Iyar', d: 3 }, 0],
    [{ amYear: 5, m: 'Tevet', d: 1 }, { amYear: 6, m: 'Nisan', d: 1 }, -1],
    [{ amYear: 5, m: 'Kislev', d: 31, special: true }, { amYear: 5, m: 'Kislev', d: 30 }, 1],
    [{ amYear: 5, m: 'Tishri', d: 1 }, { amYear: 5, m: 'Elul', d: 31 }, 1],
    [{ amYear: 5, m: 'Foo', d: 1 }, { amYear: 5, m: 'Nisan', d: 1 }, 0],
    [{ m: 'Nisan', d: 1 }, { amYear: 5, m: 'Nisan', d: 2 }, 0],
  ];
  for (const [a, b, expected] of cases)
    assert.equal(compareAMDates(a, b), expected, JSON.stringify([a, b]));
});

test('day of the AM year', () => {
  const cases = [
    ['Nisan', 0, 0],
    ['Nisan', 1, 1],
    ['Sivan', 30, 90],
    ['Sivan', 31, 91],
    ['Tammuz', 1, 92],
    ['Tishri', 1, 183],
    ['Tevet', 1, 274],
    ['Adar', 30, 363],
    ['Adar', 31, 364],
    ['Leap Week', 1, 365],
    ['Leap Week', 7, 371],
    ['Nisan', 31, null],
    ['Tammuz', 31, null],
    ['Leap Week', 8, null],
    ['Foo', 1, null],
    [undefined, 1, null],
    ['Nisan', null, null],
  ];
  for (const [m, d, expected] of cases)
    assert.equal(getAMDayOfYear({ m, d }), expected, `${m} ${d}`);
});

test('days between AM dates equal the difference of their day numbers', () => {
  assert.equal(
    getAMDaysDifference({ amYear: 5951, m: 'Leap Week', d: 3 }, { y: 5952, m: 'Nisan', d: 1 }),
    5,
  );
  assert.equal(
    getAMDaysDifference({ amYear: 5950, m: 'Nisan', d: 1 }, { amYear: 5951, m: 'Nisan', d: 1 }),
    364,
  );
  assert.equal(
    getAMDaysDifference({ amYear: 5951, m: 'Nisan', d: 1 }, { amYear: 5952, m: 'Nisan', d: 1 }),
    371,
  );
  assert.ok(
    getAMDaysDifference({ amYear: 5952, m: 'Nisan', d: 1 }, { amYear: 5951, m: 'Nisan', d: 2 }) < 0,
  );
  assert.equal(
    getAMDaysDifference({ amYear: 5951, m: 'Nisan', d: 1 }, { amYear: 5951, m: 'Foo', d: 2 }),
    null,
  );
  assert.equal(getAMDaysDifference({ m: 'Nisan', d: 1 }, { amYear: 5951, m: 'Nisan', d: 2 }), null);

  const shortForm = (jdn) => {
    const am = gregorianJdnToamParts(jdn);
    return am.note === 'Leap Week'
      ? { y: am.amYear, m: 'Leap Week', d: getLeapWeekDayNumber(jdn), special: true }
      : { y: am.amYear, m: am.m, d: am.d, special: am.special };
  };
  const first = prolepticGregorianToJdn(-3925, 3, 20);
  const last = prolepticGregorianToJdn(3079, 3, 18);
  for (let a = first, step = 0; a < last; a += 7919 + (step++ % 13)) {
    for (const span of [0, 1, 6, 363, 364, 371, 2000, 123456]) {
      const b = Math.min(a + span, last);
      assert.equal(getAMDaysDifference(shortForm(a), shortForm(b)), b - a, `${a} -> ${b}`);
    }
  }
});

test('Jubilee and Shemitah cycles', () => {
  const zero = {
    jubileeYear: 0,
    shemitahYear: 0,
    isJubilee: false,
    isShemitah: false,
    totalJubilees: 0,
    lastJubileeNumber: 0,
    nthShemitahAfterLastJubilee: 0,
  };
  assert.deepEqual(calculateJubileeAndShemitah(0), zero);
  const cases = [
    // year, jubileeYear, shemitahYear, isJubilee, isShemitah, totalJubilees, nth
    [1, 1, 1, false, false, 0, 0],
    [7, 7, 7, false, true, 0, 0],
    [49, 49, 7, false, true, 0, 6],
    [50, 50, 1, true, false, 0, 7],
    [51, 1, 1, false, false, 1, 0],
    [57, 7, 7, false, true, 1, 0],
    [5950, 50, 1, true, false, 118, 7],
    [5951, 1, 1, false, false, 119, 0],
    [5957, 7, 7, false, true, 119, 0],
  ];
  for (const [year, jubileeYear, shemitahYear, isJubilee, isShemitah, total, nth] of cases) {
    assert.deepEqual(
      calculateJubileeAndShemitah(year),
      {
        jubileeYear,
        shemitahYear,
        isJubilee,
        isShemitah,
        totalJubilees: total,
        lastJubileeNumber: total,
        nthShemitahAfterLastJubilee: nth,
      },
      String(year),
    );
  }
});

test('week and day of the 7,000-year timeline', () => {
  const cases = [
    [0, 1, 1],
    [1, 1, 1],
    [100, 1, 1],
    [101, 1, 2],
    [700, 1, 7],
    [701, 2, 1],
    [5951, 9, 4],
    [7000, 10, 7],
  ];
  for (const [year, week, day] of cases)
    assert.deepEqual(getTalvoWeekAndDay(year), { week, day }, String(year));
});

test('Gregorian time since a day', () => {
  onDay(2024, 3, 10, () => {
    const cases = [
      ['2024-03-10', '0 days'],
      ['2024-01-15', '1 month, 24 days'],
      ['2023-03-09', '1 year, 1 day'],
      ['2022-03-10', '2 years'],
      ['2021-02-05', '3 years, 1 month, 5 days'],
      ['2024-03-11', null],
      ['', null],
      ['abc', null],
    ];
    for (const [key, text] of cases) assert.equal(calculateTimeSince(key), text, key);
    assert.equal(calculateTimeSince(new Date(2024, 0, 15)), '1 month, 24 days');
  });
  onDay(2024, 3, 1, () => assert.equal(calculateTimeSince('2024-01-31'), '1 month, 1 day'));
});

test('Gregorian time between two days', () => {
  const cases = [
    ['2024-01-15', '2024-03-10', false, '1 month, 24 days'],
    ['2024-03-10', '2024-01-15', false, '1 month, 24 days'],
    ['2024-01-15', '2024-03-10', true, '1 month, 25 days'],
    ['2023-01-15', '2023-03-10', false, '1 month, 23 days'],
    ['2026-03-19', '2026-03-19', false, '0 days'],
    ['2026-03-19', '2026-03-19', true, '1 day'],
    ['2024-12-20', '2025-01-05', false, '16 days'],
    ['-1-05-01', '1-05-01', false, '2 years'],
    // The start day is past the end of the borrowed month: counted from that month's end.
    ['2024-01-31', '2024-03-01', false, '1 month, 1 day'],
    ['2023-01-30', '2023-03-01', false, '1 month, 1 day'],
    ['2024-03-31', '2024-05-01', false, '1 month, 1 day'],
    ['AM-5951-Nisan-1', '2027-03-19', false, '1 year'],
    ['AM-5951-Leap Week-1', 'AM-5952-Nisan-1', false, '7 days'],
    ['abc', '2024-01-01', false, 'Date Unknown'],
    ['AM-5950-Leap Week-1', '2024-01-01', false, 'Date Unknown'],
  ];
  for (const [k1, k2, startAtOne, text] of cases) {
    assert.equal(
      calculateGregorianTimeBetween(k1, k2, startAtOne),
      text,
      `${k1} ${k2} ${startAtOne}`,
    );
  }
});

test('AM time since a day', () => {
  // Today 2026-12-13 is 28 Kislev 5951.
  onDay(2026, 12, 13, () => {
    const cases = [
      ['2026-12-13', '0 days'],
      ['2026-03-19', '8 months, 27 days'], // 1 Nisan 5951
      ['2025-12-14', '1 year'], // 28 Kislev 5950
      ['2025-12-15', '11 months, 30 days'], // 29 Kislev 5950: one day short of a year
      ['2026-06-17', '5 months, 28 days'], // 31 Sivan: Tekufah days count as day 31
      ['AM-5951-Nisan-1', '8 months, 27 days'],
      ['2026-12-14', null], // after today
      ['2021-03-18', null], // a leap-week day (Leap 1, 5945)
      ['-3925-03-20', null], // the anchor day
      ['', null],
      ['abc', null],
    ];
    for (const [key, text] of cases)
      assert.equal(calculateTimeSinceTalvo(key, 'Nisan', 1), text, key);
  });
  // Today in the leap week after 31 Adar 5951: the year's closing day still counts.
  for (const day of [18, 21, 24]) {
    onDay(2027, 3, day, () => {
      assert.equal(calculateTimeSinceTalvo('2026-03-19'), '11 months, 30 days');
      assert.equal(calculateTimeSinceTalvo('2027-03-17'), '0 days'); // 31 Adar 5951
    });
  }
  onDay(2027, 3, 25, () => assert.equal(calculateTimeSinceTalvo('2026-03-19'), '1 year'));
});
