// Markup of the solar panel's content for one computed day: key-times bar,
// the charts, the hourly grids, the planet section and the coordinate note.
// Pure: text in, text out.
import {
  buildSunPathSVG,
  buildTopViewSVG,
  buildSkySnapshotSVG,
  buildPlanetHorizonSVG,
  buildPlanetTopViewSVG,
} from './skyCharts.js';
import { formatClock, hourLabel } from './solarPanelTime.js';
import { escapeHtml as esc } from '../markup.js';
import { hourlyGridsToggleHtml } from './hourlyGrids.js';

export const SUN_TRACK = { label: 'Sun', emoji: '☀', dotColor: '#f59e0b' };
export const MOON_TRACK = { label: 'Moon', emoji: '☽', dotColor: '#818cf8' };

function signedAlt(alt) {
  return `${alt >= 0 ? '+' : ''}${alt.toFixed(1)}°`;
}

// ---- Key-times bar ----

function keyItem(title, value, sub, style = '') {
  return (
    `<div class="solar-key-item"${style ? ` style="${style}"` : ''}>` +
    `<div class="solar-key-title">${title}</div><div class="solar-key-value">${value}</div>` +
    (sub ? `<div class="solar-key-sub">${sub}</div>` : '') +
    '</div>'
  );
}

function eclipseKeyItem(ecl, fullMoonHour) {
  const [head, tail] = ecl.label.split(' — ');
  const style = `border-left:3px solid ${ecl.borderColor};color:${ecl.color}`;
  return (
    `<div class="solar-key-item solar-key-eclipse" style="${style}">` +
    `<div class="solar-key-title">${esc(ecl.emoji)} ${esc(head.toUpperCase())}</div>` +
    (tail ? `<div class="solar-key-value">${esc(tail.toUpperCase())}</div>` : '') +
    `<div class="solar-key-value">${formatClock(fullMoonHour)}</div>` +
    (ecl.colorDesc ? `<div class="solar-key-sub">${esc(ecl.colorDesc)}</div>` : '') +
    '</div>'
  );
}

/** How the key times are defined; the drawn altitude curves stay geometric. */
const KEY_TIMES_NOTE =
  'Rise and set as almanacs give them: the upper limb, with standard refraction (and the Moon’s parallax); the curves show geometric altitude.';

export function buildKeyTimesBar(day) {
  const { sunKeys: s, moonKeys: m, axisLabel, fullMoonHour, eclInfo } = day;
  const label = esc(axisLabel);
  if (s.sunriseH == null && s.sunsetH == null) {
    const line =
      s.maxAlt < 0
        ? '🌑 Sun remains below the horizon all day'
        : '🌞 Midnight Sun — sun stays above the horizon all day';
    return `<div class="solar-keybar"><div class="solar-key-single">${line}</div></div>`;
  }
  const sunRow =
    keyItem('🌅 Sunrise', formatClock(s.sunriseH), label) +
    keyItem('🌞 Solar Noon', formatClock(s.noonH), `${s.maxAlt.toFixed(1)}° max alt.`) +
    keyItem('🌇 Sunset', formatClock(s.sunsetH), label);
  const fullMoonToday = fullMoonHour != null;
  let middle;
  if (fullMoonToday && eclInfo) {
    middle = eclipseKeyItem(eclInfo, fullMoonHour);
  } else {
    middle = keyItem('🌕 Transit', formatClock(m.transitH), `${m.maxAlt.toFixed(1)}° max alt.`);
    if (fullMoonToday) {
      middle += keyItem(
        '🌕 Full Moon',
        formatClock(fullMoonHour),
        'Opposition',
        'border-left:3px solid #6366f1',
      );
    }
  }
  const moonRow =
    keyItem('🌙 Moonrise', formatClock(m.moonriseH), label) +
    middle +
    keyItem('🌙 Moonset', formatClock(m.moonsetH), label);
  return (
    `<div class="solar-keybar"><div class="solar-key-row">${sunRow}</div>` +
    `<div class="solar-key-row solar-key-row-moon">${moonRow}</div>` +
    `<div class="solar-keybar-note">${KEY_TIMES_NOTE}</div></div>`
  );
}

// ---- Hourly grids ----

function sunCellStyle(alt) {
  if (alt < 0) return { icon: '🌑', bg: '#f1f5f9', fg: '#94a3b8' };
  if (alt > 60) return { icon: '☀️', bg: '#fef3c7', fg: '#b45309' };
  if (alt > 50) return { icon: '☀️', bg: '#fefce8', fg: '#b45309' };
  if (alt > 45) return { icon: '🌤', bg: '#fefce8', fg: '#b45309' };
  if (alt > 30) return { icon: '🌤', bg: '#fefce8', fg: '#92400e' };
  return { icon: '🌤', bg: '#fffbeb', fg: '#92400e' };
}

function moonCellStyle(alt) {
  if (alt < 0) return { icon: '🌑', bg: '#f1f5f9', fg: '#94a3b8', az: '#94a3b8' };
  if (alt > 60) return { icon: '🌕', bg: '#ede9fe', fg: '#4338ca', az: '#818cf8' };
  if (alt > 45) return { icon: '🌕', bg: '#f5f3ff', fg: '#4338ca', az: '#818cf8' };
  if (alt > 30) return { icon: '🌕', bg: '#f5f3ff', fg: '#6366f1', az: '#818cf8' };
  return { icon: '🌕', bg: '#faf5ff', fg: '#6366f1', az: '#818cf8' };
}

/** Hours a grid shows: the series' 25th point is the next day's midnight, left out. */
const GRID_HOURS = 24;

/**
 * A grid of the day's 24 hourly cells. styleOf(alt) gives {icon, bg, fg, az};
 * tooltipLabel is put between the hour and the values (empty for planets).
 */
function hourlyGrid(series, now, styleOf, tooltipLabel, az2compass) {
  const currentHour = now == null ? null : Math.floor(now);
  const cells = series.slice(0, GRID_HOURS).map((p, h) => {
    const st = styleOf(p.altitude);
    const up = p.altitude >= 0;
    const azText = `${Math.round(p.azimuth) % 360}° ${az2compass(p.azimuth)}`;
    const tip = `${hourLabel(h)}${tooltipLabel ? ` ${tooltipLabel}` : ''} — Alt: ${signedAlt(p.altitude)}, Az: ${azText}`;
    const cls = `solar-cell${h === currentHour ? ' solar-cell-now' : ''}`;
    return (
      `<div class="${cls}" style="background:${st.bg}" title="${esc(tip)}">` +
      `<div class="solar-cell-hour">${hourLabel(h)}</div>` +
      `<div class="solar-cell-alt" style="color:${st.fg}"><span class="solar-cell-icon">${st.icon}</span> ${signedAlt(p.altitude)}</div>` +
      `<div class="solar-cell-az" style="color:${st.az ?? st.fg}">${up ? azText : '—'}</div>` +
      '</div>'
    );
  });
  return `<div class="solar-grid">${cells.join('')}</div>`;
}

function moonGridLabel(ecl) {
  if (!ecl) return '<div class="solar-section-label solar-grid-heading">🌕 Moon</div>';
  return (
    `<div class="solar-section-label solar-grid-heading" style="border-left:3px solid ${ecl.borderColor};padding-left:6px">` +
    `${esc(ecl.emoji)} Moon — <span style="color:${ecl.color}">${esc(ecl.label)}</span></div>`
  );
}

// ---- Planets ----

function planetIsUp(planet) {
  return planet.series.some((p) => p.altitude >= 0);
}

function planetSummary(planets) {
  const items = planets.map((p) => {
    if (!planetIsUp(p)) {
      return (
        `<div class="solar-planet-item solar-planet-down">${p.emoji} ${esc(p.label)}` +
        '<div class="solar-planet-sub">Below horizon</div></div>'
      );
    }
    return (
      `<div class="solar-planet-item" style="color:${p.dotColor}">` +
      `<div class="solar-planet-name">${p.emoji} ${esc(p.label.toUpperCase())}</div>` +
      `<div class="solar-planet-times">${formatClock(p.keys.riseH)} – ${formatClock(p.keys.setH)}</div>` +
      '<div class="solar-planet-sub">rise – set</div></div>'
    );
  });
  return `<div class="solar-planet-summary">${items.join('')}</div>`;
}

function planetLabel(p) {
  if (!planetIsUp(p)) {
    return (
      `<div class="solar-section-label solar-planet-label" style="border-left:3px solid ${p.dotColor};color:#94a3b8">` +
      `${p.emoji} ${esc(p.label)} — below horizon all day</div>`
    );
  }
  const k = p.keys;
  return (
    `<div class="solar-section-label solar-planet-label" style="border-left:3px solid ${p.dotColor}">` +
    `<span style="color:${p.dotColor}">${p.emoji} ${esc(p.label)}</span> Rise ${formatClock(k.riseH)}` +
    ` · Transit ${formatClock(k.transitH)} · Set ${formatClock(k.setH)} · Max ${k.maxAlt.toFixed(1)}°</div>`
  );
}

function planetCellStyle(color) {
  return (alt) =>
    alt >= 0
      ? { icon: null, bg: '#f0fdf4', fg: color }
      : { icon: null, bg: '#f1f5f9', fg: '#94a3b8' };
}

/** The planets' heading, summary and charts, then one section per planet's grid. */
function planetSections(day, az2compass, gridsOpen) {
  const { planets, now, axisLabel } = day;
  let head = '<div class="solar-planets"><div class="solar-heading">🪐 Planets</div>';
  head += planetSummary(planets);
  head += `<div class="solar-chart-title">Horizon View</div>${buildPlanetHorizonSVG(planets, now, axisLabel, 0)}`;
  head += `<div class="solar-chart-title">Top-down View</div><div class="solar-dome">${buildPlanetTopViewSVG(planets, now)}</div>`;
  if (now != null) {
    head += `<div class="solar-chart-title">🌐 Sky Now — Planets</div>${buildSkySnapshotSVG(planets, now, 'planetsnap')}`;
  }
  head += `${hourlyGridsToggleHtml(gridsOpen)}</div>`;
  const grids = planets.map((p) => {
    const styleOf = planetCellStyle(p.dotColor);
    return (
      planetLabel(p) +
      hourlyGrid(p.series, now, (alt) => ({ ...styleOf(alt), icon: p.emoji }), '', az2compass)
    );
  });
  return [head, ...grids];
}

// ---- Whole panel ----

function signed4(v) {
  return `${v >= 0 ? '+' : ''}${v.toFixed(4)}`;
}

export function buildCoordinateNote(day) {
  if (day.mode === 'utc') {
    return '<div class="solar-coord-note">📍 UTC reference: 0.0000°, 0.0000° (Equator / Prime Meridian)</div>';
  }
  const name = day.locName ? ` · ${esc(day.locName)}` : '';
  return `<div class="solar-coord-note">📍 ${signed4(day.lat)}°, ${signed4(day.lon)}°${name}</div>`;
}

/**
 * Everything shown in solar-display for one computed day, as sections in
 * their order on the panel (the panel may add them one at a time).
 * az2compass names azimuths; gridsOpen is the state the grids' toggles show.
 */
export function buildSolarPanelSections(day, az2compass, { gridsOpen = true } = {}) {
  const { sunSeries, moonSeries, sunKeys: s, moonKeys: m, now } = day;
  const chart = {
    sunSeries,
    sunrise: s.sunriseH,
    sunset: s.sunsetH,
    solarNoon: s.noonH,
    offset: day.offset,
    moonSeries,
    moonrise: m.moonriseH,
    moonset: m.moonsetH,
    moonTransit: m.transitH,
    axisLabel: day.axisLabel,
    now,
    fullMoonHour: day.fullMoonHour,
    eclInfo: day.eclInfo,
  };
  let top = buildKeyTimesBar(day);
  top += `<div class="solar-chart-title">☀️ Horizon View</div>${buildSunPathSVG(chart)}`;
  top += `<div class="solar-chart-title">🔭 Top-down View</div><div class="solar-dome">${buildTopViewSVG(chart)}</div>`;
  if (now != null) {
    const tracks = [
      { ...SUN_TRACK, series: sunSeries },
      { ...MOON_TRACK, series: moonSeries },
    ];
    top += `<div class="solar-chart-title">🌐 Sky Now — Sun &amp; Moon</div>${buildSkySnapshotSVG(tracks, now, 'sunmoonsnap')}`;
  }
  const sun =
    hourlyGridsToggleHtml(gridsOpen) +
    '<div class="solar-section-label solar-grid-heading">☀️ Sun</div>' +
    hourlyGrid(sunSeries, now, sunCellStyle, day.axisLabel, az2compass);
  const moon =
    moonGridLabel(day.eclInfo) +
    hourlyGrid(moonSeries, now, moonCellStyle, day.axisLabel, az2compass);
  return [top, sun, moon, ...planetSections(day, az2compass, gridsOpen), buildCoordinateNote(day)];
}
