import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildSunPathSVG,
  buildTopViewSVG,
  buildSkySnapshotSVG,
  buildPlanetHorizonSVG,
  buildPlanetTopViewSVG,
} from '../../page/views/solar/skyCharts.js';

// A body that rises at 6 and sets at 18, and one that never rises.
const day = Array.from({ length: 25 }, (_, h) => ({
  altitude: 40 * Math.sin(((h - 6) / 24) * 2 * Math.PI),
  azimuth: (h * 15 + 180) % 360,
}));
const night = day.map((p) => ({ ...p, altitude: p.altitude - 60 }));
const BLOOD = {
  color: '#991b1b',
  borderColor: 'rgba(153,27,27,0.65)',
  bgColor: 'rgba(153,27,27,0.13)',
  label: 'Total Lunar Eclipse — Blood Moon',
  emoji: '🌑',
  isBloodMoon: true,
};

const sunMoon = (sun, moon, now, fullMoonHour, ecl) => ({
  sunSeries: sun,
  sunrise: 6,
  sunset: 18,
  solarNoon: 12,
  offset: 0,
  moonSeries: moon,
  moonrise: null,
  moonset: null,
  moonTransit: null,
  axisLabel: 'Local',
  labelShift: 0,
  now,
  fullMoonHour,
  eclInfo: ecl,
});

test('a day that is not today has no now line, no badges and an empty sky-now strip', () => {
  const svg = buildSunPathSVG(sunMoon(day, day, null, null, null));
  assert.doesNotMatch(svg, /#6b7280/);
  assert.doesNotMatch(svg, /☀\uFE0E/);
  assert.equal(
    buildSkySnapshotSVG(
      [{ label: 'Sun', emoji: '☀', dotColor: '#f59e0b', series: day }],
      null,
      'x',
    ),
    '',
  );
  const today = buildSunPathSVG(sunMoon(day, day, 23.5, null, null));
  assert.match(today, /11:30 PM/);
  assert.match(today, /stroke="#6b7280"/);
});

test('legend: Sun and Moon only without a full moon, the eclipse on a Blood Moon day', () => {
  const plain = buildSunPathSVG(sunMoon(day, day, null, null, BLOOD));
  assert.match(plain, />Sun</);
  assert.doesNotMatch(plain, /Full Moon|Blood Moon/);
  assert.match(buildSunPathSVG(sunMoon(day, day, null, 3, null)), />Full Moon</);
  const eclipse = buildTopViewSVG(sunMoon(day, day, null, 3, BLOOD));
  assert.match(eclipse, />🌑 Blood Moon</);
  assert.match(eclipse, /fill="#991b1b"/);
});

test('a sun that never rises draws only its faint whole-day curve', () => {
  const svg = buildSunPathSVG(sunMoon(night, night, null, null, null));
  assert.doesNotMatch(svg, /url\(#sunpath-sunarc\)"/);
  assert.doesNotMatch(svg, /fill="#fef9c3"/);
  assert.match(svg, /stroke="#f6ad55" stroke-width="1.8"/);
});

test('every chart is an SVG of its view box; planet charts are empty without tracks', () => {
  const tracks = [{ label: 'Mars', emoji: '♂', dotColor: '#dc2626', series: day }];
  const boxes = [
    [buildSunPathSVG(sunMoon(day, day, 12, null, null)), '0 0 380 200'],
    [buildTopViewSVG(sunMoon(day, day, 12, null, null)), '0 0 280 280'],
    [buildSkySnapshotSVG(tracks, 12, 'planetsnap'), '0 0 380 218'],
    [buildPlanetHorizonSVG(tracks, 12, 'Local', 0), '0 0 380 200'],
    [buildPlanetTopViewSVG(tracks, 12), '0 0 280 320'],
  ];
  for (const [svg, box] of boxes) {
    assert.match(svg, new RegExp(`^<svg [^>]*viewBox="${box}" width="100%"`));
    assert.match(svg, /<\/svg>$/);
  }
  assert.equal(buildPlanetHorizonSVG([], 12, 'Local', 0), '');
  assert.equal(buildPlanetTopViewSVG([], 12), '');
  assert.match(buildSkySnapshotSVG(tracks, 12, 'planetsnap'), /id="planetsnap-sky"/);
});
