// The "☀️ Solar Position" section of the day details dialog: the observer's
// location and mode (SOLAR_STATE and its storage keys), the mode buttons, the
// coordinate inputs in decimal and DMS form, locating, and the rendering of
// the panel for the dialog's day.
import { getStorage } from '../../platform/storage.js';
import { now, getTimeZone } from '../../engine/index.js';
import { _az2compass } from '../../astronomy/index.js';
import { _parseDmStr, _ddToDmStr, roundCoord, isValidLatLon } from './solarPanelCoords.js';
import { SOLAR_PRESETS, storageKeyForMode, isPresetLocation } from './solarPanelModes.js';
import { computeSolarDay, computeSolarDayRecent, solarDayTiming } from './solarPanelCompute.js';
import { buildSolarPanelSections } from './solarPanelMarkup.js';
import { hourlyGridsOpen, wireHourlyGrids } from './hourlyGrids.js';
import { estimateNotice, locateByIp } from './locateServices.js';
import { requestBrowserPosition, openLocationPopup } from './locate.js';

export const SOLAR_STATE = { lat: null, lon: null, locName: '', tz: 'local', _mode: 'local' };

const RENDER_DELAY_MS = 20;
const LOCATE_LABEL = '📍 Locate';
const DMS_ALERT = [
  'Could not parse coordinates.',
  'Accepted formats:',
  '• 49°56′9″ N  /  97°2′49″ W',
  '• 22.37739° S, 59.83667° W',
  '• 49.8906 N  /  97.1474 W',
  '• -49.8906  /  -97.1474',
].join('\n');
// Both coordinate forms refuse a readable value outside the globe with this.
const RANGE_ALERT =
  'Coordinates out of range: latitude must lie between -90 and 90, longitude between -180 and 180.';

let coordFormat = 'dd';
let _solarModalDate = null;
// The day of the open day dialog, [year, month, day]; the mode buttons redraw it.
let dialogDay = null;
let pendingRender = null;
// The timer that adds the panel's next section while it is drawn in sections; null otherwise.
let pendingSections = null;
// The last place Locate could only estimate, with what to say about it.
let estimate = null;

const $ = (id) => document.getElementById(id);

// ---- Storage ----

function readJson(key) {
  try {
    const text = getStorage()?.getItem(key);
    return text ? JSON.parse(text) : null;
  } catch {
    return null;
  }
}

function writeJson(key, value) {
  try {
    getStorage()?.setItem(key, JSON.stringify(value));
  } catch {
    // Storage full or disabled: the state still changes for this session.
  }
}

function removeKey(key) {
  try {
    getStorage()?.removeItem(key);
  } catch {
    // ignored, as for writes
  }
}

/** Saves a location under the key of the current mode. */
function saveLocation(lat, lon, locName = '') {
  const key = storageKeyForMode(SOLAR_STATE._mode);
  const value = { lat, lon, locName };
  if (key === 'solarCustomLocation') value.utcOffset = readJson(key)?.utcOffset ?? null;
  writeJson(key, value);
}

function isSavedPlace(v) {
  return v && isValidLatLon(v.lat, v.lon);
}

/** Restores the local-mode location at start-up; a saved 7/7 is a request to locate, not a place. */
export function restoreSolarLocation() {
  const saved = readJson('solarLocation');
  if (!saved) return;
  if (saved.lat === 7 && saved.lon === 7) {
    removeKey('solarLocation');
    return;
  }
  if (!isSavedPlace(saved)) return;
  setState(saved.lat, saved.lon, saved.locName);
  setDecimalInputs(saved.lat, saved.lon);
}

// ---- State and inputs ----

function setState(lat, lon, locName = '') {
  SOLAR_STATE.lat = lat;
  SOLAR_STATE.lon = lon;
  SOLAR_STATE.locName = typeof locName === 'string' ? locName : '';
}

function setDecimalInputs(lat, lon) {
  const latEl = $('solar-lat');
  const lonEl = $('solar-lon');
  if (latEl) latEl.value = lat ?? '';
  if (lonEl) lonEl.value = lon ?? '';
}

function setDmsInputs(lat, lon) {
  const latEl = $('dms-lat');
  const lonEl = $('dms-lon');
  if (latEl) latEl.value = Number.isFinite(lat) ? _ddToDmStr(lat, 'N', 'S') : '';
  if (lonEl) lonEl.value = Number.isFinite(lon) ? _ddToDmStr(lon, 'E', 'W') : '';
}

function fillInputs(lat, lon) {
  setDecimalInputs(lat, lon);
  setDmsInputs(lat, lon);
}

function rerender() {
  if (_solarModalDate) renderSolarPanel(..._solarModalDate);
}

// ---- Mode highlighting (also used by the dialog) ----

const MODE_BUTTONS = {
  local: 'solar-btn-local',
  jerusalem: 'solar-btn-jerusalem',
  london: 'solar-btn-london',
  utc: 'solar-btn-utc',
  custom: 'solar-btn-custom',
};
const EDITABLE_HINTS = [
  'solar-accuracy-hint',
  'solar-dms-hint',
  'solar-coord-hint',
  'solar-privacy-note',
];

export function _solarBtnSetActive(mode) {
  for (const [m, id] of Object.entries(MODE_BUTTONS)) {
    const btn = $(id);
    if (!btn) continue;
    const active = m === mode;
    btn.classList.toggle('active', active);
    btn.style.background = active ? '#4a5568' : '#fff';
    btn.style.color = active ? '#fff' : '#718096';
    btn.style.border = active ? 'none' : '1px solid #cbd5e0';
  }
  const editable = mode === 'local' || mode === 'custom';
  for (const id of ['solar-lat', 'solar-lon']) {
    const el = $(id);
    if (el) el.disabled = !editable;
  }
  for (const id of ['dms-lat', 'dms-lon']) {
    const el = $(id);
    if (!el) continue;
    el.readOnly = !editable;
    el.style.background = editable ? '#f7fafc' : '#f0f0f0';
  }
  for (const id of ['dms-apply-btn', ...EDITABLE_HINTS]) {
    const el = $(id);
    if (el) el.style.display = editable ? '' : 'none';
  }
  const offsetLabel = $('solar-custom-offset-label');
  if (offsetLabel) offsetLabel.style.display = mode === 'custom' ? '' : 'none';
}

/** Sets the day of the open day dialog, which the mode buttons redraw. */
export function setSolarDialogDay(year, month, day) {
  dialogDay = [year, month, day];
}

export function _modalSwitchToUTC() {
  if (!dialogDay) return;
  SOLAR_STATE._mode = 'utc';
  setDecimalInputs(0, 0);
  $('solar-lat').disabled = true;
  $('solar-lon').disabled = true;
  $('dms-lat').value = '0°0′0″ N';
  $('dms-lon').value = '0°0′0″ E';
  $('dms-lat').readOnly = true;
  $('dms-lon').readOnly = true;
  renderSolarPanel(...dialogDay);
}

export function _modalSwitchToLocal() {
  if (dialogDay) renderSolarPanel(...dialogDay);
}

// ---- Mode buttons ----

function setLocalButton(label, disabled) {
  const btn = $('solar-btn-local');
  if (!btn) return;
  btn.textContent = label;
  btn.disabled = disabled;
}

export function _solarLocalBtnClick() {
  SOLAR_STATE.tz = 'local';
  SOLAR_STATE._mode = 'local';
  _solarBtnSetActive('local');
  const saved = readJson('solarLocation');
  if (isSavedPlace(saved) && !isPresetLocation(saved.lat, saved.lon)) {
    setState(saved.lat, saved.lon, saved.locName);
    fillInputs(saved.lat, saved.lon);
  } else {
    setState(null, null);
    fillInputs(null, null);
  }
  if ($('solar-lat').value === '7' && $('solar-lon').value === '7') {
    locateFromWebView();
  } else {
    rerender();
  }
}

function applyPosition(lat, lon) {
  const rLat = roundCoord(lat);
  const rLon = roundCoord(lon);
  setState(rLat, rLon, '');
  setDecimalInputs(rLat, rLon);
  if (coordFormat === 'dms') setDmsInputs(rLat, rLon);
  saveLocation(rLat, rLon);
  return { lat: rLat, lon: rLon };
}

function locateFromWebView() {
  setLocalButton('⏳ Locating…', true);
  requestBrowserPosition({ timeout: 5000 }).then(
    ({ lat, lon }) => {
      applyPosition(lat, lon);
      setLocalButton('Local', false);
      rerender();
    },
    () => {
      setLocalButton('Local', false);
      _openLocationPopup();
    },
  );
}

/** Opens the popup that asks for the position on its own page. */
export function _openLocationPopup() {
  const opened = openLocationPopup((result) => {
    if (result && isValidLatLon(result.lat, result.lon)) {
      applyPosition(result.lat, result.lon);
      rerender();
    }
    setLocalButton('Local', false);
  });
  if (!opened) {
    alert('Please allow popups for this page, then click Local again.');
    setLocalButton('Local', false);
  }
}

export function _solarSetPreset(lat, lon, locName) {
  SOLAR_STATE.tz = 'local';
  setState(lat, lon, locName);
  fillInputs(lat, lon);
  writeJson('solarPreset', { lat, lon, locName });
  SOLAR_STATE._mode =
    lat === SOLAR_PRESETS.jerusalem.lat && lon === SOLAR_PRESETS.jerusalem.lon
      ? 'jerusalem'
      : 'london';
  _solarBtnSetActive(SOLAR_STATE._mode);
  rerender();
}

export function _solarUtcBtnClick() {
  SOLAR_STATE.tz = 'utc';
  SOLAR_STATE._mode = 'utc';
  _modalSwitchToUTC();
  _solarBtnSetActive('utc');
}

export function _solarCustomBtnClick() {
  SOLAR_STATE.tz = 'local';
  SOLAR_STATE._mode = 'custom';
  _solarBtnSetActive('custom');
  const saved = readJson('solarCustomLocation');
  const offsetEl = $('solar-custom-offset');
  if (isSavedPlace(saved)) {
    setState(saved.lat, saved.lon, saved.locName);
    fillInputs(saved.lat, saved.lon);
    offsetEl.value = Number.isFinite(saved.utcOffset) ? saved.utcOffset : '';
  } else {
    setState(null, null);
    fillInputs(null, null);
    offsetEl.value = '';
    $('solar-lat').focus();
  }
  // Redraw either way, so the panel never shows the previous mode's place.
  rerender();
}

// ---- Typing coordinates ----

function numberOrNull(text) {
  const t = String(text ?? '').trim();
  if (t === '') return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

export function _solarInputChanged() {
  const lat = numberOrNull($('solar-lat').value);
  const lon = numberOrNull($('solar-lon').value);
  // A value outside the globe is refused aloud, even while its partner is still empty.
  if (!isValidLatLon(lat ?? 0, lon ?? 0)) {
    alert(RANGE_ALERT);
    return;
  }
  if (lat === null || lon === null) return;
  setState(lat, lon, '');
  saveLocation(lat, lon);
  rerender();
}

export function _solarCustomOffsetChanged() {
  rerender();
  const utcOffset = numberOrNull($('solar-custom-offset').value);
  writeJson('solarCustomLocation', { ...(readJson('solarCustomLocation') ?? {}), utcOffset });
}

/** Applies the DMS inputs; fromToggle applies without redrawing. Returns true when applied. */
export function _solarApplyDMS(fromToggle = false) {
  const latEl = $('dms-lat');
  const lonEl = $('dms-lon');
  if (latEl.value.includes(',') && lonEl.value.trim() === '') {
    const comma = latEl.value.indexOf(',');
    lonEl.value = latEl.value.slice(comma + 1).trim();
    latEl.value = latEl.value.slice(0, comma).trim();
  }
  const lat = _parseDmStr(latEl.value);
  const lon = _parseDmStr(lonEl.value);
  if (lat === null || lon === null) {
    alert(DMS_ALERT);
    return false;
  }
  // Out-of-range values are refused too: nothing wrong is stored.
  if (!isValidLatLon(lat, lon)) {
    alert(RANGE_ALERT);
    return false;
  }
  const rLat = roundCoord(lat);
  const rLon = roundCoord(lon);
  setDecimalInputs(rLat, rLon);
  setState(rLat, rLon, '');
  saveLocation(rLat, rLon);
  if (!fromToggle) rerender();
  return true;
}

function isEditableMode() {
  return SOLAR_STATE._mode === 'local' || SOLAR_STATE._mode === 'custom';
}

export function _solarToggleCoordFmt() {
  const btn = $('solar-coord-fmt-btn');
  if (coordFormat === 'dd') {
    const lat = numberOrNull($('solar-lat').value);
    const lon = numberOrNull($('solar-lon').value);
    if (lat !== null) $('dms-lat').value = _ddToDmStr(lat, 'N', 'S');
    if (lon !== null) $('dms-lon').value = _ddToDmStr(lon, 'E', 'W');
    $('solar-fmt-dd').style.display = 'none';
    $('solar-fmt-dms').style.display = '';
    btn.classList.add('dark');
    coordFormat = 'dms';
  } else {
    // Only editable modes apply the typed text; a preset or UTC place is never saved as "local".
    const hasText = $('dms-lat').value.trim() !== '' || $('dms-lon').value.trim() !== '';
    if (isEditableMode() && hasText) _solarApplyDMS(true);
    $('solar-fmt-dd').style.display = '';
    $('solar-fmt-dms').style.display = 'none';
    btn.classList.remove('dark');
    coordFormat = 'dd';
  }
}

// ---- Locate by network ----

export async function _solarGetLocationInline() {
  const btn = $('solar-locate-btn');
  btn.textContent = '⏳…';
  btn.disabled = true;
  const place = await locateByIp({
    fetchFn: (url, init) => fetch(url, init),
    timeZone: getTimeZone(),
    offsetMinutes: -now().getTimezoneOffset(),
  });
  const applied = applyPosition(place.lat, place.lon);
  const notice = estimateNotice(place, getTimeZone());
  estimate = notice ? { ...applied, notice } : null;
  if (SOLAR_STATE._mode !== 'local') {
    SOLAR_STATE.tz = 'local';
    SOLAR_STATE._mode = 'local';
    _solarBtnSetActive('local');
  }
  rerender();
  btn.textContent = `✓ ${place.source}`;
  btn.disabled = false;
  setTimeout(() => {
    btn.textContent = LOCATE_LABEL;
  }, 3000);
}

// ---- Rendering ----

/** Shows the estimate notice while the panel's place is the estimated one. */
function showEstimateNotice() {
  const note = $('solar-locate-note');
  if (!note) return;
  const shown =
    estimate &&
    SOLAR_STATE.tz !== 'utc' &&
    SOLAR_STATE.lat === estimate.lat &&
    SOLAR_STATE.lon === estimate.lon;
  note.textContent = shown ? estimate.notice : '';
  note.hidden = !shown;
}

function scrollBox() {
  return $('solar-display')?.closest('.date-modal-content') ?? null;
}

function keepScroll(fn) {
  const box = scrollBox();
  const top = box ? box.scrollTop : 0;
  fn();
  if (box) box.scrollTop = top;
}

/** The panel's sections for a day at the current place, computed by `compute`. */
function panelSections(year, month, day, compute) {
  const utc = SOLAR_STATE.tz === 'utc';
  const lat = utc ? 0 : SOLAR_STATE.lat;
  const lon = utc ? 0 : SOLAR_STATE.lon;
  const mode = utc ? 'utc' : SOLAR_STATE._mode;
  const { offset, axisLabel } = solarDayTiming(mode, year, month, day, {
    customOffset: $('solar-custom-offset')?.value ?? '',
    lon,
  });
  const data = compute({
    year,
    month,
    day,
    lat,
    lon,
    mode,
    offset,
    axisLabel,
    locName: SOLAR_STATE.locName,
    nowDate: now(),
  });
  return buildSolarPanelSections(data, _az2compass, { gridsOpen: hourlyGridsOpen() });
}

function showDrawError(display, err) {
  console.error('renderSolarPanel error:', err);
  keepScroll(() => {
    display.innerHTML = '';
    const line = document.createElement('div');
    line.style.color = '#e53e3e';
    line.textContent = `Error: ${err?.message ?? err}`;
    display.appendChild(line);
  });
}

function stopAddingSections() {
  clearTimeout(pendingSections);
  pendingSections = null;
}

/** Stops a drawing in progress (the dialog closed); the next opening draws anew. */
export function stopSolarPanelDrawing() {
  clearTimeout(pendingRender);
  pendingRender = null;
  stopAddingSections();
}

/** Computes and draws the whole panel at once. */
export function _drawSolarPanel(year, month, day) {
  const display = $('solar-display');
  if (!display) return;
  stopAddingSections();
  display.style.minHeight = '';
  try {
    const html = panelSections(year, month, day, computeSolarDay).join('');
    keepScroll(() => {
      display.innerHTML = html;
    });
  } catch (err) {
    showDrawError(display, err);
  }
}

/**
 * Draws the panel a section per task, top first: the sections below the
 * dialog's first screen (the grids of the Sun, the Moon and seven planets,
 * some 5,000 px) then cost nothing before the top is on screen. Each one is
 * added at the end, so nothing already shown moves; the height held while
 * recalculating is let go once the last one is in.
 */
function drawSolarPanelInSections(year, month, day) {
  const display = $('solar-display');
  if (!display) return;
  stopAddingSections();
  let sections;
  try {
    sections = panelSections(year, month, day, computeSolarDayRecent);
  } catch (err) {
    display.style.minHeight = '';
    showDrawError(display, err);
    return;
  }
  keepScroll(() => {
    display.innerHTML = sections.shift();
  });
  const addNext = () => {
    display.insertAdjacentHTML('beforeend', sections.shift());
    if (sections.length) {
      pendingSections = setTimeout(addNext, 0);
    } else {
      pendingSections = null;
      keepScroll(() => {
        display.style.minHeight = '';
      });
    }
  };
  pendingSections = setTimeout(addNext, 0);
}

/** Draws the panel for a local calendar day into solar-display. */
export function renderSolarPanel(year, month, day) {
  _solarModalDate = [year, month, day];
  showEstimateNotice();
  const display = $('solar-display');
  if (!display) return;
  clearTimeout(pendingRender);
  stopAddingSections();
  const utc = SOLAR_STATE.tz === 'utc';
  const located = SOLAR_STATE.lat != null && SOLAR_STATE.lon != null;
  // The request to enter coordinates goes once they are there.
  const coordHint = $('solar-coord-hint');
  if (coordHint) coordHint.hidden = located;
  if (!utc && !located) {
    display.style.minHeight = '';
    display.innerHTML = `<div class="solar-enter-hint">Enter your coordinates above, or click <b>${LOCATE_LABEL}</b>.</div>`;
    return;
  }
  keepScroll(() => {
    // Hold the panel's height while it recalculates, so the dialog does not
    // shrink and jump under the pointer.
    if (display.offsetHeight) display.style.minHeight = `${display.offsetHeight}px`;
    display.innerHTML = '<div class="solar-calculating">⏳ Calculating…</div>';
  });
  pendingRender = setTimeout(() => drawSolarPanelInSections(year, month, day), RENDER_DELAY_MS);
}

// ---- Markup and wiring ----

const j = SOLAR_PRESETS.jerusalem;
const l = SOLAR_PRESETS.london;

/** Markup of the section's controls and display (inserted by the dialog). */
export function solarSectionMarkup() {
  return `
<div id="modal-solar-section" class="solar-section">
  <div class="solar-heading">☀️ Solar Position</div>
  <div class="solar-mode-buttons">
    <button type="button" id="solar-btn-local" class="solar-mode-btn">Local</button>
    <button type="button" id="solar-btn-jerusalem" class="solar-mode-btn" title="${j.title}">${j.label}</button>
    <button type="button" id="solar-btn-london" class="solar-mode-btn" title="${l.title}">${l.label}</button>
    <button type="button" id="solar-btn-utc" class="solar-mode-btn">UTC (0°,0°)</button>
    <button type="button" id="solar-btn-custom" class="solar-mode-btn" title="Enter custom coordinates">Custom</button>
  </div>
  <div class="solar-location-bar">
    <div class="solar-coord-line">
      <span class="solar-coord-title">Coordinates</span>
      <span id="solar-accuracy-hint" class="solar-hint">— whole minutes of arc are precise enough (1′ of latitude ≈ 1.85 km)</span>
      <span class="solar-coord-actions">
        <button type="button" id="solar-locate-btn" class="solar-small-btn" title="Get approximate location">${LOCATE_LABEL}</button>
        <button type="button" id="solar-coord-fmt-btn" class="solar-small-btn" title="Toggle between decimal degrees and degrees/minutes/seconds">DD ⇄ DMS</button>
      </span>
    </div>
    <div id="solar-fmt-dd" class="solar-fmt-panel">
      <label>Lat <input type="number" id="solar-lat" min="-90" max="90" step="0.0001" placeholder="e.g. 31.77"></label>
      <label>Lon <input type="number" id="solar-lon" min="-180" max="180" step="0.0001" placeholder="e.g. 35.21"></label>
      <label id="solar-custom-offset-label" style="display:none">UTC Offset <input type="number" id="solar-custom-offset" min="-12" max="14" step="0.5" placeholder="e.g. -4"></label>
    </div>
    <div id="solar-fmt-dms" class="solar-fmt-panel" style="display:none">
      <label>Lat <span class="solar-note">(N or S at end)</span> <input type="text" id="dms-lat" placeholder="e.g. 23°8′15″ N"></label>
      <label>Lon <span class="solar-note">(E or W at end)</span> <input type="text" id="dms-lon" placeholder="e.g. 167°44′32″ W"></label>
      <div id="solar-dms-hint" class="solar-hint">Accepts iPhone Compass, decimal degrees, or signed format — e.g. 49°56′9″ N&nbsp;/&nbsp;22.37739° S&nbsp;/&nbsp;-49.8906</div>
      <button type="button" id="dms-apply-btn" class="solar-small-btn">Apply</button>
    </div>
    <div id="solar-coord-hint" class="solar-hint">Enter coordinates above for local solar times.</div>
    <div id="solar-locate-note" class="solar-estimate-note" role="status" hidden></div>
    <div id="solar-privacy-note" class="solar-hint">🔒 Your coordinates, events and settings stay on this device. Only ${LOCATE_LABEL.replace(' ', '&nbsp;')} goes online: when you press it, it asks an IP-location service for your approximate position.</div>
  </div>
  <div id="solar-display"></div>
</div>`;
}

/** Connects the section's controls; call once after its markup is in the page. */
export function wireSolarSection() {
  const on = (id, type, fn) => $(id)?.addEventListener(type, fn);
  on('solar-btn-local', 'click', _solarLocalBtnClick);
  on('solar-btn-jerusalem', 'click', () => _solarSetPreset(j.lat, j.lon, j.locName));
  on('solar-btn-london', 'click', () => _solarSetPreset(l.lat, l.lon, l.locName));
  on('solar-btn-utc', 'click', _solarUtcBtnClick);
  on('solar-btn-custom', 'click', _solarCustomBtnClick);
  on('solar-locate-btn', 'click', _solarGetLocationInline);
  on('solar-coord-fmt-btn', 'click', _solarToggleCoordFmt);
  on('dms-apply-btn', 'click', () => _solarApplyDMS(false));
  on('solar-custom-offset', 'input', _solarCustomOffsetChanged);
  on('solar-lat', 'change', _solarInputChanged);
  on('solar-lon', 'change', _solarInputChanged);
  wireHourlyGrids($('solar-display'));
}
