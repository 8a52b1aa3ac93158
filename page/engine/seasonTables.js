// The four seasonal tables (March equinox, June solstice, September equinox,
// December solstice; UT to the second) for every Gregorian year -3925..3174,
// expanded once at load from the compact arrays of data/seasons.js.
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

function rowsByYear(instants) {
  const table = {};
  for (let i = 0; i < instants.length; i++) {
    const abs = instants[i];
    const jdn = Math.floor(abs / 86400);
    const secondOfDay = abs - jdn * 86400;
    const { y, m, d } = jdnToProlepticGregorian(jdn);
    table[y] = {
      y,
      mo: m,
      d,
      h: Math.floor(secondOfDay / 3600),
      mi: Math.floor(secondOfDay / 60) % 60,
      s: secondOfDay % 60,
      jdn,
      abs,
    };
  }
  return table;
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
  return Object.hasOwn(table, year) ? _jplSeasonToObj(table[year]) : null;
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
