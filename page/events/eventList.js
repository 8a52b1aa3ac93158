// The day's event list in the event dialog: filled for a day, refilled after
// every change; its Delete needs a second press within 3 seconds.
import { pageState } from '../views/pageState.js';
import { updateCalendarFromInputs } from '../views/navigation.js';
import { clearCountdownCache } from './countdowns.js';
import { eventListHtml } from './eventListMarkup.js';
import { gregorianKeyOf } from './eventFormFields.js';
import { EventStorage } from './eventStorage.js';
import { getEventsForDate } from './occurrences.js';
import { StoreWriteError } from './storeNotices.js';

const CONFIRM_MS = 3000;
const CONFIRM_COLOUR = '#991b1b';

let listed = { dateKey: null, amDate: null };
const disarmTimers = new WeakMap();

/** Fills the list for a day (its key and AM date {m, d, y} or null). */
export function renderEventsList(dateKey, amDate, fromTalvoCell = false) {
  const container = document.getElementById('events-container');
  if (!container) return;
  listed = { dateKey, amDate };
  const events = getEventsForDate(dateKey, amDate, fromTalvoCell);
  container.innerHTML = eventListHtml(events, {
    dateKey,
    gregorianKey: gregorianKeyOf(dateKey) ?? dateKey,
    amDate,
    talvoView: pageState.calendarViewMode === 'Talvo-only',
  });
}

/** After a deletion: the counters, the list, and the year drawn again (chips included). */
function afterDelete() {
  clearCountdownCache();
  renderEventsList(listed.dateKey, listed.amDate);
  updateCalendarFromInputs();
}

/** First press arms the button for 3 s; the second press within that time deletes. */
export function onDeletePress(button, onError) {
  if (button.dataset.armed !== 'true') {
    button.dataset.armed = 'true';
    const text = button.textContent;
    button.textContent = 'Confirm Delete?';
    button.style.background = CONFIRM_COLOUR;
    disarmTimers.set(
      button,
      setTimeout(() => {
        button.dataset.armed = '';
        button.textContent = text;
        button.style.background = '';
      }, CONFIRM_MS),
    );
    return;
  }
  clearTimeout(disarmTimers.get(button));
  const { id, repeating } = button.dataset;
  try {
    // A one-off event is removed by id from every day list, so one filed under
    // a wrong key goes too; one batch, so a refused write removes nothing.
    if (repeating === 'true') EventStorage.deleteRepeatingEvent(id);
    else EventStorage.powerDeleteEvent(id);
  } catch (error) {
    if (!(error instanceof StoreWriteError)) throw error;
    onError(error.message.split('\n')[0]);
    return;
  }
  afterDelete();
}
