import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  smoothPath,
  aboveHorizonSegments,
  crossingFraction,
  positionAtHour,
  interpAzimuth,
  domePoint,
  spreadApart,
  placeApart,
} from '../../page/views/solar/skyChartsGeometry.js';

const series = (alts, az = () => 180) => alts.map((altitude, i) => ({ altitude, azimuth: az(i) }));

test('smooth curves: Catmull-Rom control points, straight line for two points, nothing for one', () => {
  assert.equal(smoothPath([{ x: 0, y: 0 }]), '');
  assert.equal(
    smoothPath([
      { x: 0, y: 0 },
      { x: 10, y: 5 },
    ]),
    'M0.0,0.0 L10.0,5.0',
  );
  // First piece: p0 = p1, so c1 = p1 + (p2 − p1)/6; c2 = p2 − (p3 − p1)/6.
  assert.equal(
    smoothPath([
      { x: 0, y: 0 },
      { x: 6, y: 6 },
      { x: 12, y: 0 },
    ]),
    'M0.0,0.0 C1.0,1.0 4.0,6.0 6.0,6.0 C8.0,6.0 11.0,1.0 12.0,0.0',
  );
});

test('above-horizon segments carry interpolated crossings only where they meet a sample below', () => {
  // Up at both ends of the day: two segments, each with one crossing.
  const moon = series([10, 5, -5, -20, -5, 15, 20]);
  const segs = aboveHorizonSegments(moon);
  assert.equal(segs.length, 2);
  assert.deepEqual(
    segs.map((s) => s.filter((p) => p.crossing).length),
    [1, 1],
  );
  assert.equal(segs[0][0].hour, 0);
  assert.ok(Math.abs(segs[0].at(-1).hour - 1.5) < 1e-9); // 5/(5+5)
  assert.ok(Math.abs(segs[1][0].hour - 4.25) < 1e-9); // 3 + (-5)/(-5-15)... from hour 4: 5/20
  assert.equal(segs[1].at(-1).hour, 6);
  assert.equal(crossingFraction(-5, 15), 0.25);
  // Never up: no segment; exactly 0 counts as up.
  assert.deepEqual(aboveHorizonSegments(series([-10, -20, -5])), []);
  assert.equal(aboveHorizonSegments(series([-10, 0, -5]))[0].length, 3);
});

test('azimuth interpolation goes the short way round north', () => {
  assert.equal(interpAzimuth(355, 15, 0.25), 0);
  assert.equal(interpAzimuth(15, 355, 0.5), 5);
  assert.equal(interpAzimuth(350, 10, 0.75), 5);
  assert.equal(interpAzimuth(90, 250, 0.5), 170);
  // A crossing between samples at 355° and 15° lies through north, on the dome's upper half.
  const segs = aboveHorizonSegments(series([-2, 2], (i) => (i === 0 ? 355 : 15)));
  const rise = segs[0][0];
  assert.equal(rise.azimuth, 5);
  const p = domePoint(rise.altitude, rise.azimuth, 140, 140, 110, -30);
  assert.ok(p.y < 140 - 100, `on the northern rim, y=${p.y}`);
});

test('the 23:30 position lies halfway between the 23:00 and 24:00 samples', () => {
  const s = series(
    Array.from({ length: 25 }, (_, i) => i - 20),
    (i) => (i === 23 ? 350 : i === 24 ? 10 : 100),
  );
  const p = positionAtHour(s, 23.5);
  assert.equal(p.altitude, 3.5);
  assert.equal(p.azimuth, 0);
  assert.equal(positionAtHour(s, 24).altitude, 4);
});

test('dome projection: zenith at the centre, north up, east right, clamp below the horizon', () => {
  const close = (a, b) => Math.abs(a.x - b.x) < 1e-9 && Math.abs(a.y - b.y) < 1e-9;
  assert.ok(close(domePoint(90, 0, 140, 140, 110, -30), { x: 140, y: 140 }));
  assert.ok(close(domePoint(0, 0, 140, 140, 110, -30), { x: 140, y: 30 }));
  assert.ok(close(domePoint(0, 90, 140, 140, 110, -30), { x: 250, y: 140 }));
  assert.ok(
    close(domePoint(-60, 180, 140, 140, 110, -30), domePoint(-30, 180, 140, 140, 110, -30)),
  );
});

test('spreading marks apart: as near their places as the gap allows, within the bounds', () => {
  const cases = [
    // [wanted, gap, lo, hi, expected]
    [[100, 200], 19, 30, 370, [100, 200]],
    [[303, 311], 19, 30, 370, [297.5, 316.5]],
    [[311, 303, 105, 107], 19, 30, 370, [316.5, 297.5, 96.5, 115.5]],
    [[100, 100, 100], 10, 0, 400, [90, 100, 110]],
    // A group pushed off an edge is held inside it.
    [[32, 34], 19, 30, 370, [30, 49]],
    [[369, 365], 19, 30, 370, [370, 351]],
    // Spreading one pair can make it meet the next: all three form one group.
    [[100, 110, 125], 19, 0, 400, [92.67, 111.67, 130.67]],
  ];
  for (const [wanted, gap, lo, hi, expected] of cases) {
    const got = spreadApart(wanted, gap, lo, hi).map((x) => Math.round(x * 100) / 100);
    assert.deepEqual(got, expected, JSON.stringify(wanted));
  }
  assert.deepEqual(spreadApart([], 19, 30, 370), []);
});

test('badges placed apart: free places kept, a crowded one moves sideways, then up or down', () => {
  const box = { left: -9, top: -19, right: 9, bottom: 9 }; // 19 wide, 29 high
  const at = (points, lo = 0, hi = 400) =>
    placeApart(points, box, lo, hi).map(({ x, y }) => [x, y]);
  assert.deepEqual(at([]), []);
  // Far enough apart (one width sideways, or one height above): all stay.
  assert.deepEqual(
    at([
      { x: 100, y: 100 },
      { x: 119, y: 100 },
      { x: 100, y: 129 },
    ]),
    [
      [100, 100],
      [119, 100],
      [100, 129],
    ],
  );
  // Saturn on Neptune: the second steps one width to the right.
  assert.deepEqual(
    at([
      { x: 200, y: 80 },
      { x: 202, y: 83 },
    ]),
    [
      [200, 80],
      [221, 83],
    ],
  );
  // At the right edge the step goes left; a third, both sides taken, goes further.
  assert.deepEqual(
    at(
      [
        { x: 300, y: 50 },
        { x: 300, y: 50 },
        { x: 300, y: 50 },
      ],
      0,
      300,
    ),
    [
      [300, 50],
      [281, 50],
      [262, 50],
    ],
  );
});
