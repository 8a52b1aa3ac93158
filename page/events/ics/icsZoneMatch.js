// A time zone that a file describes (VTIMEZONE) under a name no zone database
// knows ("Pacific Standard Time", "/Europe/CUSTOM") is matched to the IANA
// zone that keeps the same offsets at every sampled moment of the years
// around today, so that a series in it can keep a zone of its own. Among
// several such zones the user's own, then the file's, then one sharing a word
// of the name is taken.
import { ICAL } from './icsFormat.js';
import { isKnownZone, zoneOffsetMs } from './icsZone.js';

/** Years before and after today whose offsets must agree. */
const YEARS_BEFORE = 8;
const YEARS_AFTER = 6;
const matched = new Map();
const MAX_REMEMBERED = 200;

/** Sample instants (ms): the 1st and 15th of every month of the years, at noon UTC. */
function sampleInstants(fromYear, toYear) {
  const instants = [];
  for (let year = fromYear; year <= toYear; year++) {
    for (let month = 0; month < 12; month++) {
      instants.push(Date.UTC(year, month, 1, 12), Date.UTC(year, month, 15, 12));
    }
  }
  return instants;
}

/** The offset (ms) the described zone has at an instant. */
function describedOffset(timezone, ms) {
  const utc = ICAL.Time.fromJSDate(new Date(ms), true);
  return timezone.utcOffset(utc.convertToZone(timezone)) * 1000;
}

const words = (name) =>
  String(name)
    .toLowerCase()
    .split(/[^a-z]+/)
    .filter(Boolean);

/**
 * The IANA name of a zone that keeps the described zone's offsets (an
 * ICAL.Timezone) over the years around `year`, or null. preferred: zone
 * names to take first when they match (the user's, the file's).
 */
export function matchingIanaZone(timezone, year, preferred = []) {
  const key = `${timezone.tzid}\n${year}\n${preferred.join()}\n${timezone.component?.toString()}`;
  if (matched.has(key)) return matched.get(key);
  let answer = null;
  try {
    const samples = sampleInstants(year - YEARS_BEFORE, year + YEARS_AFTER);
    const offsets = samples.map((ms) => describedOffset(timezone, ms));
    // A few samples sort out most zones cheaply; the survivors are checked at every sample.
    const quick = [
      samples.indexOf(Date.UTC(year, 0, 15, 12)),
      samples.indexOf(Date.UTC(year, 6, 15, 12)),
    ];
    const keeps = (zone, indices) =>
      indices.every((i) => zoneOffsetMs(samples[i], zone) === offsets[i]);
    const all = samples.map((_, i) => i);
    const known = preferred.filter((zone) => zone && isKnownZone(zone));
    const candidates = [...new Set([...known, ...Intl.supportedValuesOf('timeZone')])];
    const fitting = candidates.filter((zone) => keeps(zone, quick) && keeps(zone, all));
    const nameWords = new Set(words(timezone.tzid));
    answer =
      known.find((zone) => fitting.includes(zone)) ??
      fitting.find((zone) => words(zone).some((word) => nameWords.has(word))) ??
      fitting[0] ??
      null;
  } catch {
    answer = null;
  }
  if (matched.size >= MAX_REMEMBERED) matched.clear();
  matched.set(key, answer);
  return answer;
}
