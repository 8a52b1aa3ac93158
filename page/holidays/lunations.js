// New and full moons as Julian dates in UT and as civil days at a fixed UTC
// offset, from the astronomy subsystem's phase instants (TT) less ΔT.
import {
  deltaTDays,
  getMeeusFullMoonJde,
  getMeeusNewMoonJde,
  localDayOf,
} from '../astronomy/index.js';

export const SYNODIC_MONTH = 29.530588861;
const LUNATION_ZERO_JD = 2451550.09766; // mean new moon of lunation 0 (6 January 2000)

const toUt = (jde) => jde - deltaTDays(jde);

/** A phase function of lunation k, remembered: the calendars ask for the same lunations again and again. */
function remembered(phaseJde) {
  const known = new Map();
  return (k) => {
    let jd = known.get(k);
    if (jd === undefined) known.set(k, (jd = toUt(phaseJde(k))));
    return jd;
  };
}

export const newMoonJd = remembered(getMeeusNewMoonJde);
export const fullMoonJd = remembered(getMeeusFullMoonJde);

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
