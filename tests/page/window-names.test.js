// The page-wide names the views offer for page/main.js to mirror onto window:
// every handle that tests, markup and automation use, with changing values as
// accessors onto module state; and the registries that fail loudly on typos.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { windowNames, pageState, registerCardHooks } from '../../page/views/index.js';
import { combineNames, stateMirror } from '../../page/platform/windowNames.js';

const FUNCTIONS = `renderCardCalendar updateCalendarFromInputs navigateCalendarByYears
  updateAllTimelinesFromAMYear jumpToTalvoPeriod renderTimeline showDateInfoModal
  expandGreatestDrifts collapseGreatestDrifts showSeasonDriftChart redrawSeasonDriftChart
  sdcNavStartYear sdcSkipStep _sdcResetNavStep setStatus applyLayout updateYearBoxSuffix
  getEnteredYearValueAndDisplay _dismissSplash startContinuousNavigation
  stopContinuousNavigation capturePreviousPosition updateGoBackBtn navigationGoBack
  renderAgesTimeline renderTalvoBands makeHeaderNavButtons buildTimelineStaticMarks
  _closeDateInfoModal highlightDayCell renderSolarPanel _drawSolarPanel`.split(/\s+/);
const STATE = `currentYear currentEra calendarViewMode isCurrentlyRendering
  renderingCompletePromise navigationHistory scrollToTodayAfterRender
  timelineStaticMarkersBuilt isManualTimelineScroll useModalAMYearForNextRender`.split(/\s+/);

test('views offer every page-wide function and mirror the navigation state both ways', () => {
  for (const name of FUNCTIONS) assert.equal(typeof windowNames[name], 'function', name);
  for (const name of [...STATE, 'SDC', '_locationResult', '_solarLiveInterval']) {
    assert.equal(typeof Object.getOwnPropertyDescriptor(windowNames, name)?.get, 'function', name);
  }
  assert.equal(typeof windowNames.SOLAR_STATE, 'object');
  const saved = pageState.currentYear;
  windowNames.currentYear = 1234;
  assert.equal(pageState.currentYear, 1234);
  pageState.currentYear = saved;
  assert.equal(windowNames.currentYear, saved);
  // A closed chart, no refresh timer, no highlight: what tests read before opening anything.
  assert.equal(windowNames.SDC, null);
  assert.equal(windowNames._solarLiveInterval, null);
  assert.equal(windowNames._reapplyDateHighlight, undefined);
});

test('combining names copies accessors without reading them and refuses a name twice', () => {
  let reads = 0;
  const state = { n: 1 };
  const combined = combineNames(
    { f: () => 'f' },
    {
      get counted() {
        reads += 1;
        return 0;
      },
    },
    stateMirror(state, { alias: 'n' }),
  );
  assert.equal(reads, 0);
  combined.alias = 5;
  assert.equal(state.n, 5);
  assert.throws(() => combineNames({ a: 1 }, { a: 2 }), /"a" is offered twice/);
});

test('card hooks: a misspelt or non-function hook is refused', () => {
  assert.throws(() => registerCardHooks({ observerLocaton: () => null }), /unknown card hook/);
  assert.throws(() => registerCardHooks({ observerLocation: 'here' }), TypeError);
});
