#!/usr/bin/env node
// Prints, per country, the catalogue against the independent library
// date-holidays (see tests/page/holidayReference.js): precision, how many rows
// fall on a public holiday of the library in 2024-2027 (national or regional,
// an Islamic-calendar row within a day), how many are listed exceptions and
// which rows fail; recall, the share of the library's national public
// holiday-days of 2025-2027 on which a row falls, with the days missed.
import { compareCatalogue, RECALL_YEARS, YEARS } from '../tests/page/holidayReference.js';

const percent = (part, whole) => (whole ? `${((100 * part) / whole).toFixed(1)} %` : '–');
const sum = (list, field) => list.reduce((n, r) => n + r[field], 0);

const report = compareCatalogue();
console.log(
  `Catalogue rows against date-holidays: precision ${YEARS[0]}-${YEARS.at(-1)}, ` +
    `recall ${RECALL_YEARS[0]}-${RECALL_YEARS.at(-1)}`,
);
console.log(
  '| country | code | rows | national | regional | exceptions | precision | public days | recalled | days excepted | recall |',
);
console.log('|---|---|---|---|---|---|---|---|---|---|---|');
for (const r of report) {
  const precision = r.covered ? percent(r.matched + r.regional, r.rows) : 'not in library';
  const recall = r.covered ? percent(r.recalled, r.publicDays) : '–';
  console.log(
    `| ${r.name} | ${r.code} | ${r.rows} | ${r.matched} | ${r.regional} | ${r.excepted} | ${precision} | ` +
      `${r.publicDays} | ${r.recalled} | ${r.daysExcepted} | ${recall} |`,
  );
  for (const f of r.failures) console.log(`  FAIL ${r.name}: ${f.name} (${f.missing.join(', ')})`);
  for (const day of r.missedDays) console.log(`  MISSED ${r.name}: ${day}`);
}
const covered = report.filter((r) => r.covered);
const rows = sum(covered, 'rows');
const hits = sum(covered, 'matched') + sum(covered, 'regional');
const publicDays = sum(covered, 'publicDays');
const recalled = sum(covered, 'recalled');
const islamic = sum(covered, 'islamicDays');
console.log(
  `precision: ${hits}/${rows} rows match (${percent(hits, rows)}; ${sum(covered, 'matched')} nationally, ` +
    `${sum(covered, 'regional')} regionally), ${sum(covered, 'excepted')} listed exceptions; ` +
    `${sum(report, 'rows') - rows} rows of countries the library lacks`,
);
console.log(
  `Islamic-calendar days: ${sum(covered, 'islamicSameDay')}/${islamic} on the library's day ` +
    `(${percent(sum(covered, 'islamicSameDay'), islamic)}), the rest a day off`,
);
console.log(
  `recall: ${recalled}/${publicDays} national public holiday-days have a row (${percent(recalled, publicDays)}), ` +
    `${sum(covered, 'daysExcepted')} listed exceptions, ${publicDays - recalled - sum(covered, 'daysExcepted')} missed; ` +
    `with the exceptions ${percent(recalled + sum(covered, 'daysExcepted'), publicDays)}`,
);
