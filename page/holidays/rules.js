// The date rules of holiday records, and the one interpreter that reads a
// record's rule fields and gives its date in a rule year. All arithmetic is in
// the proleptic Gregorian calendar through day numbers; weekdays are 0 (Sunday)
// to 6 (Saturday). Every rule answers {year, month, day} or null.
import {
  FULL_MONTH_NAMES,
  daysInGregorianMonth,
  jdnToProlepticGregorian,
  mod,
  prolepticGregorianToJdn,
  WEEKDAY_NAMES,
} from '../engine/index.js';
import { chineseDateToJdn, chineseFullMoonJdn } from './chineseCalendar.js';
import { hebrewDateInGregorianSpringYear } from './hebrewCalendar.js';
import { INDIAN_LUNAR_MONTHS, indianLunarPhaseDay } from './indianLunarCalendar.js';
import { HIJRI_MONTHS, hijriDatesBetween } from './islamicCalendar.js';
import { SOLAR_HIJRI_MONTHS, solarHijriDateToJdn } from './solarHijriCalendar.js';
import { localDayOf, solarTermJd } from '../astronomy/index.js';

const ORDINALS = { 1: '1st', 2: '2nd', 3: '3rd', 4: '4th', 5: '5th', '-1': 'Last' };

const weekdayOfJdn = (jdn) => mod(jdn + 1, 7);
const dateOfJdn = (jdn) => {
  const g = jdnToProlepticGregorian(jdn);
  return { year: g.y, month: g.m, day: g.d };
};
/** Day number of a month and day of a year; a day past the month's end runs on into the next month. */
const jdnOf = (year, month, day) => prolepticGregorianToJdn(year, month, 1) + day - 1;

/** Day number of a Julian-calendar date (for the Orthodox computus). */
function julianToJdn(year, month, day) {
  const a = Math.floor((14 - month) / 12);
  const y = year + 4800 - a;
  const m = month + 12 * a - 3;
  return day + Math.floor((153 * m + 2) / 5) + 365 * y + Math.floor(y / 4) - 32083;
}

/** Western Easter Sunday: the anonymous Gregorian computus. */
export function calculateEaster(year) {
  return dateOfJdn(westernEasterJdn(year));
}

function westernEasterJdn(year) {
  const a = mod(year, 19);
  const b = Math.floor(year / 100);
  const c = mod(year, 100);
  const d = Math.floor(b / 4);
  const e = mod(b, 4);
  const f = Math.floor((b + 8) / 25);
  const g = Math.floor((b - f + 1) / 3);
  const h = mod(19 * a + b - d - g + 15, 30);
  const i = Math.floor(c / 4);
  const k = mod(c, 4);
  const l = mod(32 + 2 * e + 2 * i - h - k, 7);
  const m = Math.floor((a + 11 * h + 22 * l) / 451);
  const n = h + l - 7 * m + 114;
  return prolepticGregorianToJdn(year, Math.floor(n / 31), mod(n, 31) + 1);
}

/**
 * Orthodox Easter Sunday: the Julian computus, turned into the Gregorian date
 * of the same day (13 days later in 1900-2099, 14 from 2100, 12 in the 1800s).
 */
export function calculateOrthodoxEaster(year) {
  return dateOfJdn(orthodoxEasterJdn(year));
}

function orthodoxEasterJdn(year) {
  const a = mod(year, 4);
  const b = mod(year, 7);
  const c = mod(year, 19);
  const d = mod(19 * c + 15, 30);
  const e = mod(2 * a + 4 * b - d + 34, 7);
  const n = d + e + 114;
  return julianToJdn(year, Math.floor(n / 31), mod(n, 31) + 1);
}

/** Easter Sunday (Western or Orthodox) plus `offset` days. */
export function calculateEasterOffset(year, offset, orthodox = false) {
  return dateOfJdn(easterOffsetJdn(year, offset, orthodox));
}

function easterOffsetJdn(year, offset, orthodox) {
  return (orthodox ? orthodoxEasterJdn(year) : westernEasterJdn(year)) + (Number(offset) || 0);
}

/** Good Friday: two days before Western Easter. */
export function calculateGoodFriday(year) {
  return calculateEasterOffset(year, -2);
}

/** The nth (1-5) or last (-1) `weekday` of a month, or null when the month has no such day. */
export function calculateNthWeekday(year, month, nth, weekday) {
  const jdn = nthWeekdayJdn(year, month, nth, weekday);
  return jdn == null ? null : dateOfJdn(jdn);
}

function nthWeekdayJdn(year, month, nth, weekday) {
  const n = Number(nth);
  const wd = Number(weekday);
  if (n === -1) {
    const last = jdnOf(year, month, daysInGregorianMonth(year, month));
    return last - mod(weekdayOfJdn(last) - wd, 7);
  }
  if (!(n >= 1 && n <= 5)) return null;
  const first = prolepticGregorianToJdn(year, month, 1);
  const jdn = first + mod(wd - weekdayOfJdn(first), 7) + 7 * (n - 1);
  return jdn - first < daysInGregorianMonth(year, month) ? jdn : null;
}

/**
 * The reference date when it falls on `weekday`, else the first such weekday
 * after it (preferAfter) or the last one before it (never more than six days away).
 */
export function calculateClosestWeekday(year, month, day, weekday, preferAfter = false) {
  return dateOfJdn(closestWeekdayJdn(year, month, day, weekday, preferAfter));
}

function closestWeekdayJdn(year, month, day, weekday, preferAfter) {
  const ref = jdnOf(year, month, day);
  const shift = preferAfter
    ? mod(Number(weekday) - weekdayOfJdn(ref), 7)
    : -mod(weekdayOfJdn(ref) - Number(weekday), 7);
  return ref + shift;
}

/**
 * A fixed date with its weekend moves: moveWeekend sends Sunday to Monday and
 * Saturday to Friday; otherwise moveSunday and moveSaturday do so one each. A
 * day past the month's end (29 February of a common year) first rolls over.
 */
export function applyObservanceRules(year, month, day, moveSunday, moveSaturday, moveWeekend) {
  return dateOfJdn(observedJdn(year, month, day, moveSunday, moveSaturday, moveWeekend));
}

/**
 * A weekday holiday moved to a Monday (Argentina, Chile): Tuesday through
 * `lastBack` ('wed' or 'thu') to the Monday before, the later weekdays to the
 * Monday after; Mondays and weekends stay.
 */
export function mondayMoveJdn(jdn, lastBack) {
  const wd = weekdayOfJdn(jdn);
  if (wd < 2 || wd > 5) return jdn;
  return wd <= (lastBack === 'thu' ? 4 : 3) ? jdn - (wd - 1) : jdn + (8 - wd);
}

function observedJdn(year, month, day, moveSunday, moveSaturday, moveWeekend) {
  const jdn = jdnOf(year, month, day);
  const wd = weekdayOfJdn(jdn);
  if (wd === 0 && (moveWeekend || moveSunday)) return jdn + 1;
  if (wd === 6 && (moveWeekend || moveSaturday)) return jdn - 1;
  return jdn;
}

/** True for Saturday and Sunday. */
export function isWeekendJdn(jdn) {
  const wd = weekdayOfJdn(jdn);
  return wd === 0 || wd === 6;
}

/** The first weekday after (step 1) or before (step -1) `jdn` for which `isTaken` says no. */
export function nextFreeWeekdayJdn(jdn, isTaken, step = 1) {
  let next = jdn + step;
  while (isWeekendJdn(next) || isTaken(next)) next += step;
  return next;
}

/** The Monday-move laws: the last weekday moved back to the Monday before. */
export const MONDAY_MOVES = ['wed', 'thu'];

const num = (value, fallback = 0) => (Number.isFinite(Number(value)) ? Number(value) : fallback);

/** `jdn` moved by a record's dayOffset (the eve of a festival is -1). */
const withOffset = (r, jdn) => (jdn == null ? null : jdn + num(r.dayOffset));

function offsetText(r) {
  const n = num(r.dayOffset);
  if (n === 0) return '';
  const days = Math.abs(n) === 1 ? 'day' : 'days';
  return `${Math.abs(n)} ${days} ${n < 0 ? 'before' : 'after'} `;
}

function zoneText(r) {
  const hours = num(r.utcOffset);
  return `UTC${hours < 0 ? '−' : '+'}${Math.abs(hours)}`;
}

const SEASON_NAMES = {
  0: 'March equinox',
  90: 'June solstice',
  180: 'September equinox',
  270: 'December solstice',
};

const MOON_PHASE_TEXTS = {
  full: (month) => `full moon of ${month}`,
  poya: (month) => `Poya (full-moon day) of ${month}`,
  new: (month) => `new moon ending ${month}`,
};

function indianMonthText(r) {
  const month = num(r.lunarMonth);
  if (month === 0 && r.lunarLeap) return 'the leap month';
  return `${r.lunarLeap ? 'leap ' : ''}${INDIAN_LUNAR_MONTHS[month - 1] ?? r.lunarMonth}`;
}

/** Note shown with every Islamic-calendar day. */
export const HIJRI_NOTE = 'Islamic dates may differ by a day where the new moon is sighted.';

/**
 * Per rule kind: the day of a record in a rule year (null when the rule gives
 * none), or for the kinds that can meet a Gregorian year twice the days
 * within it (`jdns`), and the rule's description. A "gregorian" record with
 * moveNextFreeWeekday answers its own day here; its substitute day depends on
 * the country's other holidays and is found by the year lookup.
 */
const RULE_KINDS = {
  gregorian: {
    jdn: (r, y) => {
      if (r.moveNextFreeWeekday) return jdnOf(y, num(r.gregMonth), num(r.gregDay));
      const day = observedJdn(
        y,
        num(r.gregMonth),
        num(r.gregDay),
        r.moveSunday,
        r.moveSaturday,
        r.moveWeekend,
      );
      return MONDAY_MOVES.includes(r.moveToMonday) ? mondayMoveJdn(day, r.moveToMonday) : day;
    },
    describe: (r) => `${r.gregMonth}/${r.gregDay}`,
  },
  'gregorian-nth': {
    jdn: (r, y) =>
      r.goodFridayRule
        ? easterOffsetJdn(y, -2, false)
        : nthWeekdayJdn(y, num(r.nthMonth), r.nth, r.weekday),
    describe: (r) =>
      r.goodFridayRule
        ? 'Good Friday (Friday before Easter)'
        : `${ORDINALS[Number(r.nth)] ?? r.nth} ${WEEKDAY_NAMES[Number(r.weekday)]} of ${FULL_MONTH_NAMES[num(r.nthMonth) - 1]}`,
  },
  'gregorian-closest': {
    jdn: (r, y) =>
      closestWeekdayJdn(
        y,
        num(r.closestToMonth),
        num(r.closestToDay),
        r.closestWeekday,
        r.closestPreference === 'after',
      ),
    describe: (r) =>
      `${WEEKDAY_NAMES[Number(r.closestWeekday)]} closest to ${FULL_MONTH_NAMES[num(r.closestToMonth) - 1]} ${r.closestToDay}`,
  },
  'easter-offset': {
    jdn: (r, y) => easterOffsetJdn(y, num(r.easterOffset), false),
    describe: (r) => easterText('Easter', num(r.easterOffset)),
  },
  'orthodox-easter-offset': {
    jdn: (r, y) => easterOffsetJdn(y, num(r.easterOffset), true),
    describe: (r) => easterText('Orthodox Easter', num(r.easterOffset)),
  },
  hebrew: {
    jdn: (r, y) => hebrewDateInGregorianSpringYear(y, r.hebrewMonth, num(r.hebrewDay, 1)),
    describe: (r) => `${r.hebrewDay} ${r.hebrewMonth} (Hebrew calendar)`,
  },
  // The Hijri days within the Gregorian rule year (a Hijri date meets some years twice).
  hijri: {
    jdns: (r, y) => {
      const month = num(r.hijriMonth);
      const day = num(r.hijriDay, 1);
      if (!(month >= 1 && month <= 12 && day >= 1 && day <= 30)) return [];
      const from = prolepticGregorianToJdn(y, 1, 1);
      return hijriDatesBetween(month, day, from, prolepticGregorianToJdn(y, 12, 31)).map((jdn) =>
        withOffset(r, jdn),
      );
    },
    describe: (r) =>
      `${offsetText(r)}${r.hijriDay} ${HIJRI_MONTHS[num(r.hijriMonth) - 1] ?? r.hijriMonth} (Islamic calendar)`,
    note: () => HIJRI_NOTE,
  },
  // A day of the Solar Hijri year that begins in March of the rule year.
  'solar-hijri': {
    jdn: (r, y) => solarHijriDateToJdn(y, num(r.solarHijriMonth), num(r.solarHijriDay)),
    describe: (r) =>
      `${r.solarHijriDay} ${SOLAR_HIJRI_MONTHS[num(r.solarHijriMonth) - 1] ?? r.solarHijriMonth} (Solar Hijri calendar)`,
  },
  // A day of the Chinese lunisolar year that starts in the rule year, at the record's UTC offset.
  chinese: {
    jdn: (r, y) => {
      const month = num(r.lunarMonth);
      const zone = num(r.utcOffset, 8);
      if (!(month >= 1 && month <= 12)) return null;
      if (r.lunarDay === 'full') {
        return withOffset(r, chineseFullMoonJdn(y, month, zone, r.lunarLeap));
      }
      const day = num(r.lunarDay, 1);
      if (!(day >= 1 && day <= 30)) return null;
      return withOffset(r, chineseDateToJdn(y, month, day, zone, r.lunarLeap));
    },
    describe: (r) =>
      `${offsetText(r)}${r.lunarDay === 'full' ? 'full moon' : `day ${r.lunarDay}`} of ${r.lunarLeap ? 'leap ' : ''}month ${r.lunarMonth} (Chinese calendar, ${zoneText(r)})`,
  },
  // The civil day, at the record's UTC offset, on which the Sun reaches a longitude.
  'solar-term': {
    jdn: (r, y) => {
      const jd = solarTermJd(y, num(r.solarLongitude));
      return jd == null ? null : withOffset(r, localDayOf(jd, num(r.utcOffset)));
    },
    describe: (r) =>
      `${offsetText(r)}day of the ${SEASON_NAMES[num(r.solarLongitude)] ?? `Sun at ${r.solarLongitude}°`} (${zoneText(r)})`,
  },
  // A phase of a month of the Hindu and Buddhist lunar year that starts in the rule year.
  'indian-lunar': {
    jdn: (r, y) => {
      const month = num(r.lunarMonth);
      if (!(month >= 0 && month <= 12) || !MOON_PHASE_TEXTS[r.moonPhase]) return null;
      return withOffset(
        r,
        indianLunarPhaseDay(y, month, r.moonPhase, num(r.utcOffset, 5.5), r.lunarLeap),
      );
    },
    describe: (r) =>
      `${offsetText(r)}${(MOON_PHASE_TEXTS[r.moonPhase] ?? MOON_PHASE_TEXTS.full)(indianMonthText(r))} (lunar calendar, ${zoneText(r)})`,
  },
};

function easterText(base, offset) {
  return offset === 0 ? base : `${base} ${offset > 0 ? '+' : ''}${offset} days`;
}

/** True for the rule kinds that the Gregorian lookup evaluates. */
export function isGregorianRuleKind(kind) {
  return Object.hasOwn(RULE_KINDS, kind);
}

/** Day numbers of a record's dates in a rule year: none for an unknown kind, no such weekday, bad fields. */
export function ruleJdns(record, ruleYear) {
  const kind = RULE_KINDS[record.calendarType];
  if (!kind) return [];
  const days = kind.jdns ? kind.jdns(record, ruleYear) : [kind.jdn(record, ruleYear)];
  return days.filter(Number.isFinite);
}

/** The caveat a rule kind's days carry (Islamic dates), or ''. */
export function ruleNote(record) {
  return RULE_KINDS[record.calendarType]?.note?.(record) ?? '';
}

/** The rule written out for the entry's `originalDate`. */
export function describeRule(record) {
  return RULE_KINDS[record.calendarType]?.describe(record) ?? '';
}

export { jdnOf, weekdayOfJdn };
