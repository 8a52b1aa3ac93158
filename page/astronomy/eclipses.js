// The lunar eclipses of 2000-2100 from a fixed catalogue: which local calendar
// day an eclipse belongs to, the colour grade of its appearance and whether the
// Moon stands above the observer's horizon at the full moon.
import ECLIPSE_ROWS from '../../data/eclipses.js';
import {
  jdnToProlepticGregorian,
  prolepticGregorianToJdn,
  localOffsetAtJd,
} from '../engine/index.js';
import { getTrueFullMoonJdn } from './moonPhase.js';
import { calcMoonPos } from './skyPositions.js';

const FIRST_YEAR = 2000;
const LAST_YEAR = 2100;
// Lowest geometric altitude at which the Moon's upper limb can still be seen:
// about 0.57° of refraction plus the 0.25° semi-diameter.
const VISIBLE_MOON_ALTITUDE = -0.8;

const round = (value, decimals) => Number(value.toFixed(decimals));

function buildCatalogue(rows) {
  const catalogue = {};
  for (const [date, hour, kind, magnitude, gamma, u] of rows) {
    catalogue[date] = {
      type: kind === 'N' ? 'penumbral' : 'umbral',
      magnitude: round(magnitude, 4),
      gamma: round(Math.abs(gamma), 4),
      u: u === null ? null : round(u, 5),
      utcHour: hour,
    };
  }
  return catalogue;
}

/** Catalogue entries keyed by the UTC date of greatest eclipse ("YYYY-MM-DD"). */
export const _NASA_ECLIPSE_CATALOG = buildCatalogue(ECLIPSE_ROWS);

function dateText(jdn) {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

/**
 * The lunar eclipse shown on a local calendar day, as {type, magnitude, gamma,
 * u, fullMoonUtJdn}, or null. Outside the years 2000-2100 there is none.
 */
export function getLunarEclipseForDay(year, month, day) {
  if (!(year >= FIRST_YEAR && year <= LAST_YEAR)) return null;
  const jdn = prolepticGregorianToJdn(year, month, day);
  for (const catalogueDay of [jdn - 1, jdn, jdn + 1]) {
    const entry = _NASA_ECLIPSE_CATALOG[dateText(catalogueDay)];
    if (!entry) continue;
    // Rounded to a thousandth of an hour so that 23.9 h + 0.1 h reaches 24 h.
    const offset = localOffsetAtJd(catalogueDay - 0.5 + entry.utcHour / 24);
    const localHour = round(entry.utcHour + offset, 3);
    const localDay = catalogueDay + (localHour >= 24 ? 1 : localHour < 0 ? -1 : 0);
    if (localDay === jdn) {
      const { utcHour, ...info } = entry;
      return { ...info, fullMoonUtJdn: getTrueFullMoonJdn(jdn) };
    }
  }
  return null;
}

const GRADES = {
  penumbral: {
    color: '#64748b',
    borderColor: 'rgba(100,116,139,0.55)',
    bgColor: 'rgba(100,116,139,0.10)',
    label: 'Penumbral Eclipse',
    emoji: '\u25D1',
    isBloodMoon: false,
  },
  partial: {
    color: '#b45309',
    borderColor: 'rgba(180,83,9,0.55)',
    bgColor: 'rgba(180,83,9,0.10)',
    label: 'Partial Lunar Eclipse',
    emoji: '\u{1F318}',
    isBloodMoon: false,
  },
  darkTotal: {
    color: '#7c2d12',
    borderColor: 'rgba(124,45,18,0.65)',
    bgColor: 'rgba(124,45,18,0.13)',
    label: 'Total Lunar Eclipse — Dark Blood Moon',
    colorDesc: '\u{1F311} Very dark maroon/brown',
    emoji: '\u{1F311}',
    isBloodMoon: true,
  },
  deepRedTotal: {
    color: '#991b1b',
    borderColor: 'rgba(153,27,27,0.65)',
    bgColor: 'rgba(153,27,27,0.13)',
    label: 'Total Lunar Eclipse — Blood Moon',
    colorDesc: '\u{1F534} Dark blood red',
    emoji: '\u{1F311}',
    isBloodMoon: true,
  },
  classicRedTotal: {
    color: '#dc2626',
    borderColor: 'rgba(220,38,38,0.65)',
    bgColor: 'rgba(220,38,38,0.13)',
    label: 'Total Lunar Eclipse — Blood Moon',
    colorDesc: '\u{1FA78} Classic bright blood red',
    emoji: '\u{1F311}',
    isBloodMoon: true,
  },
  copperTotal: {
    color: '#ea580c',
    borderColor: 'rgba(234,88,12,0.65)',
    bgColor: 'rgba(234,88,12,0.13)',
    label: 'Total Lunar Eclipse — Blood Moon',
    colorDesc: '\u{1F7E0} Bright copper/orange',
    emoji: '\u{1F311}',
    isBloodMoon: true,
  },
};

function gradeOf(info) {
  if (info.type === 'penumbral') return GRADES.penumbral;
  if (info.magnitude < 1) return GRADES.partial;
  if (info.u < 0) return GRADES.darkTotal;
  if (info.u < 0.02) return GRADES.deepRedTotal;
  if (info.u < 0.04) return GRADES.classicRedTotal;
  return GRADES.copperTotal;
}

/** Colours, label and symbol of an eclipse's expected appearance, or null. */
export function getEclipseColorInfo(info) {
  if (!info) return null;
  return { ...gradeOf(info) };
}

const isCoordinate = (value) => typeof value === 'number' && !Number.isNaN(value);

/** Whether the Moon stands at or above −0.8° geometric altitude at the eclipse's full moon. */
export function isEclipseVisibleFromLocation(info, latitude, longitude) {
  if (!info || !isCoordinate(latitude) || !isCoordinate(longitude)) return false;
  const fullMoon = info.fullMoonUtJdn;
  if (typeof fullMoon !== 'number' || !Number.isFinite(fullMoon)) return false;
  const utHour = ((((fullMoon + 0.5) % 1) + 1) % 1) * 24;
  const { y, m, d } = jdnToProlepticGregorian(Math.floor(fullMoon + 0.5));
  return calcMoonPos(y, m, d, utHour, latitude, longitude).altitude >= VISIBLE_MOON_ALTITUDE;
}
