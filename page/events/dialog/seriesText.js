// What a series does, in words: its weekdays, its monthly position, its end,
// its zone, and an override's note, for the day list and the series controls.
// Pure text; the callers escape it.
import {
  WEEKDAYS_SHORT,
  WEEKDAY_NAMES,
  daysInGregorianMonth,
  formatDateKeyForDisplay,
  parseGregorianKey,
  prolepticGregorianToJdn,
} from '../../engine/index.js';
import { seriesLastJdn } from '../days/seriesRules.js';
import { gregorianKeyOfJdn } from '../days/seriesZone.js';

const POSITION_WORDS = {
  1: 'first',
  2: 'second',
  3: 'third',
  4: 'fourth',
  5: 'fifth',
  '-1': 'last',
};
const FREQUENCY_WORDS = {
  daily: 'daily',
  weekly: 'weekly',
  biweekly: 'biweekly',
  monthly: 'monthly',
  yearly: 'yearly',
};

/** {weekday (0-6), nth (1-5), isLast} of a Gregorian key, or null. */
export function monthlyPositionOf(gregorianKey) {
  const g = parseGregorianKey(gregorianKey);
  if (!g) return null;
  const weekday = (prolepticGregorianToJdn(g.y, g.m, g.d) + 1) % 7;
  return {
    weekday,
    nth: Math.ceil(g.d / 7),
    isLast: g.d + 7 > daysInGregorianMonth(g.y, g.m),
  };
}

/** "the second Tuesday", "the last Friday". */
export function positionText(position, weekday) {
  return `the ${POSITION_WORDS[position]} ${WEEKDAY_NAMES[weekday]}`;
}

function frequencyText(event) {
  if (event.repeatFrequency !== 'custom') {
    return FREQUENCY_WORDS[event.repeatFrequency] ?? FREQUENCY_WORDS.yearly;
  }
  const n = Math.max(1, Math.trunc(Number(event.customIntervalValue)) || 1);
  const unit = event.customIntervalUnit || 'days';
  return n === 1 ? `every ${unit.replace(/s$/, '')}` : `every ${n} ${unit}`;
}

function startWeekday(event) {
  const g = parseGregorianKey(event.gregorianDate || event.eventDate || event.originalDate);
  return g ? (prolepticGregorianToJdn(g.y, g.m, g.d) + 1) % 7 : null;
}

function lastDayText(event) {
  const jdn = seriesLastJdn(event);
  return jdn === null ? null : formatDateKeyForDisplay(gregorianKeyOfJdn(jdn));
}

/**
 * "Repeats weekly on Mon, Wed, Fri (Gregorian calendar); ends Jun 30,
 * 2026 AD (after 10 times); times in America/New_York".
 */
export function seriesRuleText(event) {
  const calendar = event.repeatType === 'am' ? 'AM' : 'Gregorian';
  let text = `Repeats ${frequencyText(event)}`;
  if (Array.isArray(event.repeatWeekdays) && event.repeatWeekdays.length) {
    const order = [1, 2, 3, 4, 5, 6, 0].filter((d) => event.repeatWeekdays.includes(d));
    text += ` on ${order.map((d) => WEEKDAYS_SHORT[d]).join(', ')}`;
  }
  const weekday = startWeekday(event);
  if (POSITION_WORDS[event.repeatMonthlyPosition] && weekday !== null) {
    text += ` on ${positionText(event.repeatMonthlyPosition, weekday)}`;
  }
  text += ` (${calendar} calendar)`;
  const last = lastDayText(event);
  if (last) {
    const count = Number.isInteger(event.repeatCount) ? ` (after ${event.repeatCount} times)` : '';
    text += `; ends ${last}${count}`;
  }
  if (event.timeZone && event.time) text += `; times in ${event.timeZone}`;
  return text;
}

/** "Changed from Mar 9, 2026 AD" for an override, else null. */
export function overrideText(event) {
  if (event.seriesId == null || typeof event.occurrenceDate !== 'string') return null;
  return `Changed occurrence of a series (was on ${formatDateKeyForDisplay(event.occurrenceDate)})`;
}
