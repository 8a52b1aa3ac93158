// "Take me there" of the all-events browser: goes to an event's day (its AM
// day in the Talvo-only view, its Gregorian day in the dual view) and tints
// it; when the day's cell cannot be found, an alert explains.
import { formatDateKeyForDisplay, parseAMKey } from '../../engine/dayNumbers.js';
import { goToDay } from '../../views/goToDay.js';
import { pageState } from '../../views/pageState.js';

function notFoundText(target) {
  const era = pageState.currentEra.toUpperCase();
  const view =
    pageState.calendarViewMode === 'Talvo-only' ? 'Talvo Calendar' : 'Gregorian + Talvo Calendar';
  const details = target.am
    ? `   ${target.am.day} ${target.am.month}, ${target.am.year} AM`
    : `   Date: ${formatDateKeyForDisplay(target.key)}`;
  return (
    `❌ Could not locate this ${target.am ? 'AM Calendar' : 'Gregorian'} event.\n\n` +
    `📍 You are viewing: ${pageState.currentYear} ${era} (${view})\n\n` +
    `🔍 Event details:\n${details}\n\n` +
    '💡 Try:\n' +
    "   1. Switch to Gregorian + Talvo Calendar if you're in Talvo Calendar\n" +
    '   2. Look through the calendar manually\n' +
    '   3. Press F12 to see detailed debug info'
  );
}

/** Where an event is: { am: {year, month, day} } or { key } (a Gregorian key). */
function targetOf({ dateKey, calendarType, eventAMYear, eventAMMonth, eventAMDay }) {
  if (calendarType === 'am' && eventAMYear != null && eventAMYear !== '') {
    return {
      am: { year: Number(eventAMYear), month: eventAMMonth || 'Nisan', day: eventAMDay ?? 1 },
    };
  }
  const am = parseAMKey(dateKey);
  if (am) return { am };
  return { key: dateKey };
}

/**
 * Navigates to an event; onLeave() runs first (the browser closes itself).
 * Resolves with the cell found, or null after the retries (and the alert).
 */
export async function navigateToEvent(args, { onLeave } = {}) {
  const target = targetOf(args);
  const cell = await goToDay(
    target.am ? { am: target.am } : { gregorianKey: target.key, showInDualView: true },
    { onLeave },
  );
  if (!cell) globalThis.alert?.(notFoundText(target));
  return cell;
}
