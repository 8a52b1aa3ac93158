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
