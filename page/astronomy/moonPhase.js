// Lunar phases for calendar days: phase instants in UT, the local day an
// instant falls on, the fraction of the synodic month at local noon, the
// phase name shown for a day and the small moon picture of a fraction.
import {
  getDeltaT,
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
  localOffsetAtJd,
} from '../engine/index.js';
import {
  getMeeusFirstQuarterJde,
  getMeeusFullMoonJde,
  getMeeusLastQuarterJde,
  getMeeusNewMoonJde,
  meanPhaseJde,
  MAX_PHASE_CORRECTION_DAYS,
} from './meeusPhases.js';

const SYNODIC_MONTH = 29.530588861;
// Phases whose mean instant lies further than this from where they could matter
// are skipped: the periodic terms move a phase by less than a day, and ΔT
// changes by seconds within a few weeks. Skipping them changes no result.
const PHASE_SEARCH_MARGIN_DAYS = MAX_PHASE_CORRECTION_DAYS + 0.5;

const PHASES = [
  { name: 'New Moon', icon: '\u{1F311}' },
  { name: 'Waxing Crescent', icon: '\u{1F312}' },
  { name: 'First Quarter', icon: '\u{1F313}' },
  { name: 'Waxing Gibbous', icon: '\u{1F314}' },
  { name: 'Full Moon', icon: '\u{1F315}' },
  { name: 'Waning Gibbous', icon: '\u{1F316}' },
  { name: 'Last Quarter', icon: '\u{1F317}' },
  { name: 'Waning Crescent', icon: '\u{1F318}' },
];
const [NEW_MOON, WAXING_CRESCENT, FIRST_QUARTER, WAXING_GIBBOUS, FULL_MOON] = PHASES;
const [, , , , , WANING_GIBBOUS, LAST_QUARTER, WANING_CRESCENT] = PHASES;

/** UT Julian date of a phase instant given as JDE (TT), with ΔT of the year of day floor(JDE). */
export function jdeToUt(jde) {
  const { y } = jdnToProlepticGregorian(Math.floor(jde));
  return jde - getDeltaT(y) / 86400;
}

// UT instants of phases already computed, per phase function and lunation
// number: a year of day cells asks for the same few dozen instants hundreds of
// times, and an instant depends on nothing else. Bounded so browsing through
// many years keeps memory flat.
const phaseUtCache = new Map();
const PHASE_UT_CACHE_LIMIT = 4096;

/** UT Julian date of phase `phaseJde` (one of the Meeus phase functions) of lunation k. */
function phaseUt(phaseJde, k) {
  let byLunation = phaseUtCache.get(phaseJde);
  if (!byLunation) phaseUtCache.set(phaseJde, (byLunation = new Map()));
  let ut = byLunation.get(k);
  if (ut === undefined) {
    if (byLunation.size >= PHASE_UT_CACHE_LIMIT) byLunation.clear();
    ut = jdeToUt(phaseJde(k));
    byLunation.set(k, ut);
  }
  return ut;
}

/** Local calendar day number of a UT Julian date, at the zone's offset at that instant. */
function localDayOf(ut) {
  return Math.floor(ut + 0.5 + localOffsetAtJd(ut) / 24);
}

/** UT Julian date of local noon of a day number. */
function localNoonUt(jdn) {
  return jdn - localOffsetAtJd(jdn) / 24;
}

/** Decimal year of a day number, as the lunation estimates use it. */
function decimalYearOfDay(jdn) {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return y + (m - 1) / 12 + (d - 1) / 365.25;
}

/** Nearest lunation number to a day (halves rounded upward). */
function estimateLunation(jdn) {
  return Math.floor((decimalYearOfDay(jdn) - 2000) * 12.3685 + 0.5);
}

/** ΔT in days for the year of a day number, the basis of the mean-instant windows. */
function deltaTDaysNear(jdn) {
  return getDeltaT(jdnToProlepticGregorian(jdn).y) / 86400;
}

// The four cardinal phases in the order of a lunation.
const PHASES_IN_ORDER = [
  getMeeusNewMoonJde,
  getMeeusFirstQuarterJde,
  getMeeusFullMoonJde,
  getMeeusLastQuarterJde,
];

/**
 * Phase fraction at the UT instant s: a quarter for each interval between
 * consecutive cardinal phase instants, shared out evenly in time within it, so
 * the fraction is exactly 0, 0.25, 0.5 and 0.75 at the instants themselves and
 * the names and the drawing agree with them (the Moon's uneven motion puts a
 * real quarter up to about a day away from a quarter of the mean month).
 */
function phaseFractionAt(s, k0) {
  let previous = phaseUt(getMeeusNewMoonJde, k0 - 1);
  for (let k = k0 - 1; k <= k0 + 1; k++) {
    for (let q = 0; q < 4; q++) {
      const next = q < 3 ? phaseUt(PHASES_IN_ORDER[q + 1], k) : phaseUt(getMeeusNewMoonJde, k + 1);
      if (s >= previous && s < next) return (q + (s - previous) / (next - previous)) / 4;
      previous = next;
    }
  }
  // Beyond the lunations searched (never for an estimate within half a month).
  const age =
    (((s - phaseUt(getMeeusNewMoonJde, k0)) % SYNODIC_MONTH) + SYNODIC_MONTH) % SYNODIC_MONTH;
  return age / SYNODIC_MONTH;
}

/** Fraction of the synodic month (0 new, 0.5 full) at local noon of a Gregorian date. */
export function calculateMoonPhase(year, month, day) {
  const jdn = prolepticGregorianToJdn(year, month, day);
  const noonUt = localNoonUt(jdn);
  return phaseFractionAt(noonUt, estimateLunation(jdn));
}

/** The phase name and icon of the eighth of the cycle a fraction lies in. */
export function getMoonPhaseInfo(phase) {
  const fraction = Number.isFinite(phase) ? ((phase % 1) + 1) % 1 : 0;
  const band = Math.floor(fraction * 8 + 0.5) % 8;
  return PHASES[band];
}

// Cardinal phases in the order they are tried for a day: JDE function, offset of
// the phase within its lunation, phase info.
const CARDINAL_PHASES = [
  [getMeeusFullMoonJde, 0.5, FULL_MOON],
  [getMeeusNewMoonJde, 0, NEW_MOON],
  [getMeeusFirstQuarterJde, 0.25, FIRST_QUARTER],
  [getMeeusLastQuarterJde, 0.75, LAST_QUARTER],
];

/** A cardinal band name turned into the neighbouring intermediate name on its side. */
function intermediateInfo(phase) {
  const info = getMoonPhaseInfo(phase);
  if (info === FULL_MOON) return phase < 0.5 ? WAXING_GIBBOUS : WANING_GIBBOUS;
  if (info === NEW_MOON) return phase < 0.5 ? WAXING_CRESCENT : WANING_CRESCENT;
  if (info === FIRST_QUARTER) return phase < 0.25 ? WAXING_CRESCENT : WAXING_GIBBOUS;
  if (info === LAST_QUARTER) return phase < 0.75 ? WANING_GIBBOUS : WANING_CRESCENT;
  return info;
}

/**
 * The phase shown for a local calendar day: a cardinal name only on the day
 * its instant falls on, else the intermediate name of the noon fraction.
 */
export function getTrueMoonInfo(year, month, day) {
  const jdn = prolepticGregorianToJdn(year, month, day);
  const k0 = estimateLunation(jdn);
  const deltaTDays = deltaTDaysNear(jdn);
  const noonUt = localNoonUt(jdn);
  for (let k = k0 - 1; k <= k0 + 1; k++) {
    for (const [phaseJde, offset, info] of CARDINAL_PHASES) {
      // Instants of this local day lie within half a day of its local noon.
      const meanUt = meanPhaseJde(k + offset) - deltaTDays;
      if (Math.abs(meanUt - noonUt) > 0.5 + PHASE_SEARCH_MARGIN_DAYS) continue;
      if (localDayOf(phaseUt(phaseJde, k)) === jdn) return info;
    }
  }
  return intermediateInfo(phaseFractionAt(noonUt, k0));
}

/**
 * UT Julian date of the full moon nearest to a day number or Julian date
 * (within about a fortnight of it). UT day: floor(value + 0.5).
 */
export function getTrueFullMoonJdn(nearJdn) {
  const k1 = Math.round((decimalYearOfDay(Math.round(nearJdn)) - 2000) * 12.3685 - 0.5);
  const first = getMeeusFullMoonJde(k1);
  const second = getMeeusFullMoonJde(k1 + 1);
  const jde = Math.abs(second - nearJdn) < Math.abs(first - nearJdn) ? second : first;
  return jdeToUt(jde);
}

/** Inline SVG of the moon at a phase fraction: lit on the right while waxing. */
export function getMoonPhaseSVG(phase, size) {
  const px = size || 8;
  const r = px / 2;
  const waxing = phase <= 0.5;
  const lit = waxing ? 2 * phase : 2 * (1 - phase);
  const rx = (r * Math.abs(1 - 2 * lit)).toFixed(3);
  const limbSweep = waxing ? 1 : 0;
  const terminatorSweep = waxing ? (lit < 0.5 ? 0 : 1) : lit < 0.5 ? 1 : 0;
  const path =
    `M${r},0 A${r},${r} 0 1,${limbSweep} ${r},${px} ` +
    `A${rx},${r} 0 1,${terminatorSweep} ${r},0 Z`;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${px}" height="${px}" ` +
    `viewBox="0 0 ${px} ${px}" style="vertical-align:middle;display:inline-block;">` +
    `<circle cx="${r}" cy="${r}" r="${r}" fill="#1a1a2e"/>` +
    `<path d="${path}" fill="#f5e6c8"/></svg>`
  );
}
