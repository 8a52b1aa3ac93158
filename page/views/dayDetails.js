// The "Date Information" dialog: opens on a click on a cell's date number,
// shows the day's AM, Gregorian and Julian dates and its eclipse, embeds the
// solar panel, switches the view mode while keeping the day in sight and
// highlights that day in the newly drawn calendar.
import { holdPageStill } from './holdPageStill.js';
import { getTodayInUserTimeZone, toGregorianKey } from '../engine/index.js';
import { getLunarEclipseForDay, getEclipseColorInfo } from '../astronomy/index.js';
import {
  dayFromDateKey,
  formatBCDate,
  julianDateTexts,
  amDateText,
  eclipseTitle,
  highlightSeason,
  amKeyCandidates,
  HIGHLIGHT_COLOURS,
} from './dayDetailsText.js';
import {
  SOLAR_STATE,
  renderSolarPanel,
  solarSectionMarkup,
  wireSolarSection,
  restoreSolarLocation,
  setSolarDialogDay,
  stopSolarPanelDrawing,
  _solarBtnSetActive,
} from './solar/solarPanel.js';
import { renderCardCalendar } from './cardCalendar.js';
import { updateYearBoxSuffix } from './shell.js';
import { renderTimeline } from './timelines.js';
import { pageState, setViewedGregorianYear } from './pageState.js';
import { escapeHtml } from './markup.js';
import { registerPageHooks } from '../platform/pageHooks.js';
import { installModal, rememberFocus } from './dialogKit.js';
import { hideHoverTips } from './hoverTips.js';

const LIVE_REFRESH_MS = 60000;
const HIGHLIGHT_MS = 60000;
const HIGHLIGHT_DELAY_MS = 300;
const MARK_SELECTORS = [
  '.event-chip',
  '.event-chip-text',
  '.holiday',
  '.minor-holiday',
  '.special-note',
  '.moon-phase',
  '.astro-spring-sun',
  '.astro-summer-sun',
  '.astro-autumn-sun',
  '.astro-winter-sun',
].join(',');

const $ = (id) => document.getElementById(id);

// The minute refresh of the solar panel while the dialog shows today; null when off.
let liveRefreshTimer = null;

export function getLiveRefreshTimer() {
  return liveRefreshTimer;
}

function dialogMarkup() {
  return `
<div id="date-info-modal" class="date-modal">
  <div class="date-modal-content" role="dialog" aria-modal="true" aria-labelledby="date-modal-title" tabindex="-1">
    <div class="date-modal-header">
      <h2 id="date-modal-title">Date Information</h2>
      <button type="button" class="date-modal-close" title="Close"><span aria-hidden="true">✕</span> Close</button>
    </div>
    <div class="date-modal-section"><div class="date-modal-label">AM Date (Anno Mundi)</div><div id="modal-am-date" class="date-modal-value"></div></div>
    <div class="date-modal-section"><div class="date-modal-label">Gregorian Date</div><div id="modal-gregorian-date" class="date-modal-value"></div><div id="modal-gregorian-date-alt" class="date-modal-alt"></div></div>
    <div class="date-modal-section"><div class="date-modal-label">Julian Date</div><div id="modal-julian-date" class="date-modal-value"></div><div id="modal-julian-date-alt" class="date-modal-alt"></div></div>
    <div class="date-modal-section date-modal-switch"><button type="button" id="modal-view-switch" class="view-switch-btn"></button></div>
    ${solarSectionMarkup()}
  </div>
</div>`;
}

// ---- Opening ----

// Gives the focus back to where it was when the dialog opened; null while closed.
let giveFocusBack = null;
// Lets the page behind scroll again; null while closed.
let releasePageScroll = null;

function isOpen() {
  return $('date-info-modal')?.classList.contains('show') ?? false;
}

function isDualActive() {
  return (
    $('dual-view-btn')?.classList.contains('active') ?? pageState.calendarViewMode !== 'Talvo-only'
  );
}

function onDocumentClick(event) {
  const target = event.target;
  if (!(target instanceof Element)) return;
  const number = target.closest('.greg-date');
  if (!number || target.closest(MARK_SELECTORS)) return;
  const cell = number.closest('div.day-cell');
  const key = cell?.getAttribute('data-date-key');
  if (!key) return;
  event.stopPropagation();
  openDayDetails(key);
}

// A focused date number opens the dialog with Enter or Space, like a button.
// The default is prevented so the key does not also press the dialog's
// first control once the focus has moved there.
function onDocumentKeydown(event) {
  if (event.key !== 'Enter' && event.key !== ' ') return;
  const number = event.target;
  if (!(number instanceof Element) || !number.matches('.greg-date')) return;
  const key = number.closest('div.day-cell')?.getAttribute('data-date-key');
  if (!key) return;
  event.preventDefault();
  event.stopPropagation();
  openDayDetails(key);
}

/** Opens the dialog for a Gregorian date key. */
export function openDayDetails(dateKey) {
  const day = dayFromDateKey(dateKey);
  if (!day) return;
  pageState.modalDateKey = dateKey;
  pageState.modalAmDate = day.amDate;
  showDateInfoModal(dateKey, day.amDate);
}

function todayKey() {
  const t = getTodayInUserTimeZone();
  return toGregorianKey(t.y, t.m, t.d);
}

function stopLiveRefresh() {
  clearInterval(liveRefreshTimer);
  liveRefreshTimer = null;
}

/** Fills and shows the dialog for one Gregorian day key and its AM date record. */
export function showDateInfoModal(dateKey, amDate) {
  const day = dayFromDateKey(dateKey);
  if (!day) return;
  const { y, m, d } = day;
  const greg = formatBCDate(y, m, d, 'gregorian');
  const jul = julianDateTexts(day.jdn);
  $('modal-gregorian-date').textContent = greg.main;
  $('modal-gregorian-date-alt').textContent = greg.alt;
  $('modal-julian-date').textContent = jul.main;
  $('modal-julian-date-alt').textContent = jul.alt;
  $('modal-am-date').textContent = amDateText(amDate ?? day.amDate);

  const content = $('date-info-modal').querySelector('.date-modal-content');
  const title = eclipseTitle(getEclipseColorInfo(getLunarEclipseForDay(y, m, d)));
  $('date-modal-title').innerHTML = title
    ? `Date Information <span class="date-modal-eclipse" style="color:${title.color}">${escapeHtml(title.text)}</span>`
    : 'Date Information';
  content.style.borderTop = title ? `3px solid ${title.borderColor}` : '';

  setSolarDialogDay(y, m, d);
  const mode = SOLAR_STATE._mode || 'local';
  _solarBtnSetActive(mode);
  SOLAR_STATE.tz = mode === 'utc' ? 'utc' : 'local';

  $('modal-view-switch').textContent = isDualActive()
    ? 'Switch to Talvo Calendar'
    : 'Switch to Gregorian + Talvo Calendar';

  renderSolarPanel(y, m, d);

  stopLiveRefresh();
  if (dateKey === todayKey()) {
    liveRefreshTimer = setInterval(() => {
      const shown = $('date-info-modal').classList.contains('show');
      if (!shown || todayKey() !== dateKey) {
        stopLiveRefresh();
        return;
      }
      renderSolarPanel(y, m, d);
    }, LIVE_REFRESH_MS);
  }

  if (!isOpen()) {
    giveFocusBack = rememberFocus();
    releasePageScroll = holdPageStill();
  }
  $('date-info-modal').classList.add('show');
  content.focus({ preventScroll: true });
  hideHoverTips();
}

export function _closeDateInfoModal() {
  const wasOpen = isOpen();
  $('date-info-modal')?.classList.remove('show');
  releasePageScroll?.();
  releasePageScroll = null;
  stopLiveRefresh();
  stopSolarPanelDrawing();
  if (wasOpen) giveFocusBack?.();
  giveFocusBack = null;
}

// ---- View switch ----

function onViewSwitch() {
  _closeDateInfoModal();
  const key = pageState.modalDateKey;
  const day = key ? dayFromDateKey(key) : null;
  if (!day) return;
  const year = day.y;
  setViewedGregorianYear(year);
  const dualBtn = $('dual-view-btn');
  const talvoBtn = $('Talvo-only-btn');
  if (isDualActive()) {
    pageState.calendarViewMode = 'Talvo-only';
    talvoBtn?.classList.add('active');
    dualBtn?.classList.remove('active');
  } else {
    pageState.calendarViewMode = 'dual';
    dualBtn?.classList.add('active');
    talvoBtn?.classList.remove('active');
    pageState.isManualTimelineScroll = false;
    renderTimeline(year);
  }
  const container = $('calendar');
  if (container) {
    container.innerHTML = '';
    container.classList.remove('layout-one', 'layout-two', 'layout-three');
    container.style.transition = 'none';
    container.style.opacity = '1';
  }
  const insights = $('year-insights');
  if (insights) insights.innerHTML = '';
  const rec = pageState.modalAmDate;
  if (rec && rec.m && rec.d != null) pageState.useModalAMYearForNextRender = true;
  renderCardCalendar(year);
  updateYearBoxSuffix();
  setTimeout(() => {
    highlightDayCell(pageState.modalAmDate);
    // The date number that had the focus was drawn anew: the day's new one takes it.
    if (document.activeElement === document.body) {
      document.querySelector('.day-cell.date-highlight .greg-date')?.focus({ preventScroll: true });
    }
  }, HIGHLIGHT_DELAY_MS);
}

// ---- Highlight ----

let highlightTimer = null;
let highlightStyle = null;
// Date key of the highlighted day while a highlight lasts, else null.
let highlightKey = null;

function reapplyHighlight() {
  const again = document.querySelector(
    `.day-cell[data-date-key="${CSS.escape(highlightKey ?? '')}"]`,
  );
  if (again && highlightStyle) paint(again, highlightStyle);
}

/**
 * While a highlight lasts: { reapply, clear } (a render calls reapply to paint
 * the new cell; clear ends it); otherwise null.
 */
export function activeDateHighlight() {
  return highlightKey ? { reapply: reapplyHighlight, clear: endHighlight } : null;
}

function findHighlightCell(amDate) {
  const byDateKey = () =>
    document.querySelector(
      `.day-cell[data-date-key="${CSS.escape(pageState.modalDateKey ?? '')}"]`,
    );
  if (isDualActive() || !amDate.m) return byDateKey();
  for (const key of amKeyCandidates(amDate)) {
    const cell = document.querySelector(`.day-cell[data-am-key="${CSS.escape(key)}"]`);
    if (cell) return cell;
  }
  for (const cell of document.querySelectorAll('.day-cell[data-am-date]')) {
    try {
      const v = JSON.parse(cell.getAttribute('data-am-date'));
      if (v && v.m === amDate.m && Number(v.d) === Number(amDate.d)) return cell;
    } catch {
      // a cell whose AM date does not parse is skipped
    }
  }
  return null;
}

function paint(cell, style) {
  cell.style.setProperty('--dh-bg', style.bg);
  cell.style.setProperty('--dh-glow', style.glow);
  cell.classList.add('date-highlight');
}

function unpaintAll() {
  for (const cell of document.querySelectorAll('.date-highlight')) {
    cell.classList.remove('date-highlight');
    cell.style.removeProperty('--dh-bg');
    cell.style.removeProperty('--dh-glow');
  }
}

function styleFor(cell, amDate) {
  if (cell.getAttribute('data-date-key') === todayKey()) return HIGHLIGHT_COLOURS.today;
  return HIGHLIGHT_COLOURS[highlightSeason(amDate.m, [...cell.classList])];
}

function endHighlight() {
  unpaintAll();
  clearTimeout(highlightTimer);
  highlightTimer = null;
  highlightStyle = null;
  highlightKey = null;
  document.removeEventListener('click', onClickWhileHighlighted, true);
}

function onClickWhileHighlighted(event) {
  const target = event.target;
  if (!(target instanceof Element)) return;
  const inDialog = target.closest('[id$="-modal"], [class*="modal"], [class*="overlay"]');
  if (inDialog) return;
  const cell = target.closest('.day-cell[data-date-key]');
  if (cell && cell.getAttribute('data-date-key') !== highlightKey) endHighlight();
}

/** Highlights the dialog's day in the drawn calendar in its season's colours. */
export function highlightDayCell(amDate) {
  for (const cell of document.querySelectorAll('.day-cell.date-highlight')) {
    cell.classList.remove('date-highlight');
  }
  if (!amDate) return;
  const cell = findHighlightCell(amDate);
  if (!cell) return;
  const key = cell.getAttribute('data-date-key');
  if (highlightKey && highlightKey !== key) endHighlight();
  highlightKey = key;
  highlightStyle = styleFor(cell, amDate);
  paint(cell, highlightStyle);
  cell.scrollIntoView({ behavior: 'smooth', block: 'center' });

  clearTimeout(highlightTimer);
  highlightTimer = setTimeout(endHighlight, HIGHLIGHT_MS);
  document.removeEventListener('click', onClickWhileHighlighted, true);
  document.addEventListener('click', onClickWhileHighlighted, true);
}

// ---- Installation ----

/** Adds the dialog to the page once, connects its events and registers its hook. */
export function installDayDetails() {
  if ($('date-info-modal')) return;
  registerPageHooks({ reapplyDateHighlight: () => activeDateHighlight()?.reapply() });
  document.body.insertAdjacentHTML('beforeend', dialogMarkup());
  wireSolarSection();
  restoreSolarLocation();
  const modal = $('date-info-modal');
  modal.querySelector('.date-modal-close').addEventListener('click', _closeDateInfoModal);
  $('modal-view-switch').addEventListener('click', onViewSwitch);
  installModal(modal, {
    content: modal.querySelector('.date-modal-content'),
    isOpen,
    close: _closeDateInfoModal,
  });
  document.addEventListener('click', onDocumentClick, true);
  document.addEventListener('keydown', onDocumentKeydown);
}
