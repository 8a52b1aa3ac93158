// The calendar file kept up to date for other programs (a phone reading a
// folder that a sync client shares): the user chooses the file once, in the
// desktop host's save dialog; the host remembers that path in the profile and
// replaces the file atomically whenever the page asks. The page rewrites it a
// second after every committed change (a burst of changes costs one build)
// and when the local day changes, so "this year" moves on by itself. Turning
// it off makes the host forget the path and leaves the file where it is.
import { getTodayInUserTimeZone, toGregorianKey } from '../engine/index.js';
import { onListsWritten } from '../store/storeLists.js';
import { getHostBridge } from '../platform/hostBridge.js';
import { getStorage } from '../platform/storage.js';
import { CATEGORY_KEYS } from './calendarEntries.js';
import { buildCurrentCalendarFile } from './calendarExport.js';

/** The kept file's choice: {categories: [...], amDatesBy, years} (from this year on). */
export const KEPT_FILE_KEY = 'Talvo Calendar_keptCalendarFile';
const SETTLE_MS = 1000;
const DAY_CHECK_MS = 10 * 60 * 1000;

const state = { path: null, writtenAt: null, error: null, dayKey: null };
const listeners = new Set();
let timer = null;
let writing = Promise.resolve();

const feed = () => getHostBridge()?.feed ?? null;
const todayKey = () => {
  const t = getTodayInUserTimeZone();
  return toGregorianKey(t.y, t.m, t.d);
};

/** Whether this page can keep a file (only the desktop host can write one later). */
export const canKeepFile = () => Boolean(feed());

/** {path, writtenAt (Date), error (a sentence)} of the kept file; path null when off. */
export const keptFileState = () => ({ ...state });

/** Calls fn() whenever the kept file's state changes; answers a function that stops it. */
export function onKeptFileChange(fn) {
  listeners.add(fn);
  return () => listeners.delete(fn);
}

const changed = () => listeners.forEach((fn) => fn());

/** The stored choice, with defaults for what is missing or unreadable. */
export function keptFileOptions() {
  let stored = null;
  try {
    stored = JSON.parse(getStorage()?.getItem(KEPT_FILE_KEY) ?? 'null');
  } catch {
    stored = null;
  }
  const categories = (stored?.categories ?? CATEGORY_KEYS).filter((k) => CATEGORY_KEYS.includes(k));
  const years = Number.isInteger(stored?.years) ? Math.min(Math.max(stored.years, 1), 10) : 2;
  return {
    categories: categories.length ? categories : [...CATEGORY_KEYS],
    amDatesBy: stored?.amDatesBy === 'month' ? 'month' : 'day',
    years,
  };
}

/** The range and categories to write today: this year and the years after it. */
export function keptFileChoice(options = keptFileOptions()) {
  const { y } = getTodayInUserTimeZone();
  return {
    fromYear: y,
    toYear: y + options.years - 1,
    categories: new Set(options.categories),
    amDatesBy: options.amDatesBy,
  };
}

async function writeKeptFile() {
  if (!state.path || !feed()) return;
  state.dayKey = todayKey();
  try {
    const built = await buildCurrentCalendarFile(keptFileChoice());
    if (!state.path) return; // turned off meanwhile
    await feed().write(built.text);
    state.writtenAt = new Date();
    state.error = null;
  } catch (error) {
    console.warn('The kept calendar file was not written:', error);
    state.error = `The kept calendar file could not be written (${error?.message ?? error}); the file there keeps its previous content.`;
  }
  changed();
}

/** Writes now (after any write on its way); resolves once it has settled. */
export function writeKeptFileNow() {
  clearTimeout(timer);
  timer = null;
  writing = writing.then(writeKeptFile);
  return writing;
}

function writeSoon() {
  if (!state.path) return;
  clearTimeout(timer);
  timer = setTimeout(writeKeptFileNow, SETTLE_MS);
}

/**
 * Asks the user for the file (the host's save dialog) and keeps it with these
 * options ({categories, amDatesBy, years}). Resolves to "kept" once the first
 * version is written (state.error set when it could not be), or "cancelled".
 */
export async function startKeeping(options) {
  const path = await feed().choose({ defaultPath: 'talvo-calendar.ics' });
  if (path == null) return 'cancelled';
  try {
    getStorage()?.setItem(KEPT_FILE_KEY, JSON.stringify(options));
  } catch {
    // A full storage keeps the previous choice; the file is still written now.
  }
  state.path = path;
  await writeKeptFileNow();
  return 'kept';
}

/** Stops keeping the file: the host forgets its path; the file stays as it was. */
export async function stopKeeping() {
  await feed().forget();
  clearTimeout(timer);
  timer = null;
  Object.assign(state, { path: null, writtenAt: null, error: null });
  changed();
}

/** Start-up: finds out whether a file is kept, writes it once, then follows every change. */
export function installKeptFile() {
  if (!feed()) return;
  onListsWritten(writeSoon);
  setInterval(() => {
    if (state.path && state.dayKey !== todayKey()) writeKeptFileNow();
  }, DAY_CHECK_MS);
  feed()
    .path()
    .then((path) => {
      state.path = path;
      if (path) writeSoon();
      changed();
    })
    .catch((error) => {
      state.error = `The kept calendar file's setting could not be read (${error?.message ?? error}).`;
      changed();
    });
}
