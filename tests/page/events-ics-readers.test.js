// The exported calendar file read by independent readers: Python's icalendar
// parses it without errors, and the occurrences recurring_ical_events expands
// from it over 2024–2034 are, day by day, the ones this calendar's own rules
// give for the same events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { calculateAMFromGregorian } from '../../page/engine/index.js';
import { idText } from '../../page/store/eventIds.js';
import { buildIcsExport } from '../../page/events/ics/icsFlows.js';
import { jdnOfKey, keyOfJdn } from '../../page/events/ics/icsRecurrence.js';
import { uidOf } from '../../page/events/ics/icsWrite.js';
import { getEventsForDate } from '../../page/events/days/occurrences.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { eventTable, storeEntries } from './icsFixture.js';
import { useStorage } from './storeFixture.js';

const PYTHON = '/usr/bin/python3'; // Debian's, where python3-icalendar is installed
const READERS = new URL('./support/ics_readers.py', import.meta.url).pathname;
const FIRST = '2024-01-01';
const END = '2035-01-01';

function readWithPython(text) {
  const dir = mkdtempSync(join(tmpdir(), 'talvo-ics-'));
  try {
    const path = join(dir, 'export.ics');
    writeFileSync(path, text);
    return JSON.parse(execFileSync(PYTHON, [READERS, path, FIRST, END], { encoding: 'utf8' }));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** UID → start days of every occurrence by this calendar's own lookups, day by day. */
function ownOccurrences(items) {
  const uids = new Map(items.map(({ record }) => [idText(record.id), uidOf(record)]));
  const days = {};
  for (let jdn = jdnOfKey(FIRST); jdn < jdnOfKey(END); jdn++) {
    const key = keyOfJdn(jdn);
    const am = calculateAMFromGregorian(key);
    const amDate = am?.amMonth != null ? { y: am.amYear, m: am.amMonth, d: am.amDay } : null;
    for (const event of getEventsForDate(key, amDate)) {
      (days[uids.get(idText(event.id))] ??= []).push(key);
    }
  }
  return days;
}

test('Python icalendar reads the file without errors and recurring_ical_events expands the same days', () => {
  setNow(new Date('2024-01-01T08:00:00Z'));
  setTimeZone('Europe/Berlin');
  const items = eventTable();
  useStorage(storeEntries(items));
  const { text, written } = buildIcsExport();
  assert.equal(written, items.length);
  const python = readWithPython(text);
  assert.deepEqual(python.errors, []);
  const own = ownOccurrences(items);
  assert.ok(Object.keys(own).length >= items.length - 1, 'nearly every event occurs in the window');
  for (const { record } of items) {
    const uid = uidOf(record);
    assert.deepEqual(python.occurrences[uid] ?? [], own[uid] ?? [], record.title);
  }
});
