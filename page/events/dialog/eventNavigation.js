// "Take me there" and "Go to" of the day's event list: the dialog closes and
// the calendar goes to the target day (the Talvo-only view for AM targets).
import { parseAMKey } from '../../engine/index.js';
import { goToDay } from '../../views/goToDay.js';

/**
 * Navigation of a list button: target date key, repeat type ("am" or
 * "gregorian") and the AM key of AM targets. closeDialog runs first, after
 * the current position was recorded for "← Go Back".
 */
export function goToEventDate({ dateKey, repeatType, amKey }, closeDialog) {
  const am = repeatType === 'am' ? parseAMKey(amKey) : null;
  return goToDay(am ? { am } : { gregorianKey: dateKey }, { onLeave: closeDialog });
}
