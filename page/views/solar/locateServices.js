// Locating the observer without the web view's geolocation: four
// IP-geolocation services tried in order, then the time-zone table, then the
// UTC offset. Pure apart from the fetch function and timers it is given.
import ZONE_COORDS from '../../../data/zones.json' with { type: 'json' };

export const IP_SERVICE_TIMEOUT_MS = 4000;

// Each service: the https address (the app origin is secure, so plain http
// would be blocked as mixed content) and how its JSON answer yields a place.
export const IP_SERVICES = [
  {
    url: 'https://ipinfo.io/json',
    read: (j) => (typeof j?.loc === 'string' ? splitLoc(j.loc) : null),
  },
  {
    url: 'https://ipwho.is/',
    read: (j) => (j?.success === true ? numbers(j.latitude, j.longitude) : null),
  },
  {
    url: 'https://ipapi.co/json/',
    read: (j) =>
      j?.latitude != null && Number(j.latitude) !== 0 ? numbers(j.latitude, j.longitude) : null,
  },
  {
    url: 'https://ip-api.com/json/?fields=status,lat,lon',
    read: (j) => (j?.status === 'success' ? numbers(j.lat, j.lon) : null),
  },
];

function splitLoc(loc) {
  const comma = loc.indexOf(',');
  if (comma < 0) return null;
  return numbers(loc.slice(0, comma), loc.slice(comma + 1));
}

/** A place from two values, or null unless both are numbers within range. */
function numbers(latValue, lonValue) {
  const blank = (v) => v == null || (typeof v === 'string' && v.trim() === '');
  if (blank(latValue) || blank(lonValue)) return null;
  const lat = Number(latValue);
  const lon = Number(lonValue);
  if (!Number.isFinite(lat) || !Number.isFinite(lon)) return null;
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return null;
  return { lat, lon };
}

// Older names some engines still report for zones of the table.
const ZONE_ALIASES = {
  'Asia/Calcutta': 'Asia/Kolkata',
  'Asia/Katmandu': 'Asia/Kathmandu',
  'Asia/Saigon': 'Asia/Ho_Chi_Minh',
  'Asia/Yangon': 'Asia/Rangoon',
  'Europe/Kyiv': 'Europe/Kiev',
  'America/Buenos_Aires': 'America/Argentina/Buenos_Aires',
  'America/Indianapolis': 'America/Indiana/Indianapolis',
};

export const ZONE_TABLE = ZONE_COORDS;

/**
 * The fallback when no service answers: the principal city of the user's
 * zone, else latitude 30 and the longitude of the UTC offset.
 * offsetMinutes: the current offset from UTC, east positive.
 */
export function zoneFallbackLocation(timeZone, offsetMinutes) {
  const coords = ZONE_COORDS[timeZone] ?? ZONE_COORDS[ZONE_ALIASES[timeZone]];
  if (coords) return { lat: coords[0], lon: coords[1], source: 'Timezone' };
  const lon = Math.round((Number(offsetMinutes) || 0) / 4);
  return { lat: 30, lon: lon || 0, source: 'Offset' };
}

const ENTER_YOUR_OWN =
  'For your own sky, type your latitude and longitude above (or paste them after DD ⇄ DMS).';

/**
 * What the panel says about a located place: nothing for an IP answer; for
 * the fallbacks, plainly that the place is only an estimate and how to enter
 * the real one. Plain text.
 */
export function estimateNotice(place, timeZone) {
  if (place.source === 'Timezone') {
    return `⚠️ No location service answered, so this place is only an estimate from your time zone (${timeZone}): its main city, not where you are. ${ENTER_YOUR_OWN}`;
  }
  if (place.source === 'Offset') {
    return `⚠️ No location service answered, so this place is only a rough estimate from your UTC offset, at an assumed latitude of 30°. ${ENTER_YOUR_OWN}`;
  }
  return '';
}

/** Resolves with the value, or rejects after ms. */
function withTimeout(promise, ms) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error('timed out')), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function askService(service, fetchFn, timeoutMs) {
  const abort = new AbortController();
  const request = (async () => {
    const res = await fetchFn(service.url, {
      cache: 'no-store',
      credentials: 'omit',
      signal: abort.signal,
    });
    return res.ok ? service.read(await res.json()) : null;
  })();
  try {
    return await withTimeout(request, timeoutMs);
  } finally {
    abort.abort();
  }
}

/**
 * Tries the services strictly in order; the first usable answer wins
 * (source "IP"). When all fail, the zone table or the offset answers, so a
 * location always comes back.
 */
export async function locateByIp({
  fetchFn,
  timeZone,
  offsetMinutes,
  timeoutMs = IP_SERVICE_TIMEOUT_MS,
}) {
  for (const service of IP_SERVICES) {
    try {
      const place = await askService(service, fetchFn, timeoutMs);
      if (place) return { ...place, source: 'IP' };
    } catch {
      // Unreachable, refused, garbage or too slow: try the next service.
    }
  }
  return zoneFallbackLocation(timeZone, offsetMinutes);
}
