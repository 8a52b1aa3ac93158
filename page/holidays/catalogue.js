// The country catalogue: the compact lines of data/countryHolidays.js expanded
// once into catalogue rows with the rule fields of a holiday record.
//
//   @ <flag>|<Country>          starts a country
//   F m/d [sun] [sat] [next]    fixed date; moves: Sunday->Monday, Saturday->Friday,
//     [mon=wed|thu]             weekend -> next weekday not already a holiday; Tuesday
//                               to Wednesday (or Thursday) -> the Monday before, the
//                               later weekdays -> the Monday after
//   GF                          Good Friday
//   N nth weekday month         nth (1-5, -1 last) weekday (0 Sunday) of a month
//   C weekday m/d before|after  that weekday on or before / on or after a date
//   E offset | O offset         days from Western / Orthodox Easter Sunday
//   H day month                 a day of a Hebrew month
//   P m/d                       a day of the Solar Hijri (Iranian) calendar
//   I m/d [±n]                  a day of an Islamic (Hijri) month, ±n days (where the
//                               crescent is usually first seen a day later)
//   K utc m/d [±n]              a day of a Chinese lunisolar month at UTC+utc hours
//                               (month "L4" is the leap fourth month; day "full" the
//                               day of the month's full moon), ±n days
//   S utc degrees [±n]          the day the Sun reaches a longitude (0 March equinox,
//                               15 Qingming, 180 September equinox) at UTC+utc
//   M utc full|new|poya m [±n]  full moon, the new moon ending, or the Poya day of a
//                               Hindu/Buddhist lunar month (1 Chaitra ... 12 Phalguna;
//                               "A" the year's leap month) at UTC+utc
//   ... sub=sun|we[+hol]        substitute law: when the day is a Sunday (or a Saturday
//                               or Sunday; "+hol": or a day an earlier-listed holiday
//                               holds), the next weekday no holiday holds is also off
//   ... sub=near                a Saturday's substitute is the Friday before, a
//                               Sunday's the Monday after (United States, Taiwan)
//   ... from=YYYY               a holiday from that year on
//   ... opt | Name              "opt" anywhere: offered unticked
import CATALOGUE_TEXT from '../../data/countryHolidays.js';
import { MONDAY_MOVES } from './rules.js';

const monthDay = (text) => text.split('/').map(Number);
const offsetOf = (arg) => (arg === undefined ? {} : { dayOffset: Number(arg) });

const ROW_KINDS = {
  F: (args) => {
    const [gregMonth, gregDay] = monthDay(args[0]);
    const row = { calendarType: 'gregorian', gregMonth, gregDay };
    if (args.includes('sun')) row.moveSunday = true;
    if (args.includes('sat')) row.moveSaturday = true;
    if (args.includes('next')) row.moveNextFreeWeekday = true;
    const monday = args.find((a) => a.startsWith('mon='))?.slice('mon='.length);
    if (monday !== undefined) {
      if (!MONDAY_MOVES.includes(monday)) return null;
      row.moveToMonday = monday;
    }
    return row;
  },
  GF: () => ({
    calendarType: 'gregorian-nth',
    goodFridayRule: true,
    nth: null,
    weekday: null,
    nthMonth: null,
  }),
  N: ([nth, weekday, month]) => ({
    calendarType: 'gregorian-nth',
    goodFridayRule: false,
    nth,
    weekday,
    nthMonth: Number(month),
  }),
  C: ([weekday, date, preference]) => {
    const [closestToMonth, closestToDay] = monthDay(date);
    return {
      calendarType: 'gregorian-closest',
      closestWeekday: weekday,
      closestToMonth,
      closestToDay,
      closestPreference: preference,
    };
  },
  E: ([offset]) => ({ calendarType: 'easter-offset', easterOffset: Number(offset) }),
  O: ([offset]) => ({ calendarType: 'orthodox-easter-offset', easterOffset: Number(offset) }),
  H: ([day, ...month]) => ({
    calendarType: 'hebrew',
    hebrewDay: Number(day),
    hebrewMonth: month.join(' '),
  }),
  P: ([date]) => {
    const [solarHijriMonth, solarHijriDay] = monthDay(date);
    return { calendarType: 'solar-hijri', solarHijriMonth, solarHijriDay };
  },
  I: ([date, offset]) => {
    const [hijriMonth, hijriDay] = monthDay(date);
    return { calendarType: 'hijri', hijriMonth, hijriDay, ...offsetOf(offset) };
  },
  K: ([utc, date, offset]) => {
    const [month, lunarDay] = date.split('/');
    return {
      calendarType: 'chinese',
      utcOffset: Number(utc),
      lunarMonth: Number(month.replace('L', '')),
      lunarLeap: month.startsWith('L'),
      lunarDay: lunarDay === 'full' ? 'full' : Number(lunarDay),
      ...offsetOf(offset),
    };
  },
  S: ([utc, degrees, offset]) => ({
    calendarType: 'solar-term',
    utcOffset: Number(utc),
    solarLongitude: Number(degrees),
    ...offsetOf(offset),
  }),
  M: ([utc, moonPhase, month, offset]) => ({
    calendarType: 'indian-lunar',
    utcOffset: Number(utc),
    moonPhase,
    lunarMonth: month === 'A' ? 0 : Number(month),
    lunarLeap: month === 'A',
    ...offsetOf(offset),
  }),
};

/** The record fields of a substitute token ("sub=sun", "sub=we+hol"). */
function substituteFields(token) {
  const [days, hol] = token.slice('sub='.length).split('+');
  const substitute = { sun: 'sunday', we: 'weekend', near: 'nearest' }[days];
  if (!substitute || (hol !== undefined && hol !== 'hol')) return null;
  return hol ? { substitute, substituteForHoliday: true } : { substitute };
}

/** Parses the catalogue text into {country key: [rows]} in the text's order. */
export function parseCatalogue(text) {
  const db = {};
  let rows = null;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    if (line.startsWith('@ ')) {
      rows = db[line.slice(2).trim()] = [];
      continue;
    }
    const bar = line.indexOf(' | ');
    const [kind, ...args] = line.slice(0, bar < 0 ? undefined : bar).split(/\s+/);
    const build = ROW_KINDS[kind];
    if (!rows || !build || bar < 0) throw new Error(`catalogue line not understood: ${line}`);
    const optional = args.includes('opt');
    const subToken = args.find((a) => a.startsWith('sub='));
    const fromToken = args.find((a) => a.startsWith('from='));
    const substitute = subToken ? substituteFields(subToken) : {};
    const startYear = fromToken ? Number(fromToken.slice('from='.length)) : null;
    if (!substitute || !(startYear === null || Number.isInteger(startYear))) {
      throw new Error(`catalogue line not understood: ${line}`);
    }
    const ruleArgs = args.filter((a) => a !== 'opt' && a !== subToken && a !== fromToken);
    const rule = build(ruleArgs);
    if (!rule) throw new Error(`catalogue line not understood: ${line}`);
    const row = { name: line.slice(bar + 3).trim(), ...rule, ...substitute };
    if (startYear !== null) row.startYear = startYear;
    if (optional) row.defaultUnchecked = true;
    rows.push(Object.freeze(row));
  }
  return db;
}

/** Country key ("🇨🇦|Canada") -> catalogue rows, in catalogue order. */
export const COUNTRY_HOLIDAYS_DB = Object.freeze(parseCatalogue(CATALOGUE_TEXT));
