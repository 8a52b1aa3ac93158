// AM years: the calendar arrays, the leap weeks they place, and conversion
// between day numbers, Gregorian keys and AM dates.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  AM_ANCHOR_YEAR,
  WEEKDAYS_SHORT,
  mod,
  getCalendarArrays,
  gregorianJdnToamParts,
  findYearIndexForJdn,
  amDateToJdnGlobal,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  getTodayamDate,
  formatAMYear,
  prolepticGregorianToJdn,
  jdnToProlepticGregorian,
  parseGregorianKey,
  setNow,
  setTimeZone,
} from '../../page/engine/index.js';

const arrays = getCalendarArrays();
const { adar31Secs, leapFlags, adar31Jdns, springsAbs } = arrays;

function amOf(key) {
  const { y, m, d } = parseGregorianKey(key);
  return gregorianJdnToamParts(
    prolepticGregorianToJdn(y, m, d),
    adar31Secs,
    leapFlags,
    AM_ANCHOR_YEAR,
    adar31Jdns,
  );
}

const ordinary = (amYear, m, d) => ({ amYear, m, d, special: false, note: null });
const tekufah = (amYear, m, season) => ({
  amYear,
  m,
  d: 31,
  special: true,
  note: `Tekufah (${season})`,
});
const leapDay = (amYear) => ({ amYear, m: null, d: null, special: true, note: 'Leap Week' });
const past = (amYear) => ({ amYear, m: null, d: null, special: true, note: 'Past Adar 30' });

test('worked conversions', () => {
  const cases = [
    ['-3925-03-19', past(0), 'Past Adar 30'],
    [
      '-3925-03-20',
      { amYear: 0, m: 'Nisan', d: 0, special: true, note: 'Anchor' },
      'Intercalary Day — Day the Sun was Created, Anno Aeterno',
    ],
    ['-3925-03-21', ordinary(0, 'Nisan', 1), '1 Nisan, Anno Aeterno'],
    ['-3925-06-19', tekufah(0, 'Sivan', 'Summer'), '31 Sivan, Anno Aeterno'],
    ['-3924-03-18', tekufah(0, 'Adar', 'Spring'), '31 Adar, Anno Aeterno'],
    ['-3924-03-19', leapDay(0), 'Leap 1, Anno Aeterno'],
    ['-3924-03-25', leapDay(0), 'Leap 7, Anno Aeterno'],
    ['-3924-03-26', ordinary(1, 'Nisan', 1), '1 Nisan, 1 AM'],
    ['0-01-01', ordinary(3924, 'Tevet', 10), '10 Tevet, 3924 AM'],
    ['2000-01-01', ordinary(5924, 'Tevet', 10), '10 Tevet, 5924 AM'],
    ['2026-03-18', tekufah(5950, 'Adar', 'Spring'), '31 Adar, 5950 AM'],
    ['2026-03-19', ordinary(5951, 'Nisan', 1), '1 Nisan, 5951 AM'],
    ['2026-06-17', tekufah(5951, 'Sivan', 'Summer'), '31 Sivan, 5951 AM'],
    ['2026-09-16', tekufah(5951, 'Elul', 'Fall'), '31 Elul, 5951 AM'],
    ['2026-12-13', ordinary(5951, 'Kislev', 28), '28 Kislev, 5951 AM'],
    ['2026-12-16', tekufah(5951, 'Kislev', 'Winter'), '31 Kislev, 5951 AM'],
    ['2027-03-17', tekufah(5951, 'Adar', 'Spring'), '31 Adar, 5951 AM'],
    ['2027-03-18', leapDay(5951), 'Leap 1, 5951 AM'],
    ['2027-03-21', leapDay(5951), 'Leap 4, 5951 AM'],
    ['2027-03-24', leapDay(5951), 'Leap 7, 5951 AM'],
    ['2027-03-25', ordinary(5952, 'Nisan', 1), '1 Nisan, 5952 AM'],
    ['3079-03-10', ordinary(7003, 'Adar', 22), '22 Adar, 7003 AM'],
    ['3079-03-18', ordinary(7003, 'Adar', 30), '30 Adar, 7003 AM'],
    ['3079-03-19', past(7003), 'Past Adar 30'],
    ['9999-12-31', past(7003), 'Past Adar 30'],
  ];
  for (const [key, record, display] of cases) {
    assert.deepEqual(amOf(key), record, key);
    assert.equal(calculateAMFromGregorian(key).display, display, key);
  }
  assert.deepEqual(calculateAMFromGregorian('2027-03-20'), {
    amYear: 5951,
    amMonth: 'Leap Week',
    amDay: 3,
    display: 'Leap 3, 5951 AM',
  });
  assert.deepEqual(calculateAMFromGregorian('3079-03-19'), {
    amYear: 7003,
    amMonth: null,
    amDay: null,
    display: 'Past Adar 30',
  });
  assert.deepEqual(calculateGregorianFromAM(5951, 'Nisan', 1), {
    dateStr: '2026-03-19',
    display: 'Mar 19, 2026 AD',
  });
  assert.equal(calculateGregorianFromAM(0, 'Adar', 31).dateStr, '-3924-03-18');
});

test('every day from the anchor day to 3079-03-18 converts to its AM date and back', () => {
  const first = prolepticGregorianToJdn(-3925, 3, 20);
  const last = prolepticGregorianToJdn(3079, 3, 18);
  let previous = null;
  for (let jdn = first; jdn <= last; jdn++) {
    const am = gregorianJdnToamParts(jdn, adar31Secs, leapFlags, AM_ANCHOR_YEAR, adar31Jdns);
    let month = am.m;
    let day = am.d;
    if (am.note === 'Leap Week') {
      month = 'Leap Week';
      day = jdn - adar31Jdns[findYearIndexForJdn(jdn, adar31Jdns)];
      assert.ok(day >= 1 && day <= 7);
    }
    assert.equal(amDateToJdnGlobal(am.amYear, month, day), jdn, `day ${jdn}`);
    // The string-level conversion too, sampled (it builds keys and texts).
    if (am.note !== 'Anchor' && (am.special || jdn % 61 === 0)) {
      const { y, m, d } = jdnToProlepticGregorian(jdn);
      const back = calculateGregorianFromAM(am.amYear, month, day);
      assert.equal(
        back?.dateStr,
        `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`,
      );
    }
    // Days never go backwards within the calendar.
    if (previous && previous.amYear === am.amYear && previous.m && am.m) {
      assert.ok(previous.m !== am.m || am.d === previous.d + 1, `day ${jdn}`);
    }
    previous = am;
  }
  assert.equal(calculateGregorianFromAM(0, 'Nisan', 0), null);
  assert.equal(amDateToJdnGlobal(0, 'Nisan', 0), first);
});

test('leap weeks over the default range', () => {
  assert.equal(adar31Jdns.length, 7004);
  assert.equal(arrays.key, 3077);
  for (const list of [springsAbs, adar31Secs, leapFlags]) assert.equal(list.length, 7004);
  assert.equal(springsAbs[0], 24845400000);
  assert.equal(leapFlags[0], false);
  assert.equal(leapFlags[1], true);
  assert.equal(leapFlags[7003], false);

  const leapYears = []; // AM years that end with a leap week
  leapFlags.forEach((flag, i) => flag && leapYears.push(i - 1));
  assert.equal(leapYears.length, 1243);
  assert.deepEqual(leapYears.slice(0, 10), [0, 6, 11, 17, 23, 28, 34, 40, 45, 51]);
  assert.deepEqual(leapYears.slice(-5), [6976, 6982, 6987, 6993, 6999]);
  for (const y of [5939, 5945, 5951, 5956, 5962]) assert.ok(leapYears.includes(y), String(y));
  const gaps = leapYears.slice(1).map((y, i) => y - leapYears[i]);
  assert.deepEqual(
    [gaps.filter((g) => g === 5).length, gaps.filter((g) => g === 6).length, gaps.length],
    [453, 789, 1242],
  );

  // Greatest drifts of the equinox after boundary noon: AM 244 and AM 3270.
  let minDrift = [Infinity];
  let maxDrift = [-Infinity];
  for (let i = 1; i < 7004; i++) {
    const nisan1 = adar31Jdns[i] + (leapFlags[i] ? 8 : 1);
    assert.equal(WEEKDAYS_SHORT[mod(nisan1 + 1, 7)], 'Thu', `1 Nisan ${i}`);
    assert.equal(WEEKDAYS_SHORT[mod(adar31Jdns[i] + 1, 7)], 'Wed', `31 Adar ${i - 1}`);
    const drift = springsAbs[i] - adar31Secs[i];
    if (drift < minDrift[0]) minDrift = [drift, i];
    if (drift > maxDrift[0]) maxDrift = [drift, i];
  }
  const dhms = (d, h, m, s) => ((d * 24 + h) * 60 + m) * 60 + s;
  assert.deepEqual(minDrift, [-dhms(3, 11, 59, 47), 244]);
  assert.deepEqual(maxDrift, [dhms(3, 11, 57, 59), 3270]);
});

test('arrays are cached by their effective upper year; larger ranges share the prefix', () => {
  assert.equal(getCalendarArrays(), arrays);
  assert.equal(getCalendarArrays(-5000), arrays);
  assert.equal(getCalendarArrays('abc'), arrays);
  const larger = getCalendarArrays(3300);
  assert.equal(larger.key, 3300);
  assert.equal(larger.adar31Jdns.length, 3300 + 3925 + 2);
  assert.equal(getCalendarArrays(3300), larger);
  assert.deepEqual(larger.adar31Jdns.slice(0, 7004), adar31Jdns);
  assert.deepEqual(larger.leapFlags.slice(0, 7003), leapFlags.slice(0, 7003));
  // Beyond the table's last year (3174) the mean year stands in.
  assert.equal(larger.springsAbs[3200 + 3925], 24845400000 + (3200 + 3925) * 31556952);
  // Results for the default range never change.
  assert.equal(getCalendarArrays(3077), arrays);
  assert.equal(calculateAMFromGregorian('3079-03-19').display, 'Past Adar 30');
  assert.equal(getCalendarArrays(1e12).key, 10000);
});

test('bad input answers null or "Past Adar 30", never throws', () => {
  for (const key of [
    '',
    null,
    undefined,
    'abc',
    '2026-13-45',
    '2026-02-30',
    'AM-5951-Nisan-1',
    42,
  ]) {
    assert.equal(calculateAMFromGregorian(key), null, String(key));
  }
  const nullCases = [
    [undefined, 'Nisan', 1],
    [5951, undefined, 1],
    [5951, 'Nisan', null],
    ['x', 'Nisan', 1],
    [5951, 'Nisan', 'x'],
    [5951, 'Nisan', 1.5],
    [5951, 'Foo', 3],
    [5951, 'constructor', 3],
    [5951, 'Nisan', 31],
    [5951, 'Nisan', 0],
    [5951, 'Adar', 32],
    [5951, 'Leap Week', 8],
    [5950, 'Leap Week', 1], // 5950 has no leap week
    [7003, 'Adar', 31], // beyond the default arrays
    [7004, 'Nisan', 1],
    [-1, 'Nisan', 1],
  ];
  for (const [y, m, d] of nullCases) {
    assert.equal(calculateGregorianFromAM(y, m, d), null, `${y} ${m} ${d}`);
  }
  assert.equal(amDateToJdnGlobal(5950, 'Leap Week', 1), amDateToJdnGlobal(5951, 'Nisan', 1));
  assert.equal(amDateToJdnGlobal('5951', 'Nisan', '17'), amDateToJdnGlobal(5951, 'Nisan', 17));
  assert.equal(amDateToJdnGlobal(5951, 'Nisan'), amDateToJdnGlobal(5951, 'Nisan', 1));
  for (const args of [
    [null, 'Nisan', 1],
    [7004, 'Nisan', 1],
    [5951, '', 1],
    [5951, 'Nisan', 'x'],
  ]) {
    assert.equal(amDateToJdnGlobal(...args), null, args.join(' '));
  }
  assert.equal(calculateGregorianFromAM(5951, 'Adar II', 2).dateStr, '2027-03-19');
  assert.deepEqual(gregorianJdnToamParts(NaN, adar31Secs, leapFlags, 0, adar31Jdns), past(0));
  assert.deepEqual(
    gregorianJdnToamParts(prolepticGregorianToJdn(2026, 3, 19)),
    ordinary(5951, 'Nisan', 1),
  );
  assert.equal(findYearIndexForJdn(0, adar31Jdns), 0);
  assert.equal(findYearIndexForJdn(1e9, adar31Jdns), 7003);
});

test('year labels and today in the user zone', () => {
  assert.deepEqual([formatAMYear(0), formatAMYear(5951)], ['Anno Aeterno', '5951 AM']);
  try {
    // 23:30 UT on 2026-03-18 (31 Adar 5950) is already 1 Nisan 5951 in Tokyo.
    setNow(new Date(Date.UTC(2026, 2, 18, 23, 30)));
    setTimeZone('UTC');
    assert.deepEqual(getTodayamDate(), tekufah(5950, 'Adar', 'Spring'));
    setTimeZone('Asia/Tokyo');
    assert.deepEqual(getTodayamDate(), ordinary(5951, 'Nisan', 1));
  } finally {
    setNow(null);
    setTimeZone(null);
  }
});
