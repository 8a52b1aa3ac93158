// "Take me there" and "Go to" of the day's event list: close the dialog,
// draw the year that holds the target day (the Talvo-only view for AM
// targets), centre the timeline on it, then scroll the day's cell into view
// and tint it for 8 seconds.
import {
  AM_EPOCH_GREGORIAN,
  calculateAMFromGregorian,
  parseAMKey,
  parseGregorianKey,
} from '../../engine/index.js';
import { renderCardCalendar } from '../../views/cardCalendar.js';
import { capturePreviousPosition, setActiveViewButton } from '../../views/navigation.js';
import { pageState, setViewedGregorianYear, viewedGregorianYear } from '../../views/pageState.js';
import { updateYearBoxSuffix } from '../../views/shell.js';
import { renderAgesTimeline, renderTalvoBands, renderTimeline } from '../../views/timelines.js';

const TINT_MS = 8000;
const TIMELINE_GUARD_MS = 300;
const DEFAULT_TIMELINE_WIDTH = 21100;

/**
 * The one-shot request that the next Talvo-only render draws the AM year of
 * this day instead of the one holding 15 June.
 */
export function requestAmYearForNextRender(amYear, month = null, day = null) {
  pageState.modalAmDate = { amYear, m: month, d: day };
  pageState.useModalAMYearForNextRender = true;
}

/** Draws Gregorian year g: through the year controls when they change, else directly. */
function drawYear(g) {
  if (viewedGregorianYear() !== g) {
    setViewedGregorianYear(g);
    renderTimeline(g);
  }
  renderCardCalendar(g);
  updateYearBoxSuffix();
}

function centreTimelines(g, amYear) {
  renderTimeline(g);
  if (amYear !== 0) {
    renderAgesTimeline(amYear);
    renderTalvoBands(amYear);
  }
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

function afterRender(fn) {
  Promise.resolve(pageState.renderingCompletePromise).then(() =>
    requestAnimationFrame(() => requestAnimationFrame(fn)),
  );
}

/** Scrolls a cell to the middle of the screen and tints it for 8 s. */
export function tintCell(cell) {
  cell.scrollIntoView({ behavior: 'smooth', block: 'center' });
  const shade = cell.classList.contains('today') ? 'rgba(255,193,7,0.2)' : 'rgba(20,184,166,0.2)';
  cell.style.boxShadow = `inset 0 0 0 1000px ${shade}`;
  cell.classList.add('event-goto-tint');
  setTimeout(() => {
    cell.style.boxShadow = '';
    cell.classList.remove('event-goto-tint');
  }, TINT_MS);
}

function scrollCardIntoView(card) {
  window.scrollTo({ top: window.scrollY + card.getBoundingClientRect().top - 100 });
}

function showTalvoView() {
  // Only the buttons and the mode change: the stored choice stays as it was.
  pageState.calendarViewMode = 'Talvo-only';
  setActiveViewButton('Talvo-only');
}

function goToAmDay(amKey, dateKey) {
  const am = parseAMKey(amKey);
  if (!am) return false;
  showTalvoView();
  requestAmYearForNextRender(am.year, am.month, am.day);
  const g = AM_EPOCH_GREGORIAN + am.year;
  drawYear(g);
  centreTimelines(g, am.year);
  afterRender(() => {
    const card = document.querySelector(
      `.month-card[data-am-month="${CSS.escape(am.month)}"][data-am-year="${am.year}"]`,
    );
    const cell =
      card?.querySelector(`.day-cell[data-am-key="${CSS.escape(amKey)}"]`) ??
      (dateKey ? card?.querySelector(`.day-cell[data-date-key="${CSS.escape(dateKey)}"]`) : null);
    if (cell) tintCell(cell);
    else if (card) scrollCardIntoView(card);
    else console.log('Could not find AM card for:', amKey, am.year, am.month);
  });
  return true;
}

function goToGregorianDay(dateKey) {
  const day = parseGregorianKey(dateKey);
  if (!day) return false;
  const am = calculateAMFromGregorian(dateKey);
  // In the Talvo-only view the cards must be those of the AM year holding the day.
  if (pageState.calendarViewMode === 'Talvo-only' && am?.amMonth) {
    requestAmYearForNextRender(am.amYear, am.amMonth, am.amDay);
  }
  drawYear(day.y);
  centreTimelines(day.y, am?.amYear ?? day.y - AM_EPOCH_GREGORIAN);
  afterRender(() => {
    const cell = document.querySelector(`.day-cell[data-date-key="${CSS.escape(dateKey)}"]`);
    let card = null;
    if (pageState.calendarViewMode === 'Talvo-only' && am?.amMonth) {
      card = document.querySelector(
        `.month-card[data-am-month="${CSS.escape(am.amMonth)}"][data-am-year="${am.amYear}"]`,
      );
    } else {
      card = document.querySelector(`.month-card[data-month="${day.m}"]`);
    }
    card ??= cell?.closest('.month-card') ?? null;
    if (cell) tintCell(cell);
    else if (card) scrollCardIntoView(card);
  });
  return true;
}

/**
 * Navigation of a list button: target date key, repeat type ("am" or
 * "gregorian") and the AM key of AM targets. closeDialog runs first, after
 * the current position was recorded for "← Go Back".
 */
export function goToEventDate({ dateKey, repeatType, amKey }, closeDialog) {
  capturePreviousPosition();
  closeDialog();
  if (repeatType === 'am' && amKey && goToAmDay(amKey, dateKey)) return;
  goToGregorianDay(dateKey);
}
