// The embedded seasonal tables against their source CSV: coverage, row
// invariants, the date window of each season, and the published sample rows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  JPL_SPRING_EQUINOX,
  JPL_SUMMER_SOLSTICE,
  JPL_AUTUMN_EQUINOX,
  JPL_WINTER_SOLSTICE,
  getJPLSpringEquinox,
  getAstroSummerForYear,
  getAstroAutumnForYear,
  getAstroWinterForYear,
  prolepticGregorianToJdn,
} from '../../page/engine/index.js';

const TABLES = {
  spring: { table: JPL_SPRING_EQUINOX, month: 3, days: [19, 23] },
  summer: { table: JPL_SUMMER_SOLSTICE, month: 6, days: [19, 25] },
  autumn: { table: JPL_AUTUMN_EQUINOX, month: 9, days: [19, 24] },
  winter: { table: JPL_WINTER_SOLSTICE, month: 12, days: [17, 23] },
};

const csvRows = readFileSync(new URL('../../data/source/seasons-ut.csv', import.meta.url), 'utf8')
  .trim()
  .split('\n')
  .slice(1)
  .map((line) => {
    const [season, ...values] = line.split(',');
    const [y, mo, d, h, mi, s, jdn, abs] = values.map(Number);
    return { season, row: { y, mo, d, h, mi, s, jdn, abs } };
  });

test('each table has one row for every year -3925..3174, in year order', () => {
  const expectedKeys = Array.from({ length: 7100 }, (_, i) => String(-3925 + i));
  for (const [season, { table }] of Object.entries(TABLES)) {
    assert.deepEqual(Object.keys(table), expectedKeys, season);
    assert.equal(table['-3926'], undefined);
    assert.equal(table['3175'], undefined);
  }
});

test('the tables equal the source CSV row for row', () => {
  assert.equal(csvRows.length, 28400);
  for (const { season, row } of csvRows) {
    assert.deepEqual({ ...TABLES[season].table[row.y] }, row, `${season} ${row.y}`);
  }
});

test('every row is consistent and inside its season window', () => {
  for (const [season, { table, month, days }] of Object.entries(TABLES)) {
    for (const [key, r] of Object.entries(table)) {
      const where = `${season} ${key}`;
      assert.equal(r.y, Number(key), where);
      assert.equal(r.jdn, prolepticGregorianToJdn(r.y, r.mo, r.d), where);
      assert.equal(r.abs, r.jdn * 86400 + r.h * 3600 + r.mi * 60 + r.s, where);
      assert.equal(r.mo, month, where);
      assert.ok(r.d >= days[0] && r.d <= days[1], where);
    }
  }
});

test('sample rows and lookups', () => {
  const samples = [
    [getJPLSpringEquinox, -3925, [3, 21, 21, 6, 15], 287563, 24845519175],
    [getJPLSpringEquinox, 0, [3, 20, 15, 56, 28], 1721139, 148706466988],
    [getJPLSpringEquinox, 2026, [3, 20, 14, 45, 58], 2461120, 212640821158],
    [getJPLSpringEquinox, 3174, [3, 20, 20, 47, 19], 2880418, 248868190039],
    [getAstroSummerForYear, 2026, [6, 21, 8, 24, 30], 2461213, 212648833470],
    [getAstroAutumnForYear, 2026, [9, 23, 0, 5, 13], 2461307, 212656925113],
    [getAstroWinterForYear, -3925, [12, 18, 17, 50, 16], 287835, 24869008216],
    [getAstroWinterForYear, 2026, [12, 21, 20, 50, 14], 2461396, 212664689414],
  ];
  for (const [lookup, year, [month, day, hours, minutes, seconds], jdn, absSeconds] of samples) {
    assert.deepEqual(lookup(year), { year, month, day, hours, minutes, seconds, jdn, absSeconds });
    assert.deepEqual(lookup(String(year)), lookup(year));
  }
  for (const missing of [-3926, 3175, 'abc', '', null, undefined, 2026.5, '02026']) {
    assert.equal(getJPLSpringEquinox(missing), null, String(missing));
  }
});

test('instants 1700-2025 agree with astronomy-engine within 90 s', async () => {
  const { Seasons } = await import('astronomy-engine');
  const lookups = [
    getJPLSpringEquinox,
    getAstroSummerForYear,
    getAstroAutumnForYear,
    getAstroWinterForYear,
  ];
  const fields = ['mar_equinox', 'jun_solstice', 'sep_equinox', 'dec_solstice'];
  const J2000_NOON_ABS = 2451545 * 86400 + 43200;
  for (let year = 1700; year <= 2025; year++) {
    const reference = Seasons(year);
    lookups.forEach((lookup, i) => {
      const ours = lookup(year).absSeconds - J2000_NOON_ABS;
      const theirs = reference[fields[i]].ut * 86400;
      assert.ok(Math.abs(ours - theirs) < 90, `${fields[i]} ${year}: ${ours - theirs} s`);
    });
  }
});
