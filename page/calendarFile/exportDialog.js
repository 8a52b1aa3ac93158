// The "Export the calendar" dialog: a range of years, the kinds of entries
// (each its own category in the file), the export itself, and the calendar
// file kept up to date. It takes the focus, keeps Tab inside, closes on Escape
// (before any dialog under it sees the key) and gives the focus back.
import { installModal, rememberFocus } from '../views/dialogKit.js';
import { MAX_YEARS, choiceProblem } from './calendarBuild.js';
import { CATEGORY_KEYS } from './calendarEntries.js';
import { defaultYears, exportCalendarFile } from './calendarExport.js';
import {
  canKeepFile,
  keptFileOptions,
  keptFileState,
  onKeptFileChange,
  startKeeping,
  stopKeeping,
} from './keptFile.js';

const LABELS = {
  amDates: 'The AM date of every day',
  feasts: 'Feasts and minor days, Tekufah days and leap-week days',
  moons: 'New and full moons (with their times) and lunar eclipses',
  holidays: 'The holidays you added (countries and your own)',
  events: 'Your own events (as “Export .ics” writes them)',
};
const KEPT_MAX_YEARS = 10;

let giveFocusBack = null;
const box = () => document.getElementById('calendar-export-overlay');
const panel = () => box().querySelector('.calendar-export-panel');
const field = (name) => box().querySelector(`[name="${name}"]`);

export const isCalendarExportOpen = () => box()?.hidden === false;

function dialogHtml() {
  const choices = CATEGORY_KEYS.map(
    (key) =>
      `<label class="ce-choice"><input type="checkbox" name="ce-${key}" checked> ${LABELS[key]}</label>` +
      (key === 'amDates'
        ? '<span class="ce-by">one entry <label><input type="radio" name="ce-by" value="day" checked> per day</label> ' +
          '<label><input type="radio" name="ce-by" value="month"> per month</label></span>'
        : ''),
  ).join('');
  return `<div class="modal-content calendar-export-panel" role="dialog" aria-modal="true" aria-labelledby="calendar-export-title" tabindex="-1">
  <div class="ce-head">
    <h2 id="calendar-export-title">Export the calendar</h2>
    <button type="button" class="ce-close" aria-label="Close">×</button>
  </div>
  <p class="ce-intro">An iCalendar (.ics) file of the Talvo calendar for your phone or another calendar program. Each kind below is its own category there, so it can be coloured or hidden; importing a newer file updates the entries instead of doubling them.</p>
  <fieldset class="ce-years"><legend>Years</legend>
    <label>From <input type="number" name="ce-from" min="1" max="9999" step="1"></label>
    <label>to <input type="number" name="ce-to" min="1" max="9999" step="1"></label>
    <span class="ce-hint">at most ${MAX_YEARS} years</span>
  </fieldset>
  <fieldset class="ce-kinds"><legend>Include</legend>${choices}</fieldset>
  <div class="ce-actions"><button type="button" class="ce-export">📤 Export…</button></div>
  <p class="ce-status" role="status"></p>
  <section class="ce-kept">
    <h3>A calendar file kept up to date</h3>
    <p class="ce-kept-state"></p>
    <div class="ce-actions">
      <button type="button" class="ce-keep">Keep a file up to date…</button>
      <button type="button" class="ce-stop">Stop keeping it</button>
    </div>
  </section>
</div>`;
}

/** The dialog's current choice: {fromYear, toYear, categories (Set), amDatesBy}. */
function readChoice() {
  return {
    fromYear: Number(field('ce-from').value),
    toYear: Number(field('ce-to').value),
    categories: new Set(CATEGORY_KEYS.filter((key) => field(`ce-${key}`).checked)),
    amDatesBy: box().querySelector('[name="ce-by"]:checked')?.value ?? 'day',
  };
}

function setStatus(text) {
  box().querySelector('.ce-status').textContent = text;
}

function showKeptState() {
  const section = box().querySelector('.ce-kept');
  const stateLine = section.querySelector('.ce-kept-state');
  if (!canKeepFile()) {
    stateLine.textContent =
      'Only the desktop application can keep a file up to date; here, export a file when you need one.';
    section.querySelector('.ce-keep').hidden = true;
    section.querySelector('.ce-stop').hidden = true;
    return;
  }
  const { path, writtenAt, error } = keptFileState();
  const { years } = keptFileOptions();
  let text = path
    ? `Kept up to date: ${path} (rewritten after every change and each day; ${years === 1 ? 'this year' : `${years} years from this one`}${writtenAt ? `; last written ${writtenAt.toLocaleTimeString()}` : ''}).`
    : `Off. Choose a file, for instance in a folder your phone syncs, and it is rewritten after every change and each day with the kinds chosen above, from this year on (the number of years above, at most ${KEPT_MAX_YEARS}).`;
  if (error) text += ` ⚠️ ${error}`;
  stateLine.textContent = text;
  section.querySelector('.ce-keep').textContent = path
    ? 'Choose another file…'
    : 'Keep a file up to date…';
  section.querySelector('.ce-stop').hidden = !path;
}

async function withButtonsDisabled(work) {
  const buttons = [...panel().querySelectorAll('.ce-actions button')];
  for (const b of buttons) b.disabled = true;
  try {
    return await work();
  } finally {
    for (const b of buttons) b.disabled = false;
  }
}

async function onExport() {
  const choice = readChoice();
  const problem = choiceProblem(choice);
  if (problem) return setStatus(`⚠️ ${problem}`);
  setStatus('Building the calendar file…');
  const result = await withButtonsDisabled(() => exportCalendarFile(choice));
  setStatus(result.message);
  box().querySelector('.ce-export').focus();
}

async function onKeep() {
  const choice = readChoice();
  const problem = choiceProblem(choice);
  if (problem) return setStatus(`⚠️ ${problem}`);
  const options = {
    categories: [...choice.categories],
    amDatesBy: choice.amDatesBy,
    years: Math.min(choice.toYear - choice.fromYear + 1, KEPT_MAX_YEARS),
  };
  try {
    const result = await withButtonsDisabled(() => startKeeping(options));
    setStatus(result === 'cancelled' ? 'No file was chosen; nothing changed.' : '');
  } catch (error) {
    console.error('Could not keep a calendar file:', error);
    setStatus(`⚠️ The file could not be chosen (${error?.message ?? error}); nothing changed.`);
  }
  showKeptState();
  box().querySelector('.ce-keep').focus();
}

async function onStop() {
  try {
    await withButtonsDisabled(stopKeeping);
    setStatus('The file is no longer rewritten; it stays where it is.');
  } catch (error) {
    console.error('Could not stop keeping the calendar file:', error);
    setStatus(`⚠️ The file is still kept up to date: ${error?.message ?? error}.`);
  }
  showKeptState();
  box().querySelector('.ce-keep').focus();
}

export function openCalendarExport() {
  if (!box() || isCalendarExportOpen()) return;
  giveFocusBack = rememberFocus();
  const { fromYear, toYear } = defaultYears();
  field('ce-from').value = String(fromYear);
  field('ce-to').value = String(toYear);
  setStatus('');
  showKeptState();
  box().hidden = false;
  box().classList.add('show');
  panel().focus({ preventScroll: true });
}

export function closeCalendarExport() {
  if (!isCalendarExportOpen()) return;
  box().hidden = true;
  box().classList.remove('show');
  giveFocusBack?.();
  giveFocusBack = null;
}

/** Adds the dialog (hidden) to the page and wires its controls. */
export function installCalendarExport() {
  const overlay = document.createElement('div');
  overlay.id = 'calendar-export-overlay';
  overlay.className = 'modal calendar-export-overlay';
  overlay.hidden = true;
  overlay.innerHTML = dialogHtml();
  document.body.appendChild(overlay);
  overlay.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button || button.disabled) return;
    if (button.classList.contains('ce-close')) closeCalendarExport();
    else if (button.classList.contains('ce-export')) onExport();
    else if (button.classList.contains('ce-keep')) onKeep();
    else if (button.classList.contains('ce-stop')) onStop();
  });
  // Opened from the list of all events too: it takes Escape and Tab first.
  installModal(overlay, {
    content: panel(),
    isOpen: isCalendarExportOpen,
    close: closeCalendarExport,
    above: true,
  });
  onKeptFileChange(() => isCalendarExportOpen() && showKeptState());
}
