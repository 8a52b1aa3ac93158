// Geometry of the master events timeline: lanes, zoom and pan arithmetic,
// axis labels and the zoom label. Pure: no document, no window.
import { fractionOfRange, sequenceColorIndexes } from './allEventsEntries.js';

export const LANE_H = 10;
export const LANE_GAP = 2;
export const MIN_ZOOM = 1;
export const MAX_ZOOM = 7000;
const AXIS_INTERVALS = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000]; // smallest first

/**
 * Marks of the entries that have a start day, in ascending start order, each
 * in the lowest lane whose last end is before its start (the same day counts
 * as taken), coloured in that order with the no-repeat rule.
 */
export function layoutMarks(entries) {
  const placed = entries
    .filter((entry) => entry.startDay !== null)
    .map((entry, order) => ({
      entry,
      order,
      start: entry.startDay,
      end: entry.endDay !== null && entry.endDay > entry.startDay ? entry.endDay : entry.startDay,
    }))
    .sort((a, b) => a.start - b.start || a.order - b.order);
  const laneEnds = [];
  for (const mark of placed) {
    let lane = laneEnds.findIndex((end) => end < mark.start);
    if (lane < 0) lane = laneEnds.length;
    laneEnds[lane] = mark.end;
    mark.lane = lane;
  }
  const colors = sequenceColorIndexes(placed.map((m) => m.entry));
  placed.forEach((mark, i) => {
    mark.colorIndex = colors[i];
    mark.frac = fractionOfRange(mark.start);
    mark.fracw = fractionOfRange(mark.end) - mark.frac;
  });
  const byLane = Array.from({ length: Math.max(1, laneEnds.length) }, () => []);
  for (const mark of placed) byLane[mark.lane].push(mark);
  return { marks: placed, lanes: byLane.length, byLane };
}

const DOT_W = 4;
const MIN_BAR_W = 3;
const clamp01 = (f) => Math.min(1, Math.max(0, f));

/**
 * Pixel box of a mark inside a viewport of the given width at the view: a
 * bar from its start (at least 3 px wide), or a 4 px point centred on its day.
 */
export function markBox(mark, view, width) {
  const scale = view.zoom * width;
  const x = (clamp01(mark.frac) - view.pan) * scale;
  const top = 2 + mark.lane * (LANE_H + LANE_GAP);
  if (mark.end > mark.start) {
    return { left: x, top, width: Math.max(MIN_BAR_W, mark.fracw * scale), height: LANE_H };
  }
  return { left: x - DOT_W / 2, top, width: DOT_W, height: LANE_H };
}

/** The mark drawn at (x, y) of the viewport (the later of overlapping ones, as drawn on top), or null. */
export function markAtPoint(layout, view, width, x, y) {
  const lane = Math.floor((y - 2) / (LANE_H + LANE_GAP));
  if (lane < 0 || lane >= layout.byLane.length || y - 2 - lane * (LANE_H + LANE_GAP) > LANE_H) {
    return null;
  }
  const marks = layout.byLane[lane];
  for (let i = marks.length - 1; i >= 0; i--) {
    const box = markBox(marks[i], view, width);
    if (x >= box.left && x <= box.left + box.width) return marks[i];
  }
  return null;
}

export const trackHeight = (lanes) => lanes * (LANE_H + LANE_GAP) - LANE_GAP + 4;

export const clampZoom = (zoom) => Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom));

export const clampPan = (pan, zoom) => Math.min(Math.max(0, 1 - 1 / zoom), Math.max(0, pan));

/** New {zoom, pan} after multiplying the zoom by factor, keeping fraction p of the view fixed. */
export function zoomAt(view, factor, p) {
  const zoom = clampZoom(view.zoom * factor);
  const pin = view.pan + p / view.zoom;
  return { zoom, pan: clampPan(pin - p / zoom, zoom) };
}

/** "1×", "2.5×", "12×". */
export function zoomLabel(zoom) {
  const shown = zoom <= 10 ? String(Math.round(zoom * 10) / 10) : String(Math.round(zoom));
  return `${shown}×`;
}

/** Labels this close to an end of the view are drawn inside it rather than centred (and cut). */
const AXIS_EDGE_FRAC = 0.05;

/**
 * Axis labels of the view: [{ frac (0–1 across the view), text, align }],
 * the text a year ("AM 1", "AM 3550"), align "start", "end" or "centre".
 */
export function axisLabels(view) {
  const span = 7000 / view.zoom;
  const interval = AXIS_INTERVALS.find((i) => span / i <= 8) ?? 1;
  const first = Math.ceil((view.pan * 7000) / interval) * interval;
  const last = (view.pan + 1 / view.zoom) * 7000;
  const labels = [];
  for (let year = first; year <= last + 1e-9; year += interval) {
    const frac = (year / 7000 - view.pan) * view.zoom;
    labels.push({
      frac,
      text: `AM ${Math.max(year, 1)}`,
      align: frac < AXIS_EDGE_FRAC ? 'start' : frac > 1 - AXIS_EDGE_FRAC ? 'end' : 'centre',
    });
  }
  return labels;
}

/** Tooltip length text: "3 days", "2 months", "12 years". */
export function tooltipDuration(days) {
  const plural = (n, unit) => `${n} ${unit}${n === 1 ? '' : 's'}`;
  if (days >= 365.25) return plural(Math.round(days / 365.25), 'year');
  if (days < 31) return plural(days, 'day');
  return plural(Math.round(days / 30.44), 'month');
}
