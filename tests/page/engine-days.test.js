// Day numbers, Julian dates, year and key texts, ΔT and the local time zone.
import { test } from 'node:test';
import assert from 'node:assert/strict';

// The platform zone is pinned before the engine loads: its constants are fixed at load.
process.env.TZ = 'Asia/Kolkata';
const engine = await import('../../page/engine/index.js');
const {
  mod,
  prolepticGregorianToJdn,
  jdnToProlepticGregorian,
  jdnToJulian,
  getJulianDateString,
  formatBcYear,
  formatDateKeyForDisplay,
  anchorToAbsSeconds,
  parseGregorianKey,
  getDeltaT,
  getLocalOffsetHours,
  getTodayInUserTimeZone,
  setTimeZone,
  setNow,
} = engine;

test('the engine exports every public name', () => {
  const names =
    `TROPICAL_YEAR_SECONDS DRIFT_THRESHOLD_SECONDS JPL_SPRING_EQUINOX JPL_SUMMER_SOLSTICE
    JPL_AUTUMN_EQUINOX JPL_WINTER_SOLSTICE ANCHOR_ASTRO_SPRING AM_ANCHOR_YEAR ANNO_AETERNO_LABEL MONTHS
    WEEKDAYS_SHORT TEKUKAH Talvo_MONTH_STARTS_G _AM_MONTH_NUM_G USER_TIMEZONE LOCAL_TZ_LABEL
    LOCAL_TZ_OFFSET mod prolepticGregorianToJdn jdnToProlepticGregorian jdnToJulian
    getJulianDateString formatBcYear formatDateKeyForDisplay anchorToAbsSeconds getJPLSpringEquinox
    getAstroSummerForYear getAstroAutumnForYear getAstroWinterForYear _jplSeasonToObj getDeltaT
    getLocalOffsetHours getCalendarArrays buildAstronomicalSpringAbsSecJPL buildAdar31AbsSeconds
    findYearIndexForJdn gregorianJdnToamParts amDateToJdnGlobal calculateAMFromGregorian
    calculateGregorianFromAM getTodayamDate formatAMYear ordinal leapdayLabel compareAMDates
    getAMDayOfYear getAMDaysDifference calculateJubileeAndShemitah getTalvoWeekAndDay
    calculateTimeSince calculateGregorianTimeBetween calculateTimeSinceTalvo parseEventDateTime
    formatTimeWithAMPM to12h to12hm todayISO getSunEventTitle`.split(/\s+/);
  assert.deepEqual(
    names.filter((name) => engine[name] === undefined),
    [],
  );
});

test('mod keeps the sign of the divisor', () => {
  assert.deepEqual([mod(-1, 7), mod(7, 7), mod(-8, 7), mod(13, 12)], [6, 0, 6, 1]);
});

test('day numbers round-trip across the whole range, negative years included', () => {
  assert.equal(prolepticGregorianToJdn(-3925, 3, 20), 287562);
  assert.equal(prolepticGregorianToJdn(2000, 1, 1), 2451545);
  assert.equal(prolepticGregorianToJdn(0, 3, 1) - prolepticGregorianToJdn(0, 2, 28), 2); // 1 BC is leap
  for (let jdn = 287000; jdn < 2900000; jdn += 97) {
    const { y, m, d } = jdnToProlepticGregorian(jdn);
    assert.equal(prolepticGregorianToJdn(y, m, d), jdn);
  }
  assert.deepEqual(jdnToProlepticGregorian(287562), { y: -3925, m: 3, d: 20 });
});

test('Julian calendar dates', () => {
  assert.equal(getJulianDateString(2026, 3, 20), 'Julian: March 7, 2026 AD');
  assert.equal(getJulianDateString(1582, 10, 15), 'Julian: October 5, 1582 AD');
  assert.deepEqual(jdnToJulian(prolepticGregorianToJdn(0, 12, 30)), { y: 1, m: 1, d: 1 });
  assert.equal(getJulianDateString(-3925, 3, 20), 'Julian: April 21, 3926 BC');
});

test('year and key display texts', () => {
  assert.equal(formatBcYear(0), '1 BC');
  assert.equal(formatBcYear(-3925), '3926 BC');
  assert.equal(formatBcYear(2026), '2026 AD');
  const cases = [
    ['2026-03-19', 'Mar 19, 2026 AD'],
    ['-3924-03-18', 'Mar 18, 3925 BC'],
    ['0-01-01', 'Jan 1, 1 BC'],
    ['-0-07-04', 'Jul 4, 1 BC'],
    ['AM-3957-Nisan-17', '17 Nisan, 3957 AM'],
    ['AM-5951-Leap Week-3', '3 Leap Week, 5951 AM'],
    ['AM-0-Nisan-1', '1 Nisan, 0 AM'],
    ['', 'Date Unknown'],
    [undefined, 'Date Unknown'],
    ['abc', 'Date Unknown'],
    ['2026-13-45', 'Date Unknown'],
    ['2025-02-29', 'Date Unknown'],
    ['AM-x-Nisan-1', 'Date Unknown'],
  ];
  for (const [key, text] of cases) assert.equal(formatDateKeyForDisplay(key), text, String(key));
  assert.deepEqual(parseGregorianKey('-0-01-05'), { y: 0, m: 1, d: 5 });
});

test('anchor instant in absolute seconds', () => {
  assert.equal(anchorToAbsSeconds({ y: -3925, m: 3, d: 20, h: 12, min: 0, s: 0 }), 24845400000);
});

test('ΔT branches', () => {
  assert.equal(getDeltaT(2000), 63.86);
  assert.equal(getDeltaT(1950), 29.07); // the 1941-1961 branch counts from 1950
  assert.equal(getDeltaT(2150), -20 + 32 * 3.3 ** 2);
  assert.ok(Math.abs(getDeltaT(2149.999) - getDeltaT(2150)) < 0.01);
  assert.equal(getDeltaT(-3925), -20 + 32 * ((-3925 - 1820) / 100) ** 2);
  assert.ok(Math.abs(getDeltaT(0) - 10583.6) < 1e-9);
  assert.ok(Number.isNaN(getDeltaT('abc')));
});

test('local zone constants of a UTC+5:30 platform zone', () => {
  assert.match(engine.USER_TIMEZONE, /^Asia\/(Kolkata|Calcutta)$/);
  assert.equal(engine.LOCAL_TZ_OFFSET, 5.5);
  assert.equal(engine.LOCAL_TZ_LABEL, 'UTC+5:30');
  assert.equal(getLocalOffsetHours(new Date(Date.UTC(2026, 5, 1))), 5.5);
});

test('pinned zone: offsets with daylight saving, today across the date line', () => {
  try {
    setTimeZone('America/New_York');
    assert.equal(engine.USER_TIMEZONE, 'America/New_York');
    assert.equal(getLocalOffsetHours(new Date(Date.UTC(2026, 0, 15))), -5);
    assert.equal(getLocalOffsetHours(new Date(Date.UTC(2026, 6, 15))), -4);
    setNow(new Date(Date.UTC(2026, 6, 15, 12)));
    assert.equal(engine.LOCAL_TZ_LABEL, 'UTC-4');
    assert.equal(engine.LOCAL_TZ_OFFSET, -4);
    setNow(new Date(Date.UTC(2026, 2, 19, 2, 30)));
    assert.deepEqual(getTodayInUserTimeZone(), { y: 2026, m: 3, d: 18, h: 22, mi: 30, s: 0 });
    setTimeZone('Pacific/Kiritimati');
    assert.deepEqual(getTodayInUserTimeZone(), { y: 2026, m: 3, d: 19, h: 16, mi: 30, s: 0 });
    assert.equal(setTimeZone('Not/A_Zone'), false);
    assert.equal(engine.USER_TIMEZONE, 'Pacific/Kiritimati');
  } finally {
    setNow(null);
    setTimeZone(null);
  }
  assert.equal(engine.LOCAL_TZ_OFFSET, 5.5);
});

test('offsets at Julian dates agree with the zone data minute by minute around every change', () => {
  const jdOf = (ms) => ms / 86400000 + 2440587.5;
  const MIN = 60000;
  try {
    // Berlin and New York (one-hour changes), Lord Howe (half an hour), Casablanca
    // (a pause of about a month for Ramadan), Kolkata (none), over years far apart.
    for (const zone of [
      'Europe/Berlin',
      'America/New_York',
      'Australia/Lord_Howe',
      'Africa/Casablanca',
      'Asia/Kolkata',
    ]) {
      setTimeZone(zone);
      for (const year of [1850, 1944, 2026, 2031, 2400]) {
        const from = Date.UTC(year, 0, 1);
        let previous = getLocalOffsetHours(new Date(from));
        for (let ms = from; ms < Date.UTC(year + 1, 0, 1); ms += 6 * 3600000) {
          const exact = getLocalOffsetHours(new Date(ms));
          assert.equal(
            engine.localOffsetAtJd(jdOf(ms)),
            exact,
            `${zone} ${new Date(ms).toISOString()}`,
          );
          if (exact !== previous) {
            // The change itself lies within the last 6 hours: both sides agree to the minute.
            for (let m = ms - 6 * 3600000; m <= ms; m += MIN) {
              assert.equal(
                engine.localOffsetAtJd(jdOf(m)),
                getLocalOffsetHours(new Date(m)),
                `${zone} ${new Date(m).toISOString()}`,
              );
            }
          }
          previous = exact;
        }
      }
    }
  } finally {
    setTimeZone(null);
  }
});
