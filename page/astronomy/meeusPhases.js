// Instants of the four principal lunar phases by Meeus' algorithm
// (Astronomical Algorithms, 2nd ed., chapter 49), as Julian Ephemeris Days (TT).
// Lunation 0 is the new moon of 6 January 2000.

const DEG = Math.PI / 180;

/** Sine of an angle in degrees, reduced into [0, 360) first so that angles
 *  tens of thousands of lunations away from 2000 keep their precision. */
function sinDeg(angle) {
  return Math.sin(reduceDegrees(angle) * DEG);
}

function cosDeg(angle) {
  return Math.cos(reduceDegrees(angle) * DEG);
}

function reduceDegrees(angle) {
  const r = angle % 360;
  return r < 0 ? r + 360 : r;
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

  const terms = phase === NEW ? NEW_MOON_TERMS : phase === FULL ? FULL_MOON_TERMS : QUARTER_TERMS;
  const E2 = E * E;
  for (const [coef, ePower, m, mp, f, om] of terms) {
    const e = ePower === 0 ? 1 : ePower === 1 ? E : E2;
    jde += coef * e * Math.sin((m * M + mp * Mp + f * F + om * Om) * DEG);
  }

  if (phase === FIRST_QUARTER || phase === LAST_QUARTER) {
    const W =
      0.00306 -
      0.00038 * E * cosDeg(M) +
      0.00026 * cosDeg(Mp) -
      0.00002 * cosDeg(Mp - M) +
      0.00002 * cosDeg(Mp + M) +
      0.00002 * cosDeg(2 * F);
    jde += phase === FIRST_QUARTER ? W : -W;
  }

  for (const [a0, rate, t2, coef] of PLANETARY_TERMS) {
    jde += coef * sinDeg(a0 + rate * kf + t2 * T2);
  }
  return jde;
}

export const getMeeusNewMoonJde = (k) => phaseJde(k, NEW);
export const getMeeusFirstQuarterJde = (k) => phaseJde(k, FIRST_QUARTER);
export const getMeeusFullMoonJde = (k) => phaseJde(k, FULL);
export const getMeeusLastQuarterJde = (k) => phaseJde(k, LAST_QUARTER);
