// The one accessor of the page's persistent key-value storage. It defaults to
// window.localStorage, reached lazily so that Node can import this module;
// tests put an in-memory object with the same five operations in its place.
// When the platform's storage is disabled (reading localStorage throws) the
// accessor answers null and callers fall back to their defaults.
let storageOverride = null;

export function setStorage(obj) {
  storageOverride = obj ?? null;
}

export function getStorage() {
  if (storageOverride) return storageOverride;
  try {
    return globalThis.window?.localStorage ?? null;
  } catch {
    return null;
  }
}
