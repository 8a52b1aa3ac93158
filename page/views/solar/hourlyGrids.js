// Whether the solar panel's hourly grids (Sun, Moon and every planet, some
// 5,000 px in all) are shown. They are open until the user collapses them;
// the choice is kept in storage so the dialog opens the same way next time.
import { getStorage } from '../../platform/storage.js';

export const HOURLY_GRIDS_KEY = 'solarHourlyGrids';
const COLLAPSED_CLASS = 'solar-grids-collapsed';

// The choice of this session when storage could not keep it; null otherwise.
let unsavedChoice = null;

export function hourlyGridsOpen() {
  if (unsavedChoice !== null) return unsavedChoice;
  try {
    return getStorage()?.getItem(HOURLY_GRIDS_KEY) !== 'collapsed';
  } catch {
    return true;
  }
}

function rememberChoice(open) {
  try {
    getStorage()?.setItem(HOURLY_GRIDS_KEY, open ? 'open' : 'collapsed');
    unsavedChoice = null;
  } catch (error) {
    // A full storage: the grids still follow the choice until the page is reloaded.
    unsavedChoice = open;
    console.warn('The hourly grids choice could not be stored:', error);
  }
}

const toggleText = (open) => (open ? '▾ Hide hourly tables' : '▸ Show hourly tables');

/** The toggle placed above the grids; every copy shows and flips the one choice. */
export function hourlyGridsToggleHtml(open) {
  return `<button type="button" class="solar-grids-toggle" aria-expanded="${open}">${toggleText(open)}</button>`;
}

function applyChoice(display, open) {
  display.classList.toggle(COLLAPSED_CLASS, !open);
  for (const button of display.querySelectorAll('.solar-grids-toggle')) {
    button.setAttribute('aria-expanded', String(open));
    button.textContent = toggleText(open);
  }
}

/**
 * Shows or hides the grids of `display` as stored, and flips them on a click
 * of any toggle inside it (one listener: the panel is redrawn often).
 */
export function wireHourlyGrids(display) {
  display.classList.toggle(COLLAPSED_CLASS, !hourlyGridsOpen());
  display.addEventListener('click', (event) => {
    if (!event.target.closest?.('.solar-grids-toggle')) return;
    const open = !hourlyGridsOpen();
    rememberChoice(open);
    applyChoice(display, open);
  });
}
