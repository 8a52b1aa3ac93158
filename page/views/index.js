// Public names of the calendar views: the page shell and navigation, the year
// cards, the timelines, the day details dialog with its solar and sky panel
// (solar/), and the drift charts (drift/). install() runs while the script
// loads, start() once the document is parsed; windowNames are the names
// page/main.js mirrors onto window.
import { combineNames, stateMirror } from '../platform/windowNames.js';
import { renderCardCalendar } from './cardCalendar.js';
import {
  activeDateHighlight,
  getLiveRefreshTimer,
  highlightDayCell,
  showDateInfoModal,
  _closeDateInfoModal,
} from './dayDetails.js';
import { windowNames as driftWindowNames } from './drift/index.js';
import {
  capturePreviousPosition,
  navigateCalendarByYears,
  navigationGoBack,
  startContinuousNavigation,
  stopContinuousNavigation,
  updateCalendarFromInputs,
  updateGoBackBtn,
} from './navigation.js';
import { pageState } from './pageState.js';
import {
  applyLayout,
  dismissSplash,
  getEnteredYearValueAndDisplay,
  setStatus,
  updateYearBoxSuffix,
} from './shell.js';
import { windowNames as solarWindowNames } from './solar/index.js';
import {
  buildTimelineStaticMarks,
  jumpToTalvoPeriod,
  makeHeaderNavButtons,
  renderAgesTimeline,
  renderTalvoBands,
  renderTimeline,
  updateAllTimelinesFromAMYear,
} from './timelines.js';

export { install, start } from './startup.js';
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
export { pageState } from './pageState.js';
export {
  renderTimeline,
  renderAgesTimeline,
  renderTalvoBands,
  updateAllTimelinesFromAMYear,
  jumpToTalvoPeriod,
  makeHeaderNavButtons,
} from './timelines.js';
export { showDateInfoModal, highlightDayCell } from './dayDetails.js';
export { SOLAR_STATE, renderSolarPanel, _parseDmStr, _ddToDmStr } from './solar/index.js';
export {
  expandGreatestDrifts,
  collapseGreatestDrifts,
  showSeasonDriftChart,
} from './drift/index.js';

const functions = {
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
  showDateInfoModal,
  _closeDateInfoModal,
  highlightDayCell,
};

// Navigation and render state that other code and tests read and set by name.
const navigationState = stateMirror(pageState, {
  currentYear: 'currentYear',
  currentEra: 'currentEra',
  calendarViewMode: 'calendarViewMode',
  isCurrentlyRendering: 'isCurrentlyRendering',
  renderingCompletePromise: 'renderingCompletePromise',
  navigationHistory: 'navigationHistory',
  scrollToTodayAfterRender: 'scrollToTodayAfterRender',
  timelineStaticMarkersBuilt: 'timelineStaticMarkersBuilt',
  isManualTimelineScroll: 'isManualTimelineScroll',
  useModalAMYearForNextRender: 'useModalAMYearForNextRender',
  currentModalDate: 'modalDateKey',
  currentModalAMDate: 'modalAmDate',
  _lastClickFromTalvoCell: 'lastClickFromTalvoCell',
});

// The day dialog's refresh timer and date highlight, read-only.
const dayDetailsState = {
  get _solarLiveInterval() {
    return getLiveRefreshTimer();
  },
  get _reapplyDateHighlight() {
    return activeDateHighlight()?.reapply;
  },
  get _clearDateHighlight() {
    return activeDateHighlight()?.clear;
  },
};

export const windowNames = combineNames(
  functions,
  navigationState,
  dayDetailsState,
  solarWindowNames,
  driftWindowNames,
);
