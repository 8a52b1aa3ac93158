// Entry of the page: wires the DOM at start-up and installs the page-wide
// names on window. Every other module stays free of document/window at import.
import './shell.css';
import './views/cards.css';
import './views/timelines.css';
import './views/referenceSections.css';

// ---- Subsystem wiring: each subsystem adds its imports and window names here. ----
// Day details dialog and the solar and sky panel.
import './views/dayDetails.css';
import './views/solar/solarPanel.css';
import {
  installDayDetails,
  showDateInfoModal,
  _closeDateInfoModal,
  highlightDayCell,
} from './views/dayDetails.js';
import { SOLAR_STATE, renderSolarPanel, _drawSolarPanel } from './views/solar/solarPanel.js';
import { registerCardHooks as registerSolarCardHooks } from './views/cardHooks.js';
installDayDetails();
registerSolarCardHooks({
  observerLocation: () =>
    SOLAR_STATE.lat != null && SOLAR_STATE.lon != null
      ? { lat: SOLAR_STATE.lat, lon: SOLAR_STATE.lon }
      : null,
});
Object.assign(window, {
  SOLAR_STATE,
  showDateInfoModal,
  _closeDateInfoModal,
  highlightDayCell,
  renderSolarPanel,
  _drawSolarPanel,
});
// Drift charts: the greatest-drifts block and the chart dialog.
import './views/drift/driftCharts.css';
import * as driftCharts from './views/drift/driftCharts.js';
Object.assign(window, {
  expandGreatestDrifts: driftCharts.expandGreatestDrifts,
  collapseGreatestDrifts: driftCharts.collapseGreatestDrifts,
  showSeasonDriftChart: driftCharts.showSeasonDriftChart,
  redrawSeasonDriftChart: driftCharts.redrawSeasonDriftChart,
  sdcNavStartYear: driftCharts.sdcNavStartYear,
  sdcSkipStep: driftCharts.sdcSkipStep,
  _sdcResetNavStep: driftCharts._sdcResetNavStep,
  SDC: null,
});
// Events: the store, backup files, the automatic snapshot, occurrences, chips and reminders.
import './events/eventChips.css';
import './events/eventDialog.css';
import * as events from './events/index.js';
events.install();
Object.defineProperties(window, Object.getOwnPropertyDescriptors(events.windowNames));
// ---- End of subsystem wiring. ----

// ---- Page shell, year cards and timelines ----
import { getCalendarArrays, getTodayInUserTimeZone } from './engine/index.js';
import { getStorage } from './platform/storage.js';
import { pageHooks } from './platform/pageHooks.js';
import { installCardCalendarEvents, renderCardCalendar } from './views/cardCalendar.js';
import {
  capturePreviousPosition,
  installYearButton,
  moveToYear,
  navigateCalendarByYears,
  navigationGoBack,
  setActiveViewButton,
  startContinuousNavigation,
  stopContinuousNavigation,
  switchViewMode,
  updateCalendarFromInputs,
  updateGoBackBtn,
} from './views/navigation.js';
import { AM_EPOCH_GREGORIAN, pageState, readStoredViewMode } from './views/pageState.js';
import { REFERENCE_FONTS_URL } from './views/referenceSections.js';
import {
  applyLayout,
  dismissSplash,
  getEnteredYearValueAndDisplay,
  setStatus,
  showTodayInYearDisplay,
  updateYearBoxSuffix,
} from './views/shell.js';
import {
  buildTimelineStaticMarks,
  goToToday,
  installTimelineEvents,
  jumpToTalvoPeriod,
  makeHeaderNavButtons,
  renderAgesTimeline,
  renderTalvoBands,
  renderTimeline,
  updateAllTimelinesFromAMYear,
} from './views/timelines.js';
import { todayAmYear } from './views/yearDays.js';

const SPLASH_FALLBACK_MS = 15000;
const TIMELINE_GUARD_MS = 300;
/** The maker's donation page, opened by the Support link. */
const DONATION_URL = 'https://ko-fi.com/talvocalendar';

// While the script loads: the calendar arrays for the whole range, the stored view mode.
const calendarArrays = getCalendarArrays(AM_EPOCH_GREGORIAN + 7002);
pageState.calendarViewMode = readStoredViewMode(getStorage());
setActiveViewButton(pageState.calendarViewMode);

Object.assign(window, {
  renderCardCalendar,
  updateCalendarFromInputs,
  navigateCalendarByYears,
  startContinuousNavigation,
  stopContinuousNavigation,
  capturePreviousPosition,
  updateGoBackBtn,
  navigationGoBack,
  updateAllTimelinesFromAMYear,
  jumpToTalvoPeriod,
  renderTimeline,
  renderAgesTimeline,
  renderTalvoBands,
  makeHeaderNavButtons,
  buildTimelineStaticMarks,
  setStatus,
  applyLayout,
  updateYearBoxSuffix,
  getEnteredYearValueAndDisplay,
  _dismissSplash: dismissSplash,
  useModalAMYearForNextRender: false,
});
// Navigation state other parts read and set by name.
for (const name of [
  'currentYear',
  'currentEra',
  'calendarViewMode',
  'isCurrentlyRendering',
  'renderingCompletePromise',
  'navigationHistory',
  'scrollToTodayAfterRender',
  'timelineStaticMarkersBuilt',
  'isManualTimelineScroll',
]) {
  Object.defineProperty(window, name, {
    get: () => pageState[name],
    set: (value) => {
      pageState[name] = value;
    },
    configurable: true,
  });
}
setTimeout(dismissSplash, SPLASH_FALLBACK_MS);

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
    ?.addEventListener('click', () => window.openHolidayModal?.());
  document
    .getElementById('view-all-events-btn')
    ?.addEventListener('click', () => window.openAllEventsModal?.());
  installCardCalendarEvents(document.getElementById('calendar'), { moveToYear, goToToday });
  const insights = document.getElementById('year-insights');
  insights?.addEventListener('click', (event) => {
    const toggle = event.target.closest('.Talvo-toggle');
    if (toggle) toggle.parentElement.classList.toggle('open');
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
  updateGoBackBtn();
}

/** The display faces of the reference sections; never holds up the first render. */
function requestReferenceFonts() {
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = REFERENCE_FONTS_URL;
  document.head.appendChild(link);
}

async function start() {
  window.scrollTo(0, 0);
  // The snapshot may replace lost writes before anything reads the events.
  await pageHooks.loadEmbeddedEvents();
  pageHooks.updateBackupButton();
  wireShell();

  const today = getTodayInUserTimeZone();
  pageState.currentEra = 'ad';
  pageState.currentYear = today.y;
  pageState.scrollToTodayAfterRender = false;
  applyLayout();

  const todayAm = todayAmYear(calendarArrays);
  let renderYear = today.y;
  if (pageState.calendarViewMode === 'Talvo-only') {
    renderYear = AM_EPOCH_GREGORIAN + todayAm;
    pageState.currentYear = renderYear;
  }
  renderTimeline(renderYear);
  renderCardCalendar(renderYear);
  updateYearBoxSuffix();
  showTodayInYearDisplay(today.y, todayAm, renderYear);

  setTimeout(() => {
    renderAgesTimeline(todayAm);
    renderTalvoBands(todayAm);
    const wrapper = document.getElementById('timeline-wrapper');
    const content = document.getElementById('timeline-content');
    if (wrapper && content) {
      pageState.isManualTimelineScroll = true;
      const left = (todayAm / 7000) * (content.offsetWidth - 100) + 50 - wrapper.clientWidth / 2;
      wrapper.scrollLeft = Math.max(0, left);
      setTimeout(() => {
        pageState.isManualTimelineScroll = false;
      }, TIMELINE_GUARD_MS);
    }
    window.disableCountdownInputs?.();
    requestReferenceFonts();
  }, 0);
}

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', start, { once: true });
} else {
  start();
}
