// Drawing of one drift chart on a 2D canvas context, and the view arithmetic
// behind it (visible window, zoom at a point, grid steps, labels, tooltip
// values). Touches only the context it is given, so Node can import it.
import { drawDotLayers } from './driftChartsDots.js';

export const MAX_ZOOM = 7000;
export const MAX_SKIP = 400;
export const MEAN_SYNODIC_MONTH = 29.53059;
export const SERIES_DRAW_ORDER = ['local', 'ist', 'utc'];

export function clamp(value, lo, hi) {
  return Math.min(hi, Math.max(lo, value));
}

/** The chart state a dialog opens with; the moon chart starts zoomed, in dot mode. */
export function initialChartState(season, length) {
  const moon = season === 'moon';
  return {
    season,
    length,
    pad: { top: 28, right: 24, bottom: 48, left: 62 },
    colors: { utc: '#e53e3e', ist: '#3182ce', local: '#38a169' },
    show: { utc: true, ist: false, local: false },
    zoom: moon ? 7 : 1,
    panPct: 0,
    startYear: 0,
    skipIdx: moon ? 7 : 0,
    skipActive: moon,
    _navStep: 0,
    _skipStep: 0,
    pointerX: null,
  };
}

/** Visible window of a series of length n: fractional start/end and the index range. */
export function visibleWindow(n, zoom, panPct) {
  const start = panPct * n;
  const end = start + n / zoom;
  return {
    start,
    end,
    i0: clamp(Math.floor(start), 0, Math.max(0, n - 1)),
    i1: clamp(Math.ceil(end), 0, Math.max(0, n - 1)),
  };
}

/**
 * Zooms to z while the series point at fraction f of the plot stays put.
 * Returns the new { zoom, panPct }.
 */
export function zoomAt(zoom, panPct, z, f) {
  const pin = panPct + f / zoom;
  const nextZoom = clamp(z, 1, MAX_ZOOM);
  return { zoom: nextZoom, panPct: clamp(pin - f / nextZoom, 0, 1 - 1 / nextZoom) };
}

/** Pan after a drag of dx CSS pixels over a canvas `width` pixels wide. */
export function panBy(zoom, panPct, dx, width) {
  return clamp(panPct - dx / width / zoom, 0, 1 - 1 / zoom);
}

/** Zoom label: one decimal (trailing zero dropped) up to 10, whole numbers above. */
export function formatZoomLabel(zoom) {
  return zoom <= 10 ? `${Number(zoom.toFixed(1))}×` : `${Math.round(zoom)}×`;
}

/**
 * Label of series index i. The spring series' entry i is the 31 Adar that
 * closes AM year i − 1; the other seasons' entry i lies inside AM year i.
 */
export function pointLabel(season, i) {
  if (season === 'moon') return `Moon ${i + 1}`;
  return `${season === 'spring' ? i - 1 : i} AM`;
}

/** Horizontal grid step (hours, or days on the moon chart) for a y range. */
export function horizontalGridStep(range, moon) {
  if (moon) return range < 0.5 ? 0.05 : range < 2 ? 0.1 : range < 5 ? 0.5 : 1;
  return range > 4800 ? 720 : range > 1440 ? 240 : range > 480 ? 120 : range > 120 ? 24 : 12;
}

export function horizontalGridLabel(value, step, moon) {
  if (moon) return `${value.toFixed(step < 0.1 ? 2 : 1)}d`;
  const rounded = Math.round(value);
  return `${rounded < 0 ? '-' : '+'}${Math.abs(rounded)}h`;
}

/**
 * Interval between vertical grid lines: the finest of 1, 2, 5 … 1000 that
 * gives at most ten intervals across the window; wider windows (the whole
 * moon series) continue the 1-2-5 progression upward.
 */
export function verticalGridInterval(span) {
  for (let scale = 1; ; scale *= 10) {
    for (const m of [1, 2, 5]) if (span / (scale * m) <= 10) return scale * m;
  }
}

/** y range of the UTC series over the window, widened on both sides. */
export function yRange(values, i0, i1, moon) {
  let lo = Infinity;
  let hi = -Infinity;
  for (let i = i0; i <= i1; i++) {
    const v = values[i];
    if (v == null || Number.isNaN(v)) continue;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  if (lo === Infinity) return { lo: 0, hi: 360 };
  const range = hi - lo;
  const margin = moon ? Math.max(0.02, 0.05 * range) : Math.max(0.5, 0.08 * range);
  return { lo: lo - margin, hi: hi + margin };
}

/** Hours from Tekufah noon as the tooltip writes them: "+3h 05m", "On Tekufah noon", "—". */
export function formatHoursValue(hours) {
  if (hours == null || Number.isNaN(hours)) return '—';
  const totalMinutes = Math.round(Math.abs(hours) * 60);
  if (totalMinutes === 0) return 'On Tekufah noon';
  const h = Math.floor(totalMinutes / 60);
  const m = totalMinutes % 60;
  return `${hours < 0 ? '-' : '+'}${h}h ${String(m).padStart(2, '0')}m`;
}

/** A synodic interval in days as "<d>d <hh>h <mm>m". */
export function formatMoonValue(days) {
  if (days == null || Number.isNaN(days)) return '—';
  const totalMinutes = Math.round(days * 1440);
  const d = Math.floor(totalMinutes / 1440);
  const h = Math.floor((totalMinutes % 1440) / 60);
  const m = totalMinutes % 60;
  return `${d}d ${String(h).padStart(2, '0')}h ${String(m).padStart(2, '0')}m`;
}

/** Geometry of the current view: plot box, window, y range and mappings. */
export function chartGeometry(state, series, width, height) {
  const { pad } = state;
  const n = state.length;
  const moon = state.season === 'moon';
  const plot = {
    left: pad.left,
    top: pad.top,
    width: Math.max(1, width - pad.left - pad.right),
    height: Math.max(1, height - pad.top - pad.bottom),
  };
  const win = visibleWindow(n, state.zoom, state.panPct);
  const { lo, hi } = yRange(series.utc, win.i0, win.i1, moon);
  const span = win.end - win.start || 1;
  return {
    plot,
    padRight: pad.right,
    win,
    lo,
    hi,
    moon,
    xOf: (i) => plot.left + ((i - win.start) / span) * plot.width,
    yOf: (v) => plot.top + ((hi - v) / (hi - lo)) * plot.height,
    indexAt: (x) => clamp(Math.round(win.start + ((x - plot.left) / plot.width) * span), 0, n - 1),
    fractionAt: (x) => clamp((x - plot.left) / plot.width, 0, 1),
  };
}

/** Series shown on the chart, in drawing order (UTC last, on top). */
export function shownSeries(state) {
  if (state.season === 'moon') return ['utc'];
  return SERIES_DRAW_ORDER.filter((key) => state.show[key]);
}

/** Dot indices startYear, startYear + skipIdx, … inside [i0, i1]. */
export function dotIndices(startYear, skipIdx, i0, i1) {
  const out = [];
  if (skipIdx <= 0) return out;
  const first = startYear + Math.max(0, Math.ceil((i0 - startYear) / skipIdx)) * skipIdx;
  for (let i = first; i <= i1; i += skipIdx) out.push(i);
  return out;
}

/** Nearest dot index to a fractional series position. */
export function nearestDotIndex(startYear, skipIdx, position, n) {
  const k = Math.max(0, Math.round((position - startYear) / skipIdx));
  let i = startYear + k * skipIdx;
  if (i > n - 1) i -= Math.ceil((i - (n - 1)) / skipIdx) * skipIdx;
  return Math.max(startYear, i);
}

function strokeLine(ctx, x0, y0, x1, y1) {
  ctx.beginPath();
  ctx.moveTo(x0, y0);
  ctx.lineTo(x1, y1);
  ctx.stroke();
}

function drawHorizontalGrid(ctx, g) {
  const { plot, lo, hi, moon } = g;
  const step = horizontalGridStep(hi - lo, moon);
  const right = plot.left + plot.width;
  ctx.save();
  ctx.setLineDash([3, 3]);
  Object.assign(ctx, { strokeStyle: '#94a3b8', lineWidth: 1, fillStyle: '#718096' });
  Object.assign(ctx, { font: '10px Arial', textAlign: 'right', textBaseline: 'middle' });
  for (let v = Math.ceil(lo / step) * step; v <= hi; v += step) {
    const y = Math.round(g.yOf(v)) + 0.5;
    strokeLine(ctx, plot.left, y, right, y);
    ctx.fillText(horizontalGridLabel(v, step, moon), plot.left - 6, y);
  }
  if (moon && MEAN_SYNODIC_MONTH > lo && MEAN_SYNODIC_MONTH < hi) {
    const y = g.yOf(MEAN_SYNODIC_MONTH);
    ctx.setLineDash([6, 3]);
    ctx.strokeStyle = '#805ad5';
    strokeLine(ctx, plot.left, y, right, y);
  }
  ctx.restore();
}

function drawVerticalGrid(ctx, g, season) {
  const { plot, win } = g;
  const interval = verticalGridInterval(win.end - win.start);
  ctx.save();
  Object.assign(ctx, { strokeStyle: '#94a3b8', lineWidth: 1.5, fillStyle: '#4a5568' });
  Object.assign(ctx, { font: '11px Arial', textAlign: 'center', textBaseline: 'alphabetic' });
  for (let i = Math.ceil(win.start / interval) * interval; i <= win.end; i += interval) {
    const x = g.xOf(i);
    if (x < plot.left - 0.5 || x > plot.left + plot.width + 0.5) continue;
    strokeLine(ctx, x, plot.top, x, plot.top + plot.height);
    // Keep the edge labels inside the canvas.
    const label = pointLabel(season, i);
    const half = ctx.measureText(label).width / 2;
    const labelX = clamp(x, half + 2, plot.left + plot.width + g.padRight - half - 2);
    ctx.fillText(label, labelX, plot.top + plot.height + 16);
  }
  ctx.restore();
}

const isGap = (v) => v == null || Number.isNaN(v);

/** Strokes one series as a polyline, broken at nulls. */
function strokeLineSeries(ctx, values, g, color, lineWidth) {
  const { i0, i1 } = g.win;
  ctx.beginPath();
  let pen = false;
  for (let i = i0; i <= i1; i++) {
    const v = values[i];
    if (isGap(v)) {
      pen = false;
      continue;
    }
    if (pen) ctx.lineTo(g.xOf(i), g.yOf(v));
    else ctx.moveTo(g.xOf(i), g.yOf(v));
    pen = true;
  }
  Object.assign(ctx, { strokeStyle: color, lineWidth, lineJoin: 'round' });
  ctx.stroke();
}

/**
 * Draws a series with many points per pixel column as one bar per column,
 * spanning the column's lowest to highest value and reaching back to the
 * previous column's last value: the pixels a polyline would cover. Separate
 * rectangles fill far faster than one stroked path of overlapping segments.
 */
function fillDenseSeries(ctx, values, g, color, lineWidth) {
  const { i0, i1 } = g.win;
  const half = lineWidth / 2;
  // Bars on whole device pixels across: far cheaper to fill than at fractions.
  const scale = ctx.getTransform().a || 1;
  const devWidth = Math.max(1, Math.round(lineWidth * scale));
  const barWidth = devWidth / scale;
  ctx.fillStyle = color;
  let col = null;
  let lo = 0;
  let hi = 0;
  let last = null;
  const flush = () => {
    if (col === null) return;
    const top = g.yOf(hi) - half;
    const x = Math.round((col + 0.5) * scale - devWidth / 2) / scale;
    ctx.fillRect(x, top, barWidth, g.yOf(lo) + half - top);
  };
  for (let i = i0; i <= i1; i++) {
    const v = values[i];
    if (isGap(v)) {
      flush();
      col = last = null;
      continue;
    }
    const c = Math.floor(g.xOf(i));
    if (c !== col) {
      flush();
      col = c;
      lo = hi = last ?? v;
    }
    if (v < lo) lo = v;
    if (v > hi) hi = v;
    last = v;
  }
  flush();
}

/** The crosshair's dots: one per shown series, with a white edge. */
function drawCrosshairDots(ctx, g, state, series, keys, i) {
  for (const key of keys) {
    const v = series[key][i];
    if (isGap(v)) continue;
    ctx.beginPath();
    ctx.arc(g.xOf(i), g.yOf(v), 4, 0, Math.PI * 2);
    Object.assign(ctx, { fillStyle: state.colors[key], strokeStyle: '#ffffff', lineWidth: 1 });
    ctx.fill();
    ctx.stroke();
  }
}

function drawAxisTitle(ctx, g) {
  const title = g.moon ? 'Days (UTC) since previous full moon' : 'Hours (UTC) from noon Tekufah';
  ctx.save();
  ctx.translate(14, g.plot.top + g.plot.height / 2);
  ctx.rotate(-Math.PI / 2);
  ctx.fillStyle = '#4a5568';
  ctx.font = '11px Arial';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(title, 0, 0);
  ctx.restore();
}

/**
 * Draws the chart of `state` over `series` ({ utc, ist, local }) into a
 * width × height (CSS pixel) context, with an optional crosshair at a series
 * index. Returns the geometry used, for hit-testing.
 */
export function drawDriftChart(ctx, width, height, state, series, crosshairIdx = null) {
  const g = chartGeometry(state, series, width, height);
  const { plot } = g;
  ctx.fillStyle = '#f7fafc';
  ctx.fillRect(0, 0, width, height);
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(plot.left, plot.top, plot.width, plot.height);

  drawHorizontalGrid(ctx, g);
  drawVerticalGrid(ctx, g, state.season);

  ctx.save();
  ctx.beginPath();
  ctx.rect(plot.left, plot.top, plot.width, plot.height);
  ctx.clip();
  if (!g.moon && g.lo < 0 && g.hi > 0) {
    ctx.setLineDash([5, 3]);
    Object.assign(ctx, { strokeStyle: '#a0aec0', lineWidth: 1 });
    strokeLine(ctx, plot.left, g.yOf(0), plot.left + plot.width, g.yOf(0));
    ctx.setLineDash([]);
  }
  const keys = shownSeries(state);
  if (state.skipActive && state.skipIdx > 0) {
    const indices = dotIndices(state.startYear, state.skipIdx, g.win.i0, g.win.i1);
    const layers = keys.map((key) => ({ values: series[key], color: state.colors[key] }));
    drawDotLayers(ctx, g, layers, indices, 3);
  } else {
    const dense = g.win.i1 - g.win.i0 > 2 * plot.width;
    const draw = dense ? fillDenseSeries : strokeLineSeries;
    for (const key of keys) draw(ctx, series[key], g, state.colors[key], 1.4);
  }
  if (crosshairIdx != null && crosshairIdx >= g.win.i0 && crosshairIdx <= g.win.i1) {
    const x = g.xOf(crosshairIdx);
    ctx.setLineDash([4, 3]);
    Object.assign(ctx, { strokeStyle: 'rgba(74, 85, 104, 0.45)', lineWidth: 1 });
    strokeLine(ctx, x, plot.top, x, plot.top + plot.height);
    ctx.setLineDash([]);
    drawCrosshairDots(ctx, g, state, series, keys, crosshairIdx);
  }
  if (state.pointerX != null) {
    Object.assign(ctx, { strokeStyle: 'rgba(74, 85, 104, 0.55)', lineWidth: 1 });
    strokeLine(ctx, state.pointerX, plot.top, state.pointerX, plot.top + plot.height);
  }
  ctx.restore();

  ctx.strokeStyle = '#cbd5e0';
  ctx.lineWidth = 1;
  ctx.strokeRect(plot.left + 0.5, plot.top + 0.5, plot.width - 1, plot.height - 1);
  drawAxisTitle(ctx, g);
  return g;
}
