// Public names of the holidays subsystem: rules, built-in feasts, the country
// catalogue and the holiday lines of the year cards.
export { BASE_HOLIDAYS, MINOR_HOLIDAYS } from './feasts.js';
export { HOLIDAY_PALETTE, holidayColor } from './palette.js';
export {
  calculateEaster,
  calculateOrthodoxEaster,
  calculateEasterOffset,
  calculateGoodFriday,
  calculateNthWeekday,
  calculateClosestWeekday,
  applyObservanceRules,
} from './rules.js';
export { COUNTRY_HOLIDAYS_DB } from './catalogue.js';
export { isHolidayVisibleInCurrentView, getHolidayFlag } from './lookups.js';
export { holidayLinesHtml } from './holidayLines.js';
export { getHolidays, getGregorianHolidaysForDate, invalidateHolidaysCache } from './wiring.js';
export {
  openHolidayModal,
  closeHolidayModal,
  renderHolidaysList,
  pinLastCountryToTop,
} from './manager/holidayManager.js';
export { updateAmDayMax } from './manager/holidayFormFields.js';
export {
  getGlobalHolidayVisibility,
  saveGlobalHolidayVisibility,
  getLastCountry,
  saveLastCountry,
} from './manager/holidaySettings.js';
export { holidayRecordFromForm, requiredFields } from './manager/holidayRecord.js';
export { planCountryApply, checklistRows, applyReport } from './manager/countryApply.js';

import * as rules from './rules.js';
import { BASE_HOLIDAYS, MINOR_HOLIDAYS } from './feasts.js';
import { COUNTRY_HOLIDAYS_DB } from './catalogue.js';
import { getHolidayFlag, isHolidayVisibleInCurrentView } from './lookups.js';
import { registerPageHooks } from '../platform/pageHooks.js';
import { installHolidayManager, openHolidayModal } from './manager/holidayManager.js';
import {
  getGregorianHolidaysForDate,
  getHolidays,
  installHolidayLines,
  invalidateHolidaysCache,
} from './wiring.js';

/** Start-up: the holiday lines of the year cards, the manager dialog and its button's hook. */
export function install() {
  installHolidayLines();
  installHolidayManager();
  registerPageHooks({ openHolidayModal });
}

/** The page-wide names main.js mirrors onto window. */
export const windowNames = {
  getHolidays,
  getGregorianHolidaysForDate,
  isHolidayVisibleInCurrentView: (entry) => isHolidayVisibleInCurrentView(entry),
  getHolidayFlag,
  invalidateHolidaysCache,
  calculateEaster: rules.calculateEaster,
  calculateOrthodoxEaster: rules.calculateOrthodoxEaster,
  calculateEasterOffset: rules.calculateEasterOffset,
  calculateGoodFriday: rules.calculateGoodFriday,
  calculateNthWeekday: rules.calculateNthWeekday,
  calculateClosestWeekday: rules.calculateClosestWeekday,
  applyObservanceRules: rules.applyObservanceRules,
  COUNTRY_HOLIDAYS_DB,
  BASE_HOLIDAYS,
  MINOR_HOLIDAYS,
  openHolidayModal,
};
