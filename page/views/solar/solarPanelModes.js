// The five location/time modes of the solar panel: which place each uses, its
// offset from UTC on a given date and the label of its time axis. Pure.

export const SOLAR_PRESETS = {
  jerusalem: {
    lat: 31.7781,
    lon: 35.2359,
    locName: 'Temple Mount, Jerusalem',
    timeZone: 'Asia/Jerusalem',
    label: 'Jerusalem',
    title: 'Temple Mount, Jerusalem (31.7781° N, 35.2359° E)',
  },
  london: {
    lat: 51.5074,
    lon: -0.1278,
    locName: 'London',
    timeZone: 'Europe/London',
    label: 'London',
    title: 'London (51.5074° N, 0.1278° W)',
  },
};

export const SOLAR_MODES = ['local', 'jerusalem', 'london', 'utc', 'custom'];

/** A Date at 12:00 UTC of a Gregorian date (astronomical year, any era). */
export function utcNoonOf(year, month, day) {
  const d = new Date(Date.UTC(2000, month - 1, day, 12));
  d.setUTCFullYear(year, month - 1, day);
  return d;
}

/** Offset of an IANA zone from UTC at an instant, in hours (fractional kept). */
export function zoneOffsetHours(timeZone, date) {
  const part = new Intl.DateTimeFormat('en-US', { timeZone, timeZoneName: 'longOffset' })
    .formatToParts(date)
    .find((p) => p.type === 'timeZoneName')?.value;
  const m = /GMT([+-])(\d{1,2})(?::(\d{2}))?(?::(\d{2}))?/.exec(part ?? '');
  if (!m) return 0;
  const hours = Number(m[2]) + Number(m[3] ?? 0) / 60 + Number(m[4] ?? 0) / 3600;
  return m[1] === '-' ? -hours : hours;
}

/** A preset zone's offset at 12:00 UTC of the date, in whole hours within −12 … +12. */
export function presetOffsetHours(timeZone, year, month, day) {
  const whole = Math.trunc(zoneOffsetHours(timeZone, utcNoonOf(year, month, day)));
  return Math.max(-12, Math.min(12, whole)) || 0;
}

/**
 * Offset of the custom mode: the typed offset when it is a number, else the
 * longitude's solar offset to the nearest half hour; clamped to −12 … +14.
 */
export function customOffsetHours(typedOffset, lon) {
  const typed = typeof typedOffset === 'string' ? typedOffset.trim() : typedOffset;
  let offset;
  if (typed !== '' && typed != null && Number.isFinite(Number(typed))) offset = Number(typed);
  else if (Number.isFinite(lon)) offset = Math.round((lon / 15) * 2) / 2;
  else offset = 0;
  return Math.max(-12, Math.min(14, offset)) || 0;
}

function signed(offset) {
  return `${offset >= 0 ? '+' : ''}${offset}`;
}

/**
 * The offset (hours) and time-axis label of a mode for one date.
 * opts: { localOffset: hours of the user's zone on that date (local mode),
 *         customOffset: the offset field's text, lon: custom longitude }.
 */
export function solarModeTiming(mode, year, month, day, opts = {}) {
  if (mode === 'utc') return { offset: 0, axisLabel: 'UTC (0°, 0°)' };
  const preset = SOLAR_PRESETS[mode];
  if (preset) {
    const offset = presetOffsetHours(preset.timeZone, year, month, day);
    return { offset, axisLabel: `${preset.label} (UTC${signed(offset)})` };
  }
  if (mode === 'custom') {
    const offset = customOffsetHours(opts.customOffset, opts.lon);
    const text = Number.isInteger(offset) ? signed(offset) : signed(Number(offset.toFixed(1)));
    return { offset, axisLabel: `Custom (UTC${text})` };
  }
  return { offset: Number.isFinite(opts.localOffset) ? opts.localOffset : 0, axisLabel: 'Local' };
}

/** The key a location is saved under in the given mode. */
export function storageKeyForMode(mode) {
  return mode === 'custom' ? 'solarCustomLocation' : 'solarLocation';
}

/** True when the coordinates are exactly one of the presets (never restored as "local"). */
export function isPresetLocation(lat, lon) {
  return Object.values(SOLAR_PRESETS).some((p) => p.lat === lat && p.lon === lon);
}
