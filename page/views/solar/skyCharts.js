// The five sky charts of the solar panel, each a pure function from the
// day's hourly series to SVG text: horizon and dome views of the Sun and Moon,
// the sky-now strip, and horizon and dome views of the planets.
import {
  f1,
  smoothPath,
  aboveHorizonSegments,
  positionAtHour,
  domePoint,
  TIME_MARK_HOURS,
  timeMarkLabel,
  spreadApart,
  placeApart,
} from './skyChartsGeometry.js';
import { formatNowClock } from './solarPanelTime.js';

const SUN = { color: '#f6ad55', badge: '#f59e0b', emoji: '☀' };
const MOON = { color: '#818cf8', badge: '#818cf8', emoji: '☽' };
const DOWN_GREY = '#94a3b8';
const FONT = 'font-family="system-ui, -apple-system, \'Segoe UI\', sans-serif"';

function svgOpen(w, h, extra = '') {
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${w} ${h}" width="100%" ` +
    `style="display:block;overflow:visible" ${FONT}${extra}>`
  );
}

function text(x, y, content, attrs = '') {
  return `<text x="${f1(x)}" y="${f1(y)}" ${attrs}>${content}</text>`;
}

function circle(x, y, r, attrs) {
  return `<circle cx="${f1(x)}" cy="${f1(y)}" r="${r}" ${attrs}/>`;
}

function line(x1, y1, x2, y2, attrs) {
  return `<line x1="${f1(x1)}" y1="${f1(y1)}" x2="${f1(x2)}" y2="${f1(y2)}" ${attrs}/>`;
}

const DASH = 'stroke-dasharray="3,3"';

const TEXT_PRESENTATION = '\uFE0E';

/** A round badge with a white symbol on it (text presentation, so the fill applies). */
function badge(x, y, r, { fill, emoji, fillOpacity = 1, emojiOpacity = 1 }) {
  const symbol = emoji.endsWith(TEXT_PRESENTATION) ? emoji : emoji + TEXT_PRESENTATION;
  return (
    circle(x, y, r, `fill="${fill}" fill-opacity="${fillOpacity}" stroke="#fff" stroke-width="1"`) +
    text(
      x,
      y,
      symbol,
      `font-size="${f1(r * 1.3)}" fill="#fff" fill-opacity="${emojiOpacity}" text-anchor="middle" dominant-baseline="central"`,
    )
  );
}

/** A top-to-bottom gradient from y1 to y2 in user space. */
function verticalGradient(id, { y1, y2, from, to, fromOpacity = 1, toOpacity = 1 }) {
  return (
    `<linearGradient id="${id}" gradientUnits="userSpaceOnUse" x1="0" y1="${f1(y1)}" x2="0" y2="${f1(y2)}">` +
    `<stop offset="0" stop-color="${from}" stop-opacity="${fromOpacity}"/>` +
    `<stop offset="1" stop-color="${to}" stop-opacity="${toOpacity}"/></linearGradient>`
  );
}

function radialGradient(id, inner, innerOpacity, outer, outerOpacity) {
  return (
    `<radialGradient id="${id}"><stop offset="0" stop-color="${inner}" stop-opacity="${innerOpacity}"/>` +
    `<stop offset="1" stop-color="${outer}" stop-opacity="${outerOpacity}"/></radialGradient>`
  );
}

function legendEntries(entries, x, y, dy) {
  return entries
    .map(
      (e, i) =>
        circle(x + 3, y + i * dy, 3, `fill="${e.color}"`) +
        text(
          x + 9,
          y + i * dy,
          e.label,
          'font-size="7" fill="#2d3748" dominant-baseline="central"',
        ),
    )
    .join('');
}

/** Legend entries of the Sun and Moon views; the third only on a full-moon day. */
function sunMoonLegend(fullMoonHour, ecl) {
  const entries = [
    { color: SUN.color, label: 'Sun' },
    { color: MOON.color, label: 'Moon' },
  ];
  if (fullMoonHour != null) {
    let label = 'Full Moon';
    if (ecl)
      label = ecl.isBloodMoon
        ? `${ecl.emoji} Blood Moon`
        : `${ecl.emoji} ${ecl.label.split('—')[0].trim()}`;
    entries.push({ color: ecl ? ecl.color : '#fde68a', label });
  }
  return entries;
}

/** The gradients of the Moon's and the Sun's arcs above the horizon (y1 to y2). */
function sunMoonArcGradients(id, y1, y2) {
  return (
    `<defs>${verticalGradient(`${id}-moonarc`, { y1, y2, from: '#a5b4fc', to: '#818cf8' })}` +
    `${verticalGradient(`${id}-sunarc`, { y1, y2, from: '#fbbf24', to: '#f97316' })}</defs>`
  );
}

/** The badge of the Sun or the Moon at "now": its colour when up, grey when down. */
function bodyBadge(body, x, y, up) {
  return badge(x, y, 6, { fill: up ? body.badge : DOWN_GREY, emoji: body.emoji });
}

function legendBox(entries, x, y) {
  const height = entries.length * 10 + 4;
  return (
    `<rect x="${x}" y="${y}" width="74" height="${height}" rx="3" fill="#fff" fill-opacity="0.75"/>` +
    legendEntries(entries, x + 4, y + 7, 10)
  );
}

/** The full-moon marker: three discs and the moon or eclipse symbol. */
function fullMoonDiscs(x, y, ecl, moonUp) {
  const inner = ecl ? ecl.color : moonUp ? '#fde68a' : DOWN_GREY;
  return (
    circle(x, y, 10, `fill="${ecl ? ecl.bgColor : '#fef9c3'}"`) +
    circle(x, y, 7, `fill="${ecl ? ecl.borderColor : '#fde68a'}"`) +
    circle(x, y, 4.5, `fill="${inner}"`) +
    text(
      x,
      y,
      ecl ? ecl.emoji : '🌕',
      'font-size="7" fill="#fff" text-anchor="middle" dominant-baseline="central"',
    )
  );
}

// ---- Rectangular charts (altitude against time) ----

function timeFrame({ w, top, bottom, left, right }) {
  const plot = { x0: left, x1: w - right, y0: top, y1: 200 - bottom };
  plot.x = (h) => plot.x0 + (h / 24) * (plot.x1 - plot.x0);
  plot.y = (alt) => plot.y0 + ((90 - Math.max(-90, Math.min(90, alt))) / 180) * (plot.y1 - plot.y0);
  return plot;
}

function altitudeBackdrop(plot, id, boldZero) {
  const hy = plot.y(0);
  let s =
    `<defs>${verticalGradient(`${id}-sky`, {
      y1: plot.y0,
      y2: hy,
      from: '#90cdf4',
      to: '#ebf8ff',
      fromOpacity: 0.35,
      toOpacity: 0.08,
    })}` +
    `<clipPath id="${id}-clip"><rect x="${plot.x0}" y="${plot.y0}" width="${plot.x1 - plot.x0}" height="${f1(plot.y1 - plot.y0)}"/></clipPath></defs>` +
    `<rect x="${plot.x0}" y="${plot.y0}" width="${plot.x1 - plot.x0}" height="${f1(hy - plot.y0)}" fill="url(#${id}-sky)"/>` +
    `<rect x="${plot.x0}" y="${f1(hy)}" width="${plot.x1 - plot.x0}" height="${f1(plot.y1 - hy)}" fill="#f1f5f9" fill-opacity="0.55"/>`;
  for (const alt of [-60, -30, 0, 30, 60, 90]) {
    const y = plot.y(alt);
    if (alt === 0) {
      s += line(plot.x0, y, plot.x1, y, 'stroke="#4a5568" stroke-width="1.5"');
      if (boldZero)
        s += text(
          plot.x0 - 3,
          y,
          '0°',
          'font-size="7" font-weight="bold" fill="#4a5568" text-anchor="end" dominant-baseline="central"',
        );
    } else {
      s += line(plot.x0, y, plot.x1, y, `stroke="#94a3b8" stroke-width="0.6" ${DASH}`);
      s += text(
        plot.x0 - 3,
        y,
        `${alt}°`,
        'font-size="7" fill="#718096" text-anchor="end" dominant-baseline="central"',
      );
    }
  }
  s += line(plot.x0, plot.y0, plot.x0, plot.y1, 'stroke="#4a5568" stroke-width="1"');
  return s;
}

function timeAxis(plot, axisLabel, labelShift) {
  let s = '';
  for (const h of TIME_MARK_HOURS) {
    const x = plot.x(h);
    const { num, suffix } = timeMarkLabel(h);
    s += line(x, plot.y1, x, plot.y1 + 3, 'stroke="#4a5568" stroke-width="1"');
    s += text(x, plot.y1 + 11, num, 'font-size="7" fill="#4a5568" text-anchor="middle"');
    s += text(x, plot.y1 + 18, suffix, 'font-size="6" fill="#718096" text-anchor="middle"');
  }
  const mid = (plot.x0 + plot.x1) / 2 + (labelShift || 0);
  s += text(
    mid,
    plot.y1 + 29,
    axisLabel || 'Local Time',
    'font-size="8" font-style="italic" fill="#4a5568" text-anchor="middle"',
  );
  return s;
}

function hourPoints(series, plot) {
  return series.map((p, h) => ({ x: plot.x(h), y: plot.y(p.altitude) }));
}

function segmentPoints(seg, plot) {
  return seg.map((p) => ({ x: plot.x(p.hour), y: plot.y(p.altitude) }));
}

function areaUnder(seg, plot, fill, opacity) {
  if (seg.length < 2) return '';
  const pts = segmentPoints(seg, plot);
  const hy = f1(plot.y(0));
  return `<path d="${smoothPath(pts)} L${f1(pts.at(-1).x)},${hy} L${f1(pts[0].x)},${hy} Z" fill="${fill}" fill-opacity="${opacity}"/>`;
}

function curve(points, attrs) {
  const d = smoothPath(points);
  return d ? `<path d="${d}" fill="none" ${attrs}/>` : '';
}

function inDay(h) {
  return h != null && Number.isFinite(h) && h >= 0 && h <= 24;
}

function vline(plot, h, attrs) {
  return inDay(h) ? line(plot.x(h), plot.y0, plot.x(h), plot.y1, attrs) : '';
}

function nowDashedLine(plot, now) {
  return line(
    plot.x(now),
    plot.y0,
    plot.x(now),
    plot.y1,
    `stroke="#6b7280" stroke-width="1" ${DASH}`,
  );
}

function nowClockLabel(plot, now) {
  return text(
    plot.x(now),
    plot.y0 - 3,
    formatNowClock(now),
    'font-size="7" font-weight="bold" fill="#4b5563" text-anchor="middle"',
  );
}

/**
 * The options of the two Sun-and-Moon charts: the hourly series of both
 * bodies, their key hours (null when the event does not happen that day), the
 * zone offset and axis label, the current hour on today's chart (else null),
 * and the full-moon hour with its eclipse record.
 * @typedef {object} SunMoonChartOptions
 */

/** Horizon view of the Sun and Moon: altitude against the hours of the day (SunMoonChartOptions). */
export function buildSunPathSVG({
  sunSeries,
  sunrise,
  sunset,
  solarNoon,
  offset,
  moonSeries,
  moonrise,
  moonset,
  moonTransit,
  axisLabel,
  labelShift = 0,
  now = null,
  fullMoonHour = null,
  eclInfo = null,
}) {
  const id = 'sunpath';
  const plot = timeFrame({ w: 380, top: 12, bottom: 36, left: 30, right: 10 });
  const ecl = fullMoonHour != null ? eclInfo : null;
  const sunSegs = aboveHorizonSegments(sunSeries);
  const moonSegs = aboveHorizonSegments(moonSeries);
  let s = svgOpen(380, 200) + altitudeBackdrop(plot, id, false);
  s += sunMoonArcGradients(id, plot.y0, plot.y(0));
  s += `<g clip-path="url(#${id}-clip)">`;
  s += curve(
    hourPoints(moonSeries, plot),
    `stroke="${MOON.color}" stroke-width="1.8" stroke-opacity="0.65"`,
  );
  s += riseSetLines(plot, MOON.color, moonrise, moonset);
  s += vline(plot, moonTransit, 'stroke="#6366f1" stroke-width="1"');
  s += fullMoonOnPath(plot, moonSeries, fullMoonHour, ecl);
  s += riseSetLines(plot, SUN.color, sunrise, sunset);
  s += vline(plot, solarNoon, 'stroke="#ed8936" stroke-width="2"');
  s += moonSegs.map((seg) => areaUnder(seg, plot, '#ede9fe', 0.4)).join('');
  s += sunSegs.map((seg) => areaUnder(seg, plot, '#fef9c3', 0.55)).join('');
  s += arcsOnPath(plot, moonSegs, `stroke="url(#${id}-moonarc)" stroke-width="2.2"`);
  s += curve(
    hourPoints(sunSeries, plot),
    `stroke="${SUN.color}" stroke-width="1.8" stroke-opacity="0.65"`,
  );
  s += arcsOnPath(plot, sunSegs, `stroke="url(#${id}-sunarc)" stroke-width="2.8"`);
  s += horizonDotsOnPath(plot, moonSegs, sunSegs);
  if (inDay(now)) {
    s += nowDashedLine(plot, now);
    const sun = positionAtHour(sunSeries, now).altitude;
    const moon = positionAtHour(moonSeries, now).altitude;
    s += bodyBadge(MOON, plot.x(now), plot.y(moon), moon >= 0);
    s += bodyBadge(SUN, plot.x(now), plot.y(sun), sun >= 0);
  }
  s += '</g>';
  if (inDay(now)) s += nowClockLabel(plot, now);
  s += legendBox(sunMoonLegend(fullMoonHour, ecl), plot.x0 + 4, plot.y0 + 4);
  s += timeAxis(plot, axisLabel, labelShift);
  return `${s}</svg>`;
}

/** A body's rise and set hours as dashed lines of its colour. */
function riseSetLines(plot, color, rise, set) {
  const attrs = `stroke="${color}" stroke-width="1" ${DASH}`;
  return vline(plot, rise, attrs) + vline(plot, set, attrs);
}

/** The full moon's hour on the horizon view: a dashed line and the marker at the Moon's altitude. */
function fullMoonOnPath(plot, moonSeries, fullMoonHour, ecl) {
  if (!inDay(fullMoonHour)) return '';
  const alt = positionAtHour(moonSeries, fullMoonHour).altitude;
  return (
    vline(plot, fullMoonHour, `stroke="${ecl ? ecl.color : '#fbbf24'}" stroke-width="1" ${DASH}`) +
    fullMoonDiscs(plot.x(fullMoonHour), plot.y(alt), ecl, alt >= 0)
  );
}

/** The arcs of a body above the horizon, drawn with the stroke attributes given. */
function arcsOnPath(plot, segs, stroke) {
  return segs
    .map((seg) => curve(segmentPoints(seg, plot), `${stroke} stroke-linecap="round"`))
    .join('');
}

/**
 * The hourly dots of the arcs above the horizon: every Sun sample; the Moon's
 * samples and its horizon crossings that fall on an arc's end near 0°.
 */
function horizonDotsOnPath(plot, moonSegs, sunSegs) {
  let s = '';
  for (const seg of moonSegs) {
    for (const p of seg) {
      const isEnd = p === seg[0] || p === seg.at(-1);
      if (!p.crossing || (isEnd && Math.abs(p.altitude) <= 0.5)) {
        s += circle(plot.x(p.hour), plot.y(p.altitude), 1.8, `fill="${MOON.color}"`);
      }
    }
  }
  for (const seg of sunSegs) {
    for (const p of seg)
      s += circle(plot.x(p.hour), plot.y(p.altitude), 2.2, `fill="${SUN.color}"`);
  }
  return s;
}

/** Horizon view of the planets. */
export function buildPlanetHorizonSVG(tracks, now = null, axisLabel, labelShift = 0) {
  if (!tracks || !tracks.length) return '';
  const id = 'planethz';
  const plot = timeFrame({ w: 380, top: 28, bottom: 36, left: 30, right: 10 });
  let s = svgOpen(380, 200) + altitudeBackdrop(plot, id, true);
  s += `<g clip-path="url(#${id}-clip)">`;
  for (const t of tracks) {
    const c = t.dotColor;
    s += curve(
      hourPoints(t.series, plot),
      `stroke="${c}" stroke-width="1.8" stroke-opacity="0.65"`,
    );
    const segs = aboveHorizonSegments(t.series);
    s += segs
      .map((seg) =>
        curve(
          segmentPoints(seg, plot),
          `stroke="${c}" stroke-width="2.2" stroke-opacity="0.9" stroke-linecap="round"`,
        ),
      )
      .join('');
    for (const seg of segs) {
      for (const p of seg)
        if (p.crossing) s += circle(plot.x(p.hour), plot.y(p.altitude), 2.2, `fill="${c}"`);
    }
    t.series.forEach((p, h) => {
      const up = p.altitude >= 0;
      s += circle(
        plot.x(h),
        plot.y(p.altitude),
        up ? 2 : 1.5,
        `fill="${c}" fill-opacity="${up ? 0.8 : 0.25}"`,
      );
    });
  }
  if (inDay(now)) {
    s += nowDashedLine(plot, now);
    for (const t of tracks) {
      const alt = positionAtHour(t.series, now).altitude;
      const up = alt >= 0;
      const faded = up ? {} : { fillOpacity: 0.35, emojiOpacity: 0.5 };
      s += badge(plot.x(now), plot.y(alt), 6, { fill: t.dotColor, emoji: t.emoji, ...faded });
    }
  }
  s += '</g>';
  if (inDay(now)) s += nowClockLabel(plot, now);
  s += planetLegend(tracks, plot.x0 + 4, 5, 86, 9);
  s += timeAxis(plot, axisLabel, labelShift);
  return `${s}</svg>`;
}

function planetLegend(tracks, x, y, dx, dy) {
  return tracks
    .map((t, i) => {
      const col = i < 4 ? i : i - 4;
      const row = i < 4 ? 0 : 1;
      const px = x + col * dx;
      const py = y + row * dy;
      return (
        circle(px + 3, py, 3, `fill="${t.dotColor}"`) +
        text(
          px + 9,
          py,
          `${t.emoji} ${t.label}`,
          `font-size="7" fill="${t.dotColor}" font-weight="600" dominant-baseline="central"`,
        )
      );
    })
    .join('');
}

// ---- Dome charts (seen from below, north up) ----

function domeFrame(id, cx, cy, R, minAlt, gradient) {
  const dome = { cx, cy, R, minAlt };
  dome.p = (alt, az) => domePoint(alt, az, cx, cy, R, minAlt);
  const ringR = (alt) => ((90 - alt) / 90) * R;
  let s =
    `<defs>${radialGradient(`${id}-sky`, ...gradient)}` +
    `<clipPath id="${id}-clip">${circle(cx, cy, R, '')}</clipPath></defs>` +
    circle(cx, cy, R, `fill="url(#${id}-sky)"`) +
    `<g clip-path="url(#${id}-clip)">`;
  s += circle(cx, cy, R, 'fill="none" stroke="#4a5568" stroke-width="1.5"');
  for (const alt of [30, 60]) {
    const r = ringR(alt);
    s += circle(cx, cy, f1(r), `fill="none" stroke="#94a3b8" stroke-width="0.7" ${DASH}`);
    s += text(cx + r + 2, cy - 2, `${alt}°`, 'font-size="6" fill="#718096"');
  }
  for (const az of [0, 90, 180, 270]) {
    const e = dome.p(0, az);
    s += line(cx, cy, e.x, e.y, 'stroke="#94a3b8" stroke-width="0.6" stroke-opacity="0.7"');
  }
  dome.open = s;
  return dome;
}

function domeOutline(dome) {
  const { cx, cy, R } = dome;
  let s = circle(cx, cy, R, 'fill="none" stroke="#4a5568" stroke-width="1.5"');
  const letters = [
    ['N', 0, '#4a5568'],
    ['E', 90, '#a0aec0'],
    ['S', 180, '#a0aec0'],
    ['W', 270, '#a0aec0'],
  ];
  for (const [l, az, color] of letters) {
    const a = ((az - 90) * Math.PI) / 180;
    s += text(
      cx + (R + 8) * Math.cos(a),
      cy + (R + 8) * Math.sin(a),
      l,
      `font-size="9" font-weight="bold" fill="${color}" text-anchor="middle" dominant-baseline="central"`,
    );
  }
  return s;
}

function domeArcs(dome, seg, stroke, width) {
  const pts = seg.map((p) => dome.p(p.crossing ? 0 : p.altitude, p.azimuth));
  return curve(pts, `stroke="${stroke}" stroke-width="${width}" stroke-linecap="round"`);
}

function zenithLabel(dome) {
  return text(dome.cx, dome.cy + 8, 'zenith', 'font-size="6" fill="#718096" text-anchor="middle"');
}

/** Sunrise and sunset marks on the dome's ring, in the Sun's direction at those hours. */
function sunRingMarks(dome, sunSeries, sunrise, sunset) {
  let s = '';
  for (const [h, label] of [
    [sunrise, 'SR'],
    [sunset, 'SS'],
  ]) {
    if (!inDay(h)) continue;
    const p = dome.p(0, positionAtHour(sunSeries, h).azimuth);
    s += circle(p.x, p.y, 3.5, `fill="${SUN.color}" stroke="#fff" stroke-width="0.6"`);
    s += text(
      p.x,
      p.y,
      label,
      'font-size="3.4" font-weight="bold" fill="#fff" text-anchor="middle" dominant-baseline="central"',
    );
  }
  return s;
}

const DOME_CAPTION = 'Top view · N up · centre = zenith';

/** Dome view of the Sun and Moon. */
export function buildTopViewSVG({
  sunSeries,
  sunrise,
  sunset,
  solarNoon,
  offset,
  moonSeries,
  moonrise,
  moonset,
  moonTransit,
  axisLabel,
  labelShift = 0,
  now = null,
  fullMoonHour = null,
  eclInfo = null,
}) {
  const id = 'sundome';
  const ecl = fullMoonHour != null ? eclInfo : null;
  const dome = domeFrame(id, 140, 140, 110, -30, ['#ebf8ff', 0.9, '#90cdf4', 0.25]);
  let s = svgOpen(280, 280);
  s += sunMoonArcGradients(id, 30, 250);
  s += dome.open;
  if (inDay(fullMoonHour)) {
    const m = positionAtHour(moonSeries, fullMoonHour);
    if (m.altitude >= -15) {
      const p = dome.p(m.altitude, m.azimuth);
      s += fullMoonDiscs(p.x, p.y, ecl, m.altitude >= 0);
    }
  }
  const moonSegs = aboveHorizonSegments(moonSeries);
  const sunSegs = aboveHorizonSegments(sunSeries);
  s += moonSegs.map((seg) => domeArcs(dome, seg, `url(#${id}-moonarc)`, 2.2)).join('');
  s += sunSegs.map((seg) => domeArcs(dome, seg, `url(#${id}-sunarc)`, 2.8)).join('');
  for (const [segs, r, color] of [
    [moonSegs, 2, MOON.color],
    [sunSegs, 2.2, SUN.color],
  ]) {
    for (const seg of segs) {
      for (const p of seg) {
        const q = dome.p(p.crossing ? 0 : p.altitude, p.azimuth);
        s += circle(q.x, q.y, r, `fill="${color}"`);
      }
    }
  }
  s += zenithLabel(dome);
  if (inDay(now)) {
    const moon = positionAtHour(moonSeries, now);
    const sun = positionAtHour(sunSeries, now);
    const mp = dome.p(moon.altitude, moon.azimuth);
    const sp = dome.p(sun.altitude, sun.azimuth);
    s += bodyBadge(MOON, mp.x, mp.y, moon.altitude >= 0);
    s += bodyBadge(SUN, sp.x, sp.y, sun.altitude >= 0);
  }
  s += '</g>';
  s += domeOutline(dome);
  // On top of the ring, so that the marks are not cut in half by the horizon clip.
  s += sunRingMarks(dome, sunSeries, sunrise, sunset);
  s += legendBox(sunMoonLegend(fullMoonHour, ecl), 2, 2);
  s += text(140, 276, DOME_CAPTION, 'font-size="7" fill="#718096" text-anchor="middle"');
  return `${s}</svg>`;
}

const DOME_BADGE_R = 6;

/** Dome view of the planets. */
export function buildPlanetTopViewSVG(tracks, now = null) {
  if (!tracks || !tracks.length) return '';
  const id = 'planetdome';
  const dome = domeFrame(id, 140, 143, 108, 0, ['#f0f4ff', 0.95, '#c7d2fe', 0.2]);
  let s = svgOpen(280, 320) + dome.open;
  for (const t of tracks) {
    const segs = aboveHorizonSegments(t.series);
    s += segs.map((seg) => domeArcs(dome, seg, t.dotColor, 2)).join('');
    t.series.forEach((p) => {
      if (p.altitude < 0) return;
      const q = dome.p(p.altitude, p.azimuth);
      s += circle(q.x, q.y, 1.8, `fill="${t.dotColor}"`);
    });
  }
  s += zenithLabel(dome);
  if (inDay(now)) {
    // Planets close together in the sky: a badge moves aside from one drawn
    // before it, joined to its true place by a line.
    const up = tracks.flatMap((t) => {
      const pos = positionAtHour(t.series, now);
      return pos.altitude < 0 ? [] : [{ t, q: dome.p(pos.altitude, pos.azimuth) }];
    });
    const r = DOME_BADGE_R;
    const at = placeApart(
      up.map(({ q }) => q),
      { left: -r, top: -r, right: r, bottom: r },
      dome.cx - dome.R,
      dome.cx + dome.R,
    );
    up.forEach(({ t, q }, k) => {
      if (Math.hypot(at[k].x - q.x, at[k].y - q.y) > 0.5) {
        s += line(q.x, q.y, at[k].x, at[k].y, `stroke="${t.dotColor}" stroke-width="0.8"`);
      }
      s += badge(at[k].x, at[k].y, r, { fill: t.dotColor, emoji: t.emoji });
    });
  }
  s += '</g>';
  s += domeOutline(dome);
  s += planetLegend(tracks, 12, 275, 66, 12);
  s += text(140, 312, DOME_CAPTION, 'font-size="7" fill="#718096" text-anchor="middle"');
  return `${s}</svg>`;
}

// ---- Sky-now strip (altitude against azimuth at the present moment) ----

const COMPASS_8 = ['N', 'NE', 'E', 'SE', 'S', 'SW', 'W', 'NW', 'N'];
const DOWN_BADGE_R = 9;
const UP_BADGE_R = 9;

/** The strip's plot: azimuth 0…360° across, altitude 0…90° up (below 0° on the horizon). */
function snapshotPlot() {
  const [x0, x1, y0, y1] = [30, 370, 12, 172];
  const x = (az) => x0 + (az / 360) * (x1 - x0);
  const y = (alt) => y0 + ((90 - Math.max(0, Math.min(90, alt))) / 90) * (y1 - y0);
  return { x0, x1, y0, y1, x, y };
}
const SNAPSHOT_PLOT = snapshotPlot();

/** The strip's sky and ground, its compass lines and its altitude lines. */
function snapshotBackdrop(id) {
  const { x0, x1, y0, y1, x, y } = SNAPSHOT_PLOT;
  let s =
    `<defs><linearGradient id="${id}-sky" x1="0" y1="0" x2="0" y2="1">` +
    '<stop offset="0" stop-color="#90cdf4" stop-opacity="0.35"/><stop offset="1" stop-color="#ebf8ff" stop-opacity="0.08"/></linearGradient>' +
    '</defs>';
  s += `<rect x="${x0}" y="${y0}" width="${x1 - x0}" height="${y1 - y0}" fill="url(#${id}-sky)"/>`;
  s += `<rect x="${x0}" y="${y1}" width="${x1 - x0}" height="${200 - y1}" fill="#f1f5f9" fill-opacity="0.55"/>`;
  COMPASS_8.forEach((label, i) => {
    const az = i * 45;
    const cardinal = i % 2 === 0;
    s += line(
      x(az),
      y0,
      x(az),
      y1,
      cardinal
        ? 'stroke="#4a5568" stroke-width="0.9"'
        : `stroke="#cbd5e0" stroke-width="0.6" ${DASH}`,
    );
    s += text(
      x(az),
      y1 + 10,
      label,
      `font-size="7" text-anchor="middle" ${cardinal ? 'font-weight="bold" fill="#4a5568"' : 'fill="#a0aec0"'}`,
    );
  });
  for (const alt of [0, 30, 60, 90]) {
    const yy = y(alt);
    if (alt === 0) {
      s += line(x0, yy, x1, yy, 'stroke="#4a5568" stroke-width="1.5"');
    } else {
      s += line(x0, yy, x1, yy, `stroke="#94a3b8" stroke-width="0.6" ${DASH}`);
      s += text(
        x0 - 3,
        yy,
        `${alt}°`,
        'font-size="7" fill="#718096" text-anchor="end" dominant-baseline="central"',
      );
    }
  }
  return s;
}

/**
 * Where each badge of the strip stands (by track index): badges below the
 * horizon share one row, neighbours in azimuth side by side; badges above it
 * (each with its azimuth written over it) move aside from one placed before them.
 */
function placeSnapshotBadges(positions) {
  const { x0, x1, x, y } = SNAPSHOT_PLOT;
  const down = positions.flatMap((pos, i) => (pos.altitude > 0 ? [] : [i]));
  const rowX = spreadApart(
    down.map((i) => x(positions[i].azimuth)),
    2 * DOWN_BADGE_R + 1,
    x0,
    x1,
  );
  const up = positions.flatMap((pos, i) => (pos.altitude > 0 ? [i] : []));
  const upAt = placeApart(
    up.map((i) => ({ x: x(positions[i].azimuth), y: y(positions[i].altitude) })),
    { left: -UP_BADGE_R, top: -UP_BADGE_R - 10, right: UP_BADGE_R, bottom: UP_BADGE_R },
    x0,
    x1,
  );
  return positions.map((pos, i) =>
    pos.altitude > 0 ? upAt[up.indexOf(i)] : { x: rowX[down.indexOf(i)], y: SNAPSHOT_PLOT.y1 + 23 },
  );
}

/** A body above the horizon: its azimuth line, its badge at `at` joined to a dot at its true place. */
function badgeAboveHorizon(track, pos, at) {
  const { y1, x, y } = SNAPSHOT_PLOT;
  const color = track.dotColor;
  const px = x(pos.azimuth);
  const py = y(pos.altitude);
  let s = line(px, py, px, y1, `stroke="${color}" stroke-width="1" ${DASH}`);
  if (Math.hypot(at.x - px, at.y - py) > 0.5) {
    s += circle(px, py, 1.8, `fill="${color}"`);
    s += line(px, py, at.x, at.y, `stroke="${color}" stroke-width="0.8"`);
  }
  s += badge(at.x, at.y, UP_BADGE_R, { fill: color, emoji: track.emoji });
  s += text(
    at.x,
    at.y - 12,
    `${Math.round(pos.azimuth) % 360}°`,
    `font-size="7" font-weight="600" fill="${color}" text-anchor="middle"`,
  );
  return s;
}

/** A body below the horizon: a tick at its azimuth joined to its faded badge in the row at `at`. */
function badgeBelowHorizon(track, pos, at) {
  const { y1, x } = SNAPSHOT_PLOT;
  const color = track.dotColor;
  const px = x(pos.azimuth);
  let s = line(px, y1, px, y1 + 4, `stroke="${color}" stroke-width="1.5"`);
  if (Math.abs(at.x - px) > 0.5) {
    s += line(px, y1 + 4, at.x, at.y - DOWN_BADGE_R, `stroke="${color}" stroke-width="0.8"`);
  }
  const sunOrMoon = track.label === 'Sun' || track.label === 'Moon';
  const style = sunOrMoon
    ? { fill: DOWN_GREY, fillOpacity: 0.9 }
    : { fill: color, fillOpacity: 0.4 };
  return s + badge(at.x, at.y, DOWN_BADGE_R, { ...style, emoji: track.emoji });
}

/** The sky at "now": every track at its interpolated azimuth and altitude. */
export function buildSkySnapshotSVG(tracks, now, chartId = 'skysnap') {
  if (now == null || !Number.isFinite(now) || !tracks || !tracks.length) return '';
  let s = svgOpen(380, 218) + snapshotBackdrop(chartId);
  const positions = tracks.map((t) => positionAtHour(t.series, now));
  const badgeAt = placeSnapshotBadges(positions);
  tracks.forEach((t, i) => {
    s +=
      positions[i].altitude > 0
        ? badgeAboveHorizon(t, positions[i], badgeAt[i])
        : badgeBelowHorizon(t, positions[i], badgeAt[i]);
  });
  s += text(
    SNAPSHOT_PLOT.x0,
    8,
    `Sky now · ${formatNowClock(now)}`,
    'font-size="8" font-weight="bold" fill="#2d3748"',
  );
  s += text(
    190,
    214,
    'Azimuth · degrees clockwise from true north (N=0° E=90° S=180° W=270°) · solid = above horizon',
    'font-size="6" fill="#718096" text-anchor="middle"',
  );
  return `${s}</svg>`;
}
