// Public names of the calendar views: the page shell and navigation, the year
// cards, the timelines, the day details dialog with its solar and sky panel,
// and the drift charts. page/main.js wires them to the DOM and to window.
export {
  setStatus,
  applyLayout,
  getEnteredYearValueAndDisplay,
  updateYearBoxSuffix,
  dismissSplash,
} from './shell.js';
export {
  updateCalendarFromInputs,
  navigateCalendarByYears,
  startContinuousNavigation,
  stopContinuousNavigation,
  capturePreviousPosition,
  updateGoBackBtn,
  navigationGoBack,
  switchViewMode,
} from './navigation.js';
export { renderCardCalendar } from './cardCalendar.js';
export { registerCardHooks } from './cardHooks.js';
export {
  renderTimeline,
  renderAgesTimeline,
  renderTalvoBands,
  updateAllTimelinesFromAMYear,
  jumpToTalvoPeriod,
  makeHeaderNavButtons,
} from './timelines.js';
export { showDateInfoModal, highlightDayCell } from './dayDetails.js';
export { SOLAR_STATE, renderSolarPanel } from './solar/solarPanel.js';
export { _parseDmStr, _ddToDmStr } from './solar/solarPanelCoords.js';
export {
  expandGreatestDrifts,
  collapseGreatestDrifts,
  showSeasonDriftChart,
} from './drift/driftCharts.js';
