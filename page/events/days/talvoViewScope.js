// Whether the Talvo view also shows the events of the Gregorian calendar
// (imported ones included) on their AM days. By default it leaves them out;
// the choice is kept in storage.
import { getStorage } from '../../platform/storage.js';

export const SHOW_GREGORIAN_KEY = 'talvoViewShowsGregorianEvents';

let shown = null;

export function gregorianEventsShownInTalvoView() {
  if (shown === null) {
    try {
      shown = getStorage()?.getItem(SHOW_GREGORIAN_KEY) === 'true';
    } catch {
      shown = false;
    }
  }
  return shown;
}

/** Sets the choice; false when storage refused it (it still applies until reload). */
export function setGregorianEventsShownInTalvoView(on) {
  shown = on === true;
  try {
    getStorage()?.setItem(SHOW_GREGORIAN_KEY, String(shown));
    return true;
  } catch {
    return false;
  }
}
