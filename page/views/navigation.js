// Year navigation of the page: one year back or forward, hold-to-repeat of
// the year buttons, moving to a year from the card footers, the go-back
// history and the switch between the two view modes.
import { getStorage } from '../platform/storage.js';
import { pageHooks } from '../platform/pageHooks.js';
import { renderCardCalendar, scrollCardToTop } from './cardCalendar.js';
import {
  pageState,
  pushSnapshot,
  setViewedGregorianYear,
  viewedGregorianYear,
  writeStoredViewMode,
} from './pageState.js';
import {
  getEnteredYearValueAndDisplay,
  showTodayInYearDisplay,
  updateYearBoxSuffix,
} from './shell.js';
import { renderAgesTimeline, renderTalvoBands, renderTimeline } from './timelines.js';
import {
  DEFAULT_CALENDAR_UPPER_YEAR,
  amYearStartingIn,
  getCalendarArrays,
  getTodayInUserTimeZone,
  gregorianYearOfAmStart,
  todayAmYear,
} from '../engine/index.js';

export const HOLD_DELAY_MS = 700;
export const REPEAT_MS = 400;
const FOOTER_SCROLL_DELAY_MS = 300;

// The timeline follows the cards: a Talvo render that draws a requested AM
// year moves the viewed year to it.

export function updateCalendarFromInputs() {
  pageState.lastClickFromTalvoCell = false;
  const { jsYear } = getEnteredYearValueAndDisplay();
  renderCardCalendar(jsYear);
  renderTimeline(viewedGregorianYear());
  updateYearBoxSuffix();
}

function redrawYear(g) {
  renderCardCalendar(g);
  updateYearBoxSuffix();
  const shown = viewedGregorianYear();
  renderAgesTimeline(amYearStartingIn(shown));
  renderTalvoBands(amYearStartingIn(shown));
  renderTimeline(shown);
}

/** One step of `delta` years; refused before AM year 0. */
export function navigateCalendarByYears(delta) {
  const g = viewedGregorianYear() + delta;
  if (amYearStartingIn(g) < 0) return;
  setViewedGregorianYear(g);
  redrawYear(g);
}

/** Card footers: move to Gregorian year g, then scroll the card at `cardIndex` to the top. */
export function moveToYear(g, cardIndex) {
  setViewedGregorianYear(g);
  redrawYear(g);
  setTimeout(() => scrollCardToTop(cardIndex), FOOTER_SCROLL_DELAY_MS);
}

// ---------- hold-to-repeat ----------

let repeatedDuringPress = false;

export function startContinuousNavigation(delta) {
  stopContinuousNavigation();
  repeatedDuringPress = false;
  pageState.navigationTimeout = setTimeout(() => {
    pageState.navigationTimeout = null;
    repeatedDuringPress = true;
    navigateCalendarByYears(delta);
    pageState.navigationInterval = setInterval(() => navigateCalendarByYears(delta), REPEAT_MS);
  }, HOLD_DELAY_MS);
}

export function stopContinuousNavigation() {
  clearTimeout(pageState.navigationTimeout);
  clearInterval(pageState.navigationInterval);
  pageState.navigationTimeout = null;
  pageState.navigationInterval = null;
}

/**
 * Wires a year button: a press held 700 ms steps and then repeats every
 * 400 ms; a shorter press steps once on release (click for the mouse, touch
 * end for touch); a press that has repeated adds no step on release.
 */
export function installYearButton(button, delta) {
  button.addEventListener('mousedown', (event) => {
    if (event.button === 0) startContinuousNavigation(delta);
  });
  for (const type of ['mouseup', 'mouseleave'])
    button.addEventListener(type, stopContinuousNavigation);
  button.addEventListener('click', () => {
    if (!repeatedDuringPress) navigateCalendarByYears(delta);
    repeatedDuringPress = false;
  });
  button.addEventListener(
    'touchstart',
    (event) => {
      event.preventDefault();
      startContinuousNavigation(delta);
    },
    { passive: false },
  );
  button.addEventListener('touchend', () => {
    const shortPress = pageState.navigationTimeout !== null;
    stopContinuousNavigation();
    if (shortPress) navigateCalendarByYears(delta);
    repeatedDuringPress = false;
  });
  button.addEventListener('touchcancel', stopContinuousNavigation);
}

// ---------- go-back history ----------

export function updateGoBackBtn() {
  const button = document.getElementById('go-back-btn');
  const badge = document.getElementById('go-back-count');
  const count = pageState.navigationHistory.length;
  if (button) button.style.display = count ? '' : 'none';
  if (badge) {
    badge.textContent = count >= 2 ? String(count) : '';
    badge.style.display = count >= 2 ? '' : 'none';
  }
}

export function capturePreviousPosition() {
  pushSnapshot(pageState.navigationHistory, {
    year: pageState.currentYear,
    era: pageState.currentEra,
    viewMode: pageState.calendarViewMode,
    scrollY: window.scrollY,
  });
  updateGoBackBtn();
}

function setActiveViewButton(mode) {
  document.getElementById('dual-view-btn')?.classList.toggle('active', mode === 'dual');
  document.getElementById('Talvo-only-btn')?.classList.toggle('active', mode === 'Talvo-only');
}

export async function navigationGoBack() {
  const snapshot = pageState.navigationHistory.pop();
  if (!snapshot) return;
  updateGoBackBtn();
  pageHooks.closeEventModal();
  if (snapshot.viewMode !== pageState.calendarViewMode) {
    pageState.calendarViewMode = snapshot.viewMode;
    setActiveViewButton(snapshot.viewMode);
  }
  if (snapshot.year !== pageState.currentYear || snapshot.era !== pageState.currentEra) {
    pageState.currentYear = snapshot.year;
    pageState.currentEra = snapshot.era;
    updateCalendarFromInputs();
  }
  await pageState.renderingCompletePromise;
  requestAnimationFrame(() =>
    requestAnimationFrame(() => window.scrollTo({ top: snapshot.scrollY, behavior: 'smooth' })),
  );
}

// ---------- view switch ----------

const VIEW_LABELS = { dual: 'Gregorian + Talvo Calendar', 'Talvo-only': 'Talvo Calendar' };

function todayYears() {
  const cal = getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
  return { todayYear: getTodayInUserTimeZone().y, todayAm: todayAmYear(cal) };
}

function performViewSwitch(mode) {
  pageState.scrollToTodayAfterRender = false;
  const container = document.getElementById('calendar');
  if (container) {
    // The cards stay until the render replaces them, the cards in view first;
    // the render sets the layout classes (changing them here first would make
    // it lay out the whole page to find the cards in view).
    container.style.transition = 'none';
    container.style.opacity = '1';
  }
  pageState.calendarViewMode = mode;
  writeStoredViewMode(getStorage(), mode);
  setActiveViewButton(mode);
  if (mode === 'dual') {
    pageState.lastClickFromTalvoCell = false;
    renderCardCalendar(viewedGregorianYear());
    return;
  }
  const { todayYear, todayAm } = todayYears();
  const startOfTodayAm = gregorianYearOfAmStart(todayAm);
  let renderYear = viewedGregorianYear();
  if (renderYear === todayYear && startOfTodayAm < renderYear) {
    renderYear = startOfTodayAm;
    setViewedGregorianYear(renderYear);
  }
  renderCardCalendar(renderYear);
  updateYearBoxSuffix();
  showTodayInYearDisplay(todayYear, todayAm, startOfTodayAm);
}

/** Click handler of the two view buttons; waits for a render in progress. */
export function switchViewMode(mode) {
  if (pageState.isCurrentlyRendering) {
    pageState.calendarViewMode = mode;
    setActiveViewButton(mode);
    console.log(
      `${VIEW_LABELS[mode]} click queued - calendar is rendering, will switch after render completes`,
    );
    pageState.renderingCompletePromise.then(() => performViewSwitch(mode));
    return;
  }
  performViewSwitch(mode);
}

export { setActiveViewButton };
