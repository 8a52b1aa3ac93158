// Where the lookups get the holiday records from: the event store's list
// under "am-custom-holidays". An unreadable value is never rewritten: the calendar
// renders without custom holidays, keeps the stored text as it is and says so
// once per distinct stored text.
import { EventStorage } from '../store/index.js';
import { getStorage } from '../platform/storage.js';

export const CUSTOM_HOLIDAYS_KEY = 'am-custom-holidays';

let cached = null; // the parsed list, kept until the holiday caches are dropped
let reportedText = null;

function reportUnreadable(text, reason) {
  if (reportedText === text) return;
  reportedText = text;
  console.error(
    `Custom holidays could not be read (${reason}); the calendar shows them once the stored ` +
      `"${CUSTOM_HOLIDAYS_KEY}" value is repaired. The stored text was left untouched.`,
  );
}

function parseRecords(text) {
  if (text == null) return [];
  let value;
  try {
    value = JSON.parse(text);
  } catch (error) {
    reportUnreadable(text, error.message);
    return [];
  }
  if (!Array.isArray(value)) {
    reportUnreadable(text, 'not a list');
    return [];
  }
  return value;
}

/**
 * The stored holiday records. The same array is answered until
 * forgetCustomHolidays, so the lookups keep their caches between calls.
 */
export function readCustomHolidays(storage = getStorage()) {
  if (cached) return cached;
  let text = null;
  try {
    text = storage?.getItem(CUSTOM_HOLIDAYS_KEY) ?? null;
  } catch {
    text = null;
  }
  // The store answers [] for a damaged list; the text is checked here so the
  // calendar can say why its custom holidays are missing.
  cached = parseRecords(text);
  if (cached.length) {
    try {
      cached = EventStorage.getCustomHolidays();
    } catch (error) {
      reportUnreadable(text, error.message);
      cached = [];
    }
  }
  return cached;
}

/** Drops the parsed list: the next read sees the stored value again. */
export function forgetCustomHolidays() {
  cached = null;
}
