// Instants of the four principal lunar phases by Meeus' algorithm
// (Astronomical Algorithms, 2nd ed., chapter 49), as Julian Ephemeris Days (TT).
// Lunation 0 is the new moon of 6 January 2000.

const DEG = Math.PI / 180;

/** An angle in degrees reduced into [0, 360), so that angles tens of
 *  thousands of lunations away from 2000 keep their precision in a sine.
 *  360 · floor(a / 360) and the difference are exact, as with `%`, and far
 *  cheaper in V8. */
function reduceDegrees(angle) {
  return angle - 360 * Math.floor(angle / 360);
}

// Periodic terms as [coefficient, power of E, multiples of M, M′, F, Ω].
// New moon (25 terms).
const NEW_MOON_TERMS = [
  [-0.4072, 0, 0, 1, 0, 0],
  [0.17241, 1, 1, 0, 0, 0],
  [0.01608, 0, 0, 2, 0, 0],
  [0.01039, 0, 0, 0, 2, 0],
  [0.00739, 1, -1, 1, 0, 0],
  [-0.00514, 1, 1, 1, 0, 0],
  [0.00208, 2, 2, 0, 0, 0],
  [-0.00111, 0, 0, 1, -2, 0],
  [-0.00057, 0, 0, 1, 2, 0],
  [0.00056, 1, 1, 2, 0, 0],
  [-0.00042, 0, 0, 3, 0, 0],
  [0.00042, 1, 1, 0, 2, 0],
  [0.00038, 1, 1, 0, -2, 0],
  [-0.00024, 1, -1, 2, 0, 0],
  [-0.00017, 0, 0, 0, 0, 1],
  [-0.00007, 0, 2, 1, 0, 0],
  [0.00004, 0, 0, 2, -2, 0],
  [0.00004, 0, 3, 0, 0, 0],
  [0.00003, 0, 1, 1, -2, 0],
  [0.00003, 0, 0, 2, 2, 0],
  [-0.00003, 0, 1, 1, 2, 0],
  [0.00003, 0, -1, 1, 2, 0],
  [-0.00002, 0, -1, 1, -2, 0],
  [-0.00002, 0, 1, 3, 0, 0],
  [0.00002, 0, 0, 4, 0, 0],
];

// Full moon (25 terms): the first fifteen differ from the new-moon column.
const FULL_MOON_TERMS = [
  [-0.40614, 0, 0, 1, 0, 0],
  [0.17302, 1, 1, 0, 0, 0],
  [0.01614, 0, 0, 2, 0, 0],
  [0.01043, 0, 0, 0, 2, 0],
  [0.00734, 1, -1, 1, 0, 0],
  [-0.00515, 1, 1, 1, 0, 0],
  [0.00209, 2, 2, 0, 0, 0],
  [-0.00111, 0, 0, 1, -2, 0],
  [-0.00057, 0, 0, 1, 2, 0],
  [0.00056, 1, 1, 2, 0, 0],
  [-0.00042, 0, 0, 3, 0, 0],
  [0.00042, 1, 1, 0, 2, 0],
  [0.00038, 1, 1, 0, -2, 0],
  [-0.00024, 1, -1, 2, 0, 0],
  [-0.00017, 0, 0, 0, 0, 1],
  ...NEW_MOON_TERMS.slice(15),
];

// First and last quarter (25 terms).
const QUARTER_TERMS = [
  [-0.62801, 0, 0, 1, 0, 0],
  [0.17172, 1, 1, 0, 0, 0],
  [-0.01183, 1, 1, 1, 0, 0],
  [0.00862, 0, 0, 2, 0, 0],
  [0.00804, 0, 0, 0, 2, 0],
  [0.00454, 1, -1, 1, 0, 0],
  [0.00204, 2, 2, 0, 0, 0],
  [-0.0018, 0, 0, 1, -2, 0],
  [-0.0007, 0, 0, 1, 2, 0],
  [-0.0004, 0, 0, 3, 0, 0],
  [-0.00034, 1, -1, 2, 0, 0],
  [0.00032, 1, 1, 0, 2, 0],
  [0.00032, 1, 1, 0, -2, 0],
  [-0.00028, 2, 2, 1, 0, 0],
  [0.00027, 1, 1, 2, 0, 0],
  [-0.00017, 0, 0, 0, 0, 1],
  [-0.00005, 0, -1, 1, -2, 0],
  [0.00004, 0, 0, 2, 2, 0],
  [-0.00004, 0, 1, 1, 2, 0],
  [0.00004, 0, -2, 1, 0, 0],
  [0.00003, 0, 1, 1, -2, 0],
  [0.00003, 0, 3, 0, 0, 0],
  [0.00002, 0, 0, 2, -2, 0],
  [0.00002, 0, -1, 1, 2, 0],
  [-0.00002, 0, 1, 3, 0, 0],
];

// The fourteen planetary arguments A1…A14: [constant, rate per lunation, T² term, coefficient].
const PLANETARY_TERMS = [
  [299.77, 0.107408, -0.009173, 0.000325],
  [251.88, 0.016321, 0, 0.000165],
  [251.83, 26.651886, 0, 0.000164],
  [349.42, 36.412478, 0, 0.000126],
  [84.66, 18.206239, 0, 0.00011],
  [141.74, 53.303771, 0, 0.000062],
  [207.14, 2.453732, 0, 0.00006],
  [154.84, 7.30686, 0, 0.000056],
  [34.52, 27.261239, 0, 0.000047],
  [207.19, 0.121824, 0, 0.000042],
  [291.34, 1.844379, 0, 0.00004],
  [161.72, 24.198154, 0, 0.000037],
  [239.56, 25.513099, 0, 0.000035],
  [331.55, 3.592518, 0, 0.000023],
];

const NEW = 0;
const FIRST_QUARTER = 1;
const FULL = 2;
const LAST_QUARTER = 3;

// The multiples of each argument that the periodic terms use: M from −2 to 3,
// M′ from 0 to 4, F from −2 to 2, Ω 0 or 1. Sines and cosines of them all
// come from those of the four arguments by angle addition (eight library
// calls in place of 25), kept in these scratch tables at offset multiple − low.
const M_LOW = -2;
const F_LOW = -2;
const sinM = new Float64Array(6);
const cosM = new Float64Array(6);
const sinMp = new Float64Array(5);
const cosMp = new Float64Array(5);
const sinF = new Float64Array(5);
const cosF = new Float64Array(5);
const sinOm = new Float64Array(2);
const cosOm = new Float64Array(2);
const powE = new Float64Array(3);

/**
 * Fills sin/cos of angle · j (degrees) for j from `low` to low + length − 1.
 */
function fillMultiples(sines, cosines, angle, low) {
  const s1 = Math.sin(angle * DEG);
  const c1 = Math.cos(angle * DEG);
  const zero = -low;
  sines[zero] = 0;
  cosines[zero] = 1;
  let s = 0;
  let c = 1;
  for (let j = zero + 1; j < sines.length; j++) {
    const next = s * c1 + c * s1;
    c = c * c1 - s * s1;
    s = next;
    sines[j] = s;
    cosines[j] = c;
  }
  for (let j = zero - 1; j >= 0; j--) {
    sines[j] = -sines[2 * zero - j];
    cosines[j] = cosines[2 * zero - j];
  }
}

/** One table of periodic terms as flat arrays, for a loop without allocation. */
function compileTerms(terms) {
  const n = terms.length;
  const table = {
    n,
    coef: new Float64Array(n),
    ePower: new Int32Array(n),
    m: new Int32Array(n),
    mp: new Int32Array(n),
    f: new Int32Array(n),
    om: new Int32Array(n),
  };
  terms.forEach(([coef, ePower, m, mp, f, om], i) => {
    table.coef[i] = coef;
    table.ePower[i] = ePower;
    table.m[i] = m - M_LOW;
    table.mp[i] = mp;
    table.f[i] = f - F_LOW;
    table.om[i] = om;
  });
  return table;
}

const NEW_MOON_TABLE = compileTerms(NEW_MOON_TERMS);
const FULL_MOON_TABLE = compileTerms(FULL_MOON_TERMS);
const QUARTER_TABLE = compileTerms(QUARTER_TERMS);

const PLANETARY_FLAT = Float64Array.from(PLANETARY_TERMS.flat());

/** Sum of the periodic terms: Σ coef · E^p · sin(m·M + m′·M′ + f·F + o·Ω). */
function periodicSum(table) {
  const { n, coef, ePower, m, mp, f, om } = table;
  let sum = 0;
  for (let i = 0; i < n; i++) {
    const a = m[i];
    const b = mp[i];
    let s = sinM[a];
    let c = cosM[a];
    let t = s * cosMp[b] + c * sinMp[b];
    c = c * cosMp[b] - s * sinMp[b];
    s = t;
    const d = f[i];
    t = s * cosF[d] + c * sinF[d];
    c = c * cosF[d] - s * sinF[d];
    s = t;
    const e = om[i];
    s = s * cosOm[e] + c * sinOm[e];
    sum += coef[i] * powE[ePower[i]] * s;
  }
  return sum;
}

/** JDE of the mean phase at the fractional lunation value kf (no periodic terms). */
export function meanPhaseJde(kf) {
  const T = kf / 1236.85;
  const T2 = T * T;
  return (
    2451550.09766 + 29.530588861 * kf + T2 * (0.00015437 + T * (-0.00000015 + T * 0.00000000073))
  );
}

// The periodic and planetary terms move a phase at most about 0.9 day from its mean.
export const MAX_PHASE_CORRECTION_DAYS = 1;

/** JDE of the phase (0 new, 1 first quarter, 2 full, 3 last quarter) of lunation k. */
function phaseJde(k, phase) {
  const kf = k + phase / 4;
  const T = kf / 1236.85;
  const T2 = T * T;
  const T3 = T2 * T;
  const T4 = T3 * T;

  let jde = meanPhaseJde(kf);

  const E = 1 - 0.002516 * T - 0.0000074 * T2;
  const M = reduceDegrees(2.5534 + 29.1053567 * kf - 0.0000014 * T2 - 0.00000011 * T3);
  const Mp = reduceDegrees(
    201.5643 + 385.81693528 * kf + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4,
  );
  const F = reduceDegrees(
    160.7108 + 390.67050284 * kf - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4,
  );
  const Om = reduceDegrees(124.7746 - 1.56375588 * kf + 0.0020672 * T2 + 0.00000215 * T3);

  fillMultiples(sinM, cosM, M, M_LOW);
  fillMultiples(sinMp, cosMp, Mp, 0);
  fillMultiples(sinF, cosF, F, F_LOW);
  fillMultiples(sinOm, cosOm, Om, 0);
  powE[0] = 1;
  powE[1] = E;
  powE[2] = E * E;
  jde += periodicSum(
    phase === NEW ? NEW_MOON_TABLE : phase === FULL ? FULL_MOON_TABLE : QUARTER_TABLE,
  );

  if (phase === FIRST_QUARTER || phase === LAST_QUARTER) {
    const cM = cosM[1 - M_LOW];
    const sM = sinM[1 - M_LOW];
    const cMp = cosMp[1];
    const sMp = sinMp[1];
    const W =
      0.00306 -
      0.00038 * E * cM +
      0.00026 * cMp -
      0.00002 * (cMp * cM + sMp * sM) +
      0.00002 * (cMp * cM - sMp * sM) +
      0.00002 * cosF[2 - F_LOW];
    jde += phase === FIRST_QUARTER ? W : -W;
  }

  let planetary = 0;
  for (let j = 0; j < PLANETARY_FLAT.length; j += 4) {
    const angle = PLANETARY_FLAT[j] + PLANETARY_FLAT[j + 1] * kf + PLANETARY_FLAT[j + 2] * T2;
    planetary += PLANETARY_FLAT[j + 3] * Math.sin(reduceDegrees(angle) * DEG);
  }
  return jde + planetary;
}

export const getMeeusNewMoonJde = (k) => phaseJde(k, NEW);
export const getMeeusFirstQuarterJde = (k) => phaseJde(k, FIRST_QUARTER);
export const getMeeusFullMoonJde = (k) => phaseJde(k, FULL);
export const getMeeusLastQuarterJde = (k) => phaseJde(k, LAST_QUARTER);
