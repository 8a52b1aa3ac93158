// The quick-add strip of the all-events dialog: era, year, month and day
// controls, their checks (quickAddRecord.js) and the save.
import { getStorage } from '../../platform/storage.js';
import { updateCalendarFromInputs } from '../../views/navigation.js';
import { escapeHtml } from '../../views/markup.js';
import { idText } from '../../store/eventIds.js';
import { EventStorage } from '../../store/eventStorage.js';
import { clearCountdownCache } from '../days/countdowns.js';
import { StoreWriteError } from '../../store/storeNotices.js';
import {
  ERA_KEY,
  buildQuickAddEntry,
  maxDayOffered,
  monthOptions,
  readStoredEra,
} from './quickAddRecord.js';

const ADDED_MS = 2200;
const $ = (id) => document.getElementById(id);

let statusTimer = null;
function setStatus(text, ok = false) {
  clearTimeout(statusTimer);
  const status = $('quick-add-status');
  status.textContent = text;
  status.style.color = ok ? '#276749' : '#e53e3e';
  if (ok) statusTimer = setTimeout(() => (status.textContent = ''), ADDED_MS);
}

function setDayRange() {
  const max = maxDayOffered($('quick-add-era').value, $('quick-add-month').value);
  const day = $('quick-add-day');
  day.max = String(max);
  day.placeholder = `1-${max}`;
}

function applyEra(era) {
  $('quick-add-era').value = era;
  $('quick-add-year-label').textContent = era === 'AM' ? 'AM Yr' : 'Year';
  $('quick-add-month').innerHTML =
    '<option value="">Month…</option>' +
    monthOptions(era)
      .map(([value, label]) => `<option value="${escapeHtml(value)}">${escapeHtml(label)}</option>`)
      .join('');
  setDayRange();
}

function onEraChange() {
  const era = $('quick-add-era').value;
  try {
    getStorage()?.setItem(ERA_KEY, era);
  } catch {
    // A full storage keeps the era for this session only.
  }
  applyEra(era);
  setStatus('');
}

/** Validates and saves; onAdded(id) rebuilds the list with the new card highlighted. */
function add(onAdded) {
  const values = {
    title: $('quick-add-title').value,
    era: $('quick-add-era').value,
    year: $('quick-add-year').value,
    month: $('quick-add-month').value,
    day: $('quick-add-day').value,
  };
  const built = buildQuickAddEntry(values);
  if (built.error) {
    setStatus(built.error);
    return null;
  }
  let saved;
  try {
    saved = EventStorage.addEvent(built.key, built.record);
  } catch (error) {
    // The store has told the user; the strip keeps what was typed.
    setStatus(error instanceof StoreWriteError ? 'Not saved: the storage is full.' : 'Not saved.');
    return null;
  }
  clearCountdownCache();
  for (const id of ['quick-add-title', 'quick-add-year', 'quick-add-day']) $(id).value = '';
  applyEra(readStoredEra(getStorage()));
  updateCalendarFromInputs();
  const stored = EventStorage.getEvents(built.key).find(
    (e) =>
      e.title === saved.title &&
      e.eventDate === saved.eventDate &&
      idText(e.id) === idText(saved.id),
  );
  onAdded(stored ? idText(stored.id) : null);
  // Shown once the calendar and the list are drawn, so it stays its full time.
  setStatus('✓ Event added.', true);
  return built.key;
}

export function installQuickAdd({ onAdded }) {
  applyEra(readStoredEra(getStorage()));
  $('quick-add-era').addEventListener('change', onEraChange);
  $('quick-add-month').addEventListener('change', setDayRange);
  $('quick-add-btn').addEventListener('click', () => add(onAdded));
  $('quick-add-title').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      add(onAdded);
    }
  });
}
