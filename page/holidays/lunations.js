// New and full moons as Julian dates in UT and as civil days at a fixed UTC
// offset, from the astronomy subsystem's phase instants (TT) less ΔT.
import { getMeeusFullMoonJde, getMeeusNewMoonJde } from '../astronomy/index.js';
import { getDeltaT } from '../engine/index.js';
import { localDayOf } from './solarTerms.js';

export const SYNODIC_MONTH = 29.530588861;
const LUNATION_ZERO_JD = 2451550.09766; // mean new moon of lunation 0 (6 January 2000)

const toUt = (jde) => jde - getDeltaT(2000 + (jde - 2451545) / 365.2425) / 86400;

export const newMoonJd = (k) => toUt(getMeeusNewMoonJde(k));
export const fullMoonJd = (k) => toUt(getMeeusFullMoonJde(k));

/** The lunation whose mean new moon is nearest to a Julian date. */
export const lunationNear = (jd) => Math.round((jd - LUNATION_ZERO_JD) / SYNODIC_MONTH);

/** Civil day of the new moon of lunation k at a UTC offset. */
export const newMoonDay = (k, zoneHours) => localDayOf(newMoonJd(k), zoneHours);

/** The lunation whose new moon falls on the last civil day on or before `jdn`. */
export function lunationStartingOnOrBefore(jdn, zoneHours) {
  let k = lunationNear(jdn);
  while (newMoonDay(k, zoneHours) > jdn) k--;
  while (newMoonDay(k + 1, zoneHours) <= jdn) k++;
  return k;
}
