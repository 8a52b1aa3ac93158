// A small part of the corpus comparison (scripts/ics-corpus-compare.mjs):
// calendars from other programs whose series carry weekday lists, counts,
// UNTIL in UTC, excluded days, moved occurrences, extra dates, a zone only
// the file describes and Windows zone names. Imported here and expanded by
// python-recurring-ical-events, their occurrences fall on the same day and
// local time under two viewer zones. The guard time is against a hang, not a
// measure.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { compareCorpus } from '../../scripts/ics-corpus-compare.mjs';

const FILES = [
  'ical-calendars-tzid-one-zone-per-calendar.ics',
  'ical-events-issue_112_missing_tzinfo_on_exdate.ics',
  'rie-daylight_saving_time.ics',
  'rie-duplicated_rrule.ics',
  'rie-each_week_but_two_deleted.ics',
  'rie-issue_107_omitting_last_event.ics',
  'rie-issue_28_rrule_with_UTC_endinginZ.ics',
  'rie-issue_36_recurrence_ID_format.ics',
  'rie-issue_163_deleted_modification.ics',
  'rie-rdate.ics',
].map((name) => new URL(`../fixtures/ics-corpus/${name}`, import.meta.url).pathname);

test(
  'occurrences of real calendars match python-recurring-ical-events day and time',
  { timeout: 300000 },
  () => {
    const report = compareCorpus({ files: FILES, from: '2019-01-01', to: '2026-01-01' });
    assert.deepEqual(report.unreadable, []);
    for (const zone of report.zones) {
      const differences = zone.files.map(
        (f) => `${f.file}: ${f.missing.length} missing, ${f.extra.length} extra`,
      );
      assert.ok(
        zone.reference > 1000,
        `${zone.zone}: the files give ${zone.reference} occurrences`,
      );
      assert.ok(
        zone.share >= 0.995,
        `${zone.zone}: ${(100 * zone.share).toFixed(2)} %\n${differences.join('\n')}`,
      );
    }
  },
);
