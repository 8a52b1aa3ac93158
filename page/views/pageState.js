// Global navigation and render state of the page, shared by the shell, the
// year cards and the timelines. Plain data and pure helpers: importing this
// module touches neither document nor window.
export const MAX_NAV_HISTORY = 20;
export const VIEW_MODE_KEY = 'calendarViewMode';

export const pageState = {
  currentYear: 2024,
  currentEra: 'ad',
  calendarViewMode: 'dual',
  isCurrentlyRendering: false,
  renderingCompletePromise: Promise.resolve(),
  navigationHistory: [],
  navigationTimeout: null,
  navigationInterval: null,
  isManualTimelineScroll: false,
  timelineScrollTimeout: null,
  currentViewingGregorianYear: null,
  timelineStaticMarkersBuilt: false,
  allMonthNamesHidden: true,
  scrollToTodayAfterRender: false,
  drawnAmYear: null, // AM year of the cards of the last Talvo-only render (null after a dual one)
  // The day of the open (or last opened) day dialog: its Gregorian key and AM date record.
  modalDateKey: null,
  modalAmDate: null,
  // One-shot: the next Talvo-only render draws the AM year of modalAmDate.
  useModalAMYearForNextRender: false,
  // Whether the last day click came from a cell of the Talvo-only view.
  lastClickFromTalvoCell: false,
};

/** The viewed Gregorian (astronomical) year of the year controls. */
export function viewedGregorianYear(state = pageState) {
  return state.currentEra === 'bc' ? 1 - state.currentYear : state.currentYear;
}

/** Writes Gregorian year g into the year controls as era and year number. */
export function setViewedGregorianYear(g, state = pageState) {
  if (g < 1) {
    state.currentEra = 'bc';
    state.currentYear = 1 - g;
  } else {
    state.currentEra = 'ad';
    state.currentYear = g;
  }
}

/** Appends a snapshot, dropping the oldest beyond the cap. */
export function pushSnapshot(history, snapshot, cap = MAX_NAV_HISTORY) {
  history.push(snapshot);
  while (history.length > cap) history.shift();
  return history;
}

/** "dual" unless the stored text is exactly "Talvo-only"; unreadable storage gives "dual". */
export function readStoredViewMode(storage) {
  try {
    return storage?.getItem(VIEW_MODE_KEY) === 'Talvo-only' ? 'Talvo-only' : 'dual';
  } catch {
    return 'dual';
  }
}

export function writeStoredViewMode(storage, mode) {
  try {
    storage?.setItem(VIEW_MODE_KEY, mode);
  } catch {
    // Storage disabled or full: the mode still applies until reload.
  }
}
