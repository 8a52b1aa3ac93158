// Drift arithmetic, series and chart view arithmetic, on small fixtures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  formatDriftText,
  scanGreatestDrifts,
  computeSeasonSeries,
  computeMoonSeries,
  acceleratingStep,
} from '../../page/views/drift/driftSeries.js';
import {
  zoomAt,
  panBy,
  visibleWindow,
  formatZoomLabel,
  verticalGridInterval,
  horizontalGridStep,
  horizontalGridLabel,
  formatHoursValue,
  formatMoonValue,
  pointLabel,
  dotIndices,
  nearestDotIndex,
  yRange,
  initialChartState,
} from '../../page/views/drift/driftChartsDraw.js';
import {
  greatestDriftsHtml,
  chartDialogHtml,
  tooltipHtml,
} from '../../page/views/drift/driftChartsMarkup.js';

const DAY = 86400;

test('drift text: days truncated toward zero, zero parts left out, sign in front', () => {
  const cases = [
    [-(3 * DAY + 11 * 3600 + 59 * 60 + 47), '-3d 11h 59m 47s'],
    [3 * DAY + 2 * 3600 + 5, '3d 2h 5s'],
    [DAY, '1d'],
    [-3600, '-1h'],
    [-59, '-59s'],
    [61, '1m 1s'],
    [0, '0s'],
  ];
  for (const [seconds, text] of cases)
    assert.equal(formatDriftText(seconds), text, String(seconds));
});

test('greatest drifts: noon of the boundary day, strict records name the first year, three bases', () => {
  // Boundaries at 12:00 of days 100, 464, 828, 1192; springs placed around them.
  const adar31Secs = [100, 464, 828, 1192].map((d) => d * DAY + 43200);
  const noon = (i) => Math.floor(adar31Secs[i] / DAY) * DAY + 43200;
  const springsAbs = [noon(0), noon(1) - 5000, noon(2) + 7000, noon(3) - 5000];
  const r = scanGreatestDrifts({ springsAbs, adar31Secs }, 5.5);
  // Unsigned: the label "Before Noon" gives the side of noon.
  assert.deepEqual(r.utc.before, { magnitude: 5000, text: '1h 23m 20s', year: 1 });
  assert.deepEqual(r.utc.after, { magnitude: 7000, text: '1h 56m 40s', year: 2 });
  // IST moves every drift 2 h later: the before-noon drift of 5000 s becomes positive.
  assert.equal(r.ist.before.magnitude, 0);
  assert.equal(r.ist.before.text, '');
  assert.deepEqual(r.ist.after, { magnitude: 14200, text: '3h 56m 40s', year: 2 });
  // A local offset of 5.5 h is rounded to 6 h.
  assert.equal(r.local.after.magnitude, 7000 + 6 * 3600);
  // The scan stops at the requested number of years.
  assert.equal(scanGreatestDrifts({ springsAbs, adar31Secs }, 0, 2).utc.after.magnitude, 0);
});

test('season series: Tekufah days follow the leap week, missing rows give null in every base', () => {
  const adar31Jdns = [1000, 1364, 1735];
  const leapFlags = [false, true, false];
  const yearOfJdn = (jdn) => 2000 + Math.floor((jdn - 1000) / 364);
  // Summer rows: 95 days after boundary 0 at 18:00; year 2001 missing; 2002 at 06:00.
  const table = {
    2000: { abs: (1000 + 91) * DAY + 18 * 3600 },
    2002: { abs: (1735 + 1 + 90) * DAY + 6 * 3600 },
  };
  const calendar = { adar31Jdns, leapFlags };
  const s = computeSeasonSeries('summer', calendar, { table, localOffsetHours: -5, yearOfJdn });
  assert.deepEqual(s.utc, [6, null, -6]);
  assert.deepEqual(s.ist, [8, null, -4]);
  assert.deepEqual(s.local, [1, null, -11]);
  const springTable = { 2001: { abs: 1364 * DAY } };
  const spring = computeSeasonSeries('spring', calendar, {
    table: springTable,
    localOffsetHours: 0,
    yearOfJdn,
  });
  assert.deepEqual(spring.utc, [null, -12, null]);
  // With a leap week after boundary 1, its 31 Sivan is 8 + 90 days later.
  const winterTable = { 2001: { abs: (1364 + 8 + 272) * DAY + 12 * 3600 } };
  const winter = computeSeasonSeries('winter', calendar, {
    table: winterTable,
    localOffsetHours: 0,
    yearOfJdn,
  });
  assert.equal(winter.utc[1], 0);
});

test('moon series: instants sorted, kept inside the range, ΔT once per century', () => {
  const adar31Jdns = new Array(7001).fill(0);
  adar31Jdns[0] = 2451545; // year 2000
  adar31Jdns[7000] = 2451545 + 3 * 365; // last day = +1095 + 400
  const yearOfJdn = (jdn) => 2000 + Math.floor((jdn - 2451545) / 365.25);
  // Full moons every 30 days, neighbours swapped so the instants arrive out of order.
  const jde = (k) => 2451545 + 10 + 30 * (k % 2 ? k - 1 : k + 1);
  const centuries = [];
  const deltaT = (year) => (centuries.push(year), 86400);
  const series = computeMoonSeries({ adar31Jdns }, jde, deltaT, yearOfJdn);
  assert.ok(series instanceof Float64Array);
  assert.ok(series.every((d) => d === 30));
  // Instants from day first−1 to last+1 (ΔT of one day moves them all back by 1).
  const kept = [];
  for (let k = -3; k <= 67; k++) {
    const ut = jde(k) - 1;
    if (ut >= 2451544 && ut <= 2451545 + 1495 + 1) kept.push(ut);
  }
  assert.equal(series.length, kept.length - 1);
  assert.deepEqual([...new Set(centuries)].sort(), [1900, 2000]);
  assert.equal(centuries.length, 2);
});

test('accelerating step: 1, 1, 2, 2, 2, 4, 4, 4, 8 … capped at 50', () => {
  const steps = Array.from({ length: 21 }, (_, i) => acceleratingStep(i + 1));
  assert.deepEqual(steps.slice(0, 9), [1, 1, 2, 2, 2, 4, 4, 4, 8]);
  assert.equal(acceleratingStep(18), 50);
  assert.equal(Math.max(...steps), 50);
});

test('zoom at a point keeps that point still; pan and zoom stay within bounds', () => {
  // Far right edge: the series end stays at the right edge at every zoom.
  let view = { zoom: 1, panPct: 0 };
  for (let i = 0; i < 40; i++) {
    view = zoomAt(view.zoom, view.panPct, view.zoom * 1.12, 1);
    const win = visibleWindow(7000, view.zoom, view.panPct);
    assert.ok(Math.abs(win.end - 7000) < 1e-6, `end ${win.end} at zoom ${view.zoom}`);
  }
  // Middle: the pinned point keeps its fraction.
  const before = 0.2 + 0.5 / 4;
  const mid = zoomAt(4, 0.2, 8, 0.5);
  assert.ok(Math.abs(mid.panPct + 0.5 / 8 - before) < 1e-12);
  assert.deepEqual(zoomAt(1, 0, 0.5, 0.3), { zoom: 1, panPct: 0 });
  assert.equal(zoomAt(6000, 0, 1e6, 0).zoom, 7000);
  assert.equal(panBy(2, 0.1, 800, 800), 0);
  assert.equal(panBy(2, 0.4, -800, 800), 0.5);
});

test('labels and grid steps', () => {
  assert.deepEqual([1, 1.05, 2.5, 10, 10.4, 7000].map(formatZoomLabel), [
    '1×',
    '1.1×',
    '2.5×',
    '10×',
    '10×',
    '7000×',
  ]);
  assert.deepEqual(
    [7000, 1000, 250, 42, 7, 86599].map(verticalGridInterval),
    [1000, 100, 50, 5, 1, 10000],
  );
  assert.deepEqual(
    [5000, 2000, 600, 200, 100].map((r) => horizontalGridStep(r, false)),
    [720, 240, 120, 24, 12],
  );
  assert.deepEqual(
    [0.3, 1, 3, 9].map((r) => horizontalGridStep(r, true)),
    [0.05, 0.1, 0.5, 1],
  );
  assert.equal(horizontalGridLabel(12, 12, false), '+12h');
  assert.equal(horizontalGridLabel(-24, 12, false), '-24h');
  assert.equal(horizontalGridLabel(-0, 12, false), '+0h');
  assert.equal(horizontalGridLabel(29.5, 0.1, true), '29.5d');
  assert.equal(horizontalGridLabel(29.45, 0.05, true), '29.45d');
  assert.equal(pointLabel('spring', 0), '-1 AM');
  assert.equal(pointLabel('summer', 5952), '5952 AM');
  assert.equal(pointLabel('moon', 0), 'Moon 1');
});

test('tooltip values', () => {
  const cases = [
    [null, '—'],
    [0.004, 'On Tekufah noon'],
    [-45.8194, '-45h 49m'],
    [92.4083, '+92h 24m'],
    [1.9999, '+2h 00m'],
  ];
  for (const [v, text] of cases) assert.equal(formatHoursValue(v), text, String(v));
  assert.equal(formatMoonValue(29.530589), '29d 12h 44m');
  assert.equal(formatMoonValue(29.999999), '30d 00h 00m');

  const state = initialChartState('summer', 3);
  const series = { utc: [1, null, 3], ist: [3, null, 5], local: [2, null, 4] };
  assert.equal(tooltipHtml(state, series, 0, 'EST'), '<b>0 AM</b><br>from noon Tekufah<br>+1h 00m');
  state.show.local = true;
  const both = tooltipHtml(state, series, 1, 'EST');
  assert.match(both, /<i class="sdc-tip-note">from noon Tekufah<\/i>/);
  assert.match(both, /● UTC: —/);
  assert.match(both, /● Local \(EST\): —/);
  assert.doesNotMatch(both, /IST/);
  const moon = initialChartState('moon', 3);
  assert.equal(
    tooltipHtml(moon, { utc: [29.5, 29.6, 29.7] }, 1, 'EST'),
    '<b>🌕 Full Moon 2</b> <span class="sdc-tip-note">(every 7 full moons)</span><br>29d 14h 24m',
  );
});

test('dots, nearest dot and the y range', () => {
  assert.deepEqual(dotIndices(3, 5, 10, 30), [13, 18, 23, 28]);
  assert.deepEqual(dotIndices(3, 5, 0, 9), [3, 8]);
  assert.deepEqual(dotIndices(3, 0, 0, 9), []);
  assert.equal(nearestDotIndex(3, 5, 11.4, 100), 13);
  assert.equal(nearestDotIndex(3, 5, 0, 100), 3);
  assert.equal(nearestDotIndex(3, 5, 99.9, 100), 98);
  assert.equal(nearestDotIndex(0, 7, 99.9, 100), 98);
  assert.deepEqual(yRange([null, null], 0, 1, false), { lo: 0, hi: 360 });
  assert.deepEqual(yRange([null, 10, 110, null], 0, 3, false), { lo: 2, hi: 118 });
  const moon = yRange([29.5, 29.5], 0, 1, true);
  assert.ok(Math.abs(moon.lo - 29.48) < 1e-9 && Math.abs(moon.hi - 29.52) < 1e-9);
});

test('markup escapes the zone label and keeps the handlers', () => {
  const blank = { before: { text: '', year: 0 }, after: { text: '', year: 0 } };
  const html = greatestDriftsHtml({ utc: blank, ist: blank, local: blank }, '<b>X</b>');
  assert.match(html, /Local \(&lt;b&gt;X&lt;\/b&gt;\):/);
  assert.doesNotMatch(html, /<b>X<\/b>/);
  assert.match(html, /onclick="collapseGreatestDrifts\(this\)"/);
  for (const kind of ['spring', 'summer', 'autumn', 'winter', 'moon']) {
    assert.match(html, new RegExp(`showSeasonDriftChart\\('${kind}'\\)`));
  }
  const dialog = chartDialogHtml('moon', '<i>');
  assert.doesNotMatch(dialog, /sdc-utc/);
  assert.match(dialog, /Increase skip interval \(full moons\) \(hold to repeat\)/);
  assert.match(chartDialogHtml('spring', '<i>'), /Local \(&lt;i&gt;\)/);
  const state = initialChartState('spring', 1);
  state.show.local = true;
  assert.match(
    tooltipHtml(state, { utc: [1], ist: [3], local: [2] }, 0, '<i>'),
    /Local \(&lt;i&gt;\)/,
  );
});

test('notes: the range ends by the labels of the years AM 0 and AM 7100 begin in, and a UTC zone is not set against UTC', () => {
  const blank = { before: { text: '', year: 0 }, after: { text: '', year: 0 } };
  const notes = (tz) => greatestDriftsHtml({ utc: blank, ist: blank, local: blank }, tz);
  assert.match(notes('UTC'), /\(0 AM ≈ 3926 BC and 7100 AM ≈ 3175 AD\)/);
  for (const [tz, note] of [
    ['UTC', 'displayed in local time, which here is UTC.'],
    ['GMT', 'displayed in local time, which here is UTC.'],
    ['UTC+0', 'displayed in local time, which here is UTC.'],
    ['CET', 'displayed in Local time (CET), not UTC.'],
    ['UTC+1', 'displayed in Local time (UTC+1), not UTC.'],
  ]) {
    assert.ok(notes(tz).includes(`Note: in the calendar the moon phase is ${note}`), tz);
  }
});
