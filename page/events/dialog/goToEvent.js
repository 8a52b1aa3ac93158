// "Take me there": moves the calendar to an event's day (its AM day in the
// Talvo-only view, its Gregorian day in the dual view), then finds the day's
// cell, scrolls it to the middle and tints it. The cell is sought again every
// 50 ms (40 times) while the render settles; then an alert explains.
import { formatDateKeyForDisplay, parseAMKey, parseGregorianKey } from '../../engine/dayNumbers.js';
import { calculateAMFromGregorian, calculateGregorianFromAM } from '../../engine/amCalendar.js';
import { getCalendarArrays } from '../../engine/amCalendar.js';
import { AM_EPOCH_GREGORIAN, amYearOfMidJune } from '../../engine/amYears.js';
import { renderCardCalendar } from '../../views/cardCalendar.js';
import { capturePreviousPosition, setActiveViewButton } from '../../views/navigation.js';
import { pageState, setViewedGregorianYear } from '../../views/pageState.js';
import { updateYearBoxSuffix } from '../../views/shell.js';
import { renderAgesTimeline, renderTalvoBands, renderTimeline } from '../../views/timelines.js';

export const RETRY_MS = 50;
export const MAX_RETRIES = 40;
const TINT_MS = 3500;
const TINT = 'inset 0 0 0 999px rgba(20, 184, 166, 0.2)';

const frames = (n) =>
  new Promise((resolve) => {
    const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : resolve());
    step(n);
  });

/** The Gregorian year whose year view draws AM year amYear. */
export function gregorianYearForAmYear(amYear, month, day) {
  const estimateKey =
    calculateGregorianFromAM(amYear, month || 'Nisan', day || 1)?.dateStr ??
    calculateGregorianFromAM(amYear, 'Nisan', 1)?.dateStr;
  const estimate = parseGregorianKey(estimateKey)?.y ?? AM_EPOCH_GREGORIAN + amYear;
  return (
    [estimate - 1, estimate, estimate + 1].find(
      (g) => amYearOfMidJune(g, getCalendarArrays(g + 2)) === amYear,
    ) ?? estimate
  );
}

function useView(mode) {
  // A navigation's view is not stored as the user's choice.
  pageState.calendarViewMode = mode;
  setActiveViewButton(mode);
}

function drawYear(g, amYear) {
  setViewedGregorianYear(g);
  renderCardCalendar(g);
  updateYearBoxSuffix();
  renderTimeline(g);
  if (amYear) {
    renderAgesTimeline(amYear);
    renderTalvoBands(amYear);
  }
}

function findAmCell({ year, month, day }) {
  const key = `AM-${year}-${month}-${day}`;
  const exact = document.querySelector(`.day-cell[data-am-key="${CSS.escape(key)}"]`);
  if (exact) return exact;
  const cells = [...document.querySelectorAll('.day-cell[data-am-date]')];
  const sameDay = cells.find((cell) => {
    try {
      const am = JSON.parse(cell.getAttribute('data-am-date'));
      return am?.m === month && Number(am?.d) === Number(day);
    } catch {
      return false;
    }
  });
  if (sameDay) return sameDay;
  const word = new RegExp(`\\b${day}\\b`);
  return (
    cells.find((cell) => {
      const text = (cell.querySelector('.am-date') ?? cell).textContent ?? '';
      return text.includes(month) && word.test(text);
    }) ?? null
  );
}

function findGregorianCell(key) {
  const g = parseGregorianKey(key);
  const candidates = [key];
  if (g) {
    candidates.push(`${g.y}-${String(g.m).padStart(2, '0')}-${String(g.d).padStart(2, '0')}`);
    candidates.push(`${g.y}-${g.m}-${g.d}`);
  }
  for (const candidate of candidates) {
    const cell = document.querySelector(`.day-cell[data-date-key="${CSS.escape(candidate)}"]`);
    if (cell) return cell;
  }
  return null;
}

function tint(cell) {
  cell.scrollIntoView({ behavior: 'smooth', block: 'center' });
  const before = cell.style.boxShadow;
  cell.style.boxShadow = TINT;
  setTimeout(() => {
    // A reminder's glow keeps the cell marked; the reminder check owns it then.
    if (!cell.classList.contains('reminder-active')) cell.style.boxShadow = before;
  }, TINT_MS);
}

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
  capturePreviousPosition();
  onLeave?.();
  const target = targetOf(args);
  if (target.am) {
    const { year, month, day } = target.am;
    useView('Talvo-only');
    drawYear(gregorianYearForAmYear(year, month, day), year);
  } else {
    const g = parseGregorianKey(target.key);
    if (pageState.calendarViewMode === 'Talvo-only') useView('dual');
    const year = g ? Math.max(AM_EPOCH_GREGORIAN, g.y) : pageState.currentYear;
    const amYear = g ? calculateAMFromGregorian(target.key)?.amYear : null;
    drawYear(year, amYear || null);
  }
  await pageState.renderingCompletePromise;
  await frames(2);
  for (let attempt = 0; attempt <= MAX_RETRIES; attempt++) {
    const cell = target.am ? findAmCell(target.am) : findGregorianCell(target.key);
    if (cell) {
      tint(cell);
      return cell;
    }
    if (attempt < MAX_RETRIES) await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
  }
  globalThis.alert?.(notFoundText(target));
  return null;
}
