// Builds the whole calendar file for a range of years and chosen categories,
// a year at a time with a pause between years (the caller's, which gives the
// window a turn), so a long range never holds the page up for long.
import { prolepticGregorianToJdn } from '../engine/index.js';
import { buildIcsEvents } from '../events/ics/icsWrite.js';
import { CATEGORIES, CATEGORY_KEYS, calendarEntriesOfYear } from './calendarEntries.js';
import {
  CALENDAR_END,
  calendarHead,
  componentsText,
  entryText,
  stampOf,
  withCategory,
} from './calendarWriter.js';

export const FIRST_YEAR = 1;
export const LAST_YEAR = 9999;
export const MAX_YEARS = 100;
const EVENTS_PER_SLICE = 200;

/** Why a choice cannot be exported, in the user's words; null when it can. */
export function choiceProblem({ fromYear, toYear, categories }) {
  if (!Number.isInteger(fromYear) || !Number.isInteger(toYear)) {
    return 'Enter the first and the last year as whole numbers.';
  }
  if (fromYear < FIRST_YEAR || toYear > LAST_YEAR) {
    return `The years must lie between ${FIRST_YEAR} and ${LAST_YEAR}.`;
  }
  if (fromYear > toYear) return 'The first year must not come after the last year.';
  if (toYear - fromYear + 1 > MAX_YEARS) return `Choose at most ${MAX_YEARS} years at once.`;
  if (!categories?.size || ![...categories].every((key) => CATEGORY_KEYS.includes(key))) {
    return 'Choose at least one kind of entry.';
  }
  return null;
}

const noPause = () => Promise.resolve();

/**
 * The calendar file. choice: {fromYear, toYear, categories (Set), amDatesBy};
 * inputs: {holidayRecords, eventItems ({record, listKey} of the store), zone,
 * now (Date), pause (awaited between years)}. Resolves to {text, counts
 * (entries by CATEGORIES value), leftOut (user events that could not be written)}.
 */
export async function buildCalendarFile(choice, inputs) {
  const problem = choiceProblem(choice);
  if (problem) throw new RangeError(problem);
  const { categories, fromYear, toYear } = choice;
  const pause = inputs.pause ?? noPause;
  const stamp = stampOf(inputs.now);
  const counts = Object.fromEntries([...categories].map((key) => [CATEGORIES[key], 0]));
  const options = {
    categories,
    amDatesBy: choice.amDatesBy,
    holidayRecords: inputs.holidayRecords ?? [],
    firstJdn: prolepticGregorianToJdn(fromYear, 1, 1),
    lastJdn: prolepticGregorianToJdn(toYear, 12, 31),
  };
  const chunks = [];
  for (let year = fromYear; year <= toYear; year++) {
    const entries = calendarEntriesOfYear(year, options);
    for (const entry of entries) counts[entry.category]++;
    chunks.push(entries.map((entry) => entryText(entry, stamp)).join(''));
    await pause();
  }
  const zones = new Set();
  const leftOut = [];
  if (categories.has('events')) {
    // The user's events a slice at a time too: a Talvo series is a century of dates.
    const items = inputs.eventItems ?? [];
    counts[CATEGORIES.events] = 0;
    for (let start = 0; start < items.length; start += EVENTS_PER_SLICE) {
      const own = buildIcsEvents(items.slice(start, start + EVENTS_PER_SLICE), {
        zone: inputs.zone,
        now: inputs.now,
        year: fromYear,
      });
      for (const name of own.zones) zones.add(name);
      leftOut.push(...own.leftOut);
      counts[CATEGORIES.events] += own.vevents.length;
      chunks.push(componentsText(withCategory(own.vevents, CATEGORIES.events)));
      await pause();
    }
  }
  const years = fromYear === toYear ? `${fromYear}` : `${fromYear}–${toYear}`;
  const head = calendarHead({
    name: 'Talvo Calendar',
    description: `The Talvo calendar for ${years}: ${Object.keys(counts).join(', ')}.`,
    zone: zones.size ? inputs.zone : null,
    zones: [...zones],
    year: fromYear,
  });
  return { text: head + chunks.join('') + CALENDAR_END, counts, leftOut };
}
