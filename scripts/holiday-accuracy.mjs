#!/usr/bin/env node
// Prints, per country, how many catalogue rows fall on a public holiday of the
// independent library date-holidays in 2024-2027, how many are listed
// exceptions and which rows fail (see tests/page/holidayReference.js).
import { compareCatalogue, YEARS } from '../tests/page/holidayReference.js';

const report = compareCatalogue();
let rows = 0;
let matched = 0;
let excepted = 0;
let regional = 0;
console.log(`Catalogue rows against date-holidays, ${YEARS[0]}-${YEARS.at(-1)}`);
console.log('| country | code | rows | national | regional | exceptions | match rate |');
console.log('|---|---|---|---|---|---|---|');
for (const r of report) {
  rows += r.rows;
  matched += r.matched;
  excepted += r.excepted;
  regional += r.regional;
  const hits = r.matched + r.regional;
  const rate = r.covered ? `${((100 * hits) / r.rows).toFixed(0)} %` : 'not in library';
  console.log(
    `| ${r.name} | ${r.code} | ${r.rows} | ${r.matched} | ${r.regional} | ${r.excepted} | ${rate} |`,
  );
  for (const f of r.failures) console.log(`  FAIL ${r.name}: ${f.name} (${f.missing.join(', ')})`);
}
const covered = report.filter((r) => r.covered).reduce((n, r) => n + r.rows, 0);
const hits = matched + regional;
console.log(
  `countries in the library: ${hits}/${covered} rows match (${((100 * hits) / covered).toFixed(1)} %; ` +
    `${matched} nationally, ${regional} regionally), ${excepted} listed exceptions; ` +
    `${rows - covered} rows of countries the library lacks`,
);
