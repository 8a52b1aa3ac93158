// A way out of a start that never finishes (a store of events too large to
// draw, say): each start is noted in storage and the note removed once the
// calendar is ready. When a start finds the note of the previous one still
// there, that start did not finish (the user had to end the program: closing
// the window or reloading in order removes the note too), and
// this one is a safe start: the cards come first and their chips after, and
// the list of all events opens so that the user can delete what is too much.
import { now } from '../../platform/clock.js';
import { getStorage } from '../../platform/storage.js';
import { pageHooks } from '../../platform/pageHooks.js';
import { setStatus } from '../../views/shell.js';
import { afterNextDrawing, startEventsInSlices } from './chipsInSlices.js';

export const START_NOTE_KEY = 'am-start-unfinished';

/**
 * Call at start-up before the first drawing of the cards. Notes this start
 * (the note goes once that drawing is complete, chips included); answers true
 * when the previous start never got that far: then take the safe start.
 */
export function beginStartWatch() {
  const storage = getStorage();
  let unfinished = false;
  try {
    unfinished = storage?.getItem(START_NOTE_KEY) != null;
    storage?.setItem(START_NOTE_KEY, now().toISOString());
  } catch {
    // A storage that refuses the note watches nothing; the start goes on.
  }
  afterNextDrawing(endStartWatch);
  // Leaving the page in order (a reload, a close) is no sign of a start that hangs.
  globalThis.addEventListener?.('pagehide', endStartWatch, { once: true });
  return unfinished;
}

/** The start counts as finished: after its first drawing, or when the page is left in order. */
export function endStartWatch() {
  try {
    getStorage()?.removeItem(START_NOTE_KEY);
  } catch {
    // Nothing to undo: the next start will be a safe one.
  }
}

/**
 * The safe start: call before the first drawing of the cards. Once its cards
 * are in, the status line says why and the list of all events opens; then
 * the chips follow. Resolves when every chip is drawn.
 */
export function startSafely() {
  return startEventsInSlices({
    afterCardsDrawn() {
      setStatus(
        'Calendar ready. Safe start: the last start did not finish, so the events are drawn ' +
          'after the calendar. Delete what is too much in the list of all events.',
      );
      pageHooks.openAllEventsModal();
    },
  });
}
