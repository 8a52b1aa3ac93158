// Reminder texts ("2 days before"), whether a reminder's window is open, and
// the "time until" wording of the event lists. Pure: "now" comes from the
// page clock.
import { now } from '../../platform/clock.js';

const UNIT_MS = Object.freeze({
  minutes: 60000,
  hours: 3600000,
  days: 86400000,
  weeks: 604800000,
});

// A whole number (digits, or digits grouped by commas as in 1,000) that is not
// part of a longer number such as 1.5, then one of the four unit words as a
// whole word ("12 weekdays" and "10 min" do not count).
const NUMBER = String.raw`(?<![\p{L}\p{N}.,\-])(\d{1,3}(?:,\d{3})+|\d+)(?![.,]?\d)`;
const WITH_UNIT = new RegExp(`${NUMBER}\\s*(minute|hour|day|week)s?(?![\\p{L}\\p{N}])`, 'u');
const NUMBER_ONLY = /^(\d{1,3}(?:,\d{3})+|\d+)$/;

function wholeNumber(text) {
  const value = Number(text.replaceAll(',', ''));
  return Number.isSafeInteger(value) ? value : null;
}

/**
 * {value, unit} of a reminder text, or null when the text is not understood
 * (null is never a guess: "1.5 hours", "10 min" and "1 month" give null).
 * A text that is only a number means that many days.
 */
export function parseReminderText(text) {
  if (typeof text !== 'string') return null;
  const t = text.trim().toLowerCase();
  if (!t) return null;
  const match = WITH_UNIT.exec(t);
  if (match) {
    const value = wholeNumber(match[1]);
    return value === null ? null : { value, unit: `${match[2]}s` };
  }
  const only = NUMBER_ONLY.exec(t);
  if (only) {
    const value = wholeNumber(only[1]);
    return value === null ? null : { value, unit: 'days' };
  }
  return null;
}

/**
 * For a reminder text that is set but not understood, the message to show
 * beside it; null when the text is empty or understood.
 */
export function reminderTextProblem(text) {
  if (typeof text !== 'string' || !text.trim() || parseReminderText(text)) return null;
  return (
    `Reminder "${text.trim()}" is not understood, so it will not chime. ` +
    'Write a whole number and minutes, hours, days or weeks, as in "2 days before".'
  );
}

/** How long before its moment a parsed reminder {value, unit} goes off, in ms (0 when never). */
export function reminderLeadMs(parsed) {
  const perUnit = UNIT_MS[parsed?.unit];
  return perUnit && parsed.value ? Number(parsed.value) * perUnit : 0;
}

/** True while 0 < (event moment − now) ≤ the window of value × unit. */
export function shouldShowReminder(eventMoment, value, unit) {
  const lead = reminderLeadMs({ value, unit });
  if (!lead) return false;
  const diff = new Date(eventMoment).getTime() - now().getTime();
  return diff > 0 && diff <= lead;
}

const countText = (n, unit) => `${n} ${unit}${n === 1 ? '' : 's'}`;

function midnight(date) {
  const day = new Date(date.getTime());
  day.setHours(0, 0, 0, 0);
  return day;
}

/**
 * "1 year", "2 months", "1 week", "3 days"; on the event day "2 hours",
 * "5 minutes" or "less than 1 minute"; null once the moment has passed.
 * Counted from `current` (now unless given).
 */
export function calculateTimeUntil(eventMoment, current = now()) {
  const moment = new Date(eventMoment);
  if (Number.isNaN(moment.getTime())) return null;
  const eventDay = midnight(moment);
  const today = midnight(current);
  if (eventDay < today) return null;
  const days = Math.round((eventDay - today) / UNIT_MS.days);
  if (days > 0) {
    if (days >= 365) return countText(Math.floor(days / 365), 'year');
    if (days >= 30) return countText(Math.floor(days / 30), 'month');
    if (days >= 7) return countText(Math.floor(days / 7), 'week');
    return countText(days, 'day');
  }
  const diff = moment - current;
  if (diff >= UNIT_MS.hours) return countText(Math.floor(diff / UNIT_MS.hours), 'hour');
  if (diff >= UNIT_MS.minutes) return countText(Math.floor(diff / UNIT_MS.minutes), 'minute');
  return diff > 0 ? 'less than 1 minute' : null;
}
