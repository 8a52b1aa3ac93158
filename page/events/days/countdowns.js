// Day counters before and after events ("5 days until", "D3"). The events
// that carry counters are collected at most once a second (writers may drop
// the collection at once with clearCountdownCache); each day then costs one
// pass over those few candidates.
import { getStorage } from '../../platform/storage.js';
import { amDateToJdnGlobal } from '../../engine/index.js';
import { EventStorage } from '../../store/eventStorage.js';
import {
  EVENTS_PREFIX,
  onListsWritten,
  readGeneration,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';
import { gregorianDayOf } from './occurrences.js';

const CACHE_MS = 1000;
// A day list without either flag set to true holds no candidate: skip parsing it.
const MAY_HOLD_COUNTER = /"showCountdown(?:Before)?"\s*:\s*true/;

let countdownEventsCache = null;
let countdownEventsCacheTime = 0;
// The store's data generation when the candidates were collected: while it is
// unchanged, collecting again would give the same list, so an old list is kept.
let countdownEventsGeneration = -1;

/** Forces the next lookup to collect the candidates afresh. */
export function clearCountdownCache() {
  countdownEventsCache = null;
}

function hasCounter(event) {
  return (
    (event?.showCountdown === true && Number(event.countdownDays) > 0) ||
    (event?.showCountdownBefore === true && Number(event.countdownBeforeDays) > 0)
  );
}

/** Day number of a candidate's event: its key, or the AM start of an AM series. */
function eventDayNumber(event, key) {
  if (typeof key === 'string' && key.startsWith('AM-')) return gregorianDayOf(key)?.jdn ?? null;
  if (event.repeatType === 'am' && event.amYear != null && event.amMonth && event.amDay != null) {
    return amDateToJdnGlobal(event.amYear, event.amMonth, event.amDay);
  }
  return gregorianDayOf(key)?.jdn ?? null;
}

function collectCandidates() {
  const candidates = [];
  const add = (event, key) => {
    if (!hasCounter(event)) return;
    const jdn = eventDayNumber(event, key);
    if (jdn !== null) candidates.push({ event, key, jdn });
  };
  const storage = getStorage();
  for (const name of storageKeysWithPrefix(EVENTS_PREFIX)) {
    if (!MAY_HOLD_COUNTER.test(storage.getItem(name) ?? '')) continue;
    const key = name.slice(EVENTS_PREFIX.length);
    for (const event of EventStorage.getEvents(key)) add(event, key);
  }
  for (const event of EventStorage.getRepeatingEvents()) add(event, event.originalDate);
  return candidates;
}

function candidates() {
  const t = Date.now();
  if (!countdownEventsCache || t - countdownEventsCacheTime > CACHE_MS) {
    const generation = readGeneration();
    if (!countdownEventsCache || generation !== countdownEventsGeneration) {
      countdownEventsCache = collectCandidates();
      countdownEventsGeneration = generation;
    }
    countdownEventsCacheTime = t;
  }
  return countdownEventsCache;
}

// Every change committed through the store shows in the counters at once.
onListsWritten(clearCountdownCache);

/**
 * Countdown entries of a day: copies of events with `daysSinceStart` (after
 * the event; the event day is 0, or 1 with countdownStartAtZero) or
 * `daysUntil` (before it), `isCountdownBefore`, and `originalDate` set to
 * the key the event was found under.
 */
export function getCountdownEventsForDate(dateKey) {
  const day = gregorianDayOf(dateKey);
  if (!day) return [];
  const entries = [];
  for (const { event, key, jdn } of candidates()) {
    const diff = day.jdn - jdn;
    if (event.showCountdown === true && Number(event.countdownDays) > 0) {
      const fromOne = event.countdownStartAtZero === true;
      const a = diff + (fromOne ? 1 : 0);
      if (a >= (fromOne ? 1 : 0) && a <= Number(event.countdownDays)) {
        entries.push({ ...event, originalDate: key, isCountdownBefore: false, daysSinceStart: a });
        continue;
      }
    }
    if (event.showCountdownBefore === true && Number(event.countdownBeforeDays) > 0 && diff < 0) {
      const u = -diff + (event.countdownBeforeStartAtZero === true ? 1 : 0);
      if (u >= 1 && u <= Number(event.countdownBeforeDays)) {
        entries.push({ ...event, originalDate: key, isCountdownBefore: true, daysUntil: u });
      }
    }
  }
  return entries;
}
