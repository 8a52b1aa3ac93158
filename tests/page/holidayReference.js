// Compares the catalogue with the public holidays of the npm library
// date-holidays (an independent, well-kept reference), both ways:
// - precision, 2024-2027: a row matches when each of its days is a public or
//   bank holiday of that country in the library (an Islamic-calendar row
//   within a day, the same-day share reported);
// - recall, 2025-2027: the share of the library's national public
//   holiday-days (every day of a multi-day holiday) on which some row of the
//   country falls.
// Rows the library cannot confirm and library days the catalogue leaves out
// are listed, with the reason, in tests/page/fixtures/holiday-exceptions.json
// ("rows" and "days", by country).
import { readFileSync } from 'node:fs';
import Holidays from 'date-holidays';
import { COUNTRY_HOLIDAYS_DB } from '../../page/holidays/index.js';
import { getGregorianHolidaysForDate } from '../../page/holidays/lookups.js';
import { daysInGregorianMonth } from '../../page/engine/index.js';

export const YEARS = [2024, 2025, 2026, 2027];
export const RECALL_YEARS = [2025, 2026, 2027];
const COUNTED_TYPES = new Set(['public', 'bank']);

export const COUNTRY_CODES = {
  Australia: 'AU',
  Austria: 'AT',
  Belgium: 'BE',
  Brazil: 'BR',
  Canada: 'CA',
  China: 'CN',
  Denmark: 'DK',
  Egypt: 'EG',
  Finland: 'FI',
  France: 'FR',
  Germany: 'DE',
  Greece: 'GR',
  Hungary: 'HU',
  India: 'IN',
  Indonesia: 'ID',
  Ireland: 'IE',
  Israel: 'IL',
  Italy: 'IT',
  Japan: 'JP',
  Jordan: 'JO',
  'South Korea': 'KR',
  Mexico: 'MX',
  Netherlands: 'NL',
  'New Zealand': 'NZ',
  Norway: 'NO',
  Pakistan: 'PK',
  Philippines: 'PH',
  Poland: 'PL',
  Portugal: 'PT',
  Romania: 'RO',
  Russia: 'RU',
  'Saudi Arabia': 'SA',
  'South Africa': 'ZA',
  Spain: 'ES',
  Sweden: 'SE',
  Switzerland: 'CH',
  Turkey: 'TR',
  Ukraine: 'UA',
  UAE: 'AE',
  'United Kingdom': 'GB',
  'United States': 'US',
  Afghanistan: 'AF',
  Albania: 'AL',
  Algeria: 'DZ',
  Argentina: 'AR',
  Armenia: 'AM',
  Azerbaijan: 'AZ',
  Bangladesh: 'BD',
  Belarus: 'BY',
  Bolivia: 'BO',
  'Bosnia and Herzegovina': 'BA',
  Bulgaria: 'BG',
  Cambodia: 'KH',
  Chile: 'CL',
  Colombia: 'CO',
  Croatia: 'HR',
  'Czech Republic': 'CZ',
  Ecuador: 'EC',
  Ethiopia: 'ET',
  Ghana: 'GH',
  Georgia: 'GE',
  Iran: 'IR',
  Iraq: 'IQ',
  Kazakhstan: 'KZ',
  Kenya: 'KE',
  Kosovo: 'XK',
  Laos: 'LA',
  Latvia: 'LV',
  Lebanon: 'LB',
  Libya: 'LY',
  Lithuania: 'LT',
  Malaysia: 'MY',
  Morocco: 'MA',
  Myanmar: 'MM',
  Nepal: 'NP',
  Nigeria: 'NG',
  'North Macedonia': 'MK',
  Paraguay: 'PY',
  Peru: 'PE',
  Senegal: 'SN',
  Serbia: 'RS',
  Singapore: 'SG',
  Slovakia: 'SK',
  Slovenia: 'SI',
  'Sri Lanka': 'LK',
  Sudan: 'SD',
  Syria: 'SY',
  Taiwan: 'TW',
  Tanzania: 'TZ',
  Thailand: 'TH',
  Tunisia: 'TN',
  Uzbekistan: 'UZ',
  Vietnam: 'VN',
  Yemen: 'YE',
  Zambia: 'ZM',
  Zimbabwe: 'ZW',
};

export function readExceptions(
  path = new URL('./fixtures/holiday-exceptions.json', import.meta.url),
) {
  return JSON.parse(readFileSync(path, 'utf8'));
}

const DAY_MS = 86400000;
const pad = (n) => String(n).padStart(2, '0');
const dayKey = (year, month, day) => `${year}-${pad(month)}-${pad(day)}`;

/** The day keys a library holiday covers: its first day and the following ones to its end. */
function spanOf(holiday) {
  const first = holiday.date.slice(0, 10);
  const days = Math.max(1, Math.round((holiday.end - holiday.start) / DAY_MS));
  const [y, m, d] = first.split('-').map(Number);
  return Array.from({ length: days }, (_, i) => {
    const date = new Date(Date.UTC(y, m - 1, d + i));
    return dayKey(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
  });
}

/** Day keys of one library calendar's holidays of the given types in `years`. */
function daysOf(lib, types, years, into) {
  for (const year of years) {
    for (const h of lib.getHolidays(year, 'en') || []) {
      if (!types.has(h.type)) continue;
      for (const key of spanOf(h)) if (key.startsWith(String(year))) into.set(key, h.name);
    }
  }
  return into;
}

/**
 * The library's holidays of a country: {national, regional, publicDays},
 * national and regional the day sets of public and bank holidays of YEARS
 * (regional those of any state or province), publicDays the national public
 * holiday-days of RECALL_YEARS with their names; null when the library lacks
 * the country.
 */
function libraryDays(code) {
  const lib = new Holidays();
  if (!lib.getCountries()[code]) return null;
  const country = new Holidays(code);
  const national = new Set(daysOf(country, COUNTED_TYPES, YEARS, new Map()).keys());
  const publicDays = daysOf(country, new Set(['public']), RECALL_YEARS, new Map());
  const regional = new Set();
  for (const state of Object.keys(lib.getStates(code) ?? {})) {
    for (const key of daysOf(new Holidays(code, state), COUNTED_TYPES, YEARS, new Map()).keys())
      regional.add(key);
  }
  return { national, regional, publicDays };
}

/** The days of YEARS on which the calendar shows each catalogue row (applied with its country). */
function catalogueDays(key, rows) {
  const records = rows.map((row, i) => ({ ...row, id: i, country: key, countryBulkSource: key }));
  const days = rows.map(() => []);
  for (const year of YEARS) {
    for (let m = 1; m <= 12; m++) {
      for (let d = 1; d <= daysInGregorianMonth(year, m); d++) {
        for (const entry of getGregorianHolidaysForDate(year, m, d, records)) {
          days[rows.findIndex((r) => r.name === entry.name)].push(dayKey(year, m, d));
        }
      }
    }
  }
  return days;
}

const shiftKey = (key, by) => {
  const [y, m, d] = key.split('-').map(Number);
  const date = new Date(Date.UTC(y, m - 1, d + by));
  return dayKey(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
};

/**
 * Per country: {name, code, covered, rows, matched, regional, excepted,
 * failures, islamicDays, islamicSameDay, publicDays, recalled, daysExcepted,
 * missedDays}. A row matches when each of its days is a national holiday in
 * the library, matches regionally when each is a holiday of the country or of
 * one of its states (an Islamic-calendar day also a day before or after one);
 * a listed exception counts as excepted; anything else is a failure. Each
 * national public holiday-day of the library is recalled when a row falls on
 * it, excepted when listed, else missed. Countries the library lacks are
 * reported, not judged.
 */
export function compareCatalogue(exceptions = readExceptions()) {
  const report = [];
  for (const [key, rows] of Object.entries(COUNTRY_HOLIDAYS_DB)) {
    const name = key.split('|')[1];
    const code = COUNTRY_CODES[name];
    const reference = libraryDays(code);
    const listedRows = exceptions.rows?.[name] ?? {};
    const listedDays = exceptions.days?.[name] ?? {};
    const result = {
      name,
      code,
      covered: !!reference,
      rows: rows.length,
      matched: 0,
      regional: 0,
      excepted: 0,
      failures: [],
      islamicDays: 0,
      islamicSameDay: 0,
      publicDays: 0,
      recalled: 0,
      daysExcepted: 0,
      missedDays: [],
    };
    report.push(result);
    if (!reference) continue;
    const days = catalogueDays(key, rows);
    const isHoliday = (day) => reference.national.has(day) || reference.regional.has(day);
    rows.forEach((row, i) => {
      const islamic = row.calendarType === 'hijri';
      const near = (day) =>
        isHoliday(day) ||
        (islamic && (isHoliday(shiftKey(day, -1)) || isHoliday(shiftKey(day, 1))));
      if (islamic && days[i].every(near)) {
        result.islamicDays += days[i].length;
        result.islamicSameDay += days[i].filter(isHoliday).length;
      }
      if (days[i].every((day) => reference.national.has(day))) result.matched++;
      else if (days[i].every(near)) result.regional++;
      else if (listedRows[row.name]) result.excepted++;
      else result.failures.push({ name: row.name, missing: days[i].filter((d) => !near(d)) });
    });
    const shown = new Set(days.flat());
    for (const [day, holiday] of reference.publicDays) {
      result.publicDays++;
      if (shown.has(day)) result.recalled++;
      else if (listedDays[day]) result.daysExcepted++;
      else result.missedDays.push(`${day} ${holiday}`);
    }
  }
  return report;
}
