// Drift arithmetic behind the greatest-drifts block and the drift charts:
// how far each equinox, solstice and full moon falls from the calendar's
// fixed days. Pure functions over the calendar arrays and seasonal tables,
// which the caller passes in (so Node can run them without a page).

export const DRIFT_YEARS = 7000;
export const IST_OFFSET_HOURS = 2;
export const SEASON_KINDS = ['spring', 'summer', 'autumn', 'winter'];

const DAY_SECONDS = 86400;
const NOON_SECONDS = 43200;
const LUNATIONS_PER_YEAR = 12.3685;
const J2000 = 2451545.0;

// Days from 1 Nisan to each season's Tekufah day (31 Sivan, 31 Elul, 31 Kislev).
const TEKUFAH_OFFSET_FROM_NISAN = { summer: 90, autumn: 181, winter: 272 };

/**
 * "<d>d <h>h <m>m <s>s" for a drift in seconds: days truncated toward zero,
 * then the rest of the magnitude; zero parts are left out ("3d 2h 5s") and a
 * negative drift gets a leading "-". A drift of exactly zero reads "0s".
 */
export function formatDriftText(seconds) {
  let rest = Math.round(Math.abs(seconds));
  const days = Math.trunc(rest / DAY_SECONDS);
  rest -= days * DAY_SECONDS;
  const hours = Math.floor(rest / 3600);
  rest -= hours * 3600;
  const minutes = Math.floor(rest / 60);
  const secs = rest - minutes * 60;
  const parts = [];
  if (days) parts.push(`${days}d`);
  if (hours) parts.push(`${hours}h`);
  if (minutes) parts.push(`${minutes}m`);
  if (secs) parts.push(`${secs}s`);
  if (!parts.length) return '0s';
  return (seconds < 0 ? '-' : '') + parts.join(' ');
}

function emptyExtreme() {
  return { magnitude: 0, text: '', year: 0 };
}

/**
 * The greatest drifts of the spring equinox from noon of its 31 Adar, for
 * the UTC, IST and local time bases: { utc: { before, after }, ist, local },
 * each record { magnitude (s), text, year }. Only a strictly greater drift
 * replaces a record, so each names the first AM year that reaches it.
 */
export function scanGreatestDrifts(
  { springsAbs, adar31Secs },
  localOffsetHours,
  years = DRIFT_YEARS,
) {
  const bases = [
    ['utc', 0],
    ['ist', IST_OFFSET_HOURS * 3600],
    ['local', Math.round(localOffsetHours || 0) * 3600],
  ];
  const result = {};
  for (const [name] of bases) result[name] = { before: emptyExtreme(), after: emptyExtreme() };
  const count = Math.min(years, springsAbs.length, adar31Secs.length);
  for (let i = 0; i < count; i++) {
    const noon = Math.floor(adar31Secs[i] / DAY_SECONDS) * DAY_SECONDS + NOON_SECONDS;
    const drift = springsAbs[i] - noon;
    for (const [name, shift] of bases) {
      const value = drift + shift;
      const record = result[name];
      if (value < 0 && -value > record.before.magnitude) {
        record.before.magnitude = -value;
        record.before.year = i;
      } else if (value > 0 && value > record.after.magnitude) {
        record.after.magnitude = value;
        record.after.year = i;
      }
    }
  }
  for (const [name] of bases) {
    const { before, after } = result[name];
    // Unsigned: the line's label ("Before Noon") already says which side of noon.
    if (before.magnitude) before.text = formatDriftText(before.magnitude);
    if (after.magnitude) after.text = formatDriftText(after.magnitude);
  }
  return result;
}

/** Day number of the season's Tekufah day for year index i. */
function tekufahJdn(season, adar31Jdns, leapFlags, i) {
  if (season === 'spring') return adar31Jdns[i];
  const nisan1 = adar31Jdns[i] + (leapFlags[i] ? 8 : 1);
  return nisan1 + TEKUFAH_OFFSET_FROM_NISAN[season];
}

/**
 * Hours each season point falls after noon of its Tekufah day, one entry per
 * AM year (the first `years` of the calendar arrays): { utc, ist, local }
 * arrays, null where the table has no row. `table` is the season's seasonal
 * table keyed by Gregorian year (rows with absolute seconds `abs`);
 * `yearOfJdn` gives the Gregorian year of a day; `localOffsetHours` moves
 * the local series.
 */
export function computeSeasonSeries(
  season,
  { adar31Jdns, leapFlags },
  { table, localOffsetHours, yearOfJdn, years = DRIFT_YEARS },
) {
  const count = Math.min(years, adar31Jdns.length);
  const utc = new Array(count).fill(null);
  const ist = new Array(count).fill(null);
  const local = new Array(count).fill(null);
  const localShift = Number(localOffsetHours) || 0;
  for (let i = 0; i < count; i++) {
    const row = table[String(yearOfJdn(adar31Jdns[i]))];
    if (!row || !Number.isFinite(row.abs)) continue;
    const noonSeconds = tekufahJdn(season, adar31Jdns, leapFlags, i) * DAY_SECONDS + NOON_SECONDS;
    const hours = (row.abs - noonSeconds) / 3600;
    utc[i] = hours;
    ist[i] = hours + IST_OFFSET_HOURS;
    local[i] = hours + localShift;
  }
  return { utc, ist, local };
}

/**
 * Days between consecutive full moons from the first year boundary to 400
 * days past boundary 7000, as a Float64Array (about 86,600 values). Full
 * moons come from `fullMoonJde(k)` (TT) and are moved to UT with ΔT taken
 * once per whole century.
 */
export function computeMoonSeries({ adar31Jdns }, fullMoonJde, deltaT, yearOfJdn) {
  const firstDay = adar31Jdns[0];
  const lastDay = adar31Jdns[Math.min(DRIFT_YEARS, adar31Jdns.length - 1)] + 400;
  const kFrom = Math.floor((yearOfJdn(firstDay) - 2000) * LUNATIONS_PER_YEAR) - 2;
  const kTo = Math.ceil((yearOfJdn(lastDay) - 2000) * LUNATIONS_PER_YEAR) + 2;
  const deltaTByCentury = new Map();
  const instants = new Float64Array(kTo - kFrom + 1);
  let n = 0;
  for (let k = kFrom; k <= kTo; k++) {
    const jde = fullMoonJde(k);
    const century = Math.floor((2000 + (jde - J2000) / 365.25) / 100) * 100;
    let dt = deltaTByCentury.get(century);
    if (dt === undefined) {
      dt = deltaT(century);
      deltaTByCentury.set(century, dt);
    }
    const ut = jde - dt / DAY_SECONDS;
    if (ut >= firstDay - 1 && ut <= lastDay + 1) instants[n++] = ut;
  }
  // Full moons come out of the formula in time order; sort only if one is not.
  let sorted = instants.subarray(0, n);
  for (let i = 1; i < n; i++) {
    if (sorted[i] < sorted[i - 1]) {
      sorted = sorted.sort();
      break;
    }
  }
  const intervals = new Float64Array(Math.max(0, n - 1));
  for (let i = 1; i < n; i++) intervals[i - 1] = sorted[i] - sorted[i - 1];
  return intervals;
}

/**
 * Size of the next move of a hold-to-repeat button after `counter` presses
 * (the counter already including this one): 1, 1, 2, 2, 2, 4, 4, 4, 8 … 50.
 */
export function acceleratingStep(counter) {
  return Math.min(50, 2 ** Math.floor(counter / 3));
}
