// The page's reminder check: once a minute it looks at today and the next 14
// days, and for every event whose reminder window is open it makes the
// event's chip glow, marks its cell, and once per page load pings and posts a
// desktop notification.
import {
  getTodayInUserTimeZone,
  parseEventDateTime,
  prolepticGregorianToJdn,
} from '../../engine/index.js';
import { now } from '../../platform/clock.js';
import { idText } from '../../store/eventIds.js';
import { postReminderNotice, postReminderSummary } from './reminderNotice.js';
import { reminderDays, reminderOccurrences } from './reminderOccurrences.js';
import { parseReminderText, shouldShowReminder } from './reminders.js';

const LOOK_AHEAD_DAYS = 15;
const FIRST_CHECK_MS = 2000;
const CHECK_EVERY_MS = 60000;

/** Highlighted reminders: reminder key ("<id>-<Gregorian key>") → {id, dateKey}. */
const activeReminderHighlights = new Map();
/** Reminder keys that have pinged since the page was loaded. */
const playedReminders = new Set();

const reminderKey = (id, dateKey) => `${idText(id)}-${dateKey}`;

function cellOf(dateKey) {
  return document.querySelector(`[data-date-key="${CSS.escape(dateKey)}"]`);
}

/** The event's chips in the cell; the "+N more" chip when its chip is folded into it. */
function chipsOf(cell, id) {
  const wanted = idText(id);
  const chips = [...cell.querySelectorAll('[data-event-id]')].filter(
    (chip) => idText(chip.getAttribute('data-event-id')) === wanted,
  );
  return chips.length ? chips : [...cell.querySelectorAll('[data-chip="more-events"]')];
}

export function highlightReminderCell(dateKey, id) {
  const cell = cellOf(dateKey);
  if (!cell) return;
  const chips = chipsOf(cell, id);
  const key = reminderKey(id, dateKey);
  if (!chips.length || activeReminderHighlights.has(key)) return;
  activeReminderHighlights.set(key, { id: idText(id), dateKey });
  for (const chip of chips) chip.classList.add('reminder-highlight');
  cell.classList.add('reminder-active');
}

export function removeReminderHighlight(dateKey, id) {
  activeReminderHighlights.delete(reminderKey(id, dateKey));
  const cell = cellOf(dateKey);
  if (!cell) return;
  for (const chip of chipsOf(cell, id)) chip.classList.remove('reminder-highlight');
  const stillActive = [...activeReminderHighlights.values()].some((h) => h.dateKey === dateKey);
  // A "+N more" chip may stand for another reminder that is still on.
  if (stillActive) reapplyReminderHighlights();
  else cell.classList.remove('reminder-active');
}

/** Puts the highlights back on freshly drawn cells (called after every year render). */
export function reapplyReminderHighlights() {
  for (const { id, dateKey } of activeReminderHighlights.values()) {
    const cell = cellOf(dateKey);
    if (!cell) continue;
    cell.classList.add('reminder-active');
    for (const chip of chipsOf(cell, id)) chip.classList.add('reminder-highlight');
  }
}

/** A short 1046 Hz ping through a fresh audio context. */
export function playReminderSound() {
  const AudioContextClass = globalThis.AudioContext ?? globalThis.webkitAudioContext;
  if (!AudioContextClass) return;
  try {
    const ctx = new AudioContextClass();
    const oscillator = ctx.createOscillator();
    const gain = ctx.createGain();
    oscillator.type = 'sine';
    oscillator.frequency.value = 1046;
    const t = ctx.currentTime;
    gain.gain.setValueAtTime(0.0001, t);
    gain.gain.exponentialRampToValueAtTime(0.12, t + 0.01);
    gain.gain.exponentialRampToValueAtTime(0.0001, t + 0.35);
    oscillator.connect(gain).connect(ctx.destination);
    oscillator.onended = () => ctx.close().catch(() => {});
    oscillator.start(t);
    oscillator.stop(t + 0.4);
  } catch (err) {
    console.warn('Reminder sound could not play:', err);
  }
}

/** Today and the next 14 days. */
function lookAheadDays() {
  const today = getTodayInUserTimeZone();
  return reminderDays(prolepticGregorianToJdn(today.y, today.m, today.d), LOOK_AHEAD_DAYS);
}

/** The occurrences to look at: a repeating series only on its first day ahead. */
function collectCandidates(days) {
  const seenSeries = new Set();
  return reminderOccurrences(days).filter(({ event, repeating }) => {
    if (!repeating) return true;
    if (seenSeries.has(event)) return false;
    seenSeries.add(event);
    return true;
  });
}

// Desktop notices one run posts one by one; the rest are summed up in one
// notice, so a calendar of hundreds of due reminders neither floods the
// desktop nor stalls the page.
const MAX_NOTICES_PER_RUN = 3;

/**
 * One run of the check: one ping however many reminders became due. Resolves
 * once its desktop notices are posted (or refused).
 */
export function runReminderCheck() {
  const newlyDue = [];
  for (const { event, dateKey } of collectCandidates(lookAheadDays())) {
    const parsed = parseReminderText(event.reminder);
    if (!parsed) continue;
    const moment = parseEventDateTime(dateKey, event.time);
    const key = reminderKey(event.id, dateKey);
    if (shouldShowReminder(moment, parsed.value, parsed.unit)) {
      highlightReminderCell(dateKey, event.id);
      if (!playedReminders.has(key)) {
        playedReminders.add(key);
        newlyDue.push({ event, dateKey, moment });
      }
    } else if (moment <= now() && activeReminderHighlights.has(key)) {
      removeReminderHighlight(dateKey, event.id);
    }
  }
  if (!newlyDue.length) return Promise.resolve();
  playReminderSound();
  newlyDue.sort((a, b) => a.moment - b.moment);
  // One after another, so the desktop stacks them in time order, the count last.
  const posts = newlyDue.slice(0, MAX_NOTICES_PER_RUN).map(
    ({ event, dateKey, moment }) =>
      () =>
        postReminderNotice(event, dateKey, moment),
  );
  const rest = newlyDue.slice(MAX_NOTICES_PER_RUN);
  if (rest.length) posts.push(() => postReminderSummary(rest.length, rest[0].dateKey));
  return posts.reduce((previous, next) => previous.then(next), Promise.resolve());
}

function safeRun() {
  try {
    runReminderCheck();
  } catch (err) {
    console.error('Reminder check failed:', err);
  }
}

/** First run 2 s from now, then every 60 s for the life of the page. */
export function startReminderCheck() {
  setTimeout(() => {
    safeRun();
    setInterval(safeRun, CHECK_EVERY_MS);
  }, FIRST_CHECK_MS);
}
