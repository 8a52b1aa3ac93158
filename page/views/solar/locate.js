// Getting the observer's position from the web view: a direct geolocation
// request and the small popup window that asks for it on its own page.
import { buildLocatePopupHtml, LOCATE_POPUP_NAME, LOCATE_POPUP_FEATURES } from './locatePopup.js';

const POPUP_POLL_MS = 300;

// What the popup hands over before it closes: it writes window.opener._locationResult,
// which page/main.js routes here.
let popupResult;

export function getPopupLocationResult() {
  return popupResult;
}

export function setPopupLocationResult(value) {
  popupResult = value;
}
const WATCHDOG_GRACE_MS = 500;

/**
 * Resolves {lat, lon} from the web view's geolocation, or rejects. A web view
 * without a location service may never answer, so a watchdog rejects shortly
 * after the time-out too.
 */
export function requestBrowserPosition({ timeout = 5000, enableHighAccuracy = false } = {}) {
  return new Promise((resolve, reject) => {
    const geo = globalThis.navigator?.geolocation;
    if (!geo) {
      reject(new Error('Geolocation is not available'));
      return;
    }
    const watchdog = setTimeout(
      () => reject(new Error('Timeout expired')),
      timeout + WATCHDOG_GRACE_MS,
    );
    geo.getCurrentPosition(
      (pos) => {
        clearTimeout(watchdog);
        resolve({ lat: pos.coords.latitude, lon: pos.coords.longitude });
      },
      (err) => {
        clearTimeout(watchdog);
        reject(new Error(err?.message || 'Location unavailable'));
      },
      { timeout, enableHighAccuracy },
    );
  });
}

/**
 * Opens the location popup on an in-memory page. Returns false when the
 * window could not be opened. onClosed(result) runs once the popup has
 * closed, with the position it handed over ({lat, lon}) or null.
 */
export function openLocationPopup(onClosed) {
  const blob = new Blob([buildLocatePopupHtml()], { type: 'text/html' });
  const url = URL.createObjectURL(blob);
  popupResult = undefined;
  let popup = null;
  try {
    popup = window.open(url, LOCATE_POPUP_NAME, LOCATE_POPUP_FEATURES);
  } catch {
    popup = null;
  }
  if (!popup) {
    URL.revokeObjectURL(url);
    return false;
  }
  const timer = setInterval(() => {
    let closed = true;
    try {
      closed = popup.closed;
    } catch {
      closed = true;
    }
    if (!closed) return;
    clearInterval(timer);
    URL.revokeObjectURL(url);
    const result = popupResult ?? null;
    popupResult = undefined;
    onClosed(result);
  }, POPUP_POLL_MS);
  return true;
}
