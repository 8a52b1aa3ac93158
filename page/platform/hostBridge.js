// The desktop host's services (save dialog, file write, opener, profile
// snapshot) as the host's user script offers them, or null in a plain browser.
export function getHostBridge() {
  return globalThis.window?.__SOLLUM__ ?? null;
}
