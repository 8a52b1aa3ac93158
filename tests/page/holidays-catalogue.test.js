// The country catalogue: its shape, the rows that tell its rules apart, and
// every row against the independent holiday library (or a listed exception).
import test from 'node:test';
import assert from 'node:assert/strict';
import { COUNTRY_HOLIDAYS_DB } from '../../page/holidays/index.js';
import {
  getGregorianHolidaysForDate,
  invalidateHolidaysCache,
} from '../../page/holidays/lookups.js';
import { compareCatalogue, readExceptions } from './holidayReference.js';

const rowsOf = (name) =>
  Object.entries(COUNTRY_HOLIDAYS_DB).find(([k]) => k.endsWith(`|${name}`))[1];
const row = (country, name) => rowsOf(country).find((r) => r.name === name);

/** The days of a year on which a country's row shows when the whole country is applied. */
function daysOf(country, name, year) {
  const key = Object.keys(COUNTRY_HOLIDAYS_DB).find((k) => k.endsWith(`|${country}`));
  const records = rowsOf(country).map((r) => ({ ...r, country: key }));
  invalidateHolidaysCache();
  const out = [];
  for (let m = 1; m <= 12; m++) {
    for (let d = 1; d <= 31; d++) {
      if (getGregorianHolidaysForDate(year, m, d, records).some((e) => e.name === name))
        out.push(`${m}/${d}`);
    }
  }
  return out;
}

test('catalogue shape: 96 countries, 1269 rows, unique names, one optional row', () => {
  const entries = Object.entries(COUNTRY_HOLIDAYS_DB);
  assert.equal(entries.length, 96);
  assert.equal(entries[0][0], '🇦🇺|Australia');
  assert.equal(entries[40][0], '🇺🇸|United States');
  assert.equal(entries[41][0], '🇦🇫|Afghanistan');
  assert.equal(
    entries.reduce((n, [, rows]) => n + rows.length, 0),
    1269,
  );
  for (const [key, rows] of entries) {
    assert.match(key, /^\S+\|[A-Z]/);
    assert.equal(new Set(rows.map((r) => r.name)).size, rows.length, key);
  }
  const optional = entries.flatMap(([k, rows]) =>
    rows.filter((r) => r.defaultUnchecked).map((r) => `${k} ${r.name}`),
  );
  assert.deepEqual(optional, ['🇨🇦|Canada Easter Monday']);
});

test('telling rows', () => {
  assert.deepEqual(row('United States', 'Juneteenth'), {
    name: 'Juneteenth',
    calendarType: 'gregorian',
    gregMonth: 6,
    gregDay: 19,
    substitute: 'nearest',
  });
  assert.deepEqual(row('United States', 'Thanksgiving Day'), {
    name: 'Thanksgiving Day',
    calendarType: 'gregorian-nth',
    goodFridayRule: false,
    nth: '4',
    weekday: '4',
    nthMonth: 11,
  });
  assert.deepEqual(row('Canada', 'Victoria Day'), {
    name: 'Victoria Day',
    calendarType: 'gregorian-closest',
    closestWeekday: '1',
    closestToMonth: 5,
    closestToDay: 24,
    closestPreference: 'before',
  });
  assert.equal(row('Greece', 'Clean Monday').easterOffset, -48);
  assert.equal(row('Greece', 'Clean Monday').calendarType, 'orthodox-easter-offset');
  assert.deepEqual(row('Colombia', 'Epiphany').closestPreference, 'after');
  assert.deepEqual(
    rowsOf('Israel').map((r) => r.calendarType),
    Array(9).fill('hebrew'),
  );
  // Dates the rules give.
  const cases = [
    ['Finland', 'Midsummer Eve', 2024, ['6/21']],
    ['Finland', 'Midsummer Day', 2024, ['6/22']],
    ['Finland', 'Midsummer Day', 2025, ['6/21']],
    ['Sweden', 'Midsummer Day', 2026, ['6/20']],
    ['Finland', "All Saints' Day", 2025, ['11/1']],
    ['Sweden', "All Saints' Day", 2026, ['10/31']],
    // Weekend holidays keep their day; the substitute is the next free weekday.
    ['United Kingdom', 'Christmas Day', 2021, ['12/25', '12/27']],
    ['United Kingdom', 'Boxing Day', 2021, ['12/26', '12/28']],
    ['United Kingdom', 'Christmas Day', 2022, ['12/25', '12/27']],
    ['United Kingdom', 'Boxing Day', 2022, ['12/26']],
    ['South Africa', 'Freedom Day', 2025, ['4/27', '4/28']],
    ['Serbia', 'Statehood Day (second day)', 2025, ['2/16', '2/17']],
    // A Saturday's substitute the Friday before, a Sunday's the Monday after.
    ['United States', "New Year's Day", 2021, ['1/1', '12/31']],
    ['United States', 'Independence Day', 2026, ['7/3', '7/4']],
    ['United States', 'Independence Day', 2027, ['7/4', '7/5']],
    ['Taiwan', 'Founding Day of the Republic of China', 2027, ['1/1', '12/31']],
    // Monday moves: Argentina's Thursday goes forward, Chile's back.
    ['Argentina', 'Güemes Day', 2025, ['6/16']],
    ['Argentina', 'National Sovereignty Day', 2025, ['11/24']],
    ['Argentina', 'San Martín Day', 2027, ['8/16']],
    ['Argentina', 'San Martín Day', 2024, ['8/17']],
    ['Argentina', 'National Sovereignty Day', 2026, ['11/23']],
    ['Chile', 'St. Peter and St. Paul', 2027, ['6/28']],
    ['Chile', 'St. Peter and St. Paul', 2028, ['6/26']],
    ['Chile', 'Meeting of Two Worlds Day', 2029, ['10/15']],
    ['Zambia', 'Unity Day', 2026, ['7/7']],
    // Solar Hijri: Nowruz on the equinox day when it falls before noon at Tehran.
    ['Iran', 'Nowruz', 2027, ['3/21']],
    ['Iran', 'Nowruz', 2028, ['3/20']],
    ['Iran', 'Islamic Revolution Day', 2025, ['2/10']],
    ['Iran', 'Islamic Revolution Day', 2026, ['2/11']],
    ['Iran', 'Oil Nationalization Day', 2025, ['3/19']],
    ['Israel', 'Rosh Hashanah (Talvo)', 2025, ['9/23']],
    ['Israel', 'Yom Kippur', 2026, ['9/21']],
    ['Israel', 'Passover', 2024, ['4/23']],
    ['Colombia', 'Epiphany', 2025, ['1/6']],
    ['Colombia', 'Epiphany', 2026, ['1/12']],
    // Lunar and solar kinds, and the substitute laws.
    ['China', 'Spring Festival Eve', 2026, ['2/16']],
    ['China', 'Qingming Festival', 2026, ['4/5']],
    ['China', 'Mid-Autumn Festival', 2027, ['9/15']],
    ['Vietnam', 'Tết (Lunar New Year)', 2027, ['2/6']],
    ['Japan', 'Vernal Equinox Day', 2027, ['3/21', '3/22']],
    ['Japan', 'Constitution Memorial Day', 2026, ['5/3', '5/6']],
    ['South Korea', "Buddha's Birthday", 2025, ['5/5', '5/6']],
    ['South Korea', 'Chuseok (eve)', 2025, ['10/5', '10/8']],
    ['South Korea', 'Seollal (second day)', 2026, ['2/18']],
    ['Egypt', 'Eid al-Fitr', 2026, ['3/20']],
    ['Egypt', 'Eid al-Adha (fourth day)', 2027, ['5/19']],
    ['Sri Lanka', 'Adhi Full Moon Poya Day', 2026, ['5/30']],
    ['Sri Lanka', 'Adhi Full Moon Poya Day', 2027, []],
    ['Sri Lanka', 'Medin Full Moon Poya Day', 2026, ['3/2']],
    ['Singapore', 'Deepavali', 2026, ['11/8', '11/9']],
    ['Indonesia', 'Vesak Day', 2024, ['5/23']],
    ['Chile', 'National Day of Indigenous Peoples', 2026, ['6/21']],
  ];
  for (const [country, name, year, expected] of cases) {
    assert.deepEqual(daysOf(country, name, year), expected, `${country} ${name} ${year}`);
  }
});

test('every row matches the independent library for 2024-2027 or is a listed exception', () => {
  const exceptions = readExceptions();
  const report = compareCatalogue(exceptions);
  const failures = report.flatMap((r) =>
    r.failures.map((f) => `${r.name}: ${f.name} (${f.missing.join(', ')})`),
  );
  assert.deepEqual(failures, []);
  // Every listed exception names a row that exists and still needs the listing.
  for (const [country, rows] of Object.entries(exceptions.rows)) {
    for (const name of Object.keys(rows))
      assert.ok(row(country, name), `${country}: ${name} is not a row`);
  }
  const excepted = report.reduce((n, r) => n + r.excepted, 0);
  const listed = Object.values(exceptions.rows).reduce(
    (n, rows) => n + Object.keys(rows).length,
    0,
  );
  assert.equal(excepted, listed, 'an exception is listed for a row that now matches');

  // Every national public holiday-day of the library has a row or a listed reason,
  // and every listed day is still one the catalogue leaves out.
  assert.deepEqual(
    report.flatMap((r) => r.missedDays.map((day) => `${r.name}: ${day}`)),
    [],
  );
  const daysExcepted = report.reduce((n, r) => n + r.daysExcepted, 0);
  const daysListed = Object.values(exceptions.days).reduce((n, d) => n + Object.keys(d).length, 0);
  assert.equal(daysExcepted, daysListed, 'an exception is listed for a day that now has a row');
  const publicDays = report.reduce((n, r) => n + r.publicDays, 0);
  const recalled = report.reduce((n, r) => n + r.recalled, 0);
  assert.ok(recalled / publicDays > 0.955, `recall ${recalled}/${publicDays}`);
  // Islamic rows land on the library's day at least nine times in ten.
  const islamic = report.reduce((n, r) => n + r.islamicDays, 0);
  const sameDay = report.reduce((n, r) => n + r.islamicSameDay, 0);
  assert.ok(sameDay / islamic >= 0.9, `Islamic same-day ${sameDay}/${islamic}`);
});
