// The calendar file read by independent readers: Python's icalendar parses it
// without errors and recurring_ical_events, expanding it over 2026–2027 in the
// user's zone, gives every category on exactly the days the year cards show:
// the AM date of each day, the feasts, minor, Tekufah and leap-week days, the
// new and full moons and eclipses, the user's holidays and the user's events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { calculateAMFromGregorian, getCalendarArrays } from '../../page/engine/index.js';
import { getLunarEclipseForDay, getTrueMoonInfo } from '../../page/astronomy/index.js';
import { buildCalendarFile } from '../../page/calendarFile/calendarBuild.js';
import { CATEGORIES, CATEGORY_KEYS } from '../../page/calendarFile/calendarEntries.js';
import { eventsToExport } from '../../page/events/ics/icsFlows.js';
import { uidOf } from '../../page/events/ics/icsWrite.js';
import { getEventsForDate } from '../../page/events/days/occurrences.js';
import { idText } from '../../page/store/eventIds.js';
import { readCustomHolidays } from '../../page/holidays/customHolidays.js';
import { getHolidayFlag } from '../../page/holidays/lookups.js';
import { getGregorianHolidaysForDate, getHolidays } from '../../page/holidays/wiring.js';
import { setNow, setTimeZone } from '../../page/platform/clock.js';
import { buildDualMonths } from '../../page/views/yearDays.js';
import { eventTable, storeEntries } from './icsFixture.js';
import { useStorage } from './storeFixture.js';

const PYTHON = '/usr/bin/python3'; // Debian's, where python3-icalendar is installed
const READER = new URL('./support/calendar_file_days.py', import.meta.url).pathname;
const ZONE = 'Europe/Berlin';
const YEARS = [2026, 2027];
const HOLIDAYS = [
  { name: 'Founders Day', calendarType: 'gregorian', gregMonth: 5, gregDay: 2 },
  { name: 'Labour Day', calendarType: 'gregorian-nth', gregMonth: 9, nth: 1, weekday: 1 },
  { name: 'Harvest Eve', calendarType: 'am', month: 'Elul', day: 3, country: '🇨🇦|Canada' },
  { name: 'Hidden', calendarType: 'gregorian', gregMonth: 6, gregDay: 1, visibility: 'hidden' },
];

function readWithPython(text) {
  const dir = mkdtempSync(join(tmpdir(), 'talvo-calendar-file-'));
  try {
    const path = join(dir, 'calendar.ics');
    writeFileSync(path, text);
    const args = [READER, path, `${YEARS[0]}-01-01`, `${YEARS[1] + 1}-01-01`, ZONE];
    return JSON.parse(
      execFileSync(PYTHON, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 }),
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const nameOf = (entry) => (typeof entry === 'string' ? entry : entry.name);

/** "day|what" lines of every category, from the year cards' own day records and lookups. */
function shownByTheApplication(eventUids) {
  const shown = Object.fromEntries(Object.values(CATEGORIES).map((c) => [c, []]));
  const amHolidays = (key) => getHolidays()[key] ?? [];
  for (const year of YEARS) {
    for (const rec of buildDualMonths(year, getCalendarArrays(), null, { amHolidays }).flat()) {
      const day = rec.gregorian;
      shown[CATEGORIES.amDates].push(`${day}|${rec.amDate}`);
      const feasts = shown[CATEGORIES.feasts];
      if (rec.isLeapWeek) feasts.push(`${day}|leap week`);
      if (rec.isTekufah) feasts.push(`${day}|Tekufah`);
      for (const entry of rec.holidays.filter((e) => !e.isCustom)) {
        feasts.push(`${day}|${nameOf(entry)}`);
      }
      const custom = [
        ...(rec.isLeapWeek ? [] : rec.holidays.filter((e) => e.isCustom)),
        ...getGregorianHolidaysForDate(rec.gYear, rec.gMonth, rec.gDay),
      ].filter((e) => e.visibility !== 'hidden');
      for (const entry of custom) {
        shown[CATEGORIES.holidays].push(`${day}|${getHolidayFlag(entry)}${entry.name}`);
      }
      const moon = getTrueMoonInfo(rec.gYear, rec.gMonth, rec.gDay).name;
      if (moon === 'Full Moon' || moon === 'New Moon')
        shown[CATEGORIES.moons].push(`${day}|${moon}`);
      if (getLunarEclipseForDay(rec.gYear, rec.gMonth, rec.gDay)) {
        shown[CATEGORIES.moons].push(`${day}|eclipse`);
      }
      const am = calculateAMFromGregorian(day);
      for (const event of getEventsForDate(day, { y: am.amYear, m: am.amMonth, d: am.amDay })) {
        shown[CATEGORIES.events].push(`${day}|${eventUids.get(idText(event.id))}`);
      }
    }
  }
  return shown;
}

/** The same lines from the rows the Python readers expanded. */
function readByPython(rows) {
  const read = Object.fromEntries(Object.values(CATEGORIES).map((c) => [c, []]));
  for (const [category, uid, day, summary] of rows) {
    assert.ok(category in read, `${uid} has a known category (${category})`);
    const lines = read[category];
    if (category === CATEGORIES.feasts && uid.startsWith('leap-week-'))
      lines.push(`${day}|leap week`);
    else if (category === CATEGORIES.feasts && uid.startsWith('tekufah-'))
      lines.push(`${day}|Tekufah`);
    else if (category === CATEGORIES.feasts)
      lines.push(...summary.split(' · ').map((n) => `${day}|${n}`));
    else if (category === CATEGORIES.moons && uid.startsWith('lunar-eclipse-'))
      lines.push(`${day}|eclipse`);
    else if (category === CATEGORIES.events) lines.push(`${day}|${uid}`);
    else lines.push(`${day}|${summary}`);
  }
  return read;
}

test('every category read back by Python lands on the days the year cards show', async () => {
  setNow(new Date('2026-02-01T08:00:00Z'));
  setTimeZone(ZONE);
  const events = eventTable();
  useStorage({ ...storeEntries(events), 'am-custom-holidays': HOLIDAYS });
  const eventItems = eventsToExport();
  const eventUids = new Map(eventItems.map(({ record }) => [idText(record.id), uidOf(record)]));
  const { text } = await buildCalendarFile(
    { fromYear: YEARS[0], toYear: YEARS[1], categories: new Set(CATEGORY_KEYS), amDatesBy: 'day' },
    { holidayRecords: readCustomHolidays(), eventItems, zone: ZONE, now: new Date() },
  );
  const python = readWithPython(text);
  assert.deepEqual(python.errors, []);
  const read = readByPython(python.days);
  const shown = shownByTheApplication(eventUids);
  for (const category of Object.values(CATEGORIES)) {
    assert.ok(shown[category].length > 0, `${category}: the fixture shows something`);
    assert.deepEqual(read[category].sort(), shown[category].sort(), category);
  }
});

test('one entry per AM month covers each day once, under the month the cards give it', async () => {
  setTimeZone(ZONE);
  useStorage({});
  const { text } = await buildCalendarFile(
    { fromYear: YEARS[0], toYear: YEARS[1], categories: new Set(['amDates']), amDatesBy: 'month' },
    { zone: ZONE, now: new Date() },
  );
  const python = readWithPython(text);
  assert.deepEqual(python.errors, []);
  const read = python.days.map(([, , day, summary]) => `${day}|${summary}`).sort();
  const shown = YEARS.flatMap((year) =>
    buildDualMonths(year, getCalendarArrays(), null)
      .flat()
      .map(
        (rec) => `${rec.gregorian}|${rec.isLeapWeek ? 'Leap Week' : rec.amMonth}, ${rec.amYear} AM`,
      ),
  );
  assert.deepEqual(read, shown.sort());
});
