// What makes the first screen usable on any window: the timelines fold away
// (folded at first on a short window, the choice kept), and a first run shows a
// short note on where to start, once.
import { getStorage } from '../platform/storage.js';
import { pageState } from './pageState.js';
import { renderTimeline } from './timelines.js';

const FOLDED_KEY = 'am-timelines-folded';
const HINT_KEY = 'am-first-run-hint-shown';
/** Below this window height the timelines start folded, so today's month shows at once. */
const SHORT_WINDOW_PX = 860;

function readKey(key) {
  try {
    return getStorage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function writeKey(key, value) {
  try {
    getStorage()?.setItem(key, value);
  } catch {
    // A full or unreadable storage forgets the choice after this session.
  }
}

function setFolded(container, button, folded) {
  container.classList.toggle('timelines-folded', folded);
  button.setAttribute('aria-expanded', String(!folded));
  button.textContent = folded ? '▸ Show the timelines' : '▾ Hide the timelines';
}

/** Adds the fold button of the timelines; a folded timeline is drawn again when it opens. */
export function installTimelineFold() {
  const container = document.querySelector('.timeline-container');
  if (!container) return;
  const button = document.createElement('button');
  button.type = 'button';
  button.id = 'timelines-fold-btn';
  button.className = 'timelines-fold';
  container.prepend(button);
  const stored = readKey(FOLDED_KEY);
  setFolded(
    container,
    button,
    stored === null ? window.innerHeight < SHORT_WINDOW_PX : stored === '1',
  );
  button.addEventListener('click', () => {
    const folded = !container.classList.contains('timelines-folded');
    setFolded(container, button, folded);
    writeKey(FOLDED_KEY, folded ? '1' : '0');
    // A hidden timeline could not be scrolled to the year: it is now.
    if (!folded) renderTimeline(pageState.currentViewingGregorianYear ?? null);
  });
}

const HINT_HTML = `<p><strong>Welcome.</strong> “Gregorian + Talvo Calendar” shows the Gregorian
months with the Talvo date in every day; “Talvo Calendar” shows the Talvo months themselves.</p>
<p>Click a day to add an event; click its date number for the day’s details. Holidays are under
🎉 Manage Holidays (top left); backups under 📅 View All Events.</p>
<button type="button" class="first-run-hint-close">Got it</button>`;

/** On the first run only: a note at the foot of the window on where to start, closed with "Got it". */
export function showFirstRunHint() {
  if (readKey(HINT_KEY) !== null) return;
  writeKey(HINT_KEY, '1');
  const hint = document.createElement('aside');
  hint.id = 'first-run-hint';
  hint.className = 'first-run-hint';
  hint.setAttribute('aria-label', 'Getting started');
  hint.innerHTML = HINT_HTML;
  hint.querySelector('button').addEventListener('click', () => hint.remove());
  document.body.append(hint);
}
