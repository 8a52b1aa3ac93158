// The note above the cards of the Talvo view: how many of the drawn year's
// Gregorian events the view leaves out, and the switch that shows them on
// their AM days. Counted once the year's first frame is painted, so a year
// step does not wait for it.
import { afterNextPaint } from '../platform/afterNextPaint.js';
import { registerCardHooks } from '../views/cardHooks.js';
import { setStatus } from '../views/shell.js';
import { updateAllDayEventChips } from './chipsDom.js';
import { activateRenderCache, deactivateRenderCache } from './eventStorage.js';
import { countEventsLeftOutOfTalvoView } from './occurrences.js';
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

let drawnDays = null;
let cancelCount = () => {};

function showCount() {
  const line = $('talvo-scope-count');
  if (!line || !drawnDays) return;
  activateRenderCache();
  let count;
  try {
    count = countEventsLeftOutOfTalvoView(drawnDays);
  } finally {
    deactivateRenderCache();
  }
  line.textContent = leftOutText(count, gregorianEventsShownInTalvoView());
}

function onYearDrawn(days) {
  cancelCount();
  drawnDays = days;
  const note = $('talvo-scope-note');
  if (!note) return;
  note.hidden = days === null;
  if (days === null) return;
  $('show-gregorian-in-talvo').checked = gregorianEventsShownInTalvoView();
  cancelCount = afterNextPaint(showCount);
}

function onSwitch(event) {
  if (!setGregorianEventsShownInTalvoView(event.target.checked)) {
    setStatus('This choice could not be stored; it applies until the calendar is closed.');
  }
  updateAllDayEventChips();
  showCount();
}

export function installTalvoScopeNote() {
  if (!$('talvo-scope-note')) return;
  registerCardHooks({ yearDrawn: onYearDrawn });
  $('show-gregorian-in-talvo').addEventListener('change', onSwitch);
}
