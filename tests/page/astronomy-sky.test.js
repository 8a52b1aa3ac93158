// Sun, Moon and planet positions and key times: reference values, polar day
// and night, crossings outside the usual order, and the compass.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  calcSolarPos,
  calcMoonPos,
  calcSaturnPos,
  findSolarKeyTimes,
  findMoonKeyTimes,
  findPlanetKeyTimes,
  PLANET_META,
  _az2compass,
} from '../../page/astronomy/index.js';

const LONDON = [51.5074, -0.1278];
const TROMSO = [69.65, 18.96];
/** The day and place the key-time finders take. */
const dayAt = (year, month, day, [lat, lon], offset) => ({ year, month, day, lat, lon, offset });
const hm = (h, m) => h + m / 60;

function assertNear(actual, expected, tolerance, what) {
  assert.ok(
    Math.abs(actual - expected) <= tolerance,
    `${what}: ${actual}, expected ${expected} ± ${tolerance}`,
  );
}

describe('positions', () => {
  test('the Sun at 12:00 UTC on 20 March 2024 from 0° N, 0° E', () => {
    const { altitude, azimuth } = calcSolarPos(2024, 3, 20, 12, 0, 0);
    assertNear(altitude, 88.2, 0.05, 'altitude');
    assertNear(azimuth, 85, 1, 'azimuth');
  });

  test('the Moon at 00:00 UTC on 21 June 2024 over London', () => {
    const { altitude, azimuth } = calcMoonPos(2024, 6, 21, 0, ...LONDON);
    assertNear(altitude, 10.3, 0.05, 'altitude');
    assertNear(azimuth, 192.8, 0.05, 'azimuth');
  });

  test('a fractional hour past 24 is the next day; positions stay in range', () => {
    assert.deepEqual(
      calcSolarPos(2024, 12, 31, 25.5, ...LONDON),
      calcSolarPos(2025, 1, 1, 1.5, ...LONDON),
    );
    for (const { fn } of PLANET_META) {
      const { altitude, azimuth } = fn(2024, 6, 21, 7.25, ...LONDON);
      assert.ok(altitude >= -90 && altitude <= 90 && azimuth >= 0 && azimuth < 360);
    }
  });
});

describe('key times', () => {
  test("London on 21 June 2024 at UTC+1: the almanac's sunrise and sunset, geometric noon altitude", () => {
    const { sunriseH, noonH, sunsetH, maxAlt } = findSolarKeyTimes(dayAt(2024, 6, 21, LONDON, 1));
    assertNear(sunriseH, hm(4, 43), 2 / 60, 'sunrise');
    assertNear(noonH, hm(13, 2), 2 / 60, 'noon');
    assertNear(maxAlt, 61.9, 0.05, 'noon altitude');
    assertNear(sunsetH, hm(21, 21), 2 / 60, 'sunset');
  });

  test('the offset moves local hours; absent means UTC', () => {
    const local = findSolarKeyTimes(dayAt(2024, 6, 21, LONDON, 1));
    const utc = findSolarKeyTimes(dayAt(2024, 6, 21, LONDON));
    assertNear(local.sunriseH - 1, utc.sunriseH, 1 / 60, 'sunrise');
    assertNear(local.sunsetH - 1, utc.sunsetH, 1 / 60, 'sunset');
    // Sydney at UTC+11: local midnight of New Year's Day is 13:00 UTC on 31 December.
    const sydney = findSolarKeyTimes(dayAt(2025, 1, 1, [-33.87, 151.21], 11));
    assertNear(sydney.sunriseH, hm(5, 47), 2 / 60, 'Sydney sunrise');
  });

  test('80° N: polar day in June, polar night in December', () => {
    const june = findSolarKeyTimes(dayAt(2024, 6, 21, [80, 15], 1));
    assert.equal(june.sunriseH, null);
    assert.equal(june.sunsetH, null);
    assert.ok(june.maxAlt > 0);
    const december = findSolarKeyTimes(dayAt(2024, 12, 21, [80, 15], 1));
    assert.equal(december.sunriseH, null);
    assert.equal(december.sunsetH, null);
    assert.ok(december.maxAlt < 0);
  });

  test('a Sun up at local midnight that sets before rising again: that first sunset is ignored', () => {
    // Tromsø, 26 July 2024 at UTC+2: the upper limb, lifted by refraction, is up
    // at midnight, sets at about 00:0x and rises at 01:19.
    assert.ok(calcSolarPos(2024, 7, 25, 22, ...TROMSO).altitude > -0.833);
    const { sunriseH, sunsetH } = findSolarKeyTimes(dayAt(2024, 7, 26, TROMSO, 2));
    assertNear(sunriseH, hm(1, 19), 5 / 60, 'sunrise');
    assert.ok(sunsetH > 24 && sunsetH < 24.5, `sunset ${sunsetH}`);
  });

  test('a Moon up at local midnight sets in the morning and rises later', () => {
    const { moonriseH, moonsetH, transitH, maxAlt } = findMoonKeyTimes(
      dayAt(2024, 6, 21, LONDON, 1),
    );
    assert.ok(calcMoonPos(2024, 6, 20, 23, ...LONDON).altitude > 0);
    assertNear(moonsetH, 3.42, 0.05, 'moonset');
    assert.ok(moonriseH > moonsetH, `moonrise ${moonriseH}`);
    assert.ok(transitH > 0 && maxAlt > 10);
  });

  test('a planet rising twice within the day reports the later rise', () => {
    // Saturn from 51.5° N, 0° E on 19 June 2024 (UTC): rises about 00:08 and again about 23:59.
    const rises = [];
    let previous = calcSaturnPos(2024, 6, 19, 0, 51.5, 0).altitude;
    for (let i = 1; i <= 144; i++) {
      const altitude = calcSaturnPos(2024, 6, 19, i / 6, 51.5, 0).altitude;
      if (previous < 0 && altitude >= 0) rises.push(i / 6);
      previous = altitude;
    }
    assert.equal(rises.length, 2);
    const { riseH, setH, transitH } = findPlanetKeyTimes(
      calcSaturnPos,
      dayAt(2024, 6, 19, [51.5, 0], 0),
    );
    assert.ok(riseH > 23.8 && riseH <= 24, `rise ${riseH}`);
    assert.ok(setH > 10 && setH < 12, `set ${setH}`);
    assert.ok(transitH > 5 && transitH < 6);
  });

  test('every planet has key times for London, with its own position function', () => {
    assert.deepEqual(
      PLANET_META.map((p) => p.key),
      ['mercury', 'venus', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune'],
    );
    for (const planet of PLANET_META) {
      const times = findPlanetKeyTimes(planet.fn, dayAt(2024, 6, 21, LONDON, 1));
      assert.ok(times.riseH !== null && times.setH !== null, planet.key);
      assert.ok(times.maxAlt > 30, planet.key);
    }
  });

  test('a position function of its own is sampled through the Gregorian date', () => {
    const wrapped = (...args) => calcSaturnPos(...args);
    assert.deepEqual(
      findPlanetKeyTimes(wrapped, dayAt(2024, 12, 31, LONDON, 5)),
      findPlanetKeyTimes(calcSaturnPos, dayAt(2024, 12, 31, LONDON, 5)),
    );
  });
});

test('compass points', () => {
  const cases = [
    [0, 'N'],
    [355, 'N'],
    [11.2, 'N'],
    [11.25, 'NNE'],
    [90, 'E'],
    [180, 'S'],
    [247.5, 'WSW'],
    [337.5, 'NNW'],
    [348.75, 'N'],
  ];
  for (const [azimuth, name] of cases) assert.equal(_az2compass(azimuth), name, `${azimuth}`);
});
