import { test } from 'node:test';
import assert from 'node:assert/strict';
import { solarModeTiming, customOffsetHours } from '../../page/views/solar/solarPanelModes.js';
import {
  fullMoonHourForDay,
  solarNowHour,
  formatClock,
  hourLabel,
} from '../../page/views/solar/solarPanelTime.js';

test('preset modes take the zone offset of the displayed date in whole hours', () => {
  assert.deepEqual(solarModeTiming('london', 2026, 7, 15), {
    offset: 1,
    axisLabel: 'London (UTC+1)',
  });
  assert.deepEqual(solarModeTiming('london', 2026, 1, 15), {
    offset: 0,
    axisLabel: 'London (UTC+0)',
  });
  assert.deepEqual(solarModeTiming('jerusalem', 2026, 7, 15), {
    offset: 3,
    axisLabel: 'Jerusalem (UTC+3)',
  });
  // Long before standard time the zone database gives local mean time.
  assert.equal(solarModeTiming('jerusalem', -3925, 3, 20).offset, 2);
  assert.deepEqual(solarModeTiming('utc', 2026, 7, 15), { offset: 0, axisLabel: 'UTC (0°, 0°)' });
  assert.deepEqual(solarModeTiming('local', 2026, 7, 15, { localOffset: 5.5 }), {
    offset: 5.5,
    axisLabel: 'Local',
  });
});

test('custom mode: typed offset clamped, else longitude to the nearest half hour', () => {
  const cases = [
    ['', -74.0, -5, 'Custom (UTC-5)'],
    ['', 80.2, 5.5, 'Custom (UTC+5.5)'],
    [null, 179.9, 12, 'Custom (UTC+12)'],
    ['-4', 80.2, -4, 'Custom (UTC-4)'],
    ['20', 0, 14, 'Custom (UTC+14)'],
    ['-13', 0, -12, 'Custom (UTC-12)'],
    ['abc', 30, 2, 'Custom (UTC+2)'],
    ['', -1, 0, 'Custom (UTC+0)'],
  ];
  for (const [typed, lon, offset, label] of cases) {
    assert.equal(customOffsetHours(typed, lon), offset, `${typed} / ${lon}`);
    assert.equal(
      solarModeTiming('custom', 2026, 1, 1, { customOffset: typed, lon }).axisLabel,
      label,
    );
  }
});

test('a full moon at 23:30 UT belongs to its UTC date in UTC mode and the next date at UTC+2', () => {
  const jdn = 2461000;
  const F = jdn + 0.5 - 1 / 48; // 23:30 UT of day jdn
  assert.ok(Math.abs(fullMoonHourForDay(F, jdn, 0) - 23.5) < 1e-6);
  assert.equal(fullMoonHourForDay(F, jdn, 2), null);
  assert.ok(Math.abs(fullMoonHourForDay(F, jdn + 1, 2) - 1.5) < 1e-6);
  assert.equal(fullMoonHourForDay(F, jdn + 1, 0), null);
  assert.equal(fullMoonHourForDay(F - 1, jdn, -5), null);
});

test('now exists only on today: local wall clock, or UTC moved by the mode offset', () => {
  const now = new Date(Date.UTC(2026, 6, 15, 23, 30, 0));
  const wall = { y: 2026, m: 7, d: 15, h: 8, mi: 15, s: 0 };
  const cases = [
    ['utc', 15, 0, 23.5],
    ['jerusalem', 15, 3, null],
    ['jerusalem', 16, 3, 2.5],
    ['local', 15, 0, 8.25],
    ['local', 14, 0, null],
  ];
  for (const [mode, day, offset, hour] of cases) {
    const at = { mode, year: 2026, month: 7, day, offset, nowDate: now, localWall: wall };
    assert.equal(solarNowHour(at), hour, `${mode} on the ${day}th`);
  }
});

test('time texts: 12-hour clock with carried minutes, hour labels', () => {
  const cases = [
    [0, '12:00 AM'],
    [4.8333, '4:50 AM'],
    [12.999, '1:00 PM'],
    [23.9999, '12:00 AM'],
    [25.5, '1:30 AM'],
    [null, '—'],
  ];
  for (const [h, want] of cases) assert.equal(formatClock(h), want, String(h));
  assert.deepEqual([0, 11, 12, 13, 24].map(hourLabel), [
    '12 AM',
    '11 AM',
    '12 PM',
    '1 PM',
    '12 AM',
  ]);
});
