// The day's event list in the event dialog: filled for a day, refilled after
// every change; its Delete needs a second press within 3 seconds, or for a
// series asks whether to delete this event only, this and the following, or
// all. A day of thousands of events shows them a page at a time: "Show more"
// adds the next.
import { pageState } from '../../views/pageState.js';
import { updateCalendarFromInputs } from '../../views/navigation.js';
import { clearCountdownCache } from '../days/countdowns.js';
import {
  LIST_PAGE_SIZE,
  NO_EVENTS_HTML,
  eventItemsHtml,
  moreEventsButtonHtml,
} from './eventListMarkup.js';
import { gregorianKeyOf } from './eventFormFields.js';
import { EventStorage } from '../../store/eventStorage.js';
import { getEventsForDate } from '../days/occurrences.js';
import { StoreWriteError } from '../../store/storeNotices.js';
import { commitUserChange } from '../../store/eventStorage.js';
import { ListBatch } from '../../store/storeLists.js';
import { now } from '../../platform/clock.js';
import { askSeriesScope } from './seriesChoice.js';
import { stageEndBefore, stageSkipOccurrence } from './seriesEdits.js';

const CONFIRM_MS = 3000;
const CONFIRM_COLOUR = '#991b1b';
// Each link draws a block of its own: a page of events with many links ends early.
const MAX_LINKS_PER_PAGE = 300;

// The day listed: its events, how many are drawn, and what their markup reads.
let listed = { dateKey: null, amDate: null, events: [], shown: 0, ctx: null };
const disarmTimers = new WeakMap();

/** Where the page from `start` ends: at LIST_PAGE_SIZE events or once they carry MAX_LINKS_PER_PAGE links. */
function pageEnd(events, start) {
  const last = Math.min(events.length, start + LIST_PAGE_SIZE);
  let links = 0;
  for (let i = start; i < last; i++) {
    links += Array.isArray(events[i].linkedEvents) ? events[i].linkedEvents.length : 0;
    if (links > MAX_LINKS_PER_PAGE && i > start) return i;
  }
  return last;
}

/** Adds the next page of the listed events, with a "Show more" after it while some remain. */
function appendPage(container) {
  const { events, shown, ctx } = listed;
  const end = pageEnd(events, shown);
  container.querySelector(':scope > .event-list-more')?.remove();
  container.insertAdjacentHTML(
    'beforeend',
    eventItemsHtml(events, shown, end, ctx) + moreEventsButtonHtml(events.length - end),
  );
  listed.shown = end;
}

/** Fills the list for a day (its key and AM date {m, d, y} or null): its first page. */
export function renderEventsList(dateKey, amDate, fromTalvoCell = false) {
  const container = document.getElementById('events-container');
  if (!container) return;
  const events = getEventsForDate(dateKey, amDate, fromTalvoCell);
  const ctx = {
    dateKey,
    gregorianKey: gregorianKeyOf(dateKey) ?? dateKey,
    amDate,
    talvoView: pageState.calendarViewMode === 'Talvo-only',
  };
  listed = { dateKey, amDate, events, shown: 0, ctx };
  if (!events.length) {
    container.innerHTML = NO_EVENTS_HTML;
    return;
  }
  container.textContent = '';
  appendPage(container);
}

/** "Show more": the next page, with the focus on its first event's first button. */
export function showMoreEvents() {
  const container = document.getElementById('events-container');
  if (!container) return;
  const first = listed.shown;
  appendPage(container);
  container.querySelectorAll(':scope > .event-item')[first]?.querySelector('button')?.focus();
}

/** After a deletion: the counters, the list, and the year drawn again (chips included). */
function afterDelete() {
  clearCountdownCache();
  renderEventsList(listed.dateKey, listed.amDate);
  updateCalendarFromInputs();
}

/** Runs a deletion; a refused write is told through onError and nothing is removed. */
function deleteWith(remove, onError) {
  try {
    remove();
  } catch (error) {
    if (!(error instanceof StoreWriteError)) throw error;
    onError(error.message.split('\n')[0]);
    return;
  }
  afterDelete();
}

/** Deletes this occurrence of a series, it and the following, or all, as the user chooses. */
async function deleteFromSeries(button, onError) {
  const { id, occurrence, title } = button.dataset;
  const scope = await askSeriesScope({
    title: 'Delete a repeating event',
    text: `“${title}” repeats. Delete:`,
  });
  if (!scope) return;
  deleteWith(() => {
    if (scope === 'all' || !occurrence) {
      EventStorage.deleteRepeatingEvent(id);
      return;
    }
    const batch = new ListBatch();
    const time = now().toISOString();
    if (scope === 'only') stageSkipOccurrence(batch, id, occurrence, time);
    else stageEndBefore(batch, id, occurrence, time);
    commitUserChange(batch);
  }, onError);
}

/**
 * A series asks which of its days to delete. Otherwise the first press arms
 * the button for 3 s and the second press within that time deletes.
 */
export function onDeletePress(button, onError) {
  if (button.dataset.repeating === 'true') {
    deleteFromSeries(button, onError);
    return;
  }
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
  // A one-off event is removed by id from every day list, so one filed under
  // a wrong key goes too; one batch, so a refused write removes nothing.
  deleteWith(() => EventStorage.powerDeleteEvent(button.dataset.id), onError);
}
