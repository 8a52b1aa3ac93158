// Compares every catalogue row with the public holidays of the npm library
// date-holidays (an independent, well-kept reference) for 2024-2027: a row
// matches when, in every year, its date is a public or bank holiday of that
// country in the library. Rows the library cannot confirm are listed, with
// the reason, in tests/page/fixtures/holiday-exceptions.json.
import { readFileSync } from 'node:fs';
import Holidays from 'date-holidays';
import { COUNTRY_HOLIDAYS_DB } from '../../page/holidays/index.js';
import { getGregorianHolidaysForDate } from '../../page/holidays/lookups.js';
import { daysInGregorianMonth } from '../../page/engine/index.js';

export const YEARS = [2024, 2025, 2026, 2027];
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

/** Day keys "YYYY-MM-DD" of one library calendar's public and bank holidays. */
function daysOf(lib, into) {
  for (const year of YEARS) {
    for (const h of lib.getHolidays(year) || []) {
      if (COUNTED_TYPES.has(h.type)) into.add(h.date.slice(0, 10));
    }
  }
  return into;
}

/**
 * The library's holidays of a country: {national, regional} day sets, regional
 * holding those of any state or province; null when the library lacks the country.
 */
function libraryDays(code) {
  const lib = new Holidays();
  if (!lib.getCountries()[code]) return null;
  const national = daysOf(new Holidays(code), new Set());
  const regional = new Set();
  for (const state of Object.keys(lib.getStates(code) ?? {})) {
    daysOf(new Holidays(code, state), regional);
  }
  return { national, regional };
}

const pad = (n) => String(n).padStart(2, '0');

/** The days of YEARS on which the calendar shows a catalogue row (applied with its country). */
function catalogueDays(key, rows) {
  const records = rows.map((row, i) => ({ ...row, id: i, country: key, countryBulkSource: key }));
  const days = rows.map(() => []);
  for (const year of YEARS) {
    for (let m = 1; m <= 12; m++) {
      for (let d = 1; d <= daysInGregorianMonth(year, m); d++) {
        for (const entry of getGregorianHolidaysForDate(year, m, d, records)) {
          days[rows.findIndex((r) => r.name === entry.name)].push(`${year}-${pad(m)}-${pad(d)}`);
        }
      }
    }
  }
  return days;
}

/**
 * Per country: {name, code, covered, rows, matched, regional, excepted, failures}.
 * A row matches when each of its days is a national holiday in the library,
 * matches regionally when each is a holiday of the country or of one of its
 * states; a listed exception counts as excepted; anything else is a failure.
 * Countries the library lacks are reported, not judged.
 */
export function compareCatalogue(exceptions = readExceptions()) {
  const report = [];
  for (const [key, rows] of Object.entries(COUNTRY_HOLIDAYS_DB)) {
    const name = key.split('|')[1];
    const code = COUNTRY_CODES[name];
    const reference = libraryDays(code);
    const listed = exceptions[name] ?? {};
    const result = {
      name,
      code,
      covered: !!reference,
      rows: rows.length,
      matched: 0,
      regional: 0,
      excepted: 0,
      failures: [],
    };
    report.push(result);
    if (!reference) continue;
    const days = catalogueDays(key, rows);
    rows.forEach((row, i) => {
      const isHoliday = (day) => reference.national.has(day) || reference.regional.has(day);
      if (days[i].every((day) => reference.national.has(day))) result.matched++;
      else if (days[i].every(isHoliday)) result.regional++;
      else if (listed[row.name]) result.excepted++;
      else result.failures.push({ name: row.name, missing: days[i].filter((d) => !isHoliday(d)) });
    });
  }
  return report;
}
