// How the manager changes the holiday list: every change goes through the
// event store's holiday accessors (which commit all or nothing, refresh the
// automatic snapshot and tell the user when storage refuses the write), then
// the holiday caches are dropped. A refused write answers false and changes
// nothing, so the caller never reports it as done.
import { EventStorage, StoreWriteError } from '../../store/index.js';
import { getEnteredYearValueAndDisplay, renderCardCalendar } from '../../views/index.js';
import { invalidateHolidaysCache } from '../wiring.js';

/** The stored holiday records ([] when the list is damaged; its text is kept and reported). */
export const readHolidays = () => EventStorage.getCustomHolidays();

/** Runs a store change; true once written, false when storage refused it. */
export function changeHolidays(write) {
  try {
    write(EventStorage);
  } catch (error) {
    if (error instanceof StoreWriteError) return false;
    throw error;
  }
  invalidateHolidaysCache();
  return true;
}

/** Redraws the year cards for the year in the year box. */
export function rerenderYear() {
  renderCardCalendar(getEnteredYearValueAndDisplay().jsYear);
}
