// The fixed arithmetic of the Hebrew calendar (molad of Tishri, the four
// postponement rules, deficient/regular/complete years, the 19-year leap
// cycle), enough to find the day number of a Hebrew month and day.

/** Day number (JDN) of 1 Tishri of Hebrew year 1. */
const HEBREW_EPOCH_JDN = 347998;
const PARTS_PER_DAY = 25920;

const floorDiv = (a, b) => Math.floor(a / b);
const mod = (a, n) => ((a % n) + n) % n;

export function isHebrewLeapYear(year) {
  return mod(7 * year + 1, 19) < 7;
}

/** Days from the epoch to the molad-based new year, with the weekday postponement. */
function elapsedDays(year) {
  const months = floorDiv(235 * year - 234, 19);
  const parts = 12084 + 13753 * months;
  const day = 29 * months + floorDiv(parts, PARTS_PER_DAY);
  return mod(3 * (day + 1), 7) < 3 ? day + 1 : day;
}

/** Postponements that keep a year's length within 353-355 or 383-385 days. */
function lengthCorrection(year) {
  const before = elapsedDays(year - 1);
  const start = elapsedDays(year);
  const after = elapsedDays(year + 1);
  if (after - start === 356) return 2;
  if (start - before === 382) return 1;
  return 0;
}

/** Day number of 1 Tishri of a Hebrew year. */
export function hebrewNewYearJdn(year) {
  return HEBREW_EPOCH_JDN + elapsedDays(year) + lengthCorrection(year);
}

/** Months of a Hebrew year from Tishri, with their lengths. */
function monthsOfYear(year) {
  const length = hebrewNewYearJdn(year + 1) - hebrewNewYearJdn(year);
  const longCheshvan = length % 10 === 5;
  const shortKislev = length % 10 === 3;
  const adar = isHebrewLeapYear(year)
    ? [
        ['Adar I', 30],
        ['Adar II', 29],
      ]
    : [['Adar', 29]];
  return [
    ['Tishrei', 30],
    ['Cheshvan', longCheshvan ? 30 : 29],
    ['Kislev', shortKislev ? 29 : 30],
    ['Tevet', 29],
    ["Sh'vat", 30],
    ...adar,
    ['Nisan', 30],
    ['Iyyar', 29],
    ['Sivan', 30],
    ['Tamuz', 29],
    ['Av', 30],
    ['Elul', 29],
  ];
}

/** Month names a holiday rule may use, in the order of the year that starts with Nisan. */
export const HEBREW_MONTHS = Object.freeze([
  'Nisan',
  'Iyyar',
  'Sivan',
  'Tamuz',
  'Av',
  'Elul',
  'Tishrei',
  'Cheshvan',
  'Kislev',
  'Tevet',
  "Sh'vat",
  'Adar I',
  'Adar',
  'Adar II',
]);

/** The name a month takes in a given year: "Adar" is Adar II in a leap year, Adar I/II are Adar otherwise. */
function monthInYear(name, year) {
  if (isHebrewLeapYear(year)) return name === 'Adar' ? 'Adar II' : name;
  return name === 'Adar I' || name === 'Adar II' ? 'Adar' : name;
}

/**
 * Day number of `day` of Hebrew month `month` in Hebrew year `year`, or null
 * for an unknown month. A day beyond the month's length runs on into the
 * next month, as a 30 Cheshvan in a year whose Cheshvan has 29 days.
 */
export function hebrewToJdn(year, month, day) {
  const wanted = monthInYear(month, year);
  let jdn = hebrewNewYearJdn(year);
  for (const [name, length] of monthsOfYear(year)) {
    if (name === wanted) return jdn + day - 1;
    jdn += length;
  }
  return null;
}

/**
 * Day number of a Hebrew month and day in the year that starts with the Nisan
 * of the spring of Gregorian year `gregorianYear` (Nisan to Elul fall in that
 * year, Tishri to Adar in its autumn or in the next winter).
 */
export function hebrewDateInGregorianSpringYear(gregorianYear, month, day) {
  const nisanYear = gregorianYear + 3760;
  const index = HEBREW_MONTHS.indexOf(month);
  if (index < 0) return null;
  return hebrewToJdn(
    index < HEBREW_MONTHS.indexOf('Tishrei') ? nisanYear : nisanYear + 1,
    month,
    day,
  );
}
