// The holiday manager's three stored settings. Reading falls back to the
// default and a refused write is ignored: they are preferences, not user data.
import { getStorage } from '../../platform/storage.js';

export const GLOBAL_VISIBILITY_KEY = 'Talvo Calendar_globalHolidayVisibility';
export const LAST_HOLIDAY_COUNTRY_KEY = 'Talvo Calendar_lastHolidayCountry';
export const LAST_COUNTRY_KEY = 'Talvo_last_country';
const VISIBILITIES = ['both', 'gregorian-only', 'Talvo-only', 'hidden'];

function read(key) {
  try {
    return getStorage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function write(key, value) {
  try {
    getStorage()?.setItem(key, value);
  } catch {
    // A full storage keeps the previous preference.
  }
}

export function getGlobalHolidayVisibility() {
  const value = read(GLOBAL_VISIBILITY_KEY);
  return VISIBILITIES.includes(value) ? value : 'both';
}

export function saveGlobalHolidayVisibility(value) {
  if (VISIBILITIES.includes(value)) write(GLOBAL_VISIBILITY_KEY, value);
}

/** The last country chosen in the form's country field ("" when none). */
export function getLastCountry() {
  return read(LAST_HOLIDAY_COUNTRY_KEY) ?? '';
}

export function saveLastCountry(countryKey) {
  if (countryKey) write(LAST_HOLIDAY_COUNTRY_KEY, countryKey);
}

/** The country the form's search widget remembers ("" when none). */
export function getRememberedSearchCountry() {
  return read(LAST_COUNTRY_KEY) ?? '';
}

export function saveRememberedSearchCountry(countryKey) {
  if (countryKey) write(LAST_COUNTRY_KEY, countryKey);
}
