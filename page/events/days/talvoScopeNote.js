// The note above the cards of the Talvo view: how many of the drawn year's
// Gregorian events the view leaves out, and the switch that shows them on
// their AM days. Counted from the frame after the year's first one, in
// slices, so a year step does not wait for it.
import { afterNextPaint } from '../../platform/afterNextPaint.js';
import { createSlicer } from '../../platform/slices.js';
import { registerCardHooks } from '../../views/cardHooks.js';
import { setStatus } from '../../views/shell.js';
import { updateAllDayEventChips } from './chipsDom.js';
import { activateRenderCache, deactivateRenderCache } from '../../store/eventStorage.js';
import { addEventsLeftOutOfTalvoView } from './occurrences.js';
import {
  gregorianEventsShownInTalvoView,
  setGregorianEventsShownInTalvoView,
} from './talvoViewScope.js';

const $ = (id) => document.getElementById(id);

/** "4 Gregorian events not shown", "1 Gregorian event shown on its AM day", '' for none. */
export function leftOutText(count, shown) {
  if (!count) return '';
  const events = count === 1 ? 'Gregorian event' : 'Gregorian events';
  if (!shown) return `${count} ${events} not shown`;
  return `${count} ${events} shown on ${count === 1 ? 'its AM day' : 'their AM days'}`;
}

/** Days counted between two chances for the page to answer input (about a month). */
const DAYS_PER_STEP = 30;

let drawnDays = null;
let drawnCount = null; // what the drawn year's days leave out, once counted
let cancelCount = () => {};
let countRun = 0;

/**
 * Counts the drawn year's left-out events a few days at a time (a store with
 * a great many events makes this as long as drawing the year's chips) and
 * shows the number; a newer drawing abandons a count under way.
 */
async function showCount() {
  const run = ++countRun;
  const days = drawnDays;
  if (!$('talvo-scope-count') || !days) return;
  const seen = new Set();
  const pauseIfDue = createSlicer();
  for (let from = 0; from < days.length; from += DAYS_PER_STEP) {
    // The cache keeps one read of each stored list for a step's days.
    activateRenderCache();
    try {
      for (const day of days.slice(from, from + DAYS_PER_STEP)) {
        addEventsLeftOutOfTalvoView(seen, day);
      }
    } finally {
      deactivateRenderCache();
    }
    await pauseIfDue();
    if (run !== countRun) return;
  }
  drawnCount = seen.size;
  showCountText();
}

function showCountText() {
  const line = $('talvo-scope-count');
  if (line && drawnCount !== null) {
    line.textContent = leftOutText(drawnCount, gregorianEventsShownInTalvoView());
  }
}

function onYearDrawn(days) {
  cancelCount();
  countRun++;
  drawnDays = days;
  drawnCount = null;
  const note = $('talvo-scope-note');
  if (!note) return;
  note.hidden = days === null;
  // No number of another year stays while this one's is counted.
  $('talvo-scope-count').textContent = '';
  if (days === null) return;
  $('show-gregorian-in-talvo').checked = gregorianEventsShownInTalvoView();
  cancelCount = afterNextPaint(showCount);
}

function onSwitch(event) {
  if (!setGregorianEventsShownInTalvoView(event.target.checked)) {
    setStatus('This choice could not be stored; it applies until the calendar is closed.');
  }
  updateAllDayEventChips();
  // The switch changes what is shown, not what the rule leaves out: only the wording changes.
  showCountText();
}

export function installTalvoScopeNote() {
  if (!$('talvo-scope-note')) return;
  registerCardHooks({ yearDrawn: onYearDrawn });
  $('show-gregorian-in-talvo').addEventListener('change', onSwitch);
}
