// The per-render read cache: while a calendar render runs, each day list and
// the repeating list are read from storage and parsed at most once. Writes do
// not touch it; the renderer switches it off at the end of every render.
let active = false;
const dayLists = new Map();
let repeatingList = null;

export function activateRenderCache() {
  active = true;
  dayLists.clear();
  repeatingList = null;
}

export function deactivateRenderCache() {
  active = false;
  dayLists.clear();
  repeatingList = null;
}

export function cachedDayList(dateKey, read) {
  if (!active) return read();
  if (!dayLists.has(dateKey)) dayLists.set(dateKey, read());
  return dayLists.get(dateKey);
}

export function cachedRepeatingList(read) {
  if (!active) return read();
  repeatingList ??= read();
  return repeatingList;
}
