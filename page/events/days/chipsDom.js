// Chips on cells already in the page: refreshing one cell or all cells after
// a change, and the chip clicks, which open the event dialog and never reach
// the cell's own handler.
import { calculateAMFromGregorian } from '../../engine/index.js';
import { pageHooks } from '../../platform/pageHooks.js';
import { forgetDrawnCards } from '../../views/drawnCards.js';
import { countdownChipsHtml, eventChipsHtml, resetChipMemo } from './eventChips.js';
import { activateRenderCache, deactivateRenderCache } from '../../store/eventStorage.js';
import { amKeyOf } from './occurrences.js';

function readAmDate(cellEl) {
  try {
    const am = JSON.parse(cellEl.getAttribute('data-am-date') || 'null');
    return am && typeof am === 'object' && am.m != null && am.d != null ? am : null;
  } catch {
    return null;
  }
}

function layoutOf(cellEl) {
  const card = cellEl.closest('[data-am-month]');
  if (!card) return 'dual';
  return card.getAttribute('data-am-month') === 'Leap Week' ? 'leap-week' : 'Talvo-only';
}

/** {dateKey, displayDate, amDate: {m, d, y} | null, amKey, layout} of a day cell. */
export function cellInfoOf(cellEl, amDate = readAmDate(cellEl)) {
  const dateKey = cellEl.getAttribute('data-date-key');
  let am = null;
  if (amDate && amDate.m != null && amDate.d != null) {
    let y = amDate.y ?? amDate.amYear ?? null;
    const keyYear = /^AM-(\d+)-/.exec(cellEl.getAttribute('data-am-key') ?? '')?.[1];
    if (y == null && keyYear != null) y = Number(keyYear);
    if (y == null) y = calculateAMFromGregorian(dateKey)?.amYear ?? null;
    if (y != null) am = { m: amDate.m, d: Number(amDate.d), y: Number(y) };
  }
  return {
    dateKey,
    displayDate: cellEl.getAttribute('data-display-date') ?? dateKey,
    amDate: am,
    amKey: am ? amKeyOf(am.y, am.m, am.d) : null,
    layout: layoutOf(cellEl),
  };
}

/** Redraws the chips of one cell (found by its date key when not given). */
export function updateDayEventChips(dateKey, amDate = null, cellEl = null) {
  const cell =
    cellEl ?? document.querySelector(`.day-cell[data-date-key="${CSS.escape(String(dateKey))}"]`);
  if (!cell) return;
  // The card no longer matches the markup it was drawn from.
  const calendar = cell.closest('#calendar');
  if (calendar) forgetDrawnCards(calendar);
  resetChipMemo();
  for (const chip of cell.querySelectorAll(':scope > .event-chip')) chip.remove();
  const info = cellInfoOf(cell, amDate ?? undefined);
  cell.insertAdjacentHTML('beforeend', countdownChipsHtml(info) + eventChipsHtml(info));
}

/** Redraws the chips of every day cell inside root (a card, or the whole document). */
export function updateChipsIn(root) {
  // One read of each stored list for all of them, as during a render.
  activateRenderCache();
  try {
    for (const cell of root.querySelectorAll('.day-cell[data-date-key]')) {
      updateDayEventChips(null, null, cell);
    }
  } finally {
    deactivateRenderCache();
  }
}

/** Redraws the chips of every day cell in the page. */
export function updateAllDayEventChips() {
  updateChipsIn(document);
}

function openFromChip(chip) {
  const cellEl = chip.closest('.day-cell[data-date-key]');
  if (!cellEl) return;
  const cell = cellInfoOf(cellEl);
  if (chip.dataset.chip === 'countdown') {
    const original = chip.getAttribute('data-original-date');
    pageHooks.openEventModal(original, original, cell.amDate);
  } else {
    pageHooks.openEventModal(cell.dateKey, cell.displayDate, cell.amDate, cell.layout !== 'dual');
  }
}

/** Chip clicks (and touch ends) open the event dialog; the cell never sees them. */
export function installChipClicks(root = document) {
  const onChip = (event) => {
    const chip = event.target.closest?.('.day-cell .event-chip');
    if (!chip) return;
    event.stopPropagation();
    event.preventDefault();
    openFromChip(chip);
  };
  root.addEventListener('click', onChip, true);
  root.addEventListener('touchend', onChip, true);
}
