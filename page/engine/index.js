// The calendar engine's public names: day numbers, seasonal tables, ΔT, the
// local time zone, AM years and conversion, AM arithmetic and date texts.
// Importing this module touches neither document nor window.
export {
  TROPICAL_YEAR_SECONDS,
  DRIFT_THRESHOLD_SECONDS,
  SHORT_MONTH_NAMES,
  FULL_MONTH_NAMES,
  mod,
  prolepticGregorianToJdn,
  jdnToProlepticGregorian,
  jdnToJulian,
  isGregorianLeapYear,
  daysInGregorianMonth,
  getJulianDateString,
  formatBcYear,
  anchorToAbsSeconds,
  toGregorianKey,
  parseGregorianKey,
  parseAMKey,
  formatDateKeyForDisplay,
} from './dayNumbers.js';
export {
  SEASON_FIRST_YEAR,
  SEASON_LAST_YEAR,
  JPL_SPRING_EQUINOX,
  JPL_SUMMER_SOLSTICE,
  JPL_AUTUMN_EQUINOX,
  JPL_WINTER_SOLSTICE,
  _jplSeasonToObj,
  getJPLSpringEquinox,
  getAstroSummerForYear,
  getAstroAutumnForYear,
  getAstroWinterForYear,
} from './seasonTables.js';
export { getDeltaT } from './deltaT.js';
export {
  USER_TIMEZONE,
  LOCAL_TZ_LABEL,
  LOCAL_TZ_OFFSET,
  getLocalOffsetHours,
  getTodayInUserTimeZone,
  wallClockInZone,
} from './timeZone.js';
export { now, setNow, setTimeZone, getTimeZone } from '../platform/clock.js';
export {
  ANCHOR_ASTRO_SPRING,
  AM_ANCHOR_YEAR,
  ANNO_AETERNO_LABEL,
  MONTHS,
  WEEKDAYS_SHORT,
  TEKUKAH,
  Talvo_MONTH_STARTS_G,
  _AM_MONTH_NUM_G,
  DEFAULT_CALENDAR_UPPER_YEAR,
  _calCache,
  getCalendarArrays,
  buildAstronomicalSpringAbsSecJPL,
  buildAdar31AbsSeconds,
  findYearIndexForJdn,
  gregorianJdnToamParts,
  getLeapWeekDayNumber,
  countLeapWeeksBetween,
  amDateToJdnGlobal,
  formatAMYear,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  getTodayamDate,
} from './amCalendar.js';
export {
  ordinal,
  leapdayLabel,
  compareAMDates,
  getAMDayOfYear,
  getAMDaysDifference,
  calculateJubileeAndShemitah,
  getTalvoWeekAndDay,
  calculateTimeSince,
  calculateGregorianTimeBetween,
  calculateTimeSinceTalvo,
} from './amArithmetic.js';
export {
  parseEventDateTime,
  formatTimeWithAMPM,
  to12h,
  to12hm,
  todayISO,
  getSunEventTitle,
} from './dateText.js';
