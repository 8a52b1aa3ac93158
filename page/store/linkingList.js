// Orders day keys for the link picker: Gregorian keys first by day number
// (so BC years sort before AD ones), then AM keys by year, month in calendar
// order (Leap Week last) and day. Year 0 and day 0 are ordinary values.
import { parseAMKey, parseGregorianKey, prolepticGregorianToJdn } from '../engine/dayNumbers.js';
import { MONTHS } from '../engine/amCalendar.js';

const AM_MONTH_ORDER = new Map([
  ...MONTHS.map((m, i) => [m, i]),
  ['Adar II', 11.5],
  ['Leap Week', 12],
]);

/** A sort key [group, a, b, c]: group 0 Gregorian, 1 AM, 2 unreadable. */
export function dateKeySortKey(dateKey) {
  if (typeof dateKey === 'string' && dateKey.startsWith('AM-')) {
    const am = parseAMKey(dateKey);
    const month = AM_MONTH_ORDER.get(am?.month);
    if (am && month !== undefined) return [1, am.year, month, am.day];
    return [2, 0, 0, 0];
  }
  const g = parseGregorianKey(dateKey);
  return g ? [0, prolepticGregorianToJdn(g.y, g.m, g.d), 0, 0] : [2, 0, 0, 0];
}

function compareSortKeys(ka, kb) {
  for (let i = 0; i < 4; i++) if (ka[i] !== kb[i]) return ka[i] - kb[i];
  return 0;
}

export function compareDateKeys(a, b) {
  return compareSortKeys(dateKeySortKey(a), dateKeySortKey(b));
}

/** The key a repeating event is listed under: its AM start for AM series, else its Gregorian start. */
export function repeatingEventDateKey(event) {
  const isAm = event.repeatType === 'am' || event.createdWithCalendarType === 'am';
  const hasAmParts = event.amYear != null && event.amMonth != null && event.amDay != null;
  if (isAm && hasAmParts) return `AM-${event.amYear}-${event.amMonth}-${event.amDay}`;
  return event.originalDate ?? event.eventDate;
}

/** Sorts linking entries by their dateKey; entries of one day keep their order. */
export function sortLinkingEntries(entries) {
  const keyed = entries.map((entry) => ({ entry, key: dateKeySortKey(entry.dateKey) }));
  keyed.sort((x, y) => compareSortKeys(x.key, y.key));
  return keyed.map((k) => k.entry);
}
