// Start-up of the views: what runs while the script loads (warm calendar
// arrays, the stored view mode, the dialogs' markup), the shell's DOM wiring,
// and the first drawing of today's year with the deferred parts after it.
import {
  DEFAULT_CALENDAR_UPPER_YEAR,
  getCalendarArrays,
  getTodayInUserTimeZone,
  gregorianYearOfAmStart,
  todayAmYear,
} from '../engine/index.js';
import { getStorage } from '../platform/storage.js';
import { pageHooks } from '../platform/pageHooks.js';
import { installCardCalendarEvents, renderCardCalendar, showTodayCard } from './cardCalendar.js';
import { registerCardHooks } from './cardHooks.js';
import { installDayDetails } from './dayDetails.js';
import { trackPointer } from './hoverTips.js';
import {
  installYearButton,
  moveToYear,
  navigationGoBack,
  setActiveViewButton,
  switchViewMode,
  updateGoBackBtn,
} from './navigation.js';
import { pageState, readStoredViewMode } from './pageState.js';
import { loadReferenceFonts } from './referenceFonts.js';
import {
  applyLayout,
  dismissSplash,
  showTodayInYearDisplay,
  updateYearBoxSuffix,
} from './shell.js';
import { installTimelineFold, showFirstRunHint } from './firstScreen.js';
import { printYear } from './printYear.js';
import { installShortcuts, openShortcutsHelp } from './shortcuts.js';
import { observerLocation } from './solar/index.js';
import {
  centreTimelineOnYear,
  goToToday,
  installTimelineEvents,
  renderAgesTimeline,
  renderTalvoBands,
  renderTimeline,
} from './timelines.js';

const SPLASH_FALLBACK_MS = 15000;
/** The maker's donation page, opened by the Support link. */
const DONATION_URL = 'https://ko-fi.com/talvocalendar';

/**
 * While the script loads: builds the calendar arrays for the whole range,
 * applies the stored view mode, adds the day dialog and fills the views' card
 * hooks. The splash goes away after a while even if the first render fails.
 */
export function install() {
  getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
  pageState.calendarViewMode = readStoredViewMode(getStorage());
  setActiveViewButton(pageState.calendarViewMode);
  installDayDetails();
  trackPointer();
  registerCardHooks({ observerLocation });
  installShortcuts();
  setTimeout(dismissSplash, SPLASH_FALLBACK_MS);
}

function wireShell() {
  const support = document.getElementById('support-link');
  if (support) support.href = DONATION_URL;
  installYearButton(document.getElementById('timeline-prev-btn'), -1);
  installYearButton(document.getElementById('timeline-next-btn'), 1);
  document.getElementById('dual-view-btn')?.addEventListener('click', () => switchViewMode('dual'));
  document
    .getElementById('Talvo-only-btn')
    ?.addEventListener('click', () => switchViewMode('Talvo-only'));
  document.getElementById('go-back-btn')?.addEventListener('click', navigationGoBack);
  document
    .getElementById('manage-holidays-btn')
    ?.addEventListener('click', () => pageHooks.openHolidayModal());
  document
    .getElementById('view-all-events-btn')
    ?.addEventListener('click', () => pageHooks.openAllEventsModal());
  document.getElementById('print-year-btn')?.addEventListener('click', printYear);
  document.getElementById('shortcuts-btn')?.addEventListener('click', openShortcutsHelp);
  installCardCalendarEvents(document.getElementById('calendar'), { moveToYear, goToToday });
  const insights = document.getElementById('year-insights');
  insights?.addEventListener('click', (event) => {
    const toggle = event.target.closest('.Talvo-toggle');
    if (!toggle) return;
    // The sections' display faces are fetched (from the app itself) on the first opening.
    if (toggle.parentElement.classList.toggle('open')) loadReferenceFonts();
  });
  // The panel's clickable blocks answer Enter and Space like buttons.
  insights?.addEventListener('keydown', (event) => {
    if (
      (event.key === 'Enter' || event.key === ' ') &&
      event.target.getAttribute('role') === 'button'
    ) {
      event.preventDefault();
      event.target.click();
    }
  });
  installTimelineEvents();
  installTimelineFold();
  updateGoBackBtn();
}

/**
 * Once the document is parsed: wires the shell and draws today's year in the
 * stored view mode, scrolled to today's month card; the Ages and Talvo bands
 * and the timeline's scroll position follow in the next task.
 */
export function start() {
  wireShell();

  const today = getTodayInUserTimeZone();
  pageState.currentEra = 'ad';
  pageState.currentYear = today.y;
  pageState.scrollToTodayAfterRender = false;
  applyLayout();

  const todayAm = todayAmYear(getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR));
  let renderYear = today.y;
  if (pageState.calendarViewMode === 'Talvo-only') {
    renderYear = gregorianYearOfAmStart(todayAm);
    pageState.currentYear = renderYear;
  }
  renderTimeline(renderYear);
  renderCardCalendar(renderYear);
  updateYearBoxSuffix();
  showTodayInYearDisplay(today.y, todayAm, renderYear);
  // The page opens on today's month (the bands drawn later keep their height).
  showTodayCard();
  showFirstRunHint();

  setTimeout(() => {
    renderAgesTimeline(todayAm);
    renderTalvoBands(todayAm);
    centreTimelineOnYear(todayAm);
    pageHooks.disableCountdownInputs();
  }, 0);
}
