// The four seasonal tables (March equinox, June solstice, September equinox,
// December solstice; UT to the second) for every Gregorian year -3925..3174,
// expanded once at load from the compact arrays of data/seasons.js into
// absolute seconds; the row objects are made when first read.
import seasonData from '../../data/seasons.js';
import { jdnToProlepticGregorian } from './dayNumbers.js';

export const SEASON_FIRST_YEAR = seasonData.firstYear;
export const SEASON_LAST_YEAR = seasonData.lastYear;

/** Absolute seconds of one season's instants, index = year - SEASON_FIRST_YEAR. */
function expandInstants(encoded) {
  const instants = new Float64Array(encoded.length);
  let abs = 0;
  for (let i = 0; i < encoded.length; i++) {
    abs = i === 0 ? encoded[0] : abs + seasonData.meanYearSeconds + encoded[i];
    instants[i] = abs;
  }
  return instants;
}

function rowAt(instants, index) {
  const abs = instants[index];
  const jdn = Math.floor(abs / 86400);
  const secondOfDay = abs - jdn * 86400;
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return Object.freeze({
    y,
    mo: m,
    d,
    h: Math.floor(secondOfDay / 3600),
    mi: Math.floor(secondOfDay / 60) % 60,
    s: secondOfDay % 60,
    jdn,
    abs,
  });
}

const YEAR_KEYS = Array.from({ length: SEASON_LAST_YEAR - SEASON_FIRST_YEAR + 1 }, (_, i) =>
  String(SEASON_FIRST_YEAR + i),
);

/** Index of a year key ("-3925" .. "3174", as text or number), or -1. */
function yearIndex(key) {
  if (typeof key === 'symbol') return -1;
  const year = Number(key);
  if (!Number.isInteger(year) || String(year) !== String(key)) return -1;
  return year >= SEASON_FIRST_YEAR && year <= SEASON_LAST_YEAR ? year - SEASON_FIRST_YEAR : -1;
}

/**
 * A read-only object keyed by year text whose rows {y, mo, d, h, mi, s, jdn,
 * abs} are made on first access: building all 28,400 rows eagerly would cost
 * tens of milliseconds of start-up. Keys, values and `in` behave as on a plain
 * object, in year order.
 */
function rowsByYear(instants) {
  const rows = new Array(instants.length);
  const row = (index) => (rows[index] ??= rowAt(instants, index));
  const describe = (index) => ({
    value: row(index),
    writable: false,
    enumerable: true,
    configurable: true,
  });
  return new Proxy(
    {},
    {
      get: (target, key) => {
        const index = yearIndex(key);
        return index < 0 ? Reflect.get(target, key) : row(index);
      },
      has: (target, key) => yearIndex(key) >= 0 || Reflect.has(target, key),
      ownKeys: () => [...YEAR_KEYS],
      getOwnPropertyDescriptor: (target, key) => {
        const index = yearIndex(key);
        return index < 0 ? undefined : describe(index);
      },
      set: () => false,
      defineProperty: () => false,
      deleteProperty: () => false,
    },
  );
}

export const SPRING_EQUINOX_ABS = expandInstants(seasonData.spring);
export const SUMMER_SOLSTICE_ABS = expandInstants(seasonData.summer);
export const AUTUMN_EQUINOX_ABS = expandInstants(seasonData.autumn);
export const WINTER_SOLSTICE_ABS = expandInstants(seasonData.winter);

export const JPL_SPRING_EQUINOX = rowsByYear(SPRING_EQUINOX_ABS);
export const JPL_SUMMER_SOLSTICE = rowsByYear(SUMMER_SOLSTICE_ABS);
export const JPL_AUTUMN_EQUINOX = rowsByYear(AUTUMN_EQUINOX_ABS);
export const JPL_WINTER_SOLSTICE = rowsByYear(WINTER_SOLSTICE_ABS);

/** A table row in the shape the views use, or null. */
export function _jplSeasonToObj(row) {
  if (!row) return null;
  return {
    year: row.y,
    month: row.mo,
    day: row.d,
    hours: row.h,
    minutes: row.mi,
    seconds: row.s,
    jdn: row.jdn,
    absSeconds: row.abs,
  };
}

function lookup(table, year) {
  const index = yearIndex(year);
  return index < 0 ? null : _jplSeasonToObj(table[index + SEASON_FIRST_YEAR]);
}

export function getJPLSpringEquinox(year) {
  return lookup(JPL_SPRING_EQUINOX, year);
}

export function getAstroSummerForYear(year) {
  return lookup(JPL_SUMMER_SOLSTICE, year);
}

export function getAstroAutumnForYear(year) {
  return lookup(JPL_AUTUMN_EQUINOX, year);
}

export function getAstroWinterForYear(year) {
  return lookup(JPL_WINTER_SOLSTICE, year);
}
