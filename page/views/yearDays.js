// Day records of one year view: the twelve Gregorian month lists of the dual
// layout and the AM month groups of the Talvo-only layout, with the card
// titles. Pure: no document, no window; holidays come through the lookups
// passed in (they answer empty lists until the holiday subsystem exists).
import {
  MONTHS,
  WEEKDAYS_SHORT,
  FULL_MONTH_NAMES,
  daysInGregorianMonth,
  formatAMYear,
  formatBcYear,
  jdnToProlepticGregorian,
  leapdayLabel,
  mod,
  prolepticGregorianToJdn,
  toGregorianKey,
  calculateJubileeAndShemitah,
  amPartsOf,
  leapDayNumber,
} from '../engine/index.js';

export const NO_HOLIDAYS = Object.freeze({
  amHolidays: () => [],
  gregorianHolidays: () => [],
});

const seasonOf = (note) => /^Tekufah \((\w+)\)$/.exec(note ?? '')?.[1] ?? null;

/** The cell's AM date in the short form {m, d, y}, or null for days without one. */
export function shortAmDate(rec) {
  if (rec.amMonth == null || rec.amDay == null) return null;
  return { m: rec.amMonth, d: rec.amDay, y: rec.amYear };
}

export function amKeyOf(rec) {
  const am = shortAmDate(rec);
  return am ? `AM-${am.y}-${am.m}-${am.d}` : null;
}

function baseRecord(jdn, g, wdayIndex, todayKey) {
  const gregorian = toGregorianKey(g.y, g.m, g.d);
  return {
    jdn,
    gregorian,
    dateKey: gregorian,
    gYear: g.y,
    gMonth: g.m,
    gDay: g.d,
    wday: WEEKDAYS_SHORT[wdayIndex],
    wdayIndex,
    isToday: gregorian === todayKey,
  };
}

/**
 * Fills the AM fields of a record from a conversion result. Returns false for
 * days without a valid AM date (before the anchor day, beyond the arrays).
 */
function addAmFields(rec, parts, cal) {
  if (!parts || parts.amYear < 0 || parts.note === 'Past Adar 30') return false;
  rec.amYear = parts.amYear;
  rec.holidaysKey = null;
  if (parts.note === 'Leap Week') {
    rec.isLeapWeek = true;
    rec.amMonth = 'Leap Week';
    rec.amDay = leapDayNumber(rec.jdn, cal);
    rec.specialNote = '';
    return true;
  }
  rec.amMonth = parts.m;
  rec.amDay = parts.d;
  rec.holidaysKey = `${parts.m},${parts.d}`;
  if (parts.note === 'Anchor') {
    rec.isAnchor = true;
    rec.specialNote = 'Anchor';
  } else if (seasonOf(parts.note)) {
    rec.isTekufah = true;
    rec.seasonName = seasonOf(parts.note);
    rec.specialNote = parts.note;
  } else {
    rec.specialNote = '';
  }
  return true;
}

/** "15 Nisan, 5951 AM", "0 Nisan, Anno Aeterno", "3rd Leapday, 5951 AM". */
export function amDateText(rec) {
  const label = formatAMYear(rec.amYear);
  if (rec.isLeapWeek) return `${leapdayLabel(rec.amDay)}, ${label}`;
  return `${rec.amDay} ${rec.amMonth}, ${label}`;
}

/** The text before the first comma, for narrow cells. */
export function shortAmDateText(text) {
  const comma = text.indexOf(',');
  return comma < 0 ? text : text.slice(0, comma);
}

/**
 * Dual layout: the days of Gregorian year `year` in twelve month lists.
 * Days without a valid AM date get no record.
 */
export function buildDualMonths(year, cal, todayKey, lookups = NO_HOLIDAYS) {
  const months = [];
  let jdn = prolepticGregorianToJdn(year, 1, 1);
  let previousWasTekufah = false;
  for (let m = 1; m <= 12; m++) {
    const list = [];
    const length = daysInGregorianMonth(year, m);
    for (let d = 1; d <= length; d++, jdn++) {
      const rec = baseRecord(jdn, { y: year, m, d }, mod(jdn + 1, 7), todayKey);
      if (!addAmFields(rec, amPartsOf(jdn, cal), cal)) {
        previousWasTekufah = false;
        continue;
      }
      rec.amDate = amDateText(rec);
      rec.holidays = rec.holidaysKey ? lookups.amHolidays(rec.holidaysKey) : [];
      rec.isamMonthStart = !rec.isLeapWeek && rec.amDay === 1 && !previousWasTekufah;
      previousWasTekufah = !!rec.isTekufah;
      list.push(rec);
    }
    months.push(list);
  }
  return months;
}

/** "March (3) 2026 AD · Adar (12), 5950 AM / Nisan (1), 5951 AM". */
export function dualCardTitle(year, month, days) {
  let title = `${FULL_MONTH_NAMES[month - 1]} (${month}) ${formatBcYear(year)}`;
  const pairs = [];
  for (const rec of days) {
    if (rec.isLeapWeek) continue;
    if (pairs.some((p) => p.month === rec.amMonth && p.year === rec.amYear)) continue;
    pairs.push({ month: rec.amMonth, year: rec.amYear });
  }
  if (pairs.length === 0) return title;
  const named = (p) => `${p.month} (${MONTHS.indexOf(p.month) + 1})`;
  const oneYear = pairs.every((p) => p.year === pairs[0].year);
  const am = oneYear
    ? `${pairs.map(named).join(' / ')}, ${formatAMYear(pairs[0].year)}`
    : pairs.map((p) => `${named(p)}, ${formatAMYear(p.year)}`).join(' / ');
  return `${title} · ${am}`;
}

/**
 * Talvo-only layout: month groups in order and the leap-week lists by AM year.
 * Month days and the mid-year Tekufah days carry their cycle record.
 */
export function buildTalvoGroups(range, cal, todayKey, lookups = NO_HOLIDAYS) {
  const groups = new Map();
  const leapWeeks = new Map();
  for (let jdn = range.first; jdn <= range.last; jdn++) {
    const g = jdnToProlepticGregorian(jdn);
    const rec = baseRecord(jdn, g, mod(jdn + 1, 7), todayKey);
    if (!addAmFields(rec, amPartsOf(jdn, cal), cal)) continue;
    const gregorianHolidays = () => lookups.gregorianHolidays(g.y, g.m, g.d);
    if (rec.isLeapWeek) {
      rec.holidays = gregorianHolidays();
      if (!leapWeeks.has(rec.amYear)) leapWeeks.set(rec.amYear, []);
      leapWeeks.get(rec.amYear).push(rec);
      continue;
    }
    if (rec.isAnchor || rec.seasonName === 'Spring') {
      rec.holidays = gregorianHolidays();
    } else {
      rec.holidays = [...lookups.amHolidays(rec.holidaysKey), ...gregorianHolidays()];
      rec.cycles = calculateJubileeAndShemitah(rec.amYear);
    }
    const key = `${rec.amYear}-${rec.amMonth}`;
    if (!groups.has(key)) {
      groups.set(key, {
        key,
        amYear: rec.amYear,
        amMonth: rec.amMonth,
        amMonthNum: MONTHS.indexOf(rec.amMonth) + 1,
        days: [],
      });
    }
    groups.get(key).days.push(rec);
  }
  const ordered = [...groups.values()].sort(
    (a, b) => a.amYear - b.amYear || a.amMonthNum - b.amMonthNum,
  );
  return { groups: ordered, leapWeeks };
}

/** "Tishri (7), 5951 AM", "Nisan (1), Anno Aeterno". */
export function talvoCardTitle(group) {
  return `${group.amMonth} (${group.amMonthNum}), ${formatAMYear(group.amYear)}`;
}
