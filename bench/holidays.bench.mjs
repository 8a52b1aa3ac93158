// The Gregorian holiday lookup for every day of a year with 500 holiday
// records (country rows of every rule kind), as one year render asks for it.
import { COUNTRY_HOLIDAYS_DB } from '../page/holidays/index.js';
import { getGregorianHolidaysForDate, invalidateHolidaysCache } from '../page/holidays/lookups.js';
import { daysInGregorianMonth } from '../page/engine/index.js';
import { medianMs, row } from './lib.mjs';

const records = Object.entries(COUNTRY_HOLIDAYS_DB)
  .flatMap(([key, rows]) => rows.map((r) => ({ ...r, country: key, countryBulkSource: key })))
  .slice(0, 500);

const ms = await medianMs(
  (i) => {
    invalidateHolidaysCache();
    const year = 2000 + (i % 50);
    for (let m = 1; m <= 12; m++) {
      for (let d = 1; d <= daysInGregorianMonth(year, m); d++) {
        getGregorianHolidaysForDate(year, m, d, records);
      }
    }
  },
  { runs: 21, warmup: 3 },
);
row(
  'Holidays',
  `getGregorianHolidaysForDate, 365 days, ${records.length} records`,
  ms,
  'ms',
  '≤ 20 ms',
);
