import { readFileSync } from 'node:fs';
import { readIcsText } from './page/events/icsRead.js';
for (const f of ['web-calendar','desk-mail','rules','mixed-components','truncated']) {
  const r = readIcsText(readFileSync(`tests/fixtures/ics/${f}.ics`,'utf8'), {zone:'Europe/Berlin', todayKey:'2025-01-01'});
  console.log(f, r.ok, r.error ?? '', JSON.stringify(r.skipped), JSON.stringify(r.expanded), r.notes && [...r.notes]);
  for (const i of r.incoming ?? []) console.log('  ', i.uid, i.listKey, i.record.title, i.record.time, i.record.endEventDate, i.record.endTime, i.record.reminder, i.record.repeatFrequency ?? '', i.record.customIntervalValue ?? '', JSON.stringify(i.record.details));
}
