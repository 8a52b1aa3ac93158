// The occurrences that carry a reminder over a run of days: one-off events
// filed under each day (and its AM key) and every day a repeating series
// matches. Shared by the page's reminder check and the reminder schedule the
// background service reads, so both see the same occurrences.
import {
  calculateAMFromGregorian,
  jdnToProlepticGregorian,
  toGregorianKey,
} from '../../engine/index.js';
import { EventStorage } from '../../store/eventStorage.js';
import { amKeyOf, compileOccurrences, lookupOf } from './occurrences.js';

/** `count` days from Julian day `firstJdn`: Gregorian key, AM date and the lookup the rules read. */
export function reminderDays(firstJdn, count) {
  const days = [];
  for (let i = 0; i < count; i++) {
    const g = jdnToProlepticGregorian(firstJdn + i);
    const dateKey = toGregorianKey(g.y, g.m, g.d);
    const am = calculateAMFromGregorian(dateKey);
    const amDate = am?.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null;
    days.push({ dateKey, amDate, lookup: lookupOf(dateKey, amDate) });
  }
  return days;
}

/**
 * Every {event, dateKey, repeating} with a reminder text on the days given:
 * one-off events in day order, then each repeating series once per matching day
 * (a zoned series as a copy at the local time of that day's occurrence).
 */
export function reminderOccurrences(days) {
  const found = [];
  for (const day of days) {
    const lists = [EventStorage.getEvents(day.dateKey)];
    if (day.amDate)
      lists.push(EventStorage.getEvents(amKeyOf(day.amDate.y, day.amDate.m, day.amDate.d)));
    for (const list of lists) {
      for (const event of list) {
        if (event.reminder && event.isRepeating !== true)
          found.push({ event, dateKey: day.dateKey, repeating: false });
      }
    }
  }
  for (const event of EventStorage.getRepeatingEvents()) {
    if (!event.reminder) continue;
    const occurrenceOn = compileOccurrences(event);
    for (const day of days) {
      const occurrence = occurrenceOn(day.lookup);
      if (occurrence) found.push({ event: occurrence, dateKey: day.dateKey, repeating: true });
    }
  }
  return found;
}
