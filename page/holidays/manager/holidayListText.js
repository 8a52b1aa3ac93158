// What the manager's list shows of a record: the sort order of the list and
// each item's date and rules lines (plain text; the list escapes them).
import { FULL_MONTH_NAMES, MONTHS } from '../../engine/index.js';
import { HEBREW_MONTHS } from '../hebrewCalendar.js';
import { describeRule } from '../rules.js';

const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
const ORDINALS = { 1: '1st', 2: '2nd', 3: '3rd', 4: '4th', 5: '5th', '-1': 'Last' };
const KIND_ORDER = [
  'am',
  'gregorian',
  'gregorian-nth',
  'gregorian-closest',
  'easter-offset',
  'orthodox-easter-offset',
  'hebrew',
  'hijri',
  'solar-hijri',
  'chinese',
  'indian-lunar',
  'solar-term',
];

const num = (value) => (Number.isFinite(Number(value)) ? Number(value) : 0);
const monthName = (m) => FULL_MONTH_NAMES[num(m) - 1] ?? String(m);
const kindRank = (r) => {
  const i = KIND_ORDER.indexOf(r.calendarType);
  return i < 0 ? KIND_ORDER.length : i;
};
// An nth rule sorts "Last" after the 5th.
const nthRank = (nth) => (num(nth) === -1 ? 6 : num(nth));

/** Sort keys within a kind; "gregorian-closest" (and unknown kinds) keep their stored order. */
const WITHIN_KIND = {
  am: (r) => [MONTHS.indexOf(r.month), num(r.day)],
  gregorian: (r) => [num(r.gregMonth), num(r.gregDay)],
  'gregorian-nth': (r) =>
    r.goodFridayRule ? [0] : [1, num(r.nthMonth), nthRank(r.nth), num(r.weekday)],
  'easter-offset': (r) => [num(r.easterOffset)],
  'orthodox-easter-offset': (r) => [num(r.easterOffset)],
  hebrew: (r) => [HEBREW_MONTHS.indexOf(r.hebrewMonth), num(r.hebrewDay)],
  hijri: (r) => [num(r.hijriMonth), num(r.hijriDay), num(r.dayOffset)],
  'solar-hijri': (r) => [num(r.solarHijriMonth), num(r.solarHijriDay)],
  chinese: (r) => [num(r.lunarMonth), num(r.lunarDay), num(r.dayOffset)],
};

function compareKeys(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const d = (a[i] ?? 0) - (b[i] ?? 0);
    if (d) return d;
  }
  return 0;
}

/** A sorted copy of the records for the list (the stored order is left alone). */
export function sortHolidaysForList(records) {
  const keyed = records.map((record, index) => ({
    record,
    index,
    key: [kindRank(record), ...(WITHIN_KIND[record.calendarType]?.(record) ?? [])],
  }));
  keyed.sort((a, b) => compareKeys(a.key, b.key) || a.index - b.index);
  return keyed.map((k) => k.record);
}

function easterLine(base, offset) {
  const n = num(offset);
  return n === 0 ? ` ${base}` : ` ${base} ${n > 0 ? '+' : ''}${n} days`;
}

/** The item's date line, e.g. " Gregorian: December 25". */
export function holidayDateLine(r) {
  switch (r.calendarType) {
    case 'am':
      return ` AM: ${r.day} ${r.month}${num(r.day) === 31 ? ' (Tekufah)' : ''}`;
    case 'gregorian':
      return ` Gregorian: ${monthName(r.gregMonth)} ${r.gregDay}`;
    case 'gregorian-nth':
      return r.goodFridayRule
        ? ' Good Friday (Friday before Easter)'
        : ` ${ORDINALS[num(r.nth)] ?? r.nth} ${WEEKDAYS[num(r.weekday)] ?? ''} of ${monthName(r.nthMonth)}`;
    case 'gregorian-closest':
      return ` ${WEEKDAYS[num(r.closestWeekday)] ?? ''} closest to ${monthName(r.closestToMonth)} ${r.closestToDay}`;
    case 'easter-offset':
      return easterLine('Easter', r.easterOffset);
    case 'orthodox-easter-offset':
      return easterLine('Orthodox Easter', r.easterOffset);
    case 'hebrew':
      return ` Hebrew: ${r.hebrewDay} ${r.hebrewMonth}`;
    case 'hijri':
    case 'solar-hijri':
    case 'chinese':
    case 'indian-lunar':
    case 'solar-term':
      return ` ${describeRule(r)}`;
    default:
      return '';
  }
}

const SUBSTITUTE_TEXTS = { sunday: 'Sunday', weekend: 'Weekend' };
const MONDAY_MOVE_TEXTS = {
  wed: 'Tue–Wed → Monday before, Thu–Fri → Monday after',
  thu: 'Tue–Thu → Monday before, Fri → Monday after',
};

/** The item's rules line (after "⚙️ "), or "" when no rule needs telling. */
export function holidayRulesLine(r) {
  if (r.substitute === 'nearest') {
    return 'Rules: Saturday → substitute on the Friday before, Sunday → on the Monday after';
  }
  if (SUBSTITUTE_TEXTS[r.substitute]) {
    const also = r.substituteForHoliday ? ' or another holiday' : '';
    return `Rules: ${SUBSTITUTE_TEXTS[r.substitute]}${also} → substitute on the next free weekday`;
  }
  if (r.calendarType === 'gregorian') {
    if (r.moveNextFreeWeekday) return 'Rules: Weekend → next free weekday';
    if (r.moveWeekend) return 'Rules: Weekend → Weekday';
    const moves = [
      r.moveSunday && 'Sun → Mon',
      r.moveSaturday && 'Sat → Fri',
      MONDAY_MOVE_TEXTS[r.moveToMonday],
    ].filter(Boolean);
    return moves.length ? `Rules: ${moves.join(', ')}` : '';
  }
  if (r.calendarType === 'gregorian-nth' && r.goodFridayRule) {
    return 'Calculated using Computus algorithm';
  }
  if (r.calendarType === 'gregorian-closest') {
    return r.closestPreference === 'before' ? 'Prefer before if tied' : 'Prefer after if tied';
  }
  return '';
}
