// The link picker of the event form: a multi-select of every stored event
// with a search box. Selections live in a set of option values (JSON of
// {id, isRepeating}) that survives searching and rebuilding; selected entries
// come first. Ctrl/⌘ + Delete deletes the selected events from the store.
import { formatDateKeyForDisplay } from '../../engine/index.js';
import { EventStorage } from '../../store/eventStorage.js';
import { idText } from '../../store/eventIds.js';
import { amDateLabel, isAmKey } from './eventFormRules.js';

const REBUILD_DELAY_MS = 100;
// Options listed at once besides the selected ones: a store of 50,000 events
// would otherwise make as many options each time the form opens.
const MAX_LISTED_MATCHES = 300;

export const persistentLinkedEventSelections = new Set();
let excludedId = null;
let rebuildTimer = null;
let stale = true;

const optionValue = (entry) => JSON.stringify({ id: entry.id, isRepeating: entry.isRepeating });

/** "🔄 Title (15 Nisan, 5784 AM)" / "📅 Title (Mar 5, 2024 AD)". */
export function linkOptionText(entry) {
  const am = [entry.repeatType, entry.calendarScope, entry.createdWithCalendarType].includes('am');
  let date;
  if (am && entry.amYear != null && entry.amMonth && entry.amDay != null) {
    date = amDateLabel(entry.amYear, entry.amMonth, entry.amDay);
  } else if (isAmKey(entry.anchorDate)) date = formatDateKeyForDisplay(entry.anchorDate);
  else date = formatDateKeyForDisplay(entry.dateKey);
  return `${entry.isRepeating ? '🔄' : '📅'} ${entry.title} (${date})`;
}

function option(select, text, value, { disabled = false, selected = false } = {}) {
  const el = document.createElement('option');
  el.textContent = text;
  el.value = value;
  el.disabled = disabled;
  if (selected) {
    el.className = 'link-option-selected';
    el.selected = true;
  }
  select.appendChild(el);
}

function searchBox(select) {
  let box = document.getElementById('linked-events-search');
  if (!box) {
    box = document.createElement('input');
    box.type = 'search';
    box.id = 'linked-events-search';
    box.placeholder = '🔍 Search events...';
    box.setAttribute('aria-label', 'Search events to link');
    box.addEventListener('input', () => renderOptions(select, box.value));
    const slot = document.getElementById('linked-events-search-slot');
    (slot ?? select.parentElement).appendChild(box);
  }
  return box;
}

let entriesCache = [];

function renderOptions(select, term) {
  const needle = term.trim().toLowerCase();
  select.textContent = '';
  const entries = entriesCache;
  const selected = entries.filter((e) => persistentLinkedEventSelections.has(e.value));
  const matches = entries.filter(
    (e) =>
      !persistentLinkedEventSelections.has(e.value) &&
      (!needle || e.text.toLowerCase().includes(needle)),
  );
  if (needle && selected.length) {
    option(select, `── ✔ Selected (${selected.length}) ──`, '', { disabled: true });
  }
  for (const e of selected) option(select, `✔ ${e.text}`, e.value, { selected: true });
  if (needle && selected.length) option(select, '── Search Results ──', '', { disabled: true });
  if (!selected.length) option(select, '-- Select events to link --', '', { disabled: true });
  for (const e of matches.slice(0, MAX_LISTED_MATCHES)) option(select, e.text, e.value);
  if (matches.length > MAX_LISTED_MATCHES) {
    const rest = (matches.length - MAX_LISTED_MATCHES).toLocaleString('en-US');
    option(select, `… and ${rest} more: type in the search box to find them`, '', {
      disabled: true,
    });
  }
  if (needle && !matches.length && !selected.length) {
    select.textContent = '';
    option(select, 'No matching events found', '', { disabled: true });
  }
}

/** (Re)builds the picker from the stored events, leaving out the event with excludeId. */
export function populateLinkedEventsDropdown(excludeId = null) {
  const select = document.getElementById('linked-events');
  if (!select) return;
  excludedId = excludeId;
  stale = false;
  const skip = excludeId == null ? null : idText(excludeId);
  entriesCache = EventStorage.getAllEventsForLinking()
    .filter((entry) => idText(entry.id) !== skip)
    .map((entry) => ({ value: optionValue(entry), text: linkOptionText(entry) }));
  const box = searchBox(select);
  box.value = '';
  renderOptions(select, '');
}

/**
 * Marks the picker for a rebuild the next time the form is shown: reading
 * every stored event costs more than the rest of opening the dialog.
 */
export function invalidateLinkPicker(excludeId = null) {
  excludedId = excludeId;
  stale = true;
}

export function ensureLinkPicker() {
  if (stale) populateLinkedEventsDropdown(excludedId);
}

export function cancelLinkPickerRefresh() {
  clearTimeout(rebuildTimer);
  rebuildTimer = null;
}

/** The selections as link records {id, isRepeating}. */
export function selectedLinks() {
  return [...persistentLinkedEventSelections].map((value) => JSON.parse(value));
}

export function setSelectedLinks(links) {
  persistentLinkedEventSelections.clear();
  for (const link of links ?? []) {
    if (link && link.id != null) {
      persistentLinkedEventSelections.add(
        JSON.stringify({ id: link.id, isRepeating: link.isRepeating === true }),
      );
    }
  }
}

function scheduleRebuild(select) {
  cancelLinkPickerRefresh();
  rebuildTimer = setTimeout(() => {
    rebuildTimer = null;
    const top = select.scrollTop;
    const focused = document.activeElement === select;
    renderOptions(select, document.getElementById('linked-events-search')?.value ?? '');
    select.scrollTop = top;
    if (focused) select.focus();
  }, REBUILD_DELAY_MS);
}

/**
 * Wires the picker: a click toggles an option (the select's own multi-select
 * state is ignored), Ctrl/⌘ + Delete deletes the selected events.
 * onDeleted runs after such a deletion.
 */
export function installLinkPicker(onDeleted) {
  const select = document.getElementById('linked-events');
  if (!select) return;
  select.addEventListener('mousedown', (event) => {
    const opt = event.target.closest?.('option');
    if (!opt || opt.disabled || !opt.value) return;
    event.preventDefault();
    toggle(select, opt);
  });
  select.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && ['Delete', 'Backspace'].includes(event.key)) {
      event.preventDefault();
      deleteSelectedEvents();
      onDeleted();
      return;
    }
    // Space toggles the focused option for keyboard users.
    if (event.key === ' ') {
      const opt = select.options[select.selectedIndex];
      if (opt && !opt.disabled && opt.value) {
        event.preventDefault();
        toggle(select, opt);
      }
    }
  });
}

function toggle(select, opt) {
  if (persistentLinkedEventSelections.has(opt.value)) {
    persistentLinkedEventSelections.delete(opt.value);
    opt.selected = false;
  } else {
    persistentLinkedEventSelections.add(opt.value);
    opt.selected = true;
  }
  scheduleRebuild(select);
}

function deleteSelectedEvents() {
  for (const link of selectedLinks()) {
    if (link.isRepeating) EventStorage.deleteRepeatingEvent(link.id);
    else EventStorage.powerDeleteEvent(link.id);
  }
  persistentLinkedEventSelections.clear();
  populateLinkedEventsDropdown(excludedId);
}
