// Geometry shared by the sky charts: smooth curves, above-horizon segments
// with their horizon crossings, interpolation at a fractional hour and the
// time marks of the horizontal axis. Pure.

/** A number written with one decimal, as every chart coordinate is. */
export function f1(n) {
  const r = Math.round(n * 10) / 10;
  return (Object.is(r, -0) ? 0 : r).toFixed(1);
}

/**
 * Path data of a Catmull-Rom spline through the points, as cubic Béziers:
 * for the piece p1→p2 the control points are p1 + (p2 − p0)/6 and
 * p2 − (p3 − p1)/6 (p0 = p1 at the start, p3 = p2 at the end).
 * Two points give a straight line, fewer give ''.
 */
export function smoothPath(points) {
  if (points.length < 2) return '';
  const p = points;
  if (p.length === 2) return `M${f1(p[0].x)},${f1(p[0].y)} L${f1(p[1].x)},${f1(p[1].y)}`;
  let d = `M${f1(p[0].x)},${f1(p[0].y)}`;
  for (let i = 0; i < p.length - 1; i++) {
    const p0 = p[i - 1] ?? p[i];
    const p1 = p[i];
    const p2 = p[i + 1];
    const p3 = p[i + 2] ?? p2;
    const c1x = p1.x + (p2.x - p0.x) / 6;
    const c1y = p1.y + (p2.y - p0.y) / 6;
    const c2x = p2.x - (p3.x - p1.x) / 6;
    const c2y = p2.y - (p3.y - p1.y) / 6;
    d += ` C${f1(c1x)},${f1(c1y)} ${f1(c2x)},${f1(c2y)} ${f1(p2.x)},${f1(p2.y)}`;
  }
  return d;
}

/** The azimuth a fraction f of the way from a0 to a1, the short way round north, in [0, 360). */
export function interpAzimuth(a0, a1, f) {
  let diff = a1 - a0;
  diff = ((((diff + 180) % 360) + 360) % 360) - 180;
  const a = a0 + diff * f;
  return ((a % 360) + 360) % 360;
}

/** Position {altitude, azimuth} at a fractional hour, linear between hourly samples. */
export function positionAtHour(series, hour) {
  const last = series.length - 1;
  const h = Math.max(0, Math.min(last, hour));
  const i = Math.min(Math.floor(h), last);
  const j = Math.min(i + 1, last);
  const f = h - i;
  const a = series[i];
  const b = series[j];
  return {
    altitude: a.altitude + (b.altitude - a.altitude) * f,
    azimuth: interpAzimuth(a.azimuth, b.azimuth, f),
  };
}

/** Fraction of the way between two samples at which the altitude crosses 0. */
export function crossingFraction(a0, a1) {
  return a0 / (a0 - a1);
}

/**
 * Runs of samples at or above the horizon. Each segment is a list of points
 * {hour, altitude, azimuth, crossing}; where a run begins after a sample
 * below the horizon, or ends before one, the interpolated horizon crossing
 * (altitude 0, crossing true) is added at that end.
 */
export function aboveHorizonSegments(series) {
  const segments = [];
  let current = null;
  for (let i = 0; i < series.length; i++) {
    const s = series[i];
    const up = s.altitude >= 0;
    if (up && !current) {
      current = [];
      if (i > 0) current.push(crossingPoint(series, i - 1));
      segments.push(current);
    }
    if (up) {
      current.push({ hour: i, altitude: s.altitude, azimuth: s.azimuth, crossing: false });
    } else if (current) {
      current.push(crossingPoint(series, i - 1));
      current = null;
    }
  }
  return segments;
}

function crossingPoint(series, i) {
  const a = series[i];
  const b = series[i + 1];
  const t = crossingFraction(a.altitude, b.altitude);
  return {
    hour: i + t,
    altitude: 0,
    azimuth: interpAzimuth(a.azimuth, b.azimuth, t),
    crossing: true,
  };
}

/** Hours of the time marks under a chart. */
export const TIME_MARK_HOURS = [0, 3, 6, 9, 12, 15, 18, 21, 24];

/** Label of a time mark: hour number (12 for 0, 12, 24) and AM/PM; midnight at 24 reads AM. */
export function timeMarkLabel(hour) {
  const h = hour % 24;
  return { num: String(h % 12 === 0 ? 12 : h % 12), suffix: h < 12 ? 'AM' : 'PM' };
}

/**
 * Screen position on a dome chart seen from below with north up and east to
 * the right: radius from the zenith by altitude (clamped at minAlt), direction
 * azimuth − 90°.
 */
export function domePoint(altitude, azimuth, cx, cy, radius, minAlt) {
  const r = ((90 - Math.max(altitude, minAlt)) / 90) * radius;
  const a = ((azimuth - 90) * Math.PI) / 180;
  return { x: cx + r * Math.cos(a), y: cy + r * Math.sin(a) };
}

/**
 * Centres for marks that must stand at least `gap` apart along a line, each
 * as near its wanted x as it can be: neighbours that would touch form a group
 * that spreads evenly around the mean of its wanted places, kept within
 * [lo, hi]. Answers the centres in the order of `xs`.
 */
export function spreadApart(xs, gap, lo, hi) {
  const order = xs.map((_, i) => i).sort((a, b) => xs[a] - xs[b]);
  // Each group: its first sorted index, its size and the sum of its members'
  // wanted x less their offset within the group (the group starts at the mean).
  const groups = [];
  const startOf = (g) => Math.max(lo, Math.min(g.sum / g.n, hi - (g.n - 1) * gap));
  order.forEach((i, k) => {
    let group = { first: k, n: 1, sum: xs[i] };
    while (groups.length) {
      const last = groups[groups.length - 1];
      if (startOf(last) + last.n * gap <= startOf(group)) break;
      groups.pop();
      group = {
        first: last.first,
        n: last.n + group.n,
        sum: last.sum + group.sum - group.n * last.n * gap,
      };
    }
    groups.push(group);
  });
  const placed = new Array(xs.length);
  for (const g of groups) {
    const start = startOf(g);
    for (let m = 0; m < g.n; m++) placed[order[g.first + m]] = start + m * gap;
  }
  return placed;
}

/**
 * Places boxes (offsets `box` = {left, top, right, bottom} around each wanted
 * centre) so that none overlaps one placed before it: each keeps its wanted
 * place when it is free, else takes the nearest free place sideways by whole
 * steps of its width, then above or below, with its x kept within [lo, hi].
 * Answers the centres in the order of `points`.
 */
export function placeApart(points, box, lo, hi) {
  const width = box.right - box.left + 1;
  const height = box.bottom - box.top + 1;
  const shifts = [[0, 0]];
  for (let k = 1; k <= 4; k++) shifts.push([k, 0], [-k, 0]);
  for (const dy of [-1, 1]) {
    shifts.push([0, dy]);
    for (let k = 1; k <= 2; k++) shifts.push([k, dy], [-k, dy]);
  }
  const placed = [];
  const overlaps = (p) =>
    placed.some((q) => Math.abs(p.x - q.x) < width && Math.abs(p.y - q.y) < height);
  for (const point of points) {
    const candidates = shifts.map(([sx, sy]) => ({
      x: Math.max(lo, Math.min(hi, point.x + sx * width)),
      y: point.y + sy * height,
    }));
    placed.push(candidates.find((p) => !overlaps(p)) ?? candidates[0]);
  }
  return placed;
}
