// Changes to part of a series, each staged in a batch of the store so it is
// written whole or not at all: one occurrence skipped (an exception), one
// occurrence replaced (an override), or the series ended the day before an
// occurrence (its overrides from that day on go with the days they replaced).
import { idText } from '../../store/eventIds.js';
import { EVENTS_PREFIX, REPEATING_KEY, storageKeysWithPrefix } from '../../store/storeLists.js';
import { amKeyOf, gregorianDayOf } from '../days/occurrences.js';
import { amPointOfJdn } from '../days/seriesRules.js';
import { gregorianKeyOfJdn } from '../days/seriesZone.js';

const sameId = (id) => (record) => idText(record.id) === idText(id);
const jdnOf = (key) => gregorianDayOf(key)?.jdn ?? null;

/** The series' own day key (AM key for an AM series) of a Julian day number, or null. */
function seriesKeyOfJdn(series, jdn) {
  if (series.repeatType === 'am') {
    const am = amPointOfJdn(jdn);
    return am ? amKeyOf(am.y, am.m, am.d) : null;
  }
  return gregorianKeyOfJdn(jdn);
}

/** The stored series of that id in the batch, or null. */
export function stagedSeries(batch, id) {
  return batch.get(REPEATING_KEY).find(sameId(id)) ?? null;
}

function replaceSeries(batch, id, change) {
  batch.set(
    REPEATING_KEY,
    batch.get(REPEATING_KEY).map((r) => (sameId(id)(r) ? change(r) : r)),
  );
}

/** Stages "this event only" of a deletion: the occurrence becomes an exception of its series. */
export function stageSkipOccurrence(batch, id, occurrenceKey, time) {
  replaceSeries(batch, id, (series) => {
    const skipped = Array.isArray(series.exceptDates) ? series.exceptDates : [];
    if (skipped.includes(occurrenceKey)) return series;
    return { ...series, exceptDates: [...skipped, occurrenceKey], updatedAt: time };
  });
}

/** The first day of a series as a Julian day number (its AM start for an AM series). */
function startJdn(series) {
  if (series.repeatType === 'am') {
    return jdnOf(amKeyOf(series.amYear, series.amMonth, series.amDay));
  }
  return jdnOf(series.originalDate);
}

/**
 * Stages the end of series id on the day before occurrenceKey, with the
 * overrides of the days from then on removed; a series ended before its
 * first day is removed whole (its overrides with it). Returns the series as
 * it was, or null when it is not stored.
 */
export function stageEndBefore(batch, id, occurrenceKey, time) {
  const series = stagedSeries(batch, id);
  const cut = jdnOf(occurrenceKey);
  if (!series || cut === null) return null;
  const start = startJdn(series);
  const removeWhole = start === null || cut <= start;
  const target = idText(id);
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const list = batch.get(key);
    const kept = list.filter((record) => {
      if (record.seriesId == null || idText(record.seriesId) !== target) return true;
      const replaced = jdnOf(record.occurrenceDate);
      return !removeWhole && replaced !== null && replaced < cut;
    });
    if (kept.length !== list.length) batch.set(key, kept);
  }
  if (removeWhole) {
    batch.set(
      REPEATING_KEY,
      batch.get(REPEATING_KEY).filter((r) => !sameId(id)(r)),
    );
  } else {
    const until = seriesKeyOfJdn(series, cut - 1);
    replaceSeries(batch, id, (r) => {
      const earlier = r.repeatUntil && jdnOf(r.repeatUntil);
      if (earlier != null && earlier < cut) return r;
      return { ...r, repeatUntil: until, updatedAt: time };
    });
  }
  return series;
}

/** The override record of a series' occurrence: a one-off carrying seriesId and occurrenceDate. */
export function overrideRecord(record, series, occurrenceKey) {
  return { ...record, seriesId: idText(series.id), occurrenceDate: occurrenceKey };
}
