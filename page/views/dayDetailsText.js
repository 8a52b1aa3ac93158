// Texts and rules of the day details dialog: the day's AM record completed
// for display, the Gregorian/Julian/AM date lines, the eclipse title and the
// season colours of the date highlight. Pure.
import {
  FULL_MONTH_NAMES,
  MONTHS,
  parseGregorianKey,
  prolepticGregorianToJdn,
  jdnToJulian,
  getCalendarArrays,
  gregorianJdnToamParts,
  findYearIndexForJdn,
  formatAMYear,
  leapdayLabel,
  AM_ANCHOR_YEAR,
  DEFAULT_CALENDAR_UPPER_YEAR,
} from '../engine/index.js';

/** {main, alt} texts of a date; the calendar type does not change them. */
export function formatBCDate(year, month, day, calendarType) {
  void calendarType;
  const name = FULL_MONTH_NAMES[month - 1] ?? String(month);
  if (year >= 1) return { main: `${name} ${day}, ${year} AD`, alt: '' };
  return { main: `${name} ${day}, ${1 - year} BC`, alt: `(Astronomical Year ${year})` };
}

/**
 * The dialog's day from its Gregorian key: {y, m, d, jdn, amDate} with the AM
 * record completed (leap-week days get m "Leap Week" and their number 1–7),
 * or null for a key that is not a Gregorian date.
 */
export function dayFromDateKey(dateKey) {
  const g = parseGregorianKey(dateKey);
  if (!g) return null;
  const jdn = prolepticGregorianToJdn(g.y, g.m, g.d);
  const { adar31Secs, leapFlags, adar31Jdns } = getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
  const rec = { ...gregorianJdnToamParts(jdn, adar31Secs, leapFlags, AM_ANCHOR_YEAR, adar31Jdns) };
  if (rec.note === 'Leap Week') {
    rec.m = 'Leap Week';
    rec.d = jdn - adar31Jdns[findYearIndexForJdn(jdn, adar31Jdns)];
  } else if (rec.note === 'Tekufah (Spring)') {
    rec.m = 'Adar';
    rec.d = 31;
  }
  return { ...g, jdn, amDate: rec };
}

/** The Julian-calendar texts of the same day. */
export function julianDateTexts(jdn) {
  const j = jdnToJulian(jdn);
  return formatBCDate(j.y, j.m, j.d, 'julian');
}

function monthName(m) {
  return typeof m === 'number' && m >= 1 && m <= 12 ? MONTHS[m - 1] : m;
}

/** The AM date line of the dialog. */
export function amDateText(rec) {
  const year = rec?.amYear ?? rec?.y;
  const label = Number.isFinite(year) ? formatAMYear(year) : 'Unknown AM';
  const month = monthName(rec?.m);
  if (month === 'Leap Week' && rec.d != null) return `${leapdayLabel(rec.d)}, ${label}`;
  if (rec?.note === 'Anchor') return 'Anchor Nisan, Anno Aeterno';
  if (month && rec?.d != null && (!rec.special || rec.d === 31))
    return `${rec.d} ${month}, ${label}`;
  if (rec?.note) return `${rec.note}, ${label}`;
  return label;
}

/** Title line pieces of an eclipse day: {text, color, borderColor} or null. */
export function eclipseTitle(colorInfo) {
  if (!colorInfo) return null;
  return {
    text: `${colorInfo.emoji} ${colorInfo.label}`,
    color: colorInfo.color,
    borderColor: colorInfo.borderColor,
  };
}

// ---- Season colours of the date highlight ----

export const HIGHLIGHT_COLOURS = {
  spring: { bg: '#edf6e1', glow: 'inset 0 -10px 16px -4px rgba(120, 190, 40, 0.30)' },
  summer: { bg: '#fef9ec', glow: 'inset 0 -10px 16px -4px rgba(245, 158, 11, 0.32)' },
  autumn: { bg: '#fef0e6', glow: 'inset 0 -10px 16px -4px rgba(204, 85, 0, 0.30)' },
  winter: { bg: '#eaf2ff', glow: 'inset 0 -10px 16px -4px rgba(59, 130, 246, 0.28)' },
  today: { bg: '#e6fffa', glow: 'inset 0 -10px 16px -4px rgba(20,184,166,0.7)' },
};

const MONTH_SEASONS = {
  Nisan: 'spring',
  Iyar: 'spring',
  Sivan: 'spring',
  Tammuz: 'summer',
  Av: 'summer',
  Elul: 'summer',
  Tishri: 'autumn',
  Cheshvan: 'autumn',
  Kislev: 'autumn',
};

const TEKUFAH_CLASS_SEASONS = {
  'tekufah-spring': 'spring',
  'tekufah-summer': 'summer',
  'tekufah-fall': 'autumn',
  'tekufah-winter': 'winter',
};

/** Season of a highlighted cell: its Tekufah class first, else the AM month. */
export function highlightSeason(amMonth, cellClasses = []) {
  for (const cls of cellClasses) {
    if (TEKUFAH_CLASS_SEASONS[cls]) return TEKUFAH_CLASS_SEASONS[cls];
  }
  return MONTH_SEASONS[monthName(amMonth)] ?? 'winter';
}

/** The AM keys to look for in the Talvo-only view, in order of preference. */
export function amKeyCandidates(rec) {
  const year = rec.amYear ?? rec.y;
  const month = monthName(rec.m);
  const keys = [`AM-${year}-${month}-${rec.d}`];
  const index = MONTHS.indexOf(month);
  if (index >= 0) keys.push(`AM-${year}-${index + 1}-${rec.d}`);
  return keys;
}
