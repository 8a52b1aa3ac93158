// Which texts name a day: a Gregorian key (2024-03-20, 0-03-18, -3923-03-18)
// or an AM key (AM-5784-Nisan-15, AM-5785-Leap Week-3, AM-0-Nisan-0).
import { parseGregorianKey, toGregorianKey } from '../engine/dayNumbers.js';
import { MONTHS } from '../engine/amCalendar.js';

const AM_KEY = /^AM-(0|[1-9]\d{0,5})-([A-Za-z ]+)-(0|[1-9]\d?)$/;
const TEKUFAH_MONTHS = new Set(['Sivan', 'Elul', 'Kislev', 'Adar']);

function isValidAmKey(key) {
  const match = AM_KEY.exec(key);
  if (!match) return false;
  const [, yearText, month, dayText] = match;
  const day = Number(dayText);
  if (month === 'Leap Week') return day >= 1 && day <= 7;
  if (day === 0) return yearText === '0' && month === 'Nisan';
  if (month === 'Adar II') return day <= 30;
  if (!MONTHS.includes(month)) return false;
  return day <= 30 || (day === 31 && TEKUFAH_MONTHS.has(month));
}

export function isValidDateKey(key) {
  if (typeof key !== 'string') return false;
  if (key.startsWith('AM-')) return isValidAmKey(key);
  const g = parseGregorianKey(key);
  return g !== null && toGregorianKey(g.y, g.m, g.d) === key;
}
