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

test('catalogue shape: 96 countries, 984 rows, unique names, one optional row', () => {
  const entries = Object.entries(COUNTRY_HOLIDAYS_DB);
  assert.equal(entries.length, 96);
  assert.equal(entries[0][0], '🇦🇺|Australia');
  assert.equal(entries[40][0], '🇺🇸|United States');
  assert.equal(entries[41][0], '🇦🇫|Afghanistan');
  assert.equal(
    entries.reduce((n, [, rows]) => n + rows.length, 0),
    984,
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
    moveSunday: true,
    moveSaturday: true,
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
    ['United Kingdom', 'Christmas Day', 2021, ['12/27']],
    ['United Kingdom', 'Boxing Day', 2021, ['12/28']],
    ['United Kingdom', 'Christmas Day', 2022, ['12/27']],
    ['United Kingdom', 'Boxing Day', 2022, ['12/26']],
    ['United States', "New Year's Day", 2021, ['1/1', '12/31']],
    ['Israel', 'Rosh Hashanah (Talvo)', 2025, ['9/23']],
    ['Israel', 'Yom Kippur', 2026, ['9/21']],
    ['Israel', 'Passover', 2024, ['4/23']],
    ['Colombia', 'Epiphany', 2025, ['1/6']],
    ['Colombia', 'Epiphany', 2026, ['1/12']],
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
  const listed = Object.values(exceptions.rows).reduce((n, rows) => n + Object.keys(rows).length, 0);
  assert.equal(excepted, listed, 'an exception is listed for a row that now matches');
});
