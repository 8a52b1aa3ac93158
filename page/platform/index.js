// What every subsystem may import: the storage accessor, the clock, the host
// bridge client, the page hooks registry, afterNextPaint and the slicer of long
// work. Imports nothing of the page.
export { getStorage, setStorage } from './storage.js';
export { now, setNow, setTimeZone, getTimeZone, onClockChange } from './clock.js';
export { getHostBridge } from './hostBridge.js';
export { pageHooks, registerPageHooks, PAGE_HOOK_NAMES } from './pageHooks.js';
export { afterNextPaint } from './afterNextPaint.js';
export { createSlicer } from './slices.js';
