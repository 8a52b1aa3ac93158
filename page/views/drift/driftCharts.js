// The greatest-drifts block of the year insights panel and the drift-chart
// dialog: expansion and collapse of the block, the chart series cache, and
// the dialog with its toolbar, zoom, pan, tooltip and crosshair.
import {
  DEFAULT_CALENDAR_UPPER_YEAR,
  getCalendarArrays,
  jdnToProlepticGregorian,
  JPL_SPRING_EQUINOX,
  JPL_SUMMER_SOLSTICE,
  JPL_AUTUMN_EQUINOX,
  JPL_WINTER_SOLSTICE,
  getDeltaT,
  LOCAL_TZ_OFFSET,
  LOCAL_TZ_LABEL,
} from '../../engine/index.js';
import { getMeeusFullMoonJde } from '../../astronomy/index.js';
import {
  driftPlaceholderHtml,
  heldGreatestDriftsHtml,
  holdGreatestDriftsHtml,
} from '../yearInsights.js';
import {
  scanGreatestDrifts,
  computeSeasonSeries,
  computeMoonSeries,
  acceleratingStep,
} from './driftSeries.js';
import {
  MAX_SKIP,
  clamp,
  initialChartState,
  zoomAt,
  panBy,
  formatZoomLabel,
  pointLabel,
  chartGeometry,
  shownSeries,
  nearestDotIndex,
  drawDriftChart,
  MAX_ZOOM,
} from './driftChartsDraw.js';
import { releaseDotBuffers } from './driftChartsDots.js';
import { holdPageStill } from '../holdPageStill.js';
import {
  greatestDriftsHtml,
  chartDialogHtml,
  tooltipHtml,
  CHART_TEXTS,
} from './driftChartsMarkup.js';

const CALCULATING_DELAY_MS = 30;
const BUTTON_HOLD_DELAY_MS = 600;
const BUTTON_REPEAT_MS = 320;
const ZONE_HOLD_DELAY_MS = 200;
const WHEEL_STEP = 1.05;
const ZONE_PRESS_STEP = 1.12;
const HOLD_STEP = 1.025;
const DOT_HIT_PX = 8;
const FALLBACK_CANVAS = { width: 800, height: 360 };
const DIMMED_ZONE_OPACITY = '0.35';

const SEASON_TABLES = {
  spring: JPL_SPRING_EQUINOX,
  summer: JPL_SUMMER_SOLSTICE,
  autumn: JPL_AUTUMN_EQUINOX,
  winter: JPL_WINTER_SOLSTICE,
};

const yearOfJdn = (jdn) => jdnToProlepticGregorian(jdn).y;

// ---- Greatest-drifts block ----

function buildGreatestDriftsHtml() {
  const extremes = scanGreatestDrifts(
    getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR),
    LOCAL_TZ_OFFSET,
  );
  return greatestDriftsHtml(extremes, LOCAL_TZ_LABEL);
}

/**
 * Replaces the collapsed placeholder with the expanded block. The scan runs
 * after a short delay so that the "Calculating" text is painted first; its
 * markup is held by the insights panel so later renders show it directly.
 */
export function expandGreatestDrifts(btn) {
  if (!btn || btn.dataset.calculating) return;
  btn.dataset.calculating = '1';
  btn.textContent = '⏳ Calculating…';
  setTimeout(() => {
    if (!heldGreatestDriftsHtml()) holdGreatestDriftsHtml(buildGreatestDriftsHtml());
    // A render during the delay has drawn a fresh placeholder: expand that one.
    const target = btn.isConnected
      ? btn
      : document.querySelector('#year-insights .drift-placeholder');
    if (target) target.outerHTML = heldGreatestDriftsHtml();
  }, CALCULATING_DELAY_MS);
}

/** Forgets the held block and puts the placeholder back (the next expansion recalculates). */
export function collapseGreatestDrifts(el) {
  holdGreatestDriftsHtml(null);
  const block = el?.closest?.('.greatest-drifts-expanded');
  if (block) block.outerHTML = driftPlaceholderHtml();
}

// ---- Chart series, computed on first opening and kept ----

const _seriesCache = {};

export function getDriftSeries(kind) {
  const key = `seasonDriftH_${kind}`;
  if (!_seriesCache[key]) {
    const arrays = getCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR);
    _seriesCache[key] =
      kind === 'moon'
        ? { utc: computeMoonSeries(arrays, getMeeusFullMoonJde, getDeltaT, yearOfJdn) }
        : computeSeasonSeries(kind, arrays, {
            table: SEASON_TABLES[kind],
            localOffsetHours: LOCAL_TZ_OFFSET,
            yearOfJdn,
          });
  }
  return _seriesCache[key];
}

// ---- Chart dialog ----

// DOM of the open dialog and everything to undo when it closes.
let _ui = null;
// View of the open chart (zoom, pan, start year, shown series …); null when closed.
let chartState = null;

/** The open chart's view state (tests and automation adjust it), or null. */
export function getChartState() {
  return chartState;
}

export function setChartState(state) {
  chartState = state;
}

function listen(target, type, handler, options) {
  target.addEventListener(type, handler, options);
  _ui.cleanup.push(() => target.removeEventListener(type, handler, options));
}

function lockPageScroll() {
  _ui.cleanup.push(holdPageStill());
}

/** Opens the chart dialog of "spring", "summer", "autumn", "winter" or "moon". */
export function showSeasonDriftChart(season) {
  if (!CHART_TEXTS[season]) return;
  closeSeasonDriftChart();
  const series = getDriftSeries(season);
  chartState = initialChartState(season, series.utc.length);
  document.body.insertAdjacentHTML('beforeend', chartDialogHtml(season, LOCAL_TZ_LABEL));
  const overlay = document.getElementById('sdc-overlay');
  const byId = (id) => overlay.querySelector(`#${id}`);
  _ui = {
    overlay,
    series,
    area: byId('sdc-area'),
    canvas: byId('sdc-canvas'),
    tooltip: byId('sdc-tooltip'),
    byId,
    cssW: FALLBACK_CANVAS.width,
    cssH: FALLBACK_CANVAS.height,
    dpr: 1,
    cleanup: [],
    frames: new Set(),
    redrawPending: false,
    crosshairIdx: null,
  };
  lockPageScroll();
  attachDialogClosing();
  _sdcUpdateNavButtons();
  nextFrame(() =>
    nextFrame(() => {
      sizeCanvas();
      redrawSeasonDriftChart();
      _sdcAttachInteractions();
    }),
  );
}

export function closeSeasonDriftChart() {
  if (!_ui) return;
  const ui = _ui;
  _ui = null;
  for (const id of ui.frames) cancelAnimationFrame(id);
  for (const undo of ui.cleanup.reverse()) undo();
  ui.overlay.remove();
  releaseDotBuffers();
  chartState = null;
}

function nextFrame(fn) {
  const ui = _ui;
  const id = requestAnimationFrame(() => {
    ui.frames.delete(id);
    if (_ui === ui) fn();
  });
  ui.frames.add(id);
}

function attachDialogClosing() {
  const { overlay } = _ui;
  listen(_ui.byId('sdc-close'), 'click', closeSeasonDriftChart);
  // Close on a click that both starts and ends on the overlay itself, so a
  // drag that leaves the panel does not close the dialog.
  let pressedOnOverlay = false;
  listen(overlay, 'pointerdown', (e) => (pressedOnOverlay = e.target === overlay));
  listen(overlay, 'click', (e) => {
    if (e.target === overlay && pressedOnOverlay) closeSeasonDriftChart();
  });
  // Keep wheel and touch scrolling away from the page behind.
  listen(overlay, 'wheel', (e) => e.preventDefault(), { passive: false });
  listen(overlay, 'touchmove', (e) => e.preventDefault(), { passive: false });
  listen(document, 'keydown', (e) => {
    if (e.key === 'Escape') closeSeasonDriftChart();
  });
}

/** Sizes the canvas to its area in CSS pixels and to the device pixel ratio. */
function sizeCanvas() {
  const { area, canvas } = _ui;
  let width = Math.floor(area.clientWidth);
  let height = Math.floor(area.clientHeight);
  if (!width || !height) ({ width, height } = FALLBACK_CANVAS);
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.round(width * dpr);
  canvas.height = Math.round(height * dpr);
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  Object.assign(_ui, { cssW: width, cssH: height, dpr });
}

/** Draws the open chart, with an optional crosshair at a series index. */
export function redrawSeasonDriftChart(crosshairIdx = null) {
  const S = chartState;
  if (!_ui || !S) return;
  const { canvas, area } = _ui;
  if (!canvas.isConnected || !area.isConnected) return;
  const ctx = canvas.getContext('2d');
  if (!ctx) return;
  ctx.setTransform(_ui.dpr, 0, 0, _ui.dpr, 0, 0);
  drawDriftChart(ctx, _ui.cssW, _ui.cssH, S, _ui.series, crosshairIdx);
  _ui.byId('sdc-zoom-label').textContent = formatZoomLabel(S.zoom);
  _ui.byId('sdc-zoom-in').style.opacity = S.zoom >= MAX_ZOOM ? DIMMED_ZONE_OPACITY : '';
  _ui.byId('sdc-zoom-out').style.opacity = S.zoom <= 1 ? DIMMED_ZONE_OPACITY : '';
}

/** Coalesces redraws to one per animation frame. */
function scheduleRedraw() {
  if (!_ui || _ui.redrawPending) return;
  _ui.redrawPending = true;
  nextFrame(() => {
    _ui.redrawPending = false;
    redrawSeasonDriftChart(_ui.crosshairIdx);
  });
}

export function _sdcUpdateNavButtons() {
  const S = chartState;
  if (!_ui || !S) return;
  const { byId } = _ui;
  byId('sdc-start-label').textContent = pointLabel(S.season, S.startYear);
  byId('sdc-skip-label').textContent = String(S.skipIdx);
  byId('sdc-nav-bwd').disabled = S.startYear <= 0;
  byId('sdc-nav-fwd').disabled = S.startYear >= S.length - 1;
  byId('sdc-skip-bwd').disabled = S.skipIdx <= 0;
  byId('sdc-skip-fwd').disabled = S.skipIdx >= MAX_SKIP;
  byId('sdc-zoom-label').textContent = formatZoomLabel(S.zoom);
}

/** One accelerating step of the dot start (direction −1 or 1). */
export function sdcNavStartYear(direction) {
  const S = chartState;
  if (!S) return;
  S._navStep += 1;
  S.startYear = clamp(S.startYear + direction * acceleratingStep(S._navStep), 0, S.length - 1);
  _sdcUpdateNavButtons();
  scheduleRedraw();
}

/** One accelerating step of the dot interval (direction −1 or 1); 0 is line mode. */
export function sdcSkipStep(direction) {
  const S = chartState;
  if (!S) return;
  S._skipStep += 1;
  S.skipIdx = clamp(S.skipIdx + direction * acceleratingStep(S._skipStep), 0, MAX_SKIP);
  S.skipActive = S.skipIdx > 0;
  _sdcUpdateNavButtons();
  scheduleRedraw();
}

export function _sdcResetNavStep() {
  const S = chartState;
  if (!S) return;
  S._navStep = 0;
  S._skipStep = 0;
}

function resetView() {
  const S = chartState;
  const initial = initialChartState(S.season, S.length);
  for (const key of [
    'zoom',
    'panPct',
    'startYear',
    'skipIdx',
    'skipActive',
    '_navStep',
    '_skipStep',
  ]) {
    S[key] = initial[key];
  }
  _sdcUpdateNavButtons();
  scheduleRedraw();
}

function zoomBy(factor, fraction) {
  const S = chartState;
  Object.assign(S, zoomAt(S.zoom, S.panPct, S.zoom * factor, fraction));
  scheduleRedraw();
}

function plotFraction(canvasX) {
  const { pad } = chartState;
  return clamp((canvasX - pad.left) / Math.max(1, _ui.cssW - pad.left - pad.right), 0, 1);
}

/** A press moves once; held for 600 ms it repeats every 320 ms until released. */
function attachHoldButton(button, step) {
  let delay = null;
  let repeat = null;
  const stop = () => {
    clearTimeout(delay);
    clearInterval(repeat);
    delay = repeat = null;
    _sdcResetNavStep();
  };
  listen(button, 'pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    stop();
    step();
    delay = setTimeout(() => {
      repeat = setInterval(() => (button.disabled ? stop() : step()), BUTTON_REPEAT_MS);
    }, BUTTON_HOLD_DELAY_MS);
  });
  for (const type of ['pointerup', 'pointerleave', 'pointercancel']) listen(button, type, stop);
  // A disabled button gets no pointerup; the window still does.
  listen(window, 'pointerup', () => (delay !== null || repeat !== null ? stop() : null));
  // Keyboard activation (no pointer) moves once.
  listen(button, 'click', (e) => {
    if (e.detail === 0) {
      step();
      _sdcResetNavStep();
    }
  });
  _ui.cleanup.push(stop);
}

/** Zoom zones: a press zooms at once, holding keeps zooming every frame. */
function attachZoomZone(zone, pressStep, holdStep) {
  let fraction = 0.5;
  let touch = false;
  let delay = null;
  let frame = null;
  const fractionOf = (e) => {
    if (touch) return 0.5;
    const rect = zone.getBoundingClientRect();
    return clamp((e.clientX - rect.left) / Math.max(1, rect.width), 0, 1);
  };
  const stop = () => {
    clearTimeout(delay);
    cancelAnimationFrame(frame);
    delay = frame = null;
  };
  const tick = () => {
    if (!_ui) return;
    zoomBy(holdStep, fraction);
    frame = requestAnimationFrame(tick);
  };
  listen(zone, 'pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    touch = e.pointerType === 'touch';
    fraction = fractionOf(e);
    stop();
    zoomBy(pressStep, fraction);
    delay = setTimeout(() => (frame = requestAnimationFrame(tick)), ZONE_HOLD_DELAY_MS);
  });
  listen(zone, 'pointermove', (e) => (fraction = fractionOf(e)));
  for (const type of ['pointerup', 'pointerleave', 'pointercancel']) listen(zone, type, stop);
  listen(zone, 'wheel', (e) => zoomBy(e.deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, 0.5));
  _ui.cleanup.push(stop);
}

function hideTooltip() {
  _ui.tooltip.hidden = true;
  _ui.crosshairIdx = null;
}

/** Shows the value under the pointer and redraws with the crosshair there. */
export function _sdcUpdateTooltip(event) {
  const S = chartState;
  if (!_ui || !S) return;
  const { canvas, tooltip, series, area } = _ui;
  const rect = canvas.getBoundingClientRect();
  const x = event.clientX - rect.left;
  const y = event.clientY - rect.top;
  const g = chartGeometry(S, series, _ui.cssW, _ui.cssH);
  const { plot } = g;
  if (x < plot.left || x > plot.left + plot.width || y < plot.top || y > plot.top + plot.height) {
    S.pointerX = null;
    hideTooltip();
    redrawSeasonDriftChart();
    return;
  }
  S.pointerX = x;
  let idx = g.indexAt(x);
  if (S.skipActive && S.skipIdx > 0) {
    const position = g.win.start + g.fractionAt(x) * (g.win.end - g.win.start);
    idx = nearestDotIndex(S.startYear, S.skipIdx, position, S.length);
    const near = shownSeries(S).some((key) => {
      const v = series[key][idx];
      return v != null && Math.hypot(g.xOf(idx) - x, g.yOf(v) - y) <= DOT_HIT_PX;
    });
    if (!near) {
      hideTooltip();
      redrawSeasonDriftChart();
      return;
    }
  }
  tooltip.innerHTML = tooltipHtml(S, series, idx, LOCAL_TZ_LABEL);
  tooltip.hidden = false;
  const margin = 8;
  let left = x + 14;
  let top = y - 10 - tooltip.offsetHeight;
  if (left + tooltip.offsetWidth > area.clientWidth - margin) left = x - 14 - tooltip.offsetWidth;
  if (top < 0) top = y + 10;
  tooltip.style.left = `${Math.max(0, left)}px`;
  tooltip.style.top = `${top}px`;
  _ui.crosshairIdx = idx;
  redrawSeasonDriftChart(idx);
}

/** Wires the toolbar, the zoom zones and the canvas of the open dialog. */
export function _sdcAttachInteractions() {
  if (!_ui) return;
  const { byId, canvas, area } = _ui;
  const S = chartState;

  for (const key of ['utc', 'ist', 'local']) {
    const box = byId(`sdc-${key}`);
    if (!box) continue;
    listen(box, 'change', () => {
      S.show[key] = box.checked;
      scheduleRedraw();
    });
  }
  attachHoldButton(byId('sdc-nav-bwd'), () => sdcNavStartYear(-1));
  attachHoldButton(byId('sdc-nav-fwd'), () => sdcNavStartYear(1));
  attachHoldButton(byId('sdc-skip-bwd'), () => sdcSkipStep(-1));
  attachHoldButton(byId('sdc-skip-fwd'), () => sdcSkipStep(1));
  listen(byId('sdc-zoom-reset'), 'click', resetView);
  attachZoomZone(byId('sdc-zoom-in'), ZONE_PRESS_STEP, HOLD_STEP);
  attachZoomZone(byId('sdc-zoom-out'), 1 / ZONE_PRESS_STEP, 1 / HOLD_STEP);

  listen(canvas, 'wheel', (e) => {
    const rect = canvas.getBoundingClientRect();
    zoomBy(e.deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, plotFraction(e.clientX - rect.left));
    queueTooltip(e);
  });

  let drag = null;
  listen(canvas, 'pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    drag = { x: e.clientX };
    S.pointerX = null;
    hideTooltip();
    scheduleRedraw();
  });
  listen(window, 'pointermove', (e) => {
    if (!drag) return;
    S.panPct = panBy(S.zoom, S.panPct, e.clientX - drag.x, _ui.cssW);
    drag.x = e.clientX;
    scheduleRedraw();
  });
  listen(window, 'pointerup', () => (drag = null));
  listen(window, 'pointercancel', () => (drag = null));

  let pendingEvent = null;
  const queueTooltip = (e) => {
    const queued = pendingEvent;
    pendingEvent = e;
    if (!queued) {
      nextFrame(() => {
        const ev = pendingEvent;
        pendingEvent = null;
        if (!drag && ev) _sdcUpdateTooltip(ev);
      });
    }
  };
  listen(canvas, 'pointermove', (e) => {
    if (!drag) queueTooltip(e);
  });
  listen(canvas, 'pointerleave', () => {
    pendingEvent = null;
    S.pointerX = null;
    hideTooltip();
    scheduleRedraw();
  });

  if (typeof ResizeObserver === 'function') {
    const observer = new ResizeObserver(() => {
      if (!_ui) return;
      sizeCanvas();
      redrawSeasonDriftChart(_ui.crosshairIdx);
    });
    observer.observe(area);
    _ui.cleanup.push(() => observer.disconnect());
  }
}
