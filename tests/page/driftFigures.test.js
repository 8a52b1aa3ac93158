// The drift figures over the project's own seasonal tables and calendar
// arrays: greatest drifts, the season series and the full-moon series.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  getCalendarArrays,
  jdnToProlepticGregorian,
  getDeltaT,
  JPL_SPRING_EQUINOX,
  JPL_SUMMER_SOLSTICE,
  JPL_AUTUMN_EQUINOX,
  JPL_WINTER_SOLSTICE,
} from '../../page/engine/index.js';
import { getMeeusFullMoonJde } from '../../page/astronomy/index.js';
import {
  scanGreatestDrifts,
  computeSeasonSeries,
  computeMoonSeries,
} from '../../page/views/drift/driftSeries.js';

const arrays = getCalendarArrays(3077);
const yearOfJdn = (jdn) => jdnToProlepticGregorian(jdn).y;
const TABLES = {
  spring: JPL_SPRING_EQUINOX,
  summer: JPL_SUMMER_SOLSTICE,
  autumn: JPL_AUTUMN_EQUINOX,
  winter: JPL_WINTER_SOLSTICE,
};

test('greatest drifts: UTC, IST and local extremes and their first years', () => {
  const r = scanGreatestDrifts(arrays, -5);
  const brief = (rec) =>
    `${rec.before.text} (${rec.before.year} AM) | ${rec.after.text} (${rec.after.year} AM)`;
  assert.equal(brief(r.utc), '3d 11h 59m 47s (244 AM) | 3d 11h 57m 59s (3270 AM)');
  assert.equal(brief(r.ist), '3d 9h 59m 47s (244 AM) | 3d 13h 57m 59s (3270 AM)');
  assert.equal(brief(r.local), '3d 16h 59m 47s (244 AM) | 3d 6h 57m 59s (3270 AM)');
  // Both UTC extremes lie inside the leap-week limit of 3.5 days.
  assert.ok(r.utc.before.magnitude < 302400 && r.utc.after.magnitude < 302400);
});

test('season series: 7,000 values, the anchor year, and the leap week of 2027 in summer', () => {
  const series = {};
  for (const kind of Object.keys(TABLES)) {
    series[kind] = computeSeasonSeries(kind, arrays, {
      table: TABLES[kind],
      localOffsetHours: 5.5,
      yearOfJdn,
    });
    assert.equal(series[kind].utc.length, 7000, kind);
    assert.ok(
      series[kind].utc.every((v) => v !== null),
      `${kind} has no gaps`,
    );
    assert.equal(series[kind].local[100], series[kind].utc[100] + 5.5);
    assert.equal(series[kind].ist[100], series[kind].utc[100] + 2);
  }
  // Entry 0: the equinox of 21 March −3925, 21:06:15, after noon of the anchor day.
  assert.ok(Math.abs(series.spring.utc[0] - (24 + 9 + 6 / 60 + 15 / 3600)) < 1e-9);
  // The spring drift stays inside the leap-week limit (entry 0 is the anchor itself).
  assert.ok(series.spring.utc.slice(1).every((h) => Math.abs(h) < 84));
  // 31 Sivan 5952 lies a week later because of the leap week after 17 March 2027.
  assert.equal(series.summer.utc[5952].toFixed(1), '-45.8');
  assert.equal(series.summer.utc[5951].toFixed(1), '92.4');
});

test('moon series: about 86,600 synodic intervals around the mean month', () => {
  const moon = computeMoonSeries(arrays, getMeeusFullMoonJde, getDeltaT, yearOfJdn);
  assert.ok(moon.length > 86500 && moon.length < 86700, String(moon.length));
  const mean = moon.reduce((a, b) => a + b, 0) / moon.length;
  assert.ok(Math.abs(mean - 29.53059) < 0.001, String(mean));
  assert.ok(Math.min(...moon) > 29.2 && Math.max(...moon) < 29.9);
});
