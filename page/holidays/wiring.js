// Connects the holiday lookups to the page: the stored holiday records, the
// view mode and the year cards' hooks. The lookups themselves stay pure.
import { registerCardHooks } from '../views/cardHooks.js';
import { pageState } from '../views/pageState.js';
import { forgetCustomHolidays, readCustomHolidays } from './customHolidays.js';
import { holidayLinesHtml } from './holidayLines.js';
import * as lookups from './lookups.js';

/** AM entries by feast key, with the stored holiday records. */
export function getHolidays() {
  return lookups.getHolidays(readCustomHolidays());
}

/** Custom Gregorian entries of a date, with the stored holiday records. */
export function getGregorianHolidaysForDate(year, month, day) {
  return lookups.getGregorianHolidaysForDate(year, month, day, readCustomHolidays());
}

/** Drops the lookups' caches and the parsed list: the next lookup reads storage again. */
export function invalidateHolidaysCache() {
  forgetCustomHolidays();
  lookups.invalidateHolidaysCache();
}

const NO_ENTRIES = Object.freeze([]);

/** Registers the holiday lines of the year cards; every render starts from fresh caches. */
export function installHolidayLines() {
  registerCardHooks({
    amHolidays: (key) => getHolidays()[key] ?? NO_ENTRIES,
    gregorianHolidays: getGregorianHolidaysForDate,
    holidayLinesHtml: (entries) => holidayLinesHtml(entries, pageState.calendarViewMode),
    beforeRender: invalidateHolidaysCache,
  });
}
