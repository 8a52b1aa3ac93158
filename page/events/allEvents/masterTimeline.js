// The master events timeline above the all-events list: every entry as a
// mark on the 7000-year track, zoom (wheel, the two zones with hold), pan
// (drag, one-finger touch), a tooltip after a rest and click-to-card. Marks
// keep their place as fractions of the track; the track element carries the
// zoom (its width) and the pan (its shift) and the Today needle, while the
// marks themselves are drawn on a canvas the size of the viewport, redrawn
// once per display frame, and found under the pointer from their layout.
// Each rebuild releases the previous rebuild's listeners; zoom and pan live
// for the life of the page.
import { fractionOfRange } from './allEventsEntries.js';
import { drawMarks } from './masterTimelineCanvas.js';
import {
  axisLabels,
  clampPan,
  layoutMarks,
  markAtPoint,
  markBox,
  trackHeight,
  tooltipDuration,
  zoomAt,
  zoomLabel,
  MAX_ZOOM,
  MIN_ZOOM,
} from './masterTimelineLayout.js';

export const DRAG_THRESHOLD = 4;
export const HOLD_STEP = 1.025;
const TRACK_WHEEL_STEP = 1.04;
const AREA_WHEEL_STEP = 1.08;
const ZONE_PRESS_STEP = 1.12;
const ZONE_HOLD_DELAY_MS = 200;
const TOOLTIP_DELAY_MS = 200;
const AXIS_DRAG_INTERVAL_MS = 100;

/** Zoom and pan of the view; kept across rebuilds and reopening. */
export const timelineView = { zoom: 1, pan: 0 };

let rebuild = null; // { abort } of the current rebuild
// What the canvas shows: the layout of the entries (kept while the entries
// are the same, as during typing in the search), the search's matches and
// the mark under the tooltip.
const drawn = {
  entries: null,
  layout: { marks: [], byLane: [[]], lanes: 1 },
  height: 0,
  search: { active: false, matching: new Set() },
  raised: null,
};
let viewportWidth = 0;
let applyFrame = 0;
let axisFrame = 0;

const $ = (id) => document.getElementById(id);

function readViewportWidth() {
  const width = $('ae-master-tl-viewport')?.clientWidth ?? 0;
  if (width > 0) viewportWidth = width;
  return viewportWidth;
}

function drawAxis() {
  axisFrame = 0;
  const axis = $('ae-master-tl-axis');
  if (!axis) return;
  axis.innerHTML = axisLabels(timelineView)
    .map(
      (label) =>
        `<span class="ae-tl-axis-label ${label.align}" style="left:${(label.frac * 100).toFixed(3)}%">${label.text}</span>`,
    )
    .join('');
}

function applyView() {
  applyFrame = 0;
  const track = $('ae-master-tl-track');
  if (!track) return;
  const width = readViewportWidth();
  const { zoom, pan } = timelineView;
  track.style.width = `${zoom * width}px`;
  track.style.transform = `translateX(${-pan * zoom * width}px)`;
  $('ae-tl-zoom-label').textContent = zoomLabel(zoom);
  $('ae-tl-zone-in').classList.toggle('at-limit', zoom >= MAX_ZOOM);
  $('ae-tl-zone-out').classList.toggle('at-limit', zoom <= MIN_ZOOM);
  drawMarks($('ae-master-tl-canvas'), drawn.layout, timelineView, {
    width,
    height: drawn.height,
    search: drawn.search,
    raised: drawn.raised,
  });
}

const redrawNextFrame = () => {
  if (!applyFrame) applyFrame = requestAnimationFrame(applyView);
};

/** Sets zoom and pan and redraws once per display frame; the axis follows a frame later. */
function setView(view, { axisNow = false } = {}) {
  timelineView.zoom = view.zoom;
  timelineView.pan = clampPan(view.pan, view.zoom);
  redrawNextFrame();
  if (axisNow) drawAxis();
  else if (!axisFrame) axisFrame = requestAnimationFrame(() => requestAnimationFrame(drawAxis));
}

/** Zooms by factor at client x (clamped into the viewport). */
function zoomAtClientX(factor, clientX) {
  const rect = $('ae-master-tl-viewport').getBoundingClientRect();
  const p = rect.width ? Math.min(1, Math.max(0, (clientX - rect.left) / rect.width)) : 0.5;
  setView(zoomAt(timelineView, factor, p));
}

export function resetTimelineView() {
  setView({ zoom: 1, pan: 0 }, { axisNow: true });
}

function todayNeedleHtml(todayDay, height) {
  const frac = fractionOfRange(todayDay);
  if (frac < 0 || frac > 1) return '';
  return `<div class="ae-tl-today" style="left:${(frac * 100).toFixed(5)}%;height:${height}px"><span>Today</span></div>`;
}

/**
 * Rebuilds the marks from all entries; matching is the set of entries the
 * search lets through, searching whether a search is active. onMarkClick(entry)
 * is called for a click on a mark.
 */
export function buildMasterTimeline({ entries, matching, searching, todayDay, onMarkClick }) {
  rebuild?.abort.abort();
  const wrap = $('ae-master-timeline-wrap');
  const viewport = $('ae-master-tl-viewport');
  const track = $('ae-master-tl-track');
  if (drawn.entries !== entries) {
    drawn.entries = entries;
    drawn.layout = layoutMarks(entries);
    drawn.height = trackHeight(drawn.layout.lanes);
  }
  drawn.search = { active: searching, matching };
  drawn.raised = null;
  track.innerHTML = todayNeedleHtml(todayDay, drawn.height);
  track.style.height = viewport.style.height = `${drawn.height}px`;
  rebuild = { abort: new AbortController() };
  wireTimeline(wrap, viewport, rebuild, onMarkClick);
  redrawNextFrame();
  drawAxis();
}

/** The mark drawn under a point of the page, or null. */
function markAt(clientX, clientY) {
  const rect = $('ae-master-tl-viewport').getBoundingClientRect();
  return markAtPoint(
    drawn.layout,
    timelineView,
    readViewportWidth(),
    clientX - rect.left,
    clientY - rect.top,
  );
}

/** Where the mark of an event id is drawn, in page client coordinates; null when it has none. */
export function masterTimelineMarkBox(id) {
  const mark = drawn.layout.marks.find((m) => m.entry.idText === String(id));
  const viewport = $('ae-master-tl-viewport');
  if (!mark || !viewport) return null;
  const rect = viewport.getBoundingClientRect();
  const box = markBox(mark, timelineView, readViewportWidth());
  return { x: rect.left + box.left, y: rect.top + box.top, width: box.width, height: box.height };
}

/** addEventListener bound to an abort signal: the listener ends with the rebuild. */
function listenUntil(signal) {
  return (target, type, fn, options = {}) =>
    target.addEventListener(type, fn, { ...options, signal });
}

/**
 * The tooltip of the mark under the pointer: hide() removes it (and lowers the
 * raised mark); showAfterRest(x, y) shows it once the pointer has rested there.
 */
function createTooltip(viewport, signal) {
  let tipTimer = null;
  let tip = null;
  const hide = () => {
    clearTimeout(tipTimer);
    tip?.remove();
    tip = null;
    if (drawn.raised) {
      drawn.raised = null;
      redrawNextFrame();
    }
  };
  const show = (clientX, clientY) => {
    const mark = markAt(clientX, clientY);
    if (!mark) return;
    const days = mark.end - mark.start;
    tip = document.createElement('div');
    tip.className = 'ae-tl-tooltip';
    tip.textContent =
      (mark.entry.title || 'Untitled') + (days > 0 ? ` — ${tooltipDuration(days)}` : '');
    document.body.append(tip);
    const rect = viewport.getBoundingClientRect();
    const width = tip.offsetWidth;
    const left = Math.min(rect.right - width, Math.max(rect.left, clientX - width / 2));
    tip.style.left = `${left + window.scrollX}px`;
    tip.style.top = `${rect.top + window.scrollY - tip.offsetHeight - 8}px`;
    drawn.raised = mark;
    redrawNextFrame();
  };
  signal.addEventListener('abort', hide);
  return {
    hide,
    showAfterRest(clientX, clientY) {
      tipTimer = setTimeout(() => show(clientX, clientY), TOOLTIP_DELAY_MS);
    },
  };
}

/** A press on the track at client x: the pan it started from and the mark under it. */
function pressAt(clientX, { mark, dragging }) {
  return { x: clientX, pan: timelineView.pan, mark, dragging, lastAxis: 0 };
}

/** Pans the track with a press moved to client x; the axis follows at most every 100 ms. */
function dragTo(press, clientX) {
  const width = readViewportWidth() || 1;
  const pan = press.pan - (clientX - press.x) / width / timelineView.zoom;
  timelineView.pan = clampPan(pan, timelineView.zoom);
  redrawNextFrame();
  const now = performance.now();
  if (now - press.lastAxis >= AXIS_DRAG_INTERVAL_MS) {
    press.lastAxis = now;
    drawAxis();
  }
}

/**
 * Mouse on the track: a rest shows the tooltip, a press that moves less than
 * the threshold clicks the mark under it, one that moves further pans.
 * drag.press is shared with the touch pan.
 */
function wireMousePan(viewport, signal, { drag, tooltip, onMarkClick }) {
  const on = listenUntil(signal);
  on(viewport, 'mousemove', (event) => {
    tooltip.hide();
    if (!drag.press) tooltip.showAfterRest(event.clientX, event.clientY);
  });
  on(viewport, 'mouseleave', tooltip.hide);
  on(viewport, 'mousedown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const mark = markAt(event.clientX, event.clientY);
    drag.press = pressAt(event.clientX, { mark, dragging: false });
  });
  on(document, 'mousemove', (event) => {
    const { press } = drag;
    if (!press) return;
    if (!press.dragging && Math.abs(event.clientX - press.x) >= DRAG_THRESHOLD) {
      press.dragging = true;
      viewport.classList.add('ae-tl-grabbing');
      tooltip.hide();
    }
    if (press.dragging) dragTo(press, event.clientX);
  });
  on(document, 'mouseup', () => {
    if (!drag.press) return;
    const { dragging, mark } = drag.press;
    drag.press = null;
    viewport.classList.remove('ae-tl-grabbing');
    if (dragging) drawAxis();
    else if (mark) onMarkClick(mark.entry);
  });
}

/** One-finger touch pans without a threshold. */
function wireTouchPan(viewport, signal, drag) {
  const on = listenUntil(signal);
  on(
    viewport,
    'touchstart',
    (event) => {
      if (event.touches.length !== 1) return;
      drag.press = pressAt(event.touches[0].clientX, { mark: null, dragging: true });
    },
    { passive: true },
  );
  on(
    viewport,
    'touchmove',
    (event) => {
      if (!drag.press || event.touches.length !== 1) return;
      event.preventDefault();
      dragTo(drag.press, event.touches[0].clientX);
    },
    { passive: false },
  );
  on(viewport, 'touchend', () => {
    if (drag.press) drawAxis();
    drag.press = null;
  });
}

/** The wheel zooms at the pointer (faster over the track) and never scrolls the page. */
function wireWheelZoom(wrap, viewport, signal, tooltip) {
  listenUntil(signal)(
    wrap,
    'wheel',
    (event) => {
      event.preventDefault();
      const delta = event.deltaY || event.deltaX;
      if (!delta) return;
      const overTrack = viewport.contains(event.target);
      const step = overTrack ? TRACK_WHEEL_STEP * AREA_WHEEL_STEP : AREA_WHEEL_STEP;
      tooltip.hide();
      zoomAtClientX(delta > 0 ? 1 / step : step, event.clientX);
    },
    { passive: false },
  );
}

/**
 * A zoom zone (direction 1 in, -1 out): a press zooms one step at the
 * pointer; held, it keeps zooming each frame until release or the zoom limit.
 */
function wireZoomZone(zone, direction, signal) {
  const on = listenUntil(signal);
  let holdTimer = null;
  let holdFrame = 0;
  let pointerX = 0;
  const stop = () => {
    clearTimeout(holdTimer);
    cancelAnimationFrame(holdFrame);
    holdTimer = null;
    holdFrame = 0;
  };
  const atLimit = () =>
    direction > 0 ? timelineView.zoom >= MAX_ZOOM : timelineView.zoom <= MIN_ZOOM;
  const holdStep = () => {
    if (atLimit()) return stop();
    zoomAtClientX(direction > 0 ? HOLD_STEP : 1 / HOLD_STEP, pointerX);
    holdFrame = requestAnimationFrame(holdStep);
  };
  on(zone, 'mousedown', (event) => {
    if (event.button !== 0 || atLimit()) return;
    event.preventDefault();
    pointerX = event.clientX;
    zoomAtClientX(direction > 0 ? ZONE_PRESS_STEP : 1 / ZONE_PRESS_STEP, pointerX);
    holdTimer = setTimeout(() => {
      holdFrame = requestAnimationFrame(holdStep);
    }, ZONE_HOLD_DELAY_MS);
  });
  on(zone, 'mousemove', (event) => {
    pointerX = event.clientX;
  });
  on(zone, 'mouseleave', stop);
  on(document, 'mouseup', stop);
  signal.addEventListener('abort', stop);
}

function wireTimeline(wrap, viewport, current, onMarkClick) {
  const { signal } = current.abort;
  const on = listenUntil(signal);
  const tooltip = createTooltip(viewport, signal);
  const drag = { press: null }; // { x, pan, mark, dragging, lastAxis } of the mouse or a finger
  wireMousePan(viewport, signal, { drag, tooltip, onMarkClick });
  wireTouchPan(viewport, signal, drag);
  wireWheelZoom(wrap, viewport, signal, tooltip);
  wireZoomZone($('ae-tl-zone-in'), 1, signal);
  wireZoomZone($('ae-tl-zone-out'), -1, signal);
  on($('ae-tl-zoom-reset'), 'click', resetTimelineView);
  on(window, 'resize', () => {
    if (readViewportWidth()) setView(timelineView, { axisNow: true });
  });
}

/** Re-reads the viewport width once the dialog has its size (the track is built hidden at first). */
export function refreshTimelineWidth() {
  if (readViewportWidth()) {
    redrawNextFrame();
    drawAxis();
  }
}
