// The one accessor of the page's persistent key-value storage. It defaults to
// window.localStorage, reached lazily so that Node can import this module;
// inside the desktop host the page puts the host's database in its place
// (databaseStorage.js), and tests an in-memory object with the same five
// operations. When the platform's storage is disabled (reading localStorage
// throws) the accessor answers null and callers fall back to their defaults.
let storageOverride = null;

export function setStorage(obj) {
  storageOverride = obj ?? null;
}

export function getStorage() {
  if (storageOverride) return storageOverride;
  return browserStorage();
}

/** The browser's own localStorage, whatever storage the page uses. */
export function browserStorage() {
  try {
    return globalThis.window?.localStorage ?? null;
  } catch {
    return null;
  }
}

/**
 * Resolves true once everything written so far is on disk, false when the
 * storage refused some of it. Storage that writes synchronously (localStorage,
 * the tests' memory) is settled at once.
 */
export function storageSettled() {
  return getStorage()?.flushed?.() ?? Promise.resolve(true);
}

/** True while the storage only shows data and must not take the user's changes. */
export function storageIsReadOnly() {
  return getStorage()?.readOnly === true;
}
