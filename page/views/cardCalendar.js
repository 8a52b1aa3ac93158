// The year card calendar: renderCardCalendar(year) rebuilds the insights
// panel and the cards in view in one task and the cards below the window
// after that frame, then resolves renderingCompletePromise two animation
// frames later. Pointer handling of the cards is delegated from the
// container and installed once by installCardCalendarEvents().
import {
  FULL_MONTH_NAMES,
  MONTHS,
  getCalendarArrays,
  getTodayInUserTimeZone,
  toGregorianKey,
  amYearOfMidJune,
  gregorianYearOfAmStart,
  amYearStartingIn,
  formatAMYear,
  formatBcYear,
  talvoYearRange,
} from '../engine/index.js';
import { pageHooks } from '../platform/pageHooks.js';
import { cardHooks } from './cardHooks.js';
import { moonPictureStyles } from './cellMarks.js';
import { dualCardMakers, monthJumpButtonsHtml, talvoCardMakers } from './cardMarkup.js';
import { cardsInView, discardDrawnCards, drawCards, finishDrawingCards } from './drawnCards.js';
import { referenceSectionsHtml } from './referenceSections.js';
import { pageState, setViewedGregorianYear, viewedGregorianYear } from './pageState.js';
import { setStatus, updateYearBoxSuffix, dismissSplash } from './shell.js';
import { amYearBlockHtml, greatestDriftsInsightHtml } from './yearInsights.js';
import { buildDualMonths, buildTalvoGroups, dualCardTitle, shortAmDate } from './yearDays.js';

const TODAY_TINT_MS = 3500;

/** The heading a printed year starts with (the print stylesheet shows it). */
function setPrintTitle(text) {
  const container = document.getElementById('calendar');
  if (container) container.dataset.printTitle = text;
}
/** Room left above today's card when the page opens on it. */
const TODAY_CARD_MARGIN_PX = 8;

function nextFrames(count, fn) {
  if (count <= 0) return fn();
  requestAnimationFrame(() => nextFrames(count - 1, fn));
}

function todayInfo() {
  const t = getTodayInUserTimeZone();
  return { ...t, key: toGregorianKey(t.y, t.m, t.d) };
}

let referenceSections = null;

/**
 * Fills the insights panel. The reference sections are parsed once and put
 * back closed on every render, which looks the same as rebuilding them.
 */
function fillInsights(insights, year, cal, talvo) {
  const block = talvo ? amYearBlockHtml(amYearOfMidJune(year, cal)) : '';
  insights.innerHTML = block + greatestDriftsInsightHtml();
  if (!referenceSections) {
    const template = document.createElement('template');
    template.innerHTML = referenceSectionsHtml();
    referenceSections = [...template.content.children];
  }
  for (const section of referenceSections) section.classList.remove('open');
  insights.append(...referenceSections);
}

function ensureMoonPictureStyles() {
  if (document.getElementById('moon-picture-styles')) return;
  const style = document.createElement('style');
  style.id = 'moon-picture-styles';
  style.textContent = moonPictureStyles();
  document.head.appendChild(style);
}

function markEnv(cal, inertPrev) {
  ensureMoonPictureStyles();
  return {
    hooks: cardHooks,
    seasonCache: new Map(),
    hiddenRows: pageState.allMonthNamesHidden,
    inertPrev,
    marks: {
      cal,
      dual: pageState.calendarViewMode !== 'Talvo-only',
      location: cardHooks.observerLocation(),
    },
  };
}

/**
 * Target AM year of a Talvo-only render: the one-shot request, else the AM
 * year of 15 June. A requested year becomes the viewed year (the Gregorian
 * year it starts in), so the year buttons and the timeline step from it.
 */
function talvoTargetYear(year, cal) {
  const requested = pageState.modalAmDate?.amYear;
  if (pageState.useModalAMYearForNextRender && requested != null) {
    pageState.useModalAMYearForNextRender = false;
    setViewedGregorianYear(gregorianYearOfAmStart(Number(requested)));
    return Number(requested);
  }
  return amYearOfMidJune(year, cal);
}

function renderTalvoOnly(year, cal, today) {
  const target = talvoTargetYear(year, cal);
  const range = talvoYearRange(target, year, cal);
  if (range.fallback) {
    console.warn(`Could not find Tekufah (Spring) for AM year ${target}, using fallback range`);
  }
  const { groups, leapWeeks } = buildTalvoGroups(range, cal, today.key, cardHooks);
  pageState.drawnAmYear = target;
  setPrintTitle(`Talvo Calendar — ${formatAMYear(target)}`);
  const days = [...groups.flatMap((g) => g.days), ...[...leapWeeks.values()].flat()];
  cardHooks.yearDrawn(days.map((rec) => ({ dateKey: rec.dateKey, amDate: shortAmDate(rec) })));
  const env = markEnv(cal, target <= 0);
  return { makers: talvoCardMakers(groups, leapWeeks, env), status: 'Talvo Calendar ready.' };
}

function renderDual(year, cal, today) {
  const months = buildDualMonths(year, cal, today.key, cardHooks);
  const titles = months.map((days, i) => dualCardTitle(year, i + 1, days));
  pageState.drawnAmYear = null;
  setPrintTitle(`${formatBcYear(year)} — Gregorian + Talvo Calendar`);
  cardHooks.yearDrawn(null);
  const env = markEnv(cal, amYearStartingIn(viewedGregorianYear()) <= 0);
  env.todayMonth = year === today.y ? today.m : 0;
  return { makers: dualCardMakers(year, months, titles, env), status: 'Calendar ready.' };
}

/** Prepares the year: the insights panel, the card makers and the status to show once drawn. */
function buildYear(container, year) {
  setStatus('Building Talvo Calendar…');
  const insights = document.getElementById('year-insights');
  const viewingBox = document.getElementById('Talvo-viewing-box');
  if (viewingBox) {
    viewingBox.innerHTML = '';
    viewingBox.hidden = true;
  }
  if (insights) insights.innerHTML = '';
  container.parentElement?.classList.remove('calendar-horizontal-scroll');
  container.classList.remove('layout-two', 'layout-three');
  container.classList.add('layout-one');

  const cal = getCalendarArrays(year + 2);
  const talvo = pageState.calendarViewMode === 'Talvo-only';
  if (insights) fillInsights(insights, year, cal, talvo);
  const today = todayInfo();
  return talvo ? renderTalvoOnly(year, cal, today) : renderDual(year, cal, today);
}

/** Runs `fn` with the subsystems' per-render caches on (card markup is made only inside). */
function withRenderCaches(fn) {
  cardHooks.beforeRender();
  try {
    return fn();
  } finally {
    try {
      cardHooks.afterRender();
    } catch (err) {
      console.error('renderCardCalendar failed while finishing:', err);
    }
  }
}

/**
 * Draws Gregorian year `year` (astronomical numbering) in the current view
 * mode: the cards in view at once, the rest after that frame is painted.
 * `isCurrentlyRendering` stays set and `renderingCompletePromise` resolves
 * two frames after the last card. A failure midway still ends the render:
 * the flag is cleared and the promise resolves, so queued switches and
 * navigation go on.
 */
export function renderCardCalendar(year) {
  const container = document.getElementById('calendar');
  if (!container) {
    console.error('Calendar container not found');
    return;
  }
  pageState.isCurrentlyRendering = true;
  let resolveRender;
  const thisRender = new Promise((resolve) => {
    resolveRender = resolve;
  });
  pageState.renderingCompletePromise = thisRender;
  const scrollToToday = pageState.scrollToTodayAfterRender;
  pageState.scrollToTodayAfterRender = false;
  // Read before anything changes, so that it costs no layout of its own.
  const inView = scrollToToday ? undefined : cardsInView(container);
  let finished = false;
  const finish = (status) => {
    if (finished) return;
    finished = true;
    // A newer render may have started meanwhile: it owns the status and the flag.
    if (pageState.renderingCompletePromise === thisRender) finishRender(container, status);
    nextFrames(2, resolveRender);
  };
  const fail = (err) => {
    console.error('renderCardCalendar failed:', err);
    // No cards of another year stay under a status that says this one failed.
    discardDrawnCards(container);
    container.innerHTML = '';
    finish(`Calendar could not be drawn for year ${year}.`);
    dismissSplash();
  };
  try {
    withRenderCaches(() => {
      const { makers, status } = buildYear(container, year);
      drawCards(container, makers, {
        inView,
        session: withRenderCaches,
        onComplete: (err) => (err ? fail(err) : finish(status)),
      });
    });
    if (!finished) decorateCards(container);
    if (scrollToToday) scrollToTodayCell();
  } catch (err) {
    fail(err);
  }
}

/** What the new cells lost: reminder and date highlights; card headers become toggles. */
function decorateCards(container) {
  pageHooks.reapplyReminderHighlights();
  pageHooks.reapplyDateHighlight();
  for (const header of container.querySelectorAll('.month-header:not([data-toggle-ready])')) {
    header.dataset.toggleReady = 'true';
  }
}

function finishRender(container, status) {
  try {
    setStatus(status);
    pageState.isCurrentlyRendering = false;
    decorateCards(container);
  } catch (err) {
    console.error('renderCardCalendar failed while finishing:', err);
  } finally {
    pageState.isCurrentlyRendering = false;
  }
}

/** Scrolls today's cell to the middle of the window and tints it for a moment. */
export function scrollToTodayCell() {
  finishDrawingCards(document.getElementById('calendar'));
  const cell = document.querySelector(`.day-cell[data-date-key="${todayInfo().key}"]`);
  if (!cell) return;
  cell.scrollIntoView({ behavior: 'smooth', block: 'center' });
  cell.classList.add('today-flash');
  setTimeout(() => {
    if (!cell.classList.contains('reminder-active')) cell.classList.remove('today-flash');
  }, TODAY_TINT_MS);
}

/**
 * Brings the month card holding today into the window at once (no smooth
 * scroll): its top at the top of the window when the card does not fit where
 * it lies. Nothing moves when today is not drawn or its card is already in view.
 */
export function showTodayCard() {
  const container = document.getElementById('calendar');
  finishDrawingCards(container);
  const card = container?.querySelector('.day-cell.today')?.closest('.month-card');
  if (!card) return;
  const { top, bottom } = card.getBoundingClientRect();
  if (top >= 0 && bottom <= window.innerHeight) return;
  window.scrollTo({ top: window.scrollY + top - TODAY_CARD_MARGIN_PX, behavior: 'instant' });
}

/** Year the card footers move from (Talvo-only: the start of the drawn AM year). */
function footerBaseYear() {
  if (pageState.calendarViewMode === 'Talvo-only' && pageState.drawnAmYear != null) {
    return gregorianYearOfAmStart(pageState.drawnAmYear);
  }
  return viewedGregorianYear();
}

function setRowsHidden(hidden) {
  pageState.allMonthNamesHidden = hidden;
  const names = pageState.calendarViewMode === 'Talvo-only' ? MONTHS : FULL_MONTH_NAMES;
  for (const row of document.querySelectorAll('#calendar .month-jump-buttons')) {
    if (!hidden && !row.children.length) {
      row.innerHTML = monthJumpButtonsHtml(
        names,
        Number(row.dataset.own),
        Number(row.dataset.today),
      );
    }
    row.classList.add('no-transition');
    row.classList.toggle('names-hidden', hidden);
  }
}

function restoreRowTransitions() {
  for (const row of document.querySelectorAll('#calendar .month-jump-buttons')) {
    row.classList.remove('no-transition');
  }
}

function onHeaderClick(header) {
  const before = header.getBoundingClientRect().top;
  setRowsHidden(!pageState.allMonthNamesHidden);
  const after = header.getBoundingClientRect().top;
  window.scrollBy({ top: after - before, behavior: 'instant' });
  requestAnimationFrame(restoreRowTransitions);
}

function onMonthJump(button) {
  const index = Number(button.dataset.jump);
  const talvo = pageState.calendarViewMode === 'Talvo-only';
  const selector = talvo
    ? `.month-card[data-am-month="${button.textContent}"]`
    : `.month-card[data-month="${index + 1}"]`;
  const card = document.querySelector(`#calendar ${selector}`);
  if (!card) return;
  setRowsHidden(true);
  requestAnimationFrame(() => {
    window.scrollTo({ top: window.scrollY + card.getBoundingClientRect().top, behavior: 'smooth' });
    requestAnimationFrame(restoreRowTransitions);
  });
}

function onFooterClick(button, card, actions) {
  if (button.classList.contains('inert')) return;
  const base = footerBaseYear();
  const position = Number(card.dataset.cardIndex);
  const nav = button.dataset.nav;
  const target = nav.startsWith('prev') ? base - 1 : base + 1;
  const cardIndex = nav === 'prev-last' ? Infinity : nav === 'next-first' ? 0 : position;
  actions.moveToYear(target, cardIndex);
}

function onCellClick(cell) {
  const am = JSON.parse(cell.dataset.amDate || 'null');
  const amKey = cell.dataset.amKey;
  const y = am?.amYear ?? (amKey ? Number(amKey.split('-')[1]) : null);
  const amDate = am ? { m: am.m, d: am.d, y } : null;
  pageHooks.openEventModal(cell.dataset.dateKey, cell.dataset.displayDate, amDate, true);
}

/**
 * Installs the delegated pointer handling of the cards. actions:
 * { moveToYear(g, cardIndex), goToToday() }.
 */
export function installCardCalendarEvents(container, actions) {
  // The browser's own print command: cards still waiting are drawn first.
  window.addEventListener('beforeprint', () => finishDrawingCards(container));
  container.addEventListener('click', (event) => {
    const target = event.target;
    const headerButton = target.closest('[data-header-action]');
    if (headerButton) {
      event.stopPropagation();
      if (headerButton.dataset.headerAction === 'today') actions.goToToday();
      else window.scrollTo({ top: 0, behavior: 'smooth' });
      return;
    }
    const header = target.closest('.month-header');
    if (header) return onHeaderClick(header);
    const jump = target.closest('.month-jump-btn');
    if (jump) return onMonthJump(jump);
    const footerButton = target.closest('.month-nav-btn');
    if (footerButton)
      return onFooterClick(footerButton, footerButton.closest('.month-card'), actions);
    const cell = target.closest('.day-cell:not(.empty)');
    if (!cell) return;
    // The date number belongs to the day details dialog; chips handle themselves.
    if (target.closest('.greg-date, .event-chip, [data-event-id]')) return;
    onCellClick(cell);
  });
  // A focused day cell opens its event dialog with Enter or Space, like a button.
  container.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    const cell = event.target;
    if (!cell.matches?.('.day-cell:not(.empty)')) return;
    event.preventDefault();
    onCellClick(cell);
  });
}

/** Scrolls the card at `index` (clamped to the last card) to the top of the window. */
export function scrollCardToTop(index) {
  // Cards below the window may still wait: their heights decide where the card lies.
  finishDrawingCards(document.getElementById('calendar'));
  const cards = document.querySelectorAll('#calendar .month-card');
  if (!cards.length) return;
  const card = cards[Math.min(index, cards.length - 1)];
  window.scrollTo({ top: window.scrollY + card.getBoundingClientRect().top, behavior: 'smooth' });
}
