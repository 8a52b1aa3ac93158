// The country catalogue: the compact lines of data/countryHolidays.js expanded
// once into catalogue rows with the rule fields of a holiday record.
//
//   @ <flag>|<Country>          starts a country
//   F m/d [sun] [sat] [next]    fixed date; moves: Sunday->Monday, Saturday->Friday,
//                               weekend -> next weekday not already a holiday
//   GF                          Good Friday
//   N nth weekday month         nth (1-5, -1 last) weekday (0 Sunday) of a month
//   C weekday m/d before|after  that weekday on or before / on or after a date
//   E offset | O offset         days from Western / Orthodox Easter Sunday
//   H day month                 a day of a Hebrew month
//   ... opt | Name              "opt" anywhere: offered unticked
import CATALOGUE_TEXT from '../../data/countryHolidays.js';

const monthDay = (text) => text.split('/').map(Number);

const ROW_KINDS = {
  F: (args) => {
    const [gregMonth, gregDay] = monthDay(args[0]);
    const row = { calendarType: 'gregorian', gregMonth, gregDay };
    if (args.includes('sun')) row.moveSunday = true;
    if (args.includes('sat')) row.moveSaturday = true;
    if (args.includes('next')) row.moveNextFreeWeekday = true;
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
};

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
    const row = { name: line.slice(bar + 3).trim(), ...build(args.filter((a) => a !== 'opt')) };
    if (optional) row.defaultUnchecked = true;
    rows.push(Object.freeze(row));
  }
  return db;
}

/** Country key ("🇨🇦|Canada") -> catalogue rows, in catalogue order. */
export const COUNTRY_HOLIDAYS_DB = Object.freeze(parseCatalogue(CATALOGUE_TEXT));
