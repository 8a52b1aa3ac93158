// The page frame: status line, splash screen, calendar layout and the hidden
// year display that other parts read.
import { amYearStartingIn, formatAMYear } from '../engine/index.js';
import { pageState, viewedGregorianYear } from './pageState.js';

const SPLASH_FADE_MS = 600;
let splashDismissed = false;

/** Fades the splash out once and removes it when the fade ends (600 ms at the latest). */
export function dismissSplash() {
  if (splashDismissed) return;
  splashDismissed = true;
  const splash = document.getElementById('Talvo-splash');
  if (!splash) return;
  splash.classList.add('fade-out');
  const remove = () => splash.remove();
  splash.addEventListener('transitionend', remove, { once: true });
  setTimeout(remove, SPLASH_FADE_MS);
}

export function setStatus(message) {
  const status = document.getElementById('status-msg');
  if (status) status.textContent = message;
  if (/ready/i.test(message)) {
    // The first "ready" marks the end of start-up (read by the benchmark).
    if (!performance.getEntriesByName('calendar-ready').length) performance.mark('calendar-ready');
    dismissSplash();
  }
}

/** One card per row; the older two- and three-column layouts are removed. */
export function applyLayout() {
  const container = document.getElementById('calendar');
  if (!container) return;
  container.parentElement?.classList.remove('calendar-horizontal-scroll');
  container.classList.remove('layout-two', 'layout-three');
  container.classList.add('layout-one');
}

export function getEnteredYearValueAndDisplay() {
  const jsYear = viewedGregorianYear();
  const display = `${pageState.currentYear} ${pageState.currentEra === 'bc' ? 'BC' : 'AD'}`;
  return { jsYear, display };
}

export function updateYearBoxSuffix() {
  const { jsYear, display } = getEnteredYearValueAndDisplay();
  const era = document.getElementById('era-display');
  const am = document.getElementById('am-year-display');
  if (era) era.textContent = display;
  if (am) am.textContent = formatAMYear(amYearStartingIn(jsYear));
}

/** Shows today's year and AM year in the hidden display (used when a view starts before today). */
export function showTodayInYearDisplay(todayYear, todayAmYear, renderYear) {
  const era = document.getElementById('era-display');
  const am = document.getElementById('am-year-display');
  if (era && renderYear < todayYear) era.textContent = `${todayYear} AD`;
  if (am) am.textContent = formatAMYear(todayAmYear);
}
