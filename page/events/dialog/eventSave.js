// Saving the event form: the values read from the form become an event
// record, which is filed under its key or in the repeating list; an edited
// event moves between keys and lists as its date, calendar or repeat state
// changed. Every save is one batch of the store (all lists written or none),
// so a full storage leaves the stored events exactly as they were.
import { calculateAMFromGregorian, calculateGregorianFromAM } from '../../engine/index.js';
import { now } from '../../platform/clock.js';
import { commitUserChange } from '../../store/eventStorage.js';
import { idText, newEventId } from '../../store/eventIds.js';
import { amKeyOf, gregorianKeyFromFields, normaliseKey, parseTimeText } from './eventFormRules.js';
import { stageLinkScrub } from '../../store/links.js';
import { overrideRecord, stageEndBefore, stagedSeries } from './seriesEdits.js';
import { readSeriesFields, zonedToLocal } from './seriesSave.js';
import {
  EVENTS_PREFIX,
  ListBatch,
  REPEATING_KEY,
  storageKeysWithPrefix,
} from '../../store/storeLists.js';

const blank = (value) => value === undefined || value === null || String(value).trim() === '';

/** The start of the form: {startKey, eventDate, am} or {error, focus}. */
function readStart(values, dialog) {
  if (values.calendarType === 'am') {
    const { year, month, day } = values.am;
    const missing = [];
    if (blank(month)) missing.push('month');
    if (blank(day)) missing.push('day');
    if (blank(year)) missing.push('year');
    if (missing.length) {
      return {
        error: `⚠️ Please enter a valid AM ${missing.join(', ')} before saving.`,
        focus: blank(day) ? 'am-day' : null,
      };
    }
    const am = { amMonth: month, amDay: Number(day), amYear: Number(year) };
    // The Gregorian day of the entered date (the clicked day only when it cannot be converted).
    const converted = calculateGregorianFromAM(am.amYear, month, am.amDay)?.dateStr;
    const eventDate = converted ?? dialog.dateKey;
    return { startKey: amKeyOf(am.amYear, month, am.amDay), eventDate, am };
  }
  const { year, month, day } = values.greg;
  let eventDate = gregorianKeyFromFields(year, month, day);
  if (eventDate === null) {
    if (!blank(year) && !blank(month) && !blank(day)) {
      return { error: '⚠️ That Gregorian date does not exist; please correct it before saving.' };
    }
    eventDate = dialog.gregorianKey;
  }
  const converted = calculateAMFromGregorian(eventDate);
  const am =
    converted && converted.amMonth != null
      ? { amMonth: converted.amMonth, amDay: converted.amDay, amYear: converted.amYear }
      : { amMonth: null, amDay: null, amYear: null };
  return { startKey: eventDate, eventDate, am };
}

/** The end fields: {endEventDate, endAMMonth, endAMDay, endAMYear}, all null when not given. */
function readEnd(values) {
  const none = { endEventDate: null, endAMMonth: null, endAMDay: null, endAMYear: null };
  if (values.calendarType === 'am') {
    const { year, month, day } = values.endAm;
    if (blank(year) || blank(month) || blank(day)) return none;
    const g = calculateGregorianFromAM(Number(year), month, Number(day));
    return {
      endEventDate: g?.dateStr ?? null,
      endAMMonth: month,
      endAMDay: Number(day),
      endAMYear: Number(year),
    };
  }
  const { year, month, day } = values.endGreg;
  const key = gregorianKeyFromFields(year, month, day);
  if (!key) return none;
  const am = calculateAMFromGregorian(key);
  const known = am && am.amMonth != null;
  return {
    endEventDate: key,
    endAMMonth: known ? am.amMonth : null,
    endAMDay: known ? am.amDay : null,
    endAMYear: known ? am.amYear : null,
  };
}

/** The start and end times as "HH:MM" ('' when empty: an all-day event), or {error, focus}. */
function readTimes(values) {
  const time = parseTimeText(values.time);
  if (time.error) return { error: time.error, focus: 'time' };
  const endTime = parseTimeText(values.endTime);
  if (endTime.error) return { error: `End time: ${endTime.error}`, focus: 'end-time' };
  return { time: time.time, endTime: endTime.time };
}

const counterDays = (counter) => (counter.on ? Number.parseInt(counter.days, 10) || 0 : 0);

/** The record's fields in the order the store keeps them. */
function buildRecord(values, start, end, times) {
  const type = values.calendarType === 'am' ? 'am' : 'gregorian';
  return {
    title: values.title,
    time: times.time,
    eventDate: start.eventDate,
    details: values.details || '',
    reminder: blank(values.reminder) ? null : values.reminder,
    hideUntilReminder: values.hideUntilReminder === true,
    calendarScope: type === 'am' ? 'Talvo-only' : 'gregorian-only',
    trackTime: values.trackTime === true,
    showCountdown: values.countdownAfter.on === true,
    countdownDays: counterDays(values.countdownAfter),
    countdownStartAtZero: values.countdownAfter.startAtOne === true,
    showCountdownBefore: values.countdownBefore.on === true,
    countdownBeforeDays: counterDays(values.countdownBefore),
    countdownBeforeStartAtZero: values.countdownBefore.startAtOne === true,
    createdWithCalendarType: type,
    amMonth: start.am.amMonth,
    amDay: start.am.amDay,
    amYear: start.am.amYear,
    gregorianDate: start.eventDate,
    originalDate: start.eventDate,
    linkedEvents: values.links.map((link) => ({ id: link.id, isRepeating: link.isRepeating })),
    linkedEventsStartAtOne: values.linksStartAtOne === true,
    endEventDate: end.endEventDate,
    endTime: times.endTime || null,
    endAMMonth: end.endAMMonth,
    endAMDay: end.endAMDay,
    endAMYear: end.endAMYear,
  };
}

/** The repeat fields of the form; series fields it does not set are undefined, so an edit drops them. */
function repeatFields(values, series) {
  const fields = {
    isRepeating: true,
    repeatType: values.calendarType === 'am' ? 'am' : 'gregorian',
    repeatFrequency: values.frequency || 'yearly',
  };
  if (fields.repeatFrequency === 'custom') {
    fields.customIntervalValue = Math.max(1, Number.parseInt(values.customValue, 10) || 1);
    fields.customIntervalUnit = values.customUnit || 'days';
  }
  return { ...fields, ...series };
}

const sameId = (id) => (record) => idText(record.id) === idText(id);

function fresh(record, time) {
  return { ...record, id: newEventId(), createdAt: time, updatedAt: time };
}

/** Where a one-off event is stored: under its old key, else under any day key; or null. */
function findOneOff(batch, id, oldStorageKey) {
  for (const key of [oldStorageKey, ...storageKeysWithPrefix(EVENTS_PREFIX)]) {
    const record = batch.get(key).find(sameId(id));
    if (record) return { key, record };
  }
  return null;
}

/** Stages the removal of every day-list copy of id. */
function stageDayListRemoval(batch, id) {
  for (const key of storageKeysWithPrefix(EVENTS_PREFIX)) {
    const list = batch.get(key);
    const kept = list.filter((record) => !sameId(id)(record));
    if (kept.length !== list.length) batch.set(key, kept);
  }
}

function append(batch, storageKey, record) {
  batch.set(storageKey, [...batch.get(storageKey), record]);
}

/** A series counts as edited from its first occurrence when its start is the dialog's day. */
function editedFromFirstOccurrence(series, edit, dialog) {
  if (!dialog.dateKey) return true;
  const day = normaliseKey(dialog.dateKey);
  return [series.originalDate || series.eventDate, series.anchorDate, edit.oldKey].some(
    (key) => key && normaliseKey(key) === day,
  );
}

const NOT_FOUND =
  '⚠️ The event could not be found (it may have been deleted); nothing was changed.';

/**
 * Stages an edit of one occurrence of a series: "only" files an override on
 * the form's day (a zoned series' time read in its zone and filed at the
 * local day and time), "following" ends the series the day before the
 * occurrence and starts a new one (or a one-off event) with the form.
 */
function stageOccurrenceEdit(batch, record, start, values, edit, seriesExtra, time) {
  const series = stagedSeries(batch, edit.id);
  if (!series) return NOT_FOUND;
  if (edit.scope === 'only') {
    const local = zonedToLocal(series, start.startKey, record.time);
    const override = overrideRecord(
      { ...fresh(record, time), ...local.fields, anchorDate: local.key },
      series,
      edit.occurrenceKey,
    );
    append(batch, EVENTS_PREFIX + local.key, override);
    return null;
  }
  stageEndBefore(batch, edit.id, edit.occurrenceKey, time);
  const next = { ...fresh(record, time), anchorDate: start.startKey };
  if (values.repeat !== true) {
    append(batch, EVENTS_PREFIX + start.startKey, next);
    return null;
  }
  const carried = {};
  if (series.timeZone) carried.timeZone = series.timeZone;
  append(batch, REPEATING_KEY, { ...next, ...carried, ...repeatFields(values, seriesExtra) });
  return null;
}

/** Stages the changes of an edited event; an error text when its stored record is gone. */
function stageEdit(batch, record, start, values, edit, dialog, time, seriesExtra) {
  const repeat = values.repeat === true;
  if (edit.isRepeating && (edit.scope === 'only' || edit.scope === 'following')) {
    return stageOccurrenceEdit(batch, record, start, values, edit, seriesExtra, time);
  }
  if (edit.isRepeating) {
    const list = batch.get(REPEATING_KEY);
    const series = list.find(sameId(edit.id));
    if (!series) {
      console.error('Could not find repeating event:', edit.id);
      return NOT_FOUND;
    }
    if (!repeat) {
      batch.set(
        REPEATING_KEY,
        list.filter((r) => !sameId(edit.id)(r)),
      );
      stageLinkScrub(batch, edit.id, time);
      append(batch, EVENTS_PREFIX + start.startKey, {
        ...fresh(record, time),
        anchorDate: start.startKey,
      });
      return null;
    }
    const changes = { ...record, ...repeatFields(values, seriesExtra) };
    if (editedFromFirstOccurrence(series, edit, dialog)) {
      changes.anchorDate = start.startKey;
    } else {
      // A later occurrence never moves the series: its start stays as stored.
      for (const field of ['originalDate', 'anchorDate', 'amMonth', 'amDay', 'amYear']) {
        changes[field] = series[field];
      }
    }
    batch.set(
      REPEATING_KEY,
      list.map((r) => (sameId(edit.id)(r) ? { ...r, ...changes, updatedAt: time } : r)),
    );
    return null;
  }
  const found = findOneOff(batch, edit.id, EVENTS_PREFIX + edit.oldKey);
  if (!found) {
    console.error('Could not find event:', edit.id, edit.oldKey);
    return NOT_FOUND;
  }
  const old = found.record;
  if (repeat) {
    // One-off → series: a new identity; links to the one-off event go with it.
    stageDayListRemoval(batch, edit.id);
    stageLinkScrub(batch, edit.id, time);
    append(batch, REPEATING_KEY, {
      ...fresh(record, time),
      anchorDate: start.startKey,
      ...repeatFields(values, seriesExtra),
    });
    return null;
  }
  const target = EVENTS_PREFIX + start.startKey;
  const moved =
    old.createdWithCalendarType !== record.createdWithCalendarType || found.key !== target;
  const updated = {
    ...old,
    ...record,
    anchorDate: moved ? start.startKey : (old.anchorDate ?? start.startKey),
    id: old.id,
    createdAt: old.createdAt,
    updatedAt: time,
  };
  if (!moved) {
    batch.set(
      target,
      batch.get(target).map((r) => (sameId(edit.id)(r) ? updated : r)),
    );
    return null;
  }
  // The id stays, so links to the event stay valid: nothing to scrub.
  stageDayListRemoval(batch, edit.id);
  append(batch, target, updated);
  return null;
}

/**
 * Saves the form. values: what the form holds (see eventEditor.readFormValues);
 * edit: {id, isRepeating, oldKey, scope?, occurrenceKey?} or null for a new
 * event (scope "only", "following" or "all" for an occurrence of a series); dialog: {dateKey,
 * gregorianKey, amDate}. → {ok: true, amYear} or {ok: false, message, focus}.
 * A refused write throws the store's StoreWriteError (nothing was written).
 */
export function saveEventForm(values, edit, dialog) {
  const start = readStart(values, dialog);
  if (start.error) return { ok: false, message: start.error, focus: start.focus ?? null };
  const times = readTimes(values);
  if (times.error) return { ok: false, message: times.error, focus: times.focus };
  const series = readSeriesFields(values, start);
  if (series.error) return { ok: false, message: series.error, focus: series.focus ?? null };
  const record = buildRecord(values, start, readEnd(values), times);
  const time = now().toISOString();
  const batch = new ListBatch();
  if (!edit) {
    const stored = { ...fresh(record, time), anchorDate: start.startKey };
    if (values.repeat) {
      append(batch, REPEATING_KEY, { ...stored, ...repeatFields(values, series.fields) });
    } else append(batch, EVENTS_PREFIX + start.startKey, stored);
  } else {
    const problem = stageEdit(batch, record, start, values, edit, dialog, time, series.fields);
    if (problem) return { ok: false, message: problem, focus: null };
  }
  commitUserChange(batch);
  return { ok: true, amYear: start.am.amYear ?? dialog.amDate?.y ?? null };
}
