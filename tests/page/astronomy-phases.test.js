// Lunar phases: Meeus' worked examples, the phase bands, the local-day rule
// in several zones, one day per cardinal name, and the moon pictures.
import { test, describe, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  setTimeZone,
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
} from '../../page/engine/index.js';
import {
  getMeeusNewMoonJde,
  getMeeusFirstQuarterJde,
  getMeeusFullMoonJde,
  getMeeusLastQuarterJde,
  calculateMoonPhase,
  getMoonPhaseInfo,
  getTrueMoonInfo,
  getTrueFullMoonJdn,
  getMoonPhaseSVG,
} from '../../page/astronomy/index.js';
import { jdeToUt } from '../../page/astronomy/moonPhase.js';

after(() => setTimeZone(null));

/** Gregorian date {y, m, d} of a UT Julian date seen at a UTC offset, via Date arithmetic. */
function localDateOf(utJd, offsetHours) {
  const ms = (utJd - 2440587.5) * 86400000 + offsetHours * 3600000;
  const date = new Date(ms);
  return { y: date.getUTCFullYear(), m: date.getUTCMonth() + 1, d: date.getUTCDate() };
}

describe('phase instants', () => {
  test('the worked examples: new moon of lunation −283, last quarter of lunation 544', () => {
    assert.equal(getMeeusNewMoonJde(-283).toFixed(5), '2443192.65118');
    assert.equal(getMeeusLastQuarterJde(544).toFixed(5), '2467636.49186');
  });

  test('the four phases of a lunation are a quarter month apart and in order', () => {
    for (const k of [-73000, -283, 0, 13000]) {
      const instants = [
        getMeeusNewMoonJde(k),
        getMeeusFirstQuarterJde(k),
        getMeeusFullMoonJde(k),
        getMeeusLastQuarterJde(k),
        getMeeusNewMoonJde(k + 1),
      ];
      for (let i = 1; i < instants.length; i++) {
        const gap = instants[i] - instants[i - 1];
        assert.ok(gap > 6.3 && gap < 8.5, `lunation ${k}, step ${i}: ${gap} days`);
      }
    }
  });

  test('near the start of the range ΔT (about 29 hours) moves the full moon to an earlier UT day', () => {
    setTimeZone('UTC');
    const k = Math.round((-3925 + 0.5 - 2000) * 12.3685);
    const jde = getMeeusFullMoonJde(k);
    const ut = jdeToUt(jde);
    assert.ok(jde - ut > 1.1, `ΔT is ${(jde - ut) * 24} h`);
    const utDay = jdnToProlepticGregorian(Math.floor(ut + 0.5));
    const ttDay = jdnToProlepticGregorian(Math.floor(jde + 0.5));
    assert.equal(getTrueMoonInfo(utDay.y, utDay.m, utDay.d).name, 'Full Moon');
    assert.notEqual(getTrueMoonInfo(ttDay.y, ttDay.m, ttDay.d).name, 'Full Moon');
  });
});

describe('phase bands', () => {
  const cases = [
    [0, 'New Moon'],
    [0.0624, 'New Moon'],
    [0.0625, 'Waxing Crescent'],
    [0.1875, 'First Quarter'],
    [0.3125, 'Waxing Gibbous'],
    [0.4375, 'Full Moon'],
    [0.5624, 'Full Moon'],
    [0.5625, 'Waning Gibbous'],
    [0.6875, 'Last Quarter'],
    [0.8125, 'Waning Crescent'],
    [0.9374, 'Waning Crescent'],
    [0.9375, 'New Moon'],
  ];
  for (const [fraction, name] of cases) {
    test(`${fraction} is ${name}`, () => assert.equal(getMoonPhaseInfo(fraction).name, name));
  }

  test('icons are the moon-phase symbols in order', () => {
    const icons = [0, 1, 2, 3, 4, 5, 6, 7].map((i) => getMoonPhaseInfo(i / 8).icon.codePointAt(0));
    assert.deepEqual(
      icons,
      [0x1f311, 0x1f312, 0x1f313, 0x1f314, 0x1f315, 0x1f316, 0x1f317, 0x1f318],
    );
  });
});

describe('local calendar day of a phase', () => {
  // Full moon of 14 March 2006 at 23:35 UT.
  const fullMoonUt = getTrueFullMoonJdn(prolepticGregorianToJdn(2006, 3, 14));
  const zones = [
    ['Etc/GMT+5', -5, [2006, 3, 14]],
    ['UTC', 0, [2006, 3, 14]],
    ['Etc/GMT-1', 1, [2006, 3, 15]],
    ['Etc/GMT-12', 12, [2006, 3, 15]],
    ['Etc/GMT-14', 14, [2006, 3, 15]],
  ];

  test('the full moon instant lies at 23:35 UT on 14 March 2006', () => {
    assert.deepEqual(localDateOf(fullMoonUt, 0), { y: 2006, m: 3, d: 14 });
    assert.ok(Math.abs((((fullMoonUt + 0.5) % 1) * 24 - 23.59) * 60) < 2);
  });

  for (const [zone, offset, [y, m, d]] of zones) {
    test(`at UTC${offset >= 0 ? '+' : ''}${offset} it is shown on ${y}-${m}-${d} only`, () => {
      setTimeZone(zone);
      const jdn = prolepticGregorianToJdn(y, m, d);
      for (const day of [jdn - 1, jdn, jdn + 1]) {
        const date = jdnToProlepticGregorian(day);
        const name = getTrueMoonInfo(date.y, date.m, date.d).name;
        assert.equal(name === 'Full Moon', day === jdn, `${date.y}-${date.m}-${date.d}: ${name}`);
      }
    });
  }

  for (const [zone, offset] of [
    ['Etc/GMT+5', -5],
    ['Etc/GMT-1', 1],
    ['Etc/GMT-12', 12],
  ]) {
    test(`at UTC${offset >= 0 ? '+' : ''}${offset} each cardinal phase of 2025 names exactly its own local day`, () => {
      setTimeZone(zone);
      const expected = new Map(); // day key -> cardinal name
      const phases = [
        [getMeeusNewMoonJde, 'New Moon'],
        [getMeeusFirstQuarterJde, 'First Quarter'],
        [getMeeusFullMoonJde, 'Full Moon'],
        [getMeeusLastQuarterJde, 'Last Quarter'],
      ];
      for (let k = 305; k <= 325; k++) {
        for (const [fn, name] of phases) {
          const { y, m, d } = localDateOf(jdeToUt(fn(k)), offset);
          if (y === 2025) expected.set(`${y}-${m}-${d}`, name);
        }
      }
      const counts = {};
      for (
        let day = prolepticGregorianToJdn(2025, 1, 1);
        day <= prolepticGregorianToJdn(2025, 12, 31);
        day++
      ) {
        const { y, m, d } = jdnToProlepticGregorian(day);
        const { name } = getTrueMoonInfo(y, m, d);
        assert.equal(name, expected.get(`${y}-${m}-${d}`) ?? name, `${y}-${m}-${d}`);
        if (!expected.has(`${y}-${m}-${d}`)) {
          assert.ok(
            !['New Moon', 'First Quarter', 'Full Moon', 'Last Quarter'].includes(name),
            `${y}-${m}-${d}: ${name}`,
          );
        }
        counts[name] = (counts[name] ?? 0) + 1;
      }
      for (const [, name] of phases)
        assert.ok(counts[name] >= 12 && counts[name] <= 13, `${name}: ${counts[name]}`);
    });
  }

  test('days in a cardinal band without its instant take the intermediate name of their side', () => {
    setTimeZone('UTC');
    // Full moon 2024-01-25 17:54 UT: the 24th and 26th have noon fractions in the Full Moon band.
    assert.equal(getMoonPhaseInfo(calculateMoonPhase(2024, 1, 24)).name, 'Full Moon');
    assert.equal(getTrueMoonInfo(2024, 1, 24).name, 'Waxing Gibbous');
    assert.equal(getTrueMoonInfo(2024, 1, 25).name, 'Full Moon');
    assert.equal(getMoonPhaseInfo(calculateMoonPhase(2024, 1, 26)).name, 'Full Moon');
    assert.equal(getTrueMoonInfo(2024, 1, 26).name, 'Waning Gibbous');
  });
});

describe('fraction and nearest full moon', () => {
  test('the noon fraction grows by about 1/29.5 a day and wraps at the new moon', () => {
    setTimeZone('UTC');
    // New moon 2024-01-11 11:57 UT: just below 1 on the 10th, just above 0 on the 11th.
    assert.ok(calculateMoonPhase(2024, 1, 10) > 0.96);
    assert.ok(calculateMoonPhase(2024, 1, 11) < 0.01);
    const step = calculateMoonPhase(2024, 1, 20) - calculateMoonPhase(2024, 1, 19);
    assert.ok(Math.abs(step - 1 / 29.53) < 0.005, `${step}`);
  });

  test('the nearest full moon is found from either side', () => {
    const fullMoon = getTrueFullMoonJdn(prolepticGregorianToJdn(2024, 1, 25));
    assert.deepEqual(localDateOf(fullMoon, 0), { y: 2024, m: 1, d: 25 });
    for (const offsetDays of [-10, -3, 0, 3, 10]) {
      assert.equal(getTrueFullMoonJdn(prolepticGregorianToJdn(2024, 1, 25) + offsetDays), fullMoon);
    }
  });
});

describe('moon picture', () => {
  const pathOf = (svg) => svg.match(/<path d="([^"]+)" fill="#f5e6c8"\/>/)[1];

  test('the root element carries size, view box and inline style; 0 size means 8', () => {
    const svg = getMoonPhaseSVG(0.3, 11);
    assert.match(
      svg,
      /^<svg xmlns="http:\/\/www.w3.org\/2000\/svg" width="11" height="11" viewBox="0 0 11 11" style="vertical-align:middle;display:inline-block;">/,
    );
    assert.match(svg, /<circle cx="5.5" cy="5.5" r="5.5" fill="#1a1a2e"\/>/);
    assert.equal(getMoonPhaseSVG(0.3, 0), getMoonPhaseSVG(0.3, 8));
    assert.equal(getMoonPhaseSVG(0.3), getMoonPhaseSVG(0.3, 8));
  });

  const shapes = [
    // new moon: limb and terminator trace the same right half, nothing lit
    [0, 'M4,0 A4,4 0 1,1 4,8 A4.000,4 0 1,0 4,0 Z'],
    // first quarter: right half, straight terminator
    [0.25, 'M4,0 A4,4 0 1,1 4,8 A0.000,4 0 1,1 4,0 Z'],
    // full moon: right limb down, back up the left limb
    [0.5, 'M4,0 A4,4 0 1,1 4,8 A4.000,4 0 1,1 4,0 Z'],
    // last quarter: left half, straight terminator
    [0.75, 'M4,0 A4,4 0 1,0 4,8 A0.000,4 0 1,0 4,0 Z'],
    // crescents bow toward the lit limb, gibbous terminators bulge into the dark half
    [0.125, 'M4,0 A4,4 0 1,1 4,8 A2.000,4 0 1,0 4,0 Z'],
    [0.375, 'M4,0 A4,4 0 1,1 4,8 A2.000,4 0 1,1 4,0 Z'],
    [0.625, 'M4,0 A4,4 0 1,0 4,8 A2.000,4 0 1,0 4,0 Z'],
    [0.875, 'M4,0 A4,4 0 1,0 4,8 A2.000,4 0 1,1 4,0 Z'],
  ];
  for (const [fraction, path] of shapes) {
    test(`fraction ${fraction}`, () => assert.equal(pathOf(getMoonPhaseSVG(fraction, 8)), path));
  }
});
