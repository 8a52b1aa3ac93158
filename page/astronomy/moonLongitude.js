// The Moon's geocentric ecliptic longitude by the main periodic terms of the
// ELP-2000/82 series as Meeus abridges them (Astronomical Algorithms, ch. 47),
// good to about 0.01°: enough for the tithis (12° steps of the Moon's
// elongation from the Sun) of the lunar calendars.
import { deltaTDays, solarLongitude } from './solarTerms.js';

const DEG = Math.PI / 180;

// [sine coefficient in 1e-6 degree, multiples of D, M, M′, F]; terms with M
// are scaled by E to the power |M|.
const LONGITUDE_TERMS = [
  [6288774, 0, 0, 1, 0],
  [1274027, 2, 0, -1, 0],
  [658314, 2, 0, 0, 0],
  [213618, 0, 0, 2, 0],
  [-185116, 0, 1, 0, 0],
  [-114332, 0, 0, 0, 2],
  [58793, 2, 0, -2, 0],
  [57066, 2, -1, -1, 0],
  [53322, 2, 0, 1, 0],
  [45758, 2, -1, 0, 0],
  [-40923, 0, 1, -1, 0],
  [-34720, 1, 0, 0, 0],
  [-30383, 0, 1, 1, 0],
  [15327, 2, 0, 0, -2],
  [-12528, 0, 0, 1, 2],
  [10980, 0, 0, 1, -2],
  [10675, 4, 0, -1, 0],
  [10034, 0, 0, 3, 0],
  [8548, 4, 0, -2, 0],
  [-7888, 2, 1, -1, 0],
  [-6766, 2, 1, 0, 0],
  [-5163, 1, 0, -1, 0],
  [4987, 1, 1, 0, 0],
  [4036, 2, -1, 1, 0],
  [3994, 2, 0, 2, 0],
  [3861, 4, 0, 0, 0],
  [3665, 2, 0, -3, 0],
  [-2689, 0, 1, -2, 0],
  [-2602, 2, 0, -1, 2],
  [2390, 2, -1, -2, 0],
  [-2348, 1, 0, 1, 0],
  [2236, 2, -2, 0, 0],
  [-2120, 0, 1, 2, 0],
  [-2069, 0, 2, 0, 0],
];

/** The Moon's apparent longitude less the Sun's, in [0, 360), at a Julian date in UT. */
export function lunarElongation(jdUt) {
  const T = (jdUt + deltaTDays(jdUt) - 2451545) / 36525;
  const Lp = 218.3164477 + 481267.88123421 * T - 0.0015786 * T * T;
  const D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T * T;
  const M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T * T;
  const Mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T * T;
  const F = 93.272095 + 483202.0175233 * T - 0.0036539 * T * T;
  const E = 1 - 0.002516 * T - 0.0000074 * T * T;
  let sum =
    3958 * Math.sin((119.75 + 131.849 * T) * DEG) +
    1962 * Math.sin((Lp - F) * DEG) +
    318 * Math.sin((53.09 + 479264.29 * T) * DEG);
  for (const [coef, d, m, mp, f] of LONGITUDE_TERMS) {
    sum += coef * E ** Math.abs(m) * Math.sin((d * D + m * M + mp * Mp + f * F) * DEG);
  }
  // Nutation in longitude is common to both bodies; the Sun's aberration is removed with it.
  const omega = (125.04 - 1934.136 * T) * DEG;
  const moon = Lp + sum / 1e6 - 0.00478 * Math.sin(omega);
  const elongation = moon - solarLongitude(jdUt);
  return elongation - 360 * Math.floor(elongation / 360);
}

/** Julian date (UT) near `guessJd` at which the elongation reaches `degrees`. */
export function elongationCrossing(degrees, guessJd) {
  let jd = guessJd;
  for (let i = 0; i < 8; i++) {
    const gap = ((degrees - lunarElongation(jd) + 540) % 360) - 180;
    jd += gap / 12.19;
    if (Math.abs(gap) < 1e-4) break; // a second of time
  }
  return jd;
}
