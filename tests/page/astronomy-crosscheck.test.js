// Cross-check against an independent ephemeris (astronomy-engine, a test-only
// dependency): the phase instants of 1900-2100 and the Sun's and the Moon's
// geocentric altitude and azimuth at a few places and times, and the rise and
// set times of both.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as Astronomy from 'astronomy-engine';
import {
  getMeeusNewMoonJde,
  getMeeusFirstQuarterJde,
  getMeeusFullMoonJde,
  getMeeusLastQuarterJde,
  calcSolarPos,
  calcMoonPos,
  findMoonKeyTimes,
  findSolarKeyTimes,
  PLANET_META,
} from '../../page/astronomy/index.js';
import { jdeToUt } from '../../page/astronomy/moonPhase.js';

const J2000 = 2451545.0;
// Lunations whose phases fall between 1900 and 2100.
const FIRST_LUNATION = -1236;
const LAST_LUNATION = 1236;

test('phase instants 1900-2100 lie within 2 minutes of the reference (UT, same ΔT)', (t) => {
  const phases = [
    ['new moon', getMeeusNewMoonJde, 0],
    ['first quarter', getMeeusFirstQuarterJde, 90],
    ['full moon', getMeeusFullMoonJde, 180],
    ['last quarter', getMeeusLastQuarterJde, 270],
  ];
  for (const [name, phaseJde, elongation] of phases) {
    let worst = 0;
    for (let k = FIRST_LUNATION; k <= LAST_LUNATION; k++) {
      const ut = jdeToUt(phaseJde(k));
      const found = Astronomy.SearchMoonPhase(elongation, Astronomy.MakeTime(ut - J2000 - 1), 3);
      const referenceUt = jdeToUt(found.tt + J2000);
      worst = Math.max(worst, Math.abs(ut - referenceUt) * 1440);
    }
    t.diagnostic(`${name}: largest difference ${worst.toFixed(2)} min`);
    assert.ok(worst <= 2, `${name}: largest difference ${worst.toFixed(2)} min`);
  }
});

/** Geocentric altitude and azimuth (no refraction) of a body from the reference. */
function referencePosition(body, date, latitude, longitude) {
  const time = Astronomy.MakeTime(date);
  const ofDate = Astronomy.RotateVector(
    Astronomy.Rotation_EQJ_EQD(time),
    Astronomy.GeoVector(body, time, true),
  );
  const { ra, dec } = Astronomy.EquatorFromVector(ofDate);
  const observer = new Astronomy.Observer(latitude, longitude, 0);
  const { altitude, azimuth } = Astronomy.Horizon(time, observer, ra, dec);
  return { altitude, azimuth };
}

/** Angle between two directions given by altitude and azimuth, in degrees. */
function separation(a, b) {
  const r = Math.PI / 180;
  const cosine =
    Math.sin(a.altitude * r) * Math.sin(b.altitude * r) +
    Math.cos(a.altitude * r) * Math.cos(b.altitude * r) * Math.cos((a.azimuth - b.azimuth) * r);
  return Math.acos(Math.min(1, cosine)) / r;
}

const PLACES = [
  ['London', 51.5074, -0.1278],
  ['the equator at Greenwich', 0, 0],
  ['Sydney', -33.87, 151.21],
  ['Reykjavík', 64.15, -21.94],
  ['New York', 40.71, -74.0],
  ['Tokyo', 35.68, 139.69],
];
const TIMES = [
  [1950, 3, 1, 6.5],
  [1985, 7, 14, 18],
  [2000, 1, 1, 12],
  [2024, 6, 21, 0],
  [2050, 10, 5, 21.25],
  [2090, 12, 24, 3],
];
// The Sun's formulas are good to about 0.01°; the Moon's nineteen longitude and
// seven latitude terms leave out terms that add up to a few tenths of a degree.
// The planets' unperturbed orbits, with the Earth's mean longitude of date beside
// elements in the J2000 frame, drift by degrees over two centuries (largest for
// Neptune, whose mean anomaly comes from another element set than its perihelion).
const PLANET_TOLERANCES = {
  mercury: 0.5,
  venus: 4,
  mars: 4,
  jupiter: 3,
  saturn: 2,
  uranus: 4.5,
  neptune: 6,
};
const BODIES = [
  ['Sun', Astronomy.Body.Sun, calcSolarPos, 0.02],
  ['Moon', Astronomy.Body.Moon, calcMoonPos, 0.3],
  ...PLANET_META.map(({ key, label, fn }) => [
    label,
    Astronomy.Body[label],
    fn,
    PLANET_TOLERANCES[key],
  ]),
];

for (const [name, body, position, tolerance] of BODIES) {
  test(`the ${name}'s altitude and azimuth lie within ${tolerance}° of the reference`, (t) => {
    let worst = 0;
    for (const [place, latitude, longitude] of PLACES) {
      for (const [y, m, d, hour] of TIMES) {
        const mine = position(y, m, d, hour, latitude, longitude);
        const date = new Date(Date.UTC(y, m - 1, d) + hour * 3600000);
        const reference = referencePosition(body, date, latitude, longitude);
        const apart = separation(mine, reference);
        worst = Math.max(worst, apart);
        assert.ok(apart <= tolerance, `${place} ${y}-${m}-${d} ${hour} h: ${apart.toFixed(3)}°`);
      }
    }
    t.diagnostic(`${name}: largest separation ${worst.toFixed(4)}°`);
  });
}

test('rise and set (upper limb, refraction, lunar parallax) within a minute of SearchRiseSet', () => {
  const places = [
    // name, latitude, longitude, UTC offset, date
    ['Jerusalem', 31.7781, 35.2359, 2, [2026, 12, 16]],
    ['London', 51.5074, -0.1278, 1, [2024, 6, 21]],
    ['Quito', -0.18, -78.47, -5, [2025, 3, 3]],
  ];
  for (const [name, lat, lon, offset, [y, m, d]] of places) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const localMidnight = new Date(Date.UTC(y, m - 1, d) - offset * 3600e3);
    const referenceHour = (body, direction) => {
      const found = Astronomy.SearchRiseSet(body, observer, direction, localMidnight, 1);
      return found ? (found.date - localMidnight) / 3600e3 : null;
    };
    const sun = findSolarKeyTimes({ year: y, month: m, day: d, lat, lon, offset });
    const moon = findMoonKeyTimes({ year: y, month: m, day: d, lat, lon, offset });
    const pairs = [
      ['sunrise', sun.sunriseH, referenceHour('Sun', 1)],
      ['sunset', sun.sunsetH, referenceHour('Sun', -1)],
      ['moonrise', moon.moonriseH, referenceHour('Moon', 1)],
      ['moonset', moon.moonsetH, referenceHour('Moon', -1)],
    ];
    for (const [what, ours, reference] of pairs) {
      if (reference === null) continue;
      assert.ok(Math.abs(ours - reference) * 60 <= 1, `${name} ${what}: ${ours} vs ${reference}`);
    }
  }
});

test('moon names across a lunation agree with the reference quarter instants and the drawn fraction', async () => {
  const { getTrueMoonInfo, calculateMoonPhase } = await import('../../page/astronomy/index.js');
  const { setTimeZone } = await import('../../page/platform/clock.js');
  const between = ['Waxing Crescent', 'Waxing Gibbous', 'Waning Gibbous', 'Waning Crescent'];
  const cardinal = ['New Moon', 'First Quarter', 'Full Moon', 'Last Quarter'];
  for (const zone of ['UTC', 'Europe/Berlin', 'America/New_York']) {
    setTimeZone(zone);
    try {
      // Local dates of the reference quarters from the new moon of 9 December 2026 on.
      const localDate = (date) => date.toLocaleDateString('en-CA', { timeZone: zone });
      let quarter = Astronomy.SearchMoonQuarter(new Date(Date.UTC(2026, 11, 8)));
      const quarters = [];
      for (let i = 0; i < 5; i++, quarter = Astronomy.NextMoonQuarter(quarter)) {
        quarters.push({ q: quarter.quarter, day: localDate(quarter.time.date) });
      }
      let index = 0;
      for (
        let t = Date.parse(quarters[0].day);
        localDate(new Date(t)) < quarters[4].day;
        t += 86400e3
      ) {
        const day = new Date(t).toISOString().slice(0, 10);
        const [y, m, d] = day.split('-').map(Number);
        const name = getTrueMoonInfo(y, m, d).name;
        if (quarters[index + 1].day === day) index++;
        const q = quarters[index].q;
        const expected = quarters[index].day === day ? cardinal[q] : between[q];
        assert.equal(name, expected, `${zone} ${day}`);
        const fraction = calculateMoonPhase(y, m, d);
        if (quarters[index].day !== day) {
          assert.ok(fraction > q / 4 && fraction < (q + 1) / 4, `${zone} ${day}: ${fraction}`);
        }
      }
    } finally {
      setTimeZone(null);
    }
  }
});
