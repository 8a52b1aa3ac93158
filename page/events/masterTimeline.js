// The master events timeline above the all-events list: every entry as a
// mark on the 7000-year track, zoom (wheel, the two zones with hold), pan
// (drag, one-finger touch), a tooltip after a rest and click-to-card. Marks
// are placed in percent of the track, so zoom and pan only change the track's
// width and shift. Each rebuild releases the previous rebuild's listeners;
// zoom and pan live for the life of the page.
import { escapeHtml } from '../views/markup.js';
import { ENTRY_COLORS, fractionOfRange } from './allEventsEntries.js';
import {
  LANE_GAP,
  LANE_H,
  axisLabels,
  clampPan,
  layoutMarks,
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

let rebuild = null; // { abort, byId } of the current rebuild
let drawn = { entries: null }; // the entries whose marks are on the track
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
        `<span class="ae-tl-axis-label" style="left:${(label.frac * 100).toFixed(3)}%">${label.text}</span>`,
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
}

/** Sets zoom and pan and redraws once per display frame; the axis follows a frame later. */
function setView(view, { axisNow = false } = {}) {
  timelineView.zoom = view.zoom;
  timelineView.pan = clampPan(view.pan, view.zoom);
  if (!applyFrame) applyFrame = requestAnimationFrame(applyView);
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

function marksHtml(marks) {
  const parts = [];
  for (const mark of marks) {
    const entry = mark.entry;
    const top = 2 + mark.lane * (LANE_H + LANE_GAP);
    const left = (Math.min(1, Math.max(0, mark.frac)) * 100).toFixed(5);
    const title = encodeURIComponent(escapeHtml(entry.title || 'Untitled'));
    const common = `data-event-id="${escapeHtml(entry.idText)}" data-frac="${mark.frac.toFixed(6)}" data-tip="${title}"`;
    const color = ENTRY_COLORS[mark.colorIndex];
    if (mark.end > mark.start) {
      const width = (Math.max(0, mark.fracw) * 100).toFixed(5);
      parts.push(
        `<div class="ae-tl-mark ae-tl-bar" ${common} data-fracw="${mark.fracw.toFixed(6)}" style="left:${left}%;width:max(3px,${width}%);top:${top}px;background:${color}"></div>`,
      );
    } else {
      parts.push(
        `<div class="ae-tl-mark ae-tl-dot" ${common} style="left:${left}%;top:${top}px;background:${color}"></div>`,
      );
    }
  }
  return parts.join('');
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
  const { marks, lanes } = layoutMarks(entries);
  const height = trackHeight(lanes);
  track.innerHTML =
    todayNeedleHtml(todayDay, height) + marksHtml(marks, lanes, matching, searching);
  track.style.height = viewport.style.height = `${height}px`;
  const byId = new Map(marks.map((mark) => [mark.entry.idText, mark]));
  rebuild = { abort: new AbortController(), byId };
  wireTimeline(wrap, viewport, rebuild, onMarkClick);
  applyView();
  drawAxis();
}

/** The mark under a point: marks ignore the pointer except for this one lookup. */
function markAt(clientX, clientY) {
  const track = $('ae-master-tl-track');
  track.classList.add('ae-tl-hit');
  const hit = document
    .elementsFromPoint(clientX, clientY)
    .find((element) => element.classList.contains('ae-tl-mark'));
  track.classList.remove('ae-tl-hit');
  return hit ?? null;
}

function wireTimeline(wrap, viewport, current, onMarkClick) {
  const { signal } = current.abort;
  const on = (target, type, fn, options = {}) =>
    target.addEventListener(type, fn, { ...options, signal });

  // ---- tooltip ----
  let tipTimer = null;
  let tip = null;
  let raised = null;
  const hideTip = () => {
    clearTimeout(tipTimer);
    tip?.remove();
    tip = null;
    raised?.classList.remove('ae-tl-raised');
    raised = null;
  };
  const showTip = (clientX, clientY) => {
    const mark = markAt(clientX, clientY);
    if (!mark) return;
    const info = current.byId.get(mark.dataset.eventId);
    const days = info ? info.end - info.start : 0;
    tip = document.createElement('div');
    tip.className = 'ae-tl-tooltip';
    tip.textContent =
      (info?.entry.title || 'Untitled') + (days > 0 ? ` — ${tooltipDuration(days)}` : '');
    document.body.append(tip);
    const rect = viewport.getBoundingClientRect();
    const width = tip.offsetWidth;
    const left = Math.min(rect.right - width, Math.max(rect.left, clientX - width / 2));
    tip.style.left = `${left + window.scrollX}px`;
    tip.style.top = `${rect.top + window.scrollY - tip.offsetHeight - 8}px`;
    raised = mark;
    mark.classList.add('ae-tl-raised');
  };
  signal.addEventListener('abort', hideTip);

  // ---- press, click and drag ----
  let press = null; // { x, pan, mark, dragging, lastAxis }
  on(viewport, 'mousemove', (event) => {
    hideTip();
    if (!press)
      tipTimer = setTimeout(() => showTip(event.clientX, event.clientY), TOOLTIP_DELAY_MS);
  });
  on(viewport, 'mouseleave', hideTip);
  on(viewport, 'mousedown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    press = {
      x: event.clientX,
      pan: timelineView.pan,
      mark: markAt(event.clientX, event.clientY),
      dragging: false,
      lastAxis: 0,
    };
  });
  const dragTo = (clientX) => {
    const width = readViewportWidth() || 1;
    const pan = press.pan - (clientX - press.x) / width / timelineView.zoom;
    timelineView.pan = clampPan(pan, timelineView.zoom);
    if (!applyFrame) applyFrame = requestAnimationFrame(applyView);
    const now = performance.now();
    if (now - press.lastAxis >= AXIS_DRAG_INTERVAL_MS) {
      press.lastAxis = now;
      drawAxis();
    }
  };
  on(document, 'mousemove', (event) => {
    if (!press) return;
    if (!press.dragging && Math.abs(event.clientX - press.x) >= DRAG_THRESHOLD) {
      press.dragging = true;
      viewport.classList.add('ae-tl-grabbing');
      hideTip();
    }
    if (press.dragging) dragTo(event.clientX);
  });
  on(document, 'mouseup', () => {
    if (!press) return;
    const { dragging, mark } = press;
    press = null;
    viewport.classList.remove('ae-tl-grabbing');
    if (dragging) drawAxis();
    else if (mark) {
      const info = current.byId.get(mark.dataset.eventId);
      if (info) onMarkClick(info.entry);
    }
  });

  // ---- one-finger touch pans without a threshold ----
  on(
    viewport,
    'touchstart',
    (event) => {
      if (event.touches.length !== 1) return;
      press = {
        x: event.touches[0].clientX,
        pan: timelineView.pan,
        mark: null,
        dragging: true,
        lastAxis: 0,
      };
    },
    { passive: true },
  );
  on(
    viewport,
    'touchmove',
    (event) => {
      if (!press || event.touches.length !== 1) return;
      event.preventDefault();
      dragTo(event.touches[0].clientX);
    },
    { passive: false },
  );
  on(viewport, 'touchend', () => {
    if (press) drawAxis();
    press = null;
  });

  // ---- wheel: zoom at the pointer, never scroll the page ----
  on(
    wrap,
    'wheel',
    (event) => {
      event.preventDefault();
      const delta = event.deltaY || event.deltaX;
      if (!delta) return;
      const overTrack = viewport.contains(event.target);
      const step = overTrack ? TRACK_WHEEL_STEP * AREA_WHEEL_STEP : AREA_WHEEL_STEP;
      hideTip();
      zoomAtClientX(delta > 0 ? 1 / step : step, event.clientX);
    },
    { passive: false },
  );

  // ---- zoom zones with hold ----
  for (const [id, direction] of [
    ['ae-tl-zone-in', 1],
    ['ae-tl-zone-out', -1],
  ]) {
    const zone = $(id);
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
  on($('ae-tl-zoom-reset'), 'click', resetTimelineView);
  on(window, 'resize', () => {
    if (readViewportWidth()) setView(timelineView, { axisNow: true });
  });
}

/** Re-reads the viewport width once the dialog has its size (the track is built hidden at first). */
export function refreshTimelineWidth() {
  if (readViewportWidth()) {
    applyView();
    drawAxis();
  }
}
