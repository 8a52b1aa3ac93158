// Time rules of the solar panel: which full moon belongs to the displayed
// day, where "now" stands on the day's axis, and the 12-hour time texts. Pure.

/**
 * Hour on the day's axis (0 … 24) of the full moon at UT Julian date F, or
 * null when it falls on another local day. jdn is the displayed date's day
 * number, offset the mode's hours from UTC.
 */
export function fullMoonHourForDay(F, jdn, offset) {
  if (!Number.isFinite(F)) return null;
  if (Math.floor(F + 0.5 + offset / 24) !== jdn) return null;
  const utHour = ((((F + 0.5) % 1) + 1) % 1) * 24;
  let h = utHour + offset;
  while (h < 0) h += 24;
  while (h > 24) h -= 24;
  return h;
}

/**
 * The current hour (0 … 24) when the displayed date (year, month, day) is
 * today, else null. Local mode reads the wall clock of the user's zone
 * (localWall: {y, m, d, h, mi, s}); the other modes read the instant nowDate
 * on the UTC clock moved by their offset.
 */
export function solarNowHour({ mode, year, month, day, offset, nowDate, localWall }) {
  if (mode === 'local') {
    const w = localWall;
    if (!w || w.y !== year || w.m !== month || w.d !== day) return null;
    return w.h + w.mi / 60 + w.s / 3600;
  }
  const t = nowDate.getTime();
  if (!Number.isFinite(t)) return null;
  const shifted = new Date(t + offset * 3600000);
  if (
    shifted.getUTCFullYear() !== year ||
    shifted.getUTCMonth() + 1 !== month ||
    shifted.getUTCDate() !== day
  ) {
    return null;
  }
  return shifted.getUTCHours() + shifted.getUTCMinutes() / 60 + shifted.getUTCSeconds() / 3600;
}

function twelveHour(h24) {
  return { h12: h24 % 12 === 0 ? 12 : h24 % 12, suffix: h24 < 12 ? 'AM' : 'PM' };
}

/** "4:50 AM" for a fractional hour (minutes rounded, hours past 24 wrap); "—" when missing. */
export function formatClock(hours) {
  if (hours == null || !Number.isFinite(hours)) return '—';
  let whole = Math.floor(hours);
  let minutes = Math.round((hours - whole) * 60);
  if (minutes === 60) {
    minutes = 0;
    whole += 1;
  }
  const { h12, suffix } = twelveHour(((whole % 24) + 24) % 24);
  return `${h12}:${String(minutes).padStart(2, '0')} ${suffix}`;
}

/** "3 PM" for a grid column; hour 24 reads "12 AM". */
export function hourLabel(hour) {
  const { h12, suffix } = twelveHour(((hour % 24) + 24) % 24);
  return `${h12} ${suffix}`;
}

/** "11:30 PM" for the now marker: minutes truncated. */
export function formatNowClock(hours) {
  const whole = Math.floor(hours);
  const minutes = Math.floor((hours - whole) * 60 + 1e-9);
  const { h12, suffix } = twelveHour(((whole % 24) + 24) % 24);
  return `${h12}:${String(minutes).padStart(2, '0')} ${suffix}`;
}
