// Low-precision positions of the Sun, the Moon and the planets in the
// observer's sky (geometric altitude and azimuth), for charts and for rise and
// set times. Time enters as UT without ΔT; no refraction, parallax or
// semi-diameter is applied anywhere.
import { prolepticGregorianToJdn } from '../engine/index.js';

const DEG = Math.PI / 180;
const sin = (deg) => Math.sin(deg * DEG);
const cos = (deg) => Math.cos(deg * DEG);
const tan = (deg) => Math.tan(deg * DEG);

function reduce360(deg) {
  const r = deg % 360;
  return r < 0 ? r + 360 : r;
}

/** Julian date of a day number and UTC hour: integer values fall on noon UT. */
function julianDate(jdn, utHour) {
  return jdn + (utHour - 12) / 24;
}

/**
 * Altitude and azimuth (from north through east) of declination δ at hour
 * angle H for latitude φ; zenithAzimuth is used when the body stands at the
 * zenith or nadir, where the azimuth is undefined.
 */
function equatorialToHorizon(latitude, declination, hourAngle, zenithAzimuth) {
  const cosZ = Math.min(
    1,
    Math.max(
      -1,
      sin(latitude) * sin(declination) + cos(latitude) * cos(declination) * cos(hourAngle),
    ),
  );
  const zenith = Math.acos(cosZ) / DEG;
  let azimuth = zenithAzimuth;
  if (Math.sin(zenith * DEG) > 0.00001) {
    const fromSouth =
      Math.atan2(
        sin(hourAngle),
        cos(hourAngle) * sin(latitude) - tan(declination) * cos(latitude),
      ) / DEG;
    azimuth = reduce360(fromSouth + 180);
  }
  return { altitude: 90 - zenith, azimuth };
}

/** Mean obliquity of the ecliptic in degrees. */
function meanObliquity(T) {
  const seconds = 21.448 - T * (46.815 + T * (0.00059 - T * 0.001813));
  return 23 + (26 + seconds / 60) / 60;
}

/** The Sun's equation of centre in degrees for mean anomaly M. */
function sunEquationOfCentre(M, T) {
  return (
    sin(M) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
    sin(2 * M) * (0.019993 - 0.000101 * T) +
    sin(3 * M) * 0.000289
  );
}

/** Hour angle in (−180, 180] of right ascension α at a Julian date and east longitude. */
function hourAngleFromSiderealTime(jd, longitude, rightAscension) {
  const jd0 = Math.floor(jd - 0.5) + 0.5;
  const T0 = (jd0 - 2451545.0) / 36525;
  const gmst = reduce360(
    100.4606184 + 36000.77004 * T0 + 0.000387933 * T0 * T0 + 360.98564724 * (jd - jd0),
  );
  const hourAngle = reduce360(gmst + longitude - rightAscension);
  return hourAngle > 180 ? hourAngle - 360 : hourAngle;
}

/** Ecliptic longitude/latitude to right ascension and declination, in degrees. */
function eclipticToEquatorial(lambda, beta, epsilon) {
  const rightAscension = reduce360(
    Math.atan2(sin(lambda) * cos(epsilon) - tan(beta) * sin(epsilon), cos(lambda)) / DEG,
  );
  const sinDec = sin(beta) * cos(epsilon) + cos(beta) * sin(epsilon) * sin(lambda);
  const declination = Math.asin(Math.min(1, Math.max(-1, sinDec))) / DEG;
  return { rightAscension, declination };
}

// ---- Sun: the NOAA solar-calculator formulas ----

function sunAt(jdn, utHour, latitude, longitude) {
  const T = (julianDate(jdn, utHour) - 2451545.0) / 36525;
  const L0 = reduce360(280.46646 + T * (36000.76983 + 0.0003032 * T));
  const M = reduce360(357.52911 + T * (35999.05029 - 0.0001537 * T));
  const e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
  const C = sunEquationOfCentre(M, T);
  const omega = 125.04 - 1934.136 * T;
  const lambda = L0 + C - 0.00569 - 0.00478 * sin(omega);
  const epsilon = meanObliquity(T) + 0.00256 * cos(omega);
  const declination = Math.asin(sin(epsilon) * sin(lambda)) / DEG;

  const y = tan(epsilon / 2) ** 2;
  const equationOfTime =
    4 *
    ((y * sin(2 * L0) -
      2 * e * sin(M) +
      4 * e * y * sin(M) * cos(2 * L0) -
      0.5 * y * y * sin(4 * L0) -
      1.25 * e * e * sin(2 * M)) /
      DEG);
  const trueSolarTime =
    (((utHour * 60 + equationOfTime + 4 * longitude + 2880) % 1440) + 1440) % 1440;
  let hourAngle = trueSolarTime / 4 - 180;
  if (hourAngle < -180) hourAngle += 360;
  return equatorialToHorizon(latitude, declination, hourAngle, 180);
}

// ---- Moon: mean elements and the principal periodic terms ----

// Longitude terms: [coefficient in degrees, multiples of D, M, M′, F].
const MOON_LONGITUDE_TERMS = [
  [6.2886, 0, 0, 1, 0],
  [1.274, 2, 0, -1, 0],
  [0.6583, 2, 0, 0, 0],
  [0.2136, 0, 0, 2, 0],
  [-0.1851, 0, 1, 0, 0],
  [-0.1143, 0, 0, 0, 2],
  [0.0588, 2, 0, -2, 0],
  [0.0572, 2, -1, -1, 0],
  [0.0533, 2, 0, 1, 0],
  [0.0458, 2, -1, 0, 0],
  [0.0409, 0, -1, 2, 0],
  [-0.0347, 0, 1, 1, 0],
  [-0.024, 0, 0, 1, -2],
  [0.0215, 0, 1, -1, 0],
  [0.0185, 1, 0, 0, 0],
  [-0.0173, 2, 0, 1, 0],
  [0.0117, 4, 0, -1, 0],
  [-0.0111, 0, 1, 2, 0],
  [0.0065, 2, 1, -1, 0],
];

// Latitude terms: [coefficient in degrees, multiples of D, M′, F].
const MOON_LATITUDE_TERMS = [
  [5.1281, 0, 0, 1],
  [0.2806, 0, 1, 1],
  [0.2777, 0, 1, -1],
  [0.1733, 2, 0, -1],
  [-0.0499, 2, -1, 1],
  [-0.0173, 2, 0, 1],
  [-0.0114, 2, 1, -1],
];

function moonAt(jdn, utHour, latitude, longitude) {
  const jd = julianDate(jdn, utHour);
  const T = (jd - 2451545.0) / 36525;
  const T2 = T * T;
  const T3 = T2 * T;
  const Lp = reduce360(218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841);
  const D = reduce360(297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868);
  const M = reduce360(357.5291092 + 35999.0502909 * T - 0.0001536 * T2);
  const Mp = reduce360(134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699);
  const F = reduce360(93.272095 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000);

  let lambda = Lp;
  for (const [coef, d, m, mp, f] of MOON_LONGITUDE_TERMS) {
    lambda += coef * sin(d * D + m * M + mp * Mp + f * F);
  }
  lambda = reduce360(lambda);
  let beta = 0;
  for (const [coef, d, mp, f] of MOON_LATITUDE_TERMS) {
    beta += coef * sin(d * D + mp * Mp + f * F);
  }

  const { rightAscension, declination } = eclipticToEquatorial(lambda, beta, meanObliquity(T));
  const hourAngle = hourAngleFromSiderealTime(jd, longitude, rightAscension);
  let distanceKm = MOON_MEAN_DISTANCE_KM;
  for (const [coef, d, m, mp, f] of MOON_DISTANCE_TERMS) {
    distanceKm += coef * cos(d * D + m * M + mp * Mp + f * F);
  }
  const parallax = Math.asin(EARTH_RADIUS_KM / distanceKm) / DEG;
  return { ...equatorialToHorizon(latitude, declination, hourAngle, 180), parallax };
}

// The Moon's distance (km): the largest periodic terms of Meeus, ch. 47
// (coefficient, D, M, M', F), within about 30 km; enough for its parallax.
const MOON_MEAN_DISTANCE_KM = 385000.56;
const EARTH_RADIUS_KM = 6378.14;
const MOON_DISTANCE_TERMS = [
  [-20905.355, 0, 0, 1, 0],
  [-3699.111, 2, 0, -1, 0],
  [-2955.968, 2, 0, 0, 0],
  [-569.925, 0, 0, 2, 0],
  [48.888, 0, 1, 0, 0],
  [-3.149, 0, 0, 0, 2],
  [246.158, 2, 0, -2, 0],
  [-152.138, 2, -1, -1, 0],
  [-170.733, 2, 0, 1, 0],
  [-204.586, 2, -1, 0, 0],
  [-129.62, 0, 1, -1, 0],
  [108.743, 1, 0, 0, 0],
  [104.755, 0, 1, 1, 0],
];

// ---- Planets: two-body orbits of the planet and the Earth ----

// Orbital elements at J2000 and their rates per Julian century (angles in degrees):
// M0, n, e0, e1, i0, i1, Ω0, Ω1, ϖ0, ϖ1, a (AU).
const ORBIT_ELEMENTS = {
  mercury: [
    174.7947, 149472.5152, 0.20563593, 0.000020592, 7.004986, -0.0059516, 48.330893, -1.2720972,
    77.456119, 1.5564775, 0.387098,
  ],
  // Venus' mean anomaly at J2000 is its mean longitude 181.979801° less ϖ0: 50.416098°.
  venus: [
    50.416098, 58517.8039, 0.00677188, -0.000047766, 3.394662, 0.0010037, 76.67992, -0.278008,
    131.563703, 0.0048746, 0.72333,
  ],
  mars: [
    19.373, 19140.2993, 0.09340062, 0.000090483, 1.849726, -0.0006011, 49.558093, -0.295025,
    336.060234, 0.4439016, 1.523679,
  ],
  jupiter: [
    20.9202, 3034.9057, 0.04849485, 0.000163244, 1.30327, -0.0054966, 100.464441, 0.1766828,
    14.331309, 0.2155525, 5.202603,
  ],
  saturn: [
    317.0207, 1222.1138, 0.05550825, -0.000346641, 2.488878, -0.0037363, 113.665524, -0.2566649,
    93.057237, 0.5665415, 9.554909,
  ],
  uranus: [
    142.5905, 428.4582, 0.0462959, -0.000027337, 0.773197, 0.0007744, 74.005957, 0.0741431,
    173.005291, 0.0893212, 19.218446,
  ],
  neptune: [
    260.2471, 218.4577, 0.00898809, 0.000006408, 1.769952, -0.0093082, 131.784057, -0.0061651,
    48.123691, 0.0291587, 30.069923,
  ],
};
// The equation of centre carries its e³·sin 3M term for the two most eccentric orbits.
const CUBIC_CENTRE = new Set(['mercury', 'mars']);

const ORBITS = Object.fromEntries(
  Object.entries(ORBIT_ELEMENTS).map(
    ([key, [M0, n, e0, e1, i0, i1, node0, node1, peri0, peri1, a]]) => [
      key,
      { M0, n, e0, e1, i0, i1, node0, node1, peri0, peri1, a, cubicCentre: CUBIC_CENTRE.has(key) },
    ],
  ),
);

/** Heliocentric rectangular ecliptic coordinates (AU) of a planet. */
function planetHeliocentric(orbit, T) {
  const M = reduce360(orbit.M0 + orbit.n * T);
  const e = orbit.e0 + orbit.e1 * T;
  const inclination = orbit.i0 + orbit.i1 * T;
  const node = reduce360(orbit.node0 + orbit.node1 * T);
  const perihelion = reduce360(orbit.peri0 + orbit.peri1 * T);

  let centre = (2 * e - e ** 3 / 4) * sin(M) + 1.25 * e * e * sin(2 * M);
  if (orbit.cubicCentre) centre += (13 / 12) * e ** 3 * sin(3 * M);
  const v = M + centre / DEG;
  const radius = (orbit.a * (1 - e * e)) / (1 + e * cos(v));

  const u = v + perihelion - node;
  const latitude = Math.asin(sin(inclination) * sin(u)) / DEG;
  const longitude = node + Math.atan2(cos(inclination) * sin(u), cos(u)) / DEG;
  return toRectangular(longitude, latitude, radius);
}

/** Heliocentric rectangular ecliptic coordinates (AU) of the Earth. */
function earthHeliocentric(T) {
  const L = reduce360(280.46646 + 36000.76983 * T);
  const M = reduce360(357.52911 + 35999.05029 * T - 0.0001537 * T * T);
  const e = 0.016708634 - 0.000042037 * T;
  const C = sunEquationOfCentre(M, T);
  const longitude = reduce360(L + C + 180);
  const radius = (1.000001018 * (1 - e * e)) / (1 + e * cos(M + C));
  return toRectangular(longitude, 0, radius);
}

function toRectangular(longitude, latitude, radius) {
  return {
    x: radius * cos(latitude) * cos(longitude),
    y: radius * cos(latitude) * sin(longitude),
    z: radius * sin(latitude),
  };
}

function planetAt(orbit, jdn, utHour, latitude, longitude) {
  const jd = julianDate(jdn, utHour);
  const T = (jd - 2451545.0) / 36525;
  const planet = planetHeliocentric(orbit, T);
  const earth = earthHeliocentric(T);
  const x = planet.x - earth.x;
  const y = planet.y - earth.y;
  const z = planet.z - earth.z;
  const lambda = reduce360(Math.atan2(y, x) / DEG);
  const beta = Math.atan2(z, Math.hypot(x, y)) / DEG;
  const { rightAscension, declination } = eclipticToEquatorial(lambda, beta, 23.4393 - 0.013 * T);
  const hourAngle = hourAngleFromSiderealTime(jd, longitude, rightAscension);
  return equatorialToHorizon(latitude, declination, hourAngle, 0);
}

// Position functions keyed by day number: (jdn, UTC hour, latitude, longitude).
const positionAtDay = new Map();

/** Public form (year, month, day, UTC hour, latitude, longitude) of a day-number position function. */
function byGregorianDate(atDay) {
  const fn = (year, month, day, utHour, latitude, longitude) =>
    atDay(prolepticGregorianToJdn(year, month, day), utHour, latitude, longitude);
  positionAtDay.set(fn, atDay);
  return fn;
}

const planetFunction = (key) =>
  byGregorianDate((jdn, utHour, lat, lon) => planetAt(ORBITS[key], jdn, utHour, lat, lon));

export const calcSolarPos = byGregorianDate(sunAt);
export const calcMoonPos = byGregorianDate(moonAt);
export const calcMercuryPos = planetFunction('mercury');
export const calcVenusPos = planetFunction('venus');
export const calcMarsPos = planetFunction('mars');
export const calcJupiterPos = planetFunction('jupiter');
export const calcSaturnPos = planetFunction('saturn');
export const calcUranusPos = planetFunction('uranus');
export const calcNeptunePos = planetFunction('neptune');

/** The day-number form of one of the position functions above, or null for any other function. */
export function _positionAtDayOf(fn) {
  return positionAtDay.get(fn) ?? null;
}

export const PLANET_META = [
  { key: 'mercury', label: 'Mercury', emoji: '\u263F', dotColor: '#64748b', fn: calcMercuryPos },
  { key: 'venus', label: 'Venus', emoji: '\u2640', dotColor: '#d97706', fn: calcVenusPos },
  { key: 'mars', label: 'Mars', emoji: '\u2642', dotColor: '#dc2626', fn: calcMarsPos },
  { key: 'jupiter', label: 'Jupiter', emoji: '\u2643', dotColor: '#2563eb', fn: calcJupiterPos },
  { key: 'saturn', label: 'Saturn', emoji: '\u2644', dotColor: '#65a30d', fn: calcSaturnPos },
  { key: 'uranus', label: 'Uranus', emoji: '\u26E2', dotColor: '#0891b2', fn: calcUranusPos },
  { key: 'neptune', label: 'Neptune', emoji: '\u2646', dotColor: '#7c3aed', fn: calcNeptunePos },
];

const COMPASS_POINTS = [
  'N',
  'NNE',
  'NE',
  'ENE',
  'E',
  'ESE',
  'SE',
  'SSE',
  'S',
  'SSW',
  'SW',
  'WSW',
  'W',
  'WNW',
  'NW',
  'NNW',
];

/** The 16-point compass name of an azimuth in degrees. */
export function _az2compass(azimuth) {
  const index = Math.round(azimuth / 22.5);
  return COMPASS_POINTS[((index % 16) + 16) % 16] ?? 'N';
}
