import { test } from 'node:test';
import assert from 'node:assert/strict';
import { prolepticGregorianToJdn } from '../../page/engine/index.js';
import {
  localHourToUtc,
  computeSolarDay,
  computeSolarDayRecent,
} from '../../page/views/solar/solarPanelCompute.js';

test('local hours map to UTC dates and hours across month and year ends', () => {
  const jdn = prolepticGregorianToJdn(2026, 1, 1);
  assert.deepEqual(localHourToUtc(jdn, 0, 5.5), { y: 2025, m: 12, d: 31, hour: 18.5 });
  assert.deepEqual(localHourToUtc(jdn, 24, -5), { y: 2026, m: 1, d: 2, hour: 5 });
  assert.deepEqual(localHourToUtc(jdn, 12, 0), { y: 2026, m: 1, d: 1, hour: 12 });
});

test('one day: 25 samples per body, key times in local hours, full moon and now only on their day', () => {
  const base = { lat: 51.5074, lon: -0.1278, mode: 'utc', offset: 0, axisLabel: 'UTC (0°, 0°)' };
  const fullMoonDay = computeSolarDay({
    ...base,
    year: 2024,
    month: 6,
    day: 22,
    nowDate: new Date(Date.UTC(2024, 5, 22, 6, 30)),
  });
  assert.equal(fullMoonDay.sunSeries.length, 25);
  assert.equal(fullMoonDay.planets.length, 7);
  assert.ok(fullMoonDay.planets.every((p) => p.series.length === 25));
  assert.ok(Math.abs(fullMoonDay.fullMoonHour - 1.13) < 0.1, String(fullMoonDay.fullMoonHour));
  assert.equal(fullMoonDay.now, 6.5);
  // The hour-0 sample is the next day's hour-24 sample of the day before.
  const dayBefore = computeSolarDay({
    ...base,
    year: 2024,
    month: 6,
    day: 21,
    nowDate: new Date(0),
  });
  assert.deepEqual(dayBefore.sunSeries[24], fullMoonDay.sunSeries[0]);
  assert.equal(dayBefore.fullMoonHour, null);
  assert.equal(dayBefore.now, null);
  assert.equal(dayBefore.eclInfo, null);
  // Midsummer at London: solar noon about 12:02 UT at about 62° altitude.
  assert.ok(Math.abs(dayBefore.sunKeys.noonH - 12.03) < 0.1);
  assert.ok(Math.abs(dayBefore.sunKeys.maxAlt - 61.9) < 0.3);
});

test('a day computed again answers the same sky with the current hour of its own clock', () => {
  const base = { lat: 31.7683, lon: 35.2137, mode: 'utc', offset: 0, axisLabel: 'UTC' };
  const day = { ...base, year: 2026, month: 12, day: 16 };
  const morning = computeSolarDayRecent({ ...day, nowDate: new Date(Date.UTC(2026, 11, 16, 9)) });
  const evening = computeSolarDayRecent({ ...day, nowDate: new Date(Date.UTC(2026, 11, 16, 18)) });
  const nextDay = new Date(Date.UTC(2026, 11, 17, 1));
  const later = computeSolarDayRecent({ ...day, nowDate: nextDay });
  assert.deepEqual([morning.now, evening.now, later.now], [9, 18, null]);
  const fresh = computeSolarDay({ ...day, nowDate: nextDay });
  assert.deepEqual(later, fresh);
  // Another place is another sky.
  const london = computeSolarDayRecent({ ...day, lat: 51.5074, lon: -0.1278, nowDate: nextDay });
  assert.notDeepEqual(london.sunSeries, later.sunSeries);
});
