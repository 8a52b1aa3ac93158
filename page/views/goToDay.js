// Going to a day from anywhere outside the cards (an event's "Take me there",
// "Go to" of a linked event): remember the position for "← Go Back", draw the
// year holding the day (the Talvo-only view for AM days), centre the
// timelines on it, then find the day's cell once the render has settled,
// scroll it to the middle of the window and tint it. The one place outside
// the views' own controls that moves the calendar.
import {
  AM_EPOCH_GREGORIAN,
  calculateAMFromGregorian,
  calculateGregorianFromAM,
  amYearOfMidJune,
  getCalendarArrays,
  parseGregorianKey,
} from '../engine/index.js';
import { renderCardCalendar } from './cardCalendar.js';
import { capturePreviousPosition, setActiveViewButton } from './navigation.js';
import { pageState, setViewedGregorianYear } from './pageState.js';
import { updateYearBoxSuffix } from './shell.js';
import { renderAgesTimeline, renderTalvoBands, renderTimeline } from './timelines.js';

/** The cell is sought again every RETRY_MS, MAX_RETRIES times, while the render settles. */
export const RETRY_MS = 50;
export const MAX_RETRIES = 40;
const TINT_MS = 8000;
const TIMELINE_GUARD_MS = 300;
const DEFAULT_TIMELINE_WIDTH = 21100;

const frames = (n) =>
  new Promise((resolve) => {
    const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : resolve());
    step(n);
  });

/**
 * The one-shot request that the next Talvo-only render draws AM year amYear
 * (with this month and day in view) instead of the one holding 15 June.
 */
export function requestAmYearForNextRender(amYear, month = null, day = null) {
  pageState.modalAmDate = { amYear, m: month, d: day };
  pageState.useModalAMYearForNextRender = true;
}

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

/** Switches the view for a navigation: the buttons and the mode, not the user's stored choice. */
function useView(mode) {
  pageState.calendarViewMode = mode;
  setActiveViewButton(mode);
}

function centreTimelines(g, amYear) {
  renderTimeline(g);
  if (amYear == null) return;
  renderAgesTimeline(amYear);
  renderTalvoBands(amYear);
  const wrapper = document.getElementById('timeline-wrapper');
  const content = document.getElementById('timeline-content');
  if (!wrapper) return;
  pageState.isManualTimelineScroll = true;
  const width = content?.offsetWidth || DEFAULT_TIMELINE_WIDTH;
  wrapper.scrollLeft = Math.max(0, (amYear / 7000) * (width - 100) + 50 - wrapper.clientWidth / 2);
  setTimeout(() => {
    pageState.isManualTimelineScroll = false;
  }, TIMELINE_GUARD_MS);
}

function drawYear(g, amYear) {
  setViewedGregorianYear(g);
  renderCardCalendar(g);
  updateYearBoxSuffix();
  centreTimelines(g, amYear);
}

function findAmCell({ year, month, day }) {
  const key = `AM-${year}-${month}-${day}`;
  const exact = document.querySelector(`.day-cell[data-am-key="${CSS.escape(key)}"]`);
  if (exact) return exact;
  const cells = [...document.querySelectorAll('.day-cell[data-am-date]')];
  return (
    cells.find((cell) => {
      try {
        const am = JSON.parse(cell.getAttribute('data-am-date'));
        return am?.m === month && Number(am?.d) === Number(day);
      } catch {
        return false;
      }
    }) ?? null
  );
}

function findGregorianCell(key) {
  const g = parseGregorianKey(key);
  const candidates = [key];
  if (g) candidates.push(`${g.y}-${String(g.m).padStart(2, '0')}-${String(g.d).padStart(2, '0')}`);
  for (const candidate of candidates) {
    const cell = document.querySelector(`.day-cell[data-date-key="${CSS.escape(candidate)}"]`);
    if (cell) return cell;
  }
  return null;
}

/** Scrolls a cell to the middle of the window and tints it for a while. */
export function tintCell(cell, tintMs = TINT_MS) {
  cell.scrollIntoView({ behavior: 'smooth', block: 'center' });
  const shade = cell.classList.contains('today') ? 'rgba(255,193,7,0.2)' : 'rgba(20,184,166,0.2)';
  const before = cell.style.boxShadow;
  cell.style.boxShadow = `inset 0 0 0 1000px ${shade}`;
  cell.classList.add('event-goto-tint');
  setTimeout(() => {
    cell.classList.remove('event-goto-tint');
    // A reminder's glow keeps the cell marked; the reminder check owns it then.
    if (!cell.classList.contains('reminder-active')) cell.style.boxShadow = before;
  }, tintMs);
}

/** Brings a card's top near the top of the window, when its day's cell is not drawn. */
function scrollCardIntoView(card) {
  window.scrollTo({ top: window.scrollY + card.getBoundingClientRect().top - 100 });
}

/**
 * Goes to a day: `am` {year, month, day} draws it in the Talvo-only view;
 * `gregorianKey` draws its Gregorian year, in the dual view when
 * `showInDualView` (else in the current view, the Talvo-only view drawing the
 * AM year that holds it). onLeave() runs first, after the position was
 * remembered. Resolves with the tinted cell, or null when it was not drawn
 * (its card, when drawn, is scrolled into view).
 */
export async function goToDay({ am, gregorianKey, showInDualView = false }, { onLeave } = {}) {
  capturePreviousPosition();
  onLeave?.();
  let findCell;
  let findCard;
  if (am) {
    useView('Talvo-only');
    requestAmYearForNextRender(am.year, am.month, am.day);
    drawYear(gregorianYearForAmYear(am.year, am.month, am.day), am.year);
    findCell = () => findAmCell(am);
    findCard = () =>
      document.querySelector(
        `.month-card[data-am-month="${CSS.escape(am.month)}"][data-am-year="${am.year}"]`,
      );
  } else {
    const g = parseGregorianKey(gregorianKey);
    if (!g) return null;
    if (showInDualView && pageState.calendarViewMode === 'Talvo-only') useView('dual');
    const amDay = calculateAMFromGregorian(gregorianKey);
    const talvo = pageState.calendarViewMode === 'Talvo-only' && amDay?.amMonth;
    if (talvo) requestAmYearForNextRender(amDay.amYear, amDay.amMonth, amDay.amDay);
    drawYear(Math.max(AM_EPOCH_GREGORIAN, g.y), amDay?.amYear ?? null);
    findCell = () => findGregorianCell(gregorianKey);
    findCard = () =>
      talvo
        ? document.querySelector(
            `.month-card[data-am-month="${CSS.escape(amDay.amMonth)}"][data-am-year="${amDay.amYear}"]`,
          )
        : document.querySelector(`.month-card[data-month="${g.m}"]`);
  }
  await pageState.renderingCompletePromise;
  await frames(2);
  for (let attempt = 0; attempt <= MAX_RETRIES; attempt++) {
    const cell = findCell();
    if (cell) {
      tintCell(cell);
      return cell;
    }
    if (attempt < MAX_RETRIES) await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
  }
  const card = findCard();
  if (card) scrollCardIntoView(card);
  return null;
}
