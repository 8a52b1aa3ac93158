// The one place the page reads "now" and the user's time zone. Both default to
// the platform (the real Date and the zone Intl resolves); tests pin them with
// setNow / setTimeZone. Modules that derive constants from the zone subscribe
// with onClockChange and recompute when a test pins something.

let pinnedNowMs = null;
let pinnedZone = null;
const listeners = new Set();

/** The current instant as a fresh Date. */
export function now() {
  return new Date(pinnedNowMs ?? Date.now());
}

/** The user's time-zone name (an IANA name such as "Europe/Berlin"). */
export function getTimeZone() {
  if (pinnedZone) return pinnedZone;
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
  } catch {
    return 'UTC';
  }
}

/** Pins "now" to a Date (or milliseconds); null returns to the real clock. */
export function setNow(dateOrNull) {
  if (dateOrNull == null) {
    pinnedNowMs = null;
  } else {
    const ms = dateOrNull instanceof Date ? dateOrNull.getTime() : Number(dateOrNull);
    if (!Number.isFinite(ms)) return false;
    pinnedNowMs = ms;
  }
  notify();
  return true;
}

/** Pins the user's zone; null returns to the platform's. Unknown names are refused. */
export function setTimeZone(nameOrNull) {
  if (nameOrNull == null) {
    pinnedZone = null;
  } else {
    try {
      new Intl.DateTimeFormat('en-US', { timeZone: nameOrNull });
    } catch {
      return false;
    }
    pinnedZone = nameOrNull;
  }
  notify();
  return true;
}

/** Calls fn after every setNow / setTimeZone. */
export function onClockChange(fn) {
  listeners.add(fn);
}

function notify() {
  for (const fn of listeners) fn();
}
