// The holiday form as data: which fields each rule kind requires, and the
// record a set of form values makes. Pure, so the form's rules are tested
// without a page; the dialog only reads its inputs into `values`.
import { MONTHS } from '../../engine/index.js';
import { HEBREW_MONTHS } from '../hebrewCalendar.js';
import { INDIAN_LUNAR_MONTHS } from '../indianLunarCalendar.js';
import { HIJRI_MONTHS } from '../islamicCalendar.js';
import { MONDAY_MOVES } from '../rules.js';

/** AM months whose day 31 is a Tekufah day. */
export const TEKUFAH_MONTHS = Object.freeze(['Adar', 'Sivan', 'Elul', 'Kislev']);

/** Highest AM day of a month: 31 for the Tekufah months, else 30. */
export const amDayMax = (month) => (TEKUFAH_MONTHS.includes(month) ? 31 : 30);

/** The rule kinds in the order the kind selector lists them, with their labels. */
export const HOLIDAY_KINDS = Object.freeze([
  ['am', 'Talvo Calendar'],
  ['gregorian', 'Gregorian Calendar (Fixed Date)'],
  ['gregorian-nth', 'Gregorian Calendar (Nth Weekday)'],
  ['gregorian-closest', 'Gregorian Calendar (Weekday Before/On/After Date)'],
  ['easter-offset', 'Easter Offset (days before/after Western Easter)'],
  ['orthodox-easter-offset', 'Easter Offset (days before/after Orthodox Easter)'],
  ['hebrew', 'Hebrew Calendar (Month and Day)'],
  ['hijri', 'Islamic (Hijri) Calendar (Month and Day)'],
  ['solar-hijri', 'Solar Hijri (Iranian) Calendar (Month and Day)'],
  ['chinese', 'Chinese Lunisolar Calendar (Month and Day)'],
  ['indian-lunar', 'Hindu/Buddhist Lunar Month (Full or New Moon)'],
  ['solar-term', 'Equinox, Solstice or Solar Term'],
]);

/** The solar longitudes the form offers, with their names. */
export const SOLAR_TERMS = Object.freeze([
  ['0', 'March equinox'],
  ['15', 'Qingming (Sun at 15°)'],
  ['90', 'June solstice'],
  ['180', 'September equinox'],
  ['270', 'December solstice'],
]);

/** Kinds whose days may carry a substitute law (a substitute weekday after a rest day). */
export const SUBSTITUTE_KINDS = Object.freeze([
  'gregorian',
  'hijri',
  'solar-hijri',
  'chinese',
  'indian-lunar',
  'solar-term',
]);

/**
 * Form fields each kind requires (besides the name); Good Friday needs none of
 * the nth fields, a Chinese full-moon day no day number.
 */
export function requiredFields(kind, { goodFridayRule = false, chineseFullMoon = false } = {}) {
  switch (kind) {
    case 'am':
      return ['month', 'day'];
    case 'gregorian':
      return ['gregMonth', 'gregDay'];
    case 'gregorian-nth':
      return goodFridayRule ? [] : ['nth', 'weekday', 'nthMonth'];
    case 'gregorian-closest':
      return ['closestWeekday', 'closestToMonth', 'closestToDay'];
    case 'easter-offset':
    case 'orthodox-easter-offset':
      return ['easterOffset'];
    case 'hebrew':
      return ['hebrewMonth', 'hebrewDay'];
    case 'hijri':
      return ['hijriMonth', 'hijriDay'];
    case 'solar-hijri':
      return ['solarHijriMonth', 'solarHijriDay'];
    case 'chinese':
      return chineseFullMoon
        ? ['chineseMonth', 'utcOffset']
        : ['chineseMonth', 'chineseDay', 'utcOffset'];
    case 'indian-lunar':
      return ['indianMonth', 'moonPhase', 'utcOffset'];
    case 'solar-term':
      return ['solarLongitude', 'utcOffset'];
    default:
      return [];
  }
}

const text = (value) => String(value ?? '').trim();
const isBlank = (value) => text(value) === '';
const wholeNumber = (value) => {
  const n = Number.parseInt(text(value), 10);
  return Number.isFinite(n) ? n : null;
};

function inRange(value, low, high) {
  const n = wholeNumber(value);
  return n !== null && n >= low && n <= high;
}

/** Why a required field is not acceptable, or null. */
function fieldProblem(field, values) {
  const value = values[field];
  if (isBlank(value)) return 'is required';
  switch (field) {
    case 'month':
      return MONTHS.includes(value) ? null : 'is not an AM month';
    case 'day':
      return inRange(value, 1, amDayMax(values.month)) ? null : 'is out of range';
    case 'gregMonth':
    case 'nthMonth':
    case 'closestToMonth':
      return inRange(value, 1, 12) ? null : 'is out of range';
    case 'gregDay':
    case 'closestToDay':
      return inRange(value, 1, 31) ? null : 'is out of range';
    case 'nth':
      return ['1', '2', '3', '4', '5', '-1'].includes(text(value)) ? null : 'is not an occurrence';
    case 'weekday':
    case 'closestWeekday':
      return inRange(value, 0, 6) ? null : 'is not a weekday';
    case 'hebrewMonth':
      return HEBREW_MONTHS.includes(value) ? null : 'is not a Hebrew month';
    case 'hebrewDay':
    case 'hijriDay':
    case 'chineseDay':
      return inRange(value, 1, 30) ? null : 'is out of range';
    case 'solarHijriDay':
      return inRange(value, 1, values.solarHijriMonth <= 6 ? 31 : 30) ? null : 'is out of range';
    case 'hijriMonth':
    case 'solarHijriMonth':
    case 'chineseMonth':
      return inRange(value, 1, 12) ? null : 'is out of range';
    case 'indianMonth':
      return inRange(value, 0, 12) ? null : 'is not a lunar month';
    case 'moonPhase':
      return ['full', 'new', 'poya'].includes(value) ? null : 'is not a moon phase';
    case 'utcOffset':
      return Number.isFinite(Number(value)) && Math.abs(Number(value)) <= 14
        ? null
        : 'is out of range';
    case 'solarLongitude':
      return SOLAR_TERMS.some(([degrees]) => degrees === text(value)) ? null : 'is not offered';
    default:
      return null;
  }
}

/** The rule fields of one kind, read from the form values. */
const KIND_FIELDS = {
  am: (v) => ({ month: v.month, day: wholeNumber(v.day) }),
  gregorian: (v) => ({
    gregMonth: wholeNumber(v.gregMonth),
    gregDay: wholeNumber(v.gregDay),
    moveSunday: Boolean(v.moveSunday),
    moveSaturday: Boolean(v.moveSaturday),
    moveWeekend: Boolean(v.moveWeekend),
    moveNextFreeWeekday: Boolean(v.moveNextFreeWeekday),
    moveToMonday: MONDAY_MOVES.includes(v.moveToMonday) ? v.moveToMonday : null,
  }),
  'gregorian-nth': (v) =>
    v.goodFridayRule
      ? { goodFridayRule: true, nth: null, weekday: null, nthMonth: null }
      : {
          goodFridayRule: false,
          nth: text(v.nth),
          weekday: text(v.weekday),
          nthMonth: wholeNumber(v.nthMonth),
        },
  'gregorian-closest': (v) => ({
    closestWeekday: text(v.closestWeekday),
    closestToMonth: wholeNumber(v.closestToMonth),
    closestToDay: wholeNumber(v.closestToDay),
    closestPreference: v.closestPreference === 'before' ? 'before' : 'after',
  }),
  'easter-offset': (v) => ({ easterOffset: wholeNumber(v.easterOffset) ?? 0 }),
  'orthodox-easter-offset': (v) => ({ easterOffset: wholeNumber(v.easterOffset) ?? 0 }),
  hebrew: (v) => ({ hebrewMonth: v.hebrewMonth, hebrewDay: wholeNumber(v.hebrewDay) }),
  hijri: (v) => ({
    hijriMonth: wholeNumber(v.hijriMonth),
    hijriDay: wholeNumber(v.hijriDay),
    ...lunarExtras(v),
  }),
  'solar-hijri': (v) => ({
    solarHijriMonth: wholeNumber(v.solarHijriMonth),
    solarHijriDay: wholeNumber(v.solarHijriDay),
  }),
  chinese: (v) => ({
    lunarMonth: wholeNumber(v.chineseMonth),
    lunarLeap: Boolean(v.chineseLeap),
    lunarDay: v.chineseFullMoon ? 'full' : wholeNumber(v.chineseDay),
    utcOffset: Number(v.utcOffset),
    ...lunarExtras(v),
  }),
  'indian-lunar': (v) => ({
    lunarMonth: wholeNumber(v.indianMonth),
    lunarLeap: wholeNumber(v.indianMonth) === 0 || Boolean(v.indianLeap),
    moonPhase: v.moonPhase,
    utcOffset: Number(v.utcOffset),
    ...lunarExtras(v),
  }),
  'solar-term': (v) => ({
    solarLongitude: wholeNumber(v.solarLongitude),
    utcOffset: Number(v.utcOffset),
    ...lunarExtras(v),
  }),
};

/** Day offset of the lunar and solar kinds (0 when blank). */
const lunarExtras = (v) => ({ dayOffset: wholeNumber(v.dayOffset) ?? 0 });

/**
 * The substitute law of the form, written even when none so that an edit
 * clears a law the record had.
 */
function substituteFields(v) {
  const substitute = ['sunday', 'weekend', 'nearest'].includes(v.substitute) ? v.substitute : null;
  return { substitute, substituteForHoliday: Boolean(substitute && v.substituteForHoliday) };
}

/**
 * The holiday record of a set of form values: {record} or {error} naming the
 * first field that is missing or out of range (the page's required-field
 * check normally stops such a form first).
 */
export function holidayRecordFromForm(values) {
  const kind = values.calendarType;
  if (!Object.hasOwn(KIND_FIELDS, kind)) return { error: 'Calendar Type is not a known kind' };
  if (isBlank(values.name)) return { error: 'Holiday Name is required' };
  const options = {
    goodFridayRule: Boolean(values.goodFridayRule),
    chineseFullMoon: Boolean(values.chineseFullMoon),
  };
  for (const field of requiredFields(kind, options)) {
    const problem = fieldProblem(field, values);
    if (problem) return { error: `${field} ${problem}`, field };
  }
  const startYear = wholeNumber(values.startYear);
  return {
    record: {
      name: text(values.name),
      calendarType: kind,
      description: text(values.description),
      color: text(values.color) || 'default',
      startYear: startYear && startYear > 0 ? startYear : null,
      country: text(values.country),
      ...KIND_FIELDS[kind](values),
      ...(SUBSTITUTE_KINDS.includes(kind) ? substituteFields(values) : {}),
    },
  };
}
