// The entries of the calendar file, one Gregorian year at a time: the AM date
// of every day (or of every month), the feasts, minor days, Tekufah days and
// leap-week days, the new and full moons and the lunar eclipses, and the
// holidays the user added. Each entry has a UID made of its kind and its day
// only, so the same day and kind give the same UID on every export and another
// program updates its copy instead of adding a second one. Days come from the
// same day records the year cards draw. Pure: no document, no window.
import {
  FULL_MONTH_NAMES,
  MONTHS,
  amDateToJdnGlobal,
  formatAMYear,
  getCalendarArrays,
  jdnToProlepticGregorian,
  leapdayLabel,
  localOffsetAtJd,
  prolepticGregorianToJdn,
  utcOffsetLabel,
} from '../engine/index.js';
import {
  _NASA_ECLIPSE_CATALOG,
  getEclipseColorInfo,
  getMeeusFullMoonJde,
  getMeeusNewMoonJde,
} from '../astronomy/index.js';
import { jdeToUt } from '../astronomy/moonPhase.js';
import { UID_DOMAIN } from '../events/ics/icsFormat.js';
import { localDayOf } from '../astronomy/solarTerms.js';
import { buildDualMonths } from '../views/yearDays.js';
import { BASE_HOLIDAYS, MINOR_HOLIDAYS } from '../holidays/feasts.js';
import { amDayMax } from '../holidays/manager/holidayRecord.js';
import * as lookups from '../holidays/lookups.js';

/** The categories a user can choose, in the dialog's order, with their CATEGORIES value. */
export const CATEGORIES = Object.freeze({
  amDates: 'Talvo dates',
  feasts: 'Talvo feasts',
  moons: 'Moons and eclipses',
  holidays: 'Holidays',
  events: 'My events',
});
export const CATEGORY_KEYS = Object.freeze(Object.keys(CATEGORIES));

const pad2 = (n) => String(n).padStart(2, '0');
const monthNumber = (name) => pad2(MONTHS.indexOf(name) + 1);

/** "2026-03-20" of a day number. */
export function dayText(jdn) {
  const { y, m, d } = jdnToProlepticGregorian(jdn);
  return `${String(y).padStart(4, '0')}-${pad2(m)}-${pad2(d)}`;
}

/** A short stable tag of a text (FNV-1a, base 36) for UIDs of user-named holidays. */
function textTag(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(36);
}

/** The AM part of a day's UID: "5951-04-15", or "5950-leap-3" for a leap-week day. */
function amTag(rec) {
  return rec.isLeapWeek
    ? `${rec.amYear}-leap-${rec.amDay}`
    : `${rec.amYear}-${monthNumber(rec.amMonth)}-${pad2(rec.amDay)}`;
}

const allDay = (kind, tag, jdn, summary, extra = {}) => ({
  uid: `${kind}-${tag}${UID_DOMAIN}`,
  startJdn: jdn,
  endJdn: jdn + 1,
  summary,
  ...extra,
});

const nameOf = (entry) => (typeof entry === 'string' ? entry : entry.name);

/** Every day record of Gregorian year `year` that has an AM date, as the year cards build them. */
function daysOfYear(year, holidayRecords) {
  const amHolidays = (key) => lookups.getHolidays(holidayRecords)[key] ?? [];
  return buildDualMonths(year, getCalendarArrays(), null, { amHolidays }).flat();
}

/** The last day of the AM month a day record lies in (its Tekufah day included). */
function lastDayOfMonth(rec) {
  return amDateToJdnGlobal(rec.amYear, rec.amMonth, amDayMax(rec.amMonth));
}

function amDateEntries(days, { amDatesBy, firstJdn, lastJdn }, out) {
  if (amDatesBy !== 'month') {
    for (const rec of days) out.push(allDay('am-date', amTag(rec), rec.jdn, rec.amDate));
    return;
  }
  // A month (or a leap week) is one entry from its first day in the range to
  // its last, made in the year it starts in even when it ends in the next.
  for (const rec of days) {
    const first = rec.jdn === firstJdn;
    if (rec.isLeapWeek) {
      if (rec.amDay !== 1 && !first) continue;
      const end = Math.min(rec.jdn - rec.amDay + 7, lastJdn);
      const summary = `Leap Week, ${formatAMYear(rec.amYear)}`;
      out.push({ ...allDay('am-leap-week', rec.amYear, rec.jdn, summary), endJdn: end + 1 });
    } else if (rec.amDay === 1 || first) {
      const end = Math.min(lastDayOfMonth(rec) ?? rec.jdn, lastJdn);
      const summary = `${rec.amMonth}, ${formatAMYear(rec.amYear)}`;
      const tag = `${rec.amYear}-${monthNumber(rec.amMonth)}`;
      out.push({ ...allDay('am-month', tag, rec.jdn, summary), endJdn: end + 1 });
    }
  }
}

function feastEntries(days, out) {
  for (const rec of days) {
    const tag = amTag(rec);
    if (rec.isLeapWeek) {
      const summary = `Leap week: ${leapdayLabel(rec.amDay)}, ${formatAMYear(rec.amYear)}`;
      out.push(allDay('leap-week', tag, rec.jdn, summary));
      continue;
    }
    if (rec.isTekufah) {
      out.push(allDay('tekufah', tag, rec.jdn, `Tekufah (${rec.seasonName}), ${rec.amDate}`));
    }
    const key = rec.holidaysKey;
    if (BASE_HOLIDAYS[key]) {
      out.push(allDay('feast', tag, rec.jdn, BASE_HOLIDAYS[key].join(' · '), { note: rec.amDate }));
    }
    if (MINOR_HOLIDAYS[key]) {
      out.push(
        allDay('minor-day', tag, rec.jdn, MINOR_HOLIDAYS[key].join(' · '), { note: rec.amDate }),
      );
    }
  }
}

const shown = (entry) => entry?.isCustom && entry.visibility !== 'hidden';

function holidayEntries(days, holidayRecords, out) {
  for (const rec of days) {
    const amCustom = rec.isLeapWeek ? [] : rec.holidays.filter(shown);
    const gregorian = lookups
      .getGregorianHolidaysForDate(rec.gYear, rec.gMonth, rec.gDay, holidayRecords)
      .filter(shown);
    const tags = new Set();
    for (const entry of [...amCustom, ...gregorian]) {
      const name = nameOf(entry);
      const tag = `${dayText(rec.jdn)}-${textTag(`${entry.country}|${name}`)}`;
      // The same holiday listed twice (two copies of one country) is one entry.
      if (tags.has(tag)) continue;
      tags.add(tag);
      const note = [entry.observedDate, entry.note].filter(Boolean).join('\n');
      out.push(
        allDay(
          'holiday',
          tag,
          rec.jdn,
          `${lookups.getHolidayFlag(entry)}${name}`,
          note ? { note } : {},
        ),
      );
    }
  }
}

/** "UTC+1" text and local clock of an instant, for an entry's description. */
function instantNote(utJd) {
  const offset = localOffsetAtJd(utJd);
  const localJd = utJd + offset / 24;
  const day = Math.floor(localJd + 0.5);
  const minutes = Math.round((localJd + 0.5 - day) * 1440);
  const { m, d } = jdnToProlepticGregorian(day + Math.floor(minutes / 1440));
  const clock = `${pad2(Math.floor((minutes % 1440) / 60))}:${pad2(minutes % 60)}`;
  return `Local: ${FULL_MONTH_NAMES[m - 1]} ${d}, ${clock} (${utcOffsetLabel(offset)})`;
}

/** An entry at an instant (UT Julian date), minute precision, written in UTC. */
function instantEntry(kind, utJd, summary, note) {
  const ms = Math.round((utJd - 2440587.5) * 1440) * 60000;
  return {
    uid: `${kind}-${dayText(Math.floor(utJd + 0.5))}${UID_DOMAIN}`,
    instantMs: ms,
    localJdn: localDayOf(utJd, localOffsetAtJd(utJd)),
    summary,
    note,
  };
}

function moonEntries(firstJdn, lastJdn, out) {
  const { y } = jdnToProlepticGregorian(firstJdn);
  const k0 = Math.floor((y - 2000) * 12.3685) - 2;
  const moons = [];
  for (let k = k0; ; k++) {
    const newMoon = jdeToUt(getMeeusNewMoonJde(k));
    if (newMoon - 2 > lastJdn) break;
    const fullMoon = jdeToUt(getMeeusFullMoonJde(k));
    moons.push(['new-moon', newMoon, 'New Moon'], ['full-moon', fullMoon, 'Full Moon']);
  }
  for (const [kind, ut, summary] of moons) {
    const entry = instantEntry(kind, ut, summary, instantNote(ut));
    if (entry.localJdn >= firstJdn && entry.localJdn <= lastJdn) out.push(entry);
  }
  for (let jdn = firstJdn - 1; jdn <= lastJdn + 1; jdn++) {
    const eclipse = _NASA_ECLIPSE_CATALOG[dayText(jdn)];
    if (!eclipse) continue;
    const ut = jdn - 0.5 + eclipse.utcHour / 24;
    const { emoji, label } = getEclipseColorInfo(eclipse);
    const magnitude = `Magnitude ${eclipse.magnitude.toFixed(3)}`;
    const entry = instantEntry('lunar-eclipse', ut, `${emoji} ${label}`, '');
    entry.note = `${magnitude}; greatest eclipse. ${instantNote(ut)}`;
    if (entry.localJdn >= firstJdn && entry.localJdn <= lastJdn) out.push(entry);
  }
}

/**
 * The entries of Gregorian year `year` for the chosen categories, each with
 * {uid, summary, note?, category} and either {startJdn, endJdn} (all-day,
 * end exclusive) or {instantMs}. options: {categories (a Set of CATEGORY_KEYS),
 * amDatesBy ('day' or 'month'), holidayRecords, firstJdn and lastJdn (the
 * range's first and last day)}.
 */
export function calendarEntriesOfYear(year, options) {
  const { categories, holidayRecords = [] } = options;
  const firstJdn = Math.max(options.firstJdn ?? -Infinity, prolepticGregorianToJdn(year, 1, 1));
  const lastJdn = Math.min(options.lastJdn ?? Infinity, prolepticGregorianToJdn(year, 12, 31));
  const days = daysOfYear(year, holidayRecords).filter(
    (rec) => rec.jdn >= firstJdn && rec.jdn <= lastJdn,
  );
  const entries = [];
  const add = (key, build) => {
    if (!categories.has(key)) return;
    const out = [];
    build(out);
    for (const entry of out) entry.category = CATEGORIES[key];
    entries.push(...out);
  };
  const range = {
    amDatesBy: options.amDatesBy,
    firstJdn: options.firstJdn ?? firstJdn,
    lastJdn: options.lastJdn ?? lastJdn,
  };
  add('amDates', (out) => amDateEntries(days, range, out));
  add('feasts', (out) => feastEntries(days, out));
  add('moons', (out) => moonEntries(firstJdn, lastJdn, out));
  add('holidays', (out) => holidayEntries(days, holidayRecords, out));
  return entries;
}
