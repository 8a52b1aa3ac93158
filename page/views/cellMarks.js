// The astronomy and cycle marks of a day cell: seasonal-point badges, the
// moon mark (phase drawing, full-moon and new-moon times, lunar eclipse) and
// the Jubilee/Shemitah overlay. Each builder returns markup text. Pure: the
// observer location is passed in; local times use the zone's offset at their instant.
import {
  FULL_MONTH_NAMES,
  formatAMYear,
  getAstroAutumnForYear,
  getAstroSummerForYear,
  getAstroWinterForYear,
  getDeltaT,
  getJPLSpringEquinox,
  getSunEventTitle,
  jdnToProlepticGregorian,
  leapdayLabel,
  localOffsetAtJd,
  mod,
  to12hm,
  calculateJubileeAndShemitah,
  amPartsOf,
  leapDayNumber,
  utcOffsetLabel,
} from '../engine/index.js';
import {
  calculateMoonPhase,
  getEclipseColorInfo,
  getLunarEclipseForDay,
  getMeeusNewMoonJde,
  getMoonPhaseSVG,
  getTrueFullMoonJdn,
  getTrueMoonInfo,
  isEclipseVisibleFromLocation,
} from '../astronomy/index.js';
import { escapeHtml } from './markup.js';

const SEASONAL_POINTS = [
  ['astro-spring-sun', 'Astronomical Spring Equinox', getJPLSpringEquinox],
  ['astro-summer-sun', 'Astronomical Summer Solstice', getAstroSummerForYear],
  ['astro-autumn-sun', 'Astronomical Autumn Equinox', getAstroAutumnForYear],
  ['astro-winter-sun', 'Astronomical Winter Solstice', getAstroWinterForYear],
];

/**
 * Badges of the seasonal points that fall on this UTC date. `cache` (a Map
 * kept for one render) holds each Gregorian year's four points.
 */
export function seasonalBadgesHtml(day, cache = new Map()) {
  let points = cache.get(day.gYear);
  if (!points) {
    points = SEASONAL_POINTS.map(([cls, name, lookup]) => ({
      cls,
      name,
      at: lookup(day.gYear),
    })).filter((p) => p.at);
    cache.set(day.gYear, points);
  }
  let html = '';
  for (const { cls, name, at } of points) {
    if (at.month !== day.gMonth || at.day !== day.gDay) continue;
    const title = getSunEventTitle(name, at.hours, at.minutes, at.seconds, day);
    html += `<span class="${cls}" style="left:${(at.hours / 24) * 100}%" title="${escapeHtml(title)}"></span>`;
  }
  return html;
}

/** Jubilee or Shemitah overlay of a day of AM year `amYear` ("" in other years). */
export function cycleOverlayHtml(amYear, { dual }) {
  const c = calculateJubileeAndShemitah(amYear);
  const yearText = dual ? `${amYear} AM` : formatAMYear(amYear);
  let inner = '';
  if (c.isJubilee) {
    inner = `<span class="jubilee-marker" title="Jubilee Year ${c.jubileeYear}/50 - ${yearText}">Jubilee</span>`;
  } else if (c.isShemitah) {
    inner = `<span class="shemitah-marker" title="Shemitah Year ${c.shemitahYear}/7 - ${yearText}">Shemitah</span>`;
  }
  return inner ? `<span class="jubilee-shemitah-overlay">${inner}</span>` : '';
}

/** Minutes since midnight of the UT civil day of a Julian date, and that day. */
function utDayAndMinutes(jd) {
  const dayNumber = Math.floor(jd + 0.5);
  // The small addend keeps 23:30 from reading 23:29 after float rounding.
  const minutes = Math.floor((jd + 0.5 - dayNumber) * 1440 + 1e-6);
  return { dayNumber, minutes };
}

const clockText = (minutes) => to12hm(Math.floor(minutes / 60), minutes % 60);

function dayText(dayNumber, minutes) {
  const { m, d } = jdnToProlepticGregorian(dayNumber);
  return `${FULL_MONTH_NAMES[m - 1]} ${d} ${clockText(minutes)}`;
}

/** The AM text of a local day for the "Local Talvo" line, "" without one. */
function localTalvoText(dayNumber, cal, dual) {
  const parts = amPartsOf(dayNumber, cal);
  if (!parts || parts.amYear < 0 || parts.note === 'Past Adar 30') return '';
  if (parts.note === 'Leap Week') {
    return `${leapdayLabel(leapDayNumber(dayNumber, cal))}, ${formatAMYear(parts.amYear)}`;
  }
  if (parts.note === 'Anchor') return dual ? 'Anchor' : 'Intercalary Day — Day the Sun was Created';
  return `${parts.d} ${parts.m}`;
}

function fullMoonLines(jdn, { cal, dual, leapWeek }) {
  const full = getTrueFullMoonJdn(jdn);
  if (!(Math.abs(full - jdn) < (leapWeek ? 1.5 : 1.0))) return [];
  const offsetHours = localOffsetAtJd(full);
  const utc = utDayAndMinutes(full);
  const localTotal = utc.minutes + Math.round(offsetHours * 60);
  const localDay = utc.dayNumber + Math.floor(localTotal / 1440);
  const localMinutes = mod(localTotal, 1440);
  const lines = [
    `UTC:   ${dayText(utc.dayNumber, utc.minutes)}`,
    `Local: ${dayText(localDay, localMinutes)} (${utcOffsetLabel(offsetHours)})`,
  ];
  const talvo = localTalvoText(localDay, cal, dual);
  if (talvo) {
    const label = formatAMYear(amPartsOf(localDay, cal).amYear);
    // A leap-day text already ends in its year label.
    const withYear = talvo.includes(' AM') || talvo.endsWith(label) ? talvo : `${talvo}, ${label}`;
    lines.push(`Local Talvo: ${withYear} ${clockText(localMinutes)}`);
  }
  return lines;
}

function newMoonLines(day) {
  const decimalYear = day.gYear + (day.gMonth - 1) / 12 + (day.gDay - 1) / 365.25;
  const k0 = Math.round((decimalYear - 2000) * 12.3685);
  for (const k of [k0 - 1, k0, k0 + 1]) {
    const jde = getMeeusNewMoonJde(k);
    const ut = jde - getDeltaT(jdnToProlepticGregorian(Math.floor(jde)).y) / 86400;
    if (Math.abs(ut - day.jdn) > 1.5) continue;
    const offsetHours = localOffsetAtJd(ut);
    const { minutes } = utDayAndMinutes(ut);
    const local = mod(minutes + Math.round(offsetHours * 60), 1440);
    return [
      `UTC:   ${clockText(minutes)}`,
      `Local: ${clockText(local)} (${utcOffsetLabel(offsetHours)})`,
    ];
  }
  return [];
}

/** Steps of the cycle for which a moon picture is drawn (a 0.2 px step at 11 px). */
export const MOON_PICTURE_STEPS = 64;

/** Index of the moon picture nearest to a phase fraction. */
export function moonPictureIndex(phase) {
  return Math.round(phase * MOON_PICTURE_STEPS) % MOON_PICTURE_STEPS;
}

/**
 * Style rules of the 64 moon pictures: each the 11-pixel drawing of its phase
 * as a background image. A cell then carries a class instead of its own SVG
 * elements, which keeps building and discarding a year of cells cheap.
 */
export function moonPictureStyles() {
  let css =
    '.moon-pic{display:inline-block;width:11px;height:11px;vertical-align:middle;background-size:11px 11px}';
  for (let i = 0; i < MOON_PICTURE_STEPS; i++) {
    const svg = getMoonPhaseSVG(i / MOON_PICTURE_STEPS, 11);
    css += `.moon-pic-${i}{background-image:url("data:image/svg+xml,${encodeURIComponent(svg)}")}`;
  }
  return css;
}

/**
 * The moon mark of a day: the drawn phase with its tooltip, or on an eclipse
 * day the eclipse symbol. Returns { html, dateStyle } where dateStyle tints
 * the date number on eclipse days.
 * ctx: { cal, dual, leapWeek, location: {lat, lon} | null }
 */
export function moonMarkHtml(day, ctx) {
  const { gYear: y, gMonth: m, gDay: d } = day;
  const phase = calculateMoonPhase(y, m, d);
  const { name } = getTrueMoonInfo(y, m, d);
  let lines = [`Moon Phase: ${name}`];
  if (name === 'Full Moon') lines.push(...fullMoonLines(day.jdn, ctx));
  if (name === 'New Moon' && ctx.leapWeek) lines.push(...newMoonLines(day));

  const eclipse = getLunarEclipseForDay(y, m, d);
  if (!eclipse) {
    return {
      html:
        // One element: the mark with its tooltip is itself the 11-pixel picture.
        `<span class="moon-phase moon-pic moon-pic-${moonPictureIndex(phase)}" ` +
        `title="${escapeHtml(lines.join('\n'))}"></span>`,
      dateStyle: '',
    };
  }
  const c = getEclipseColorInfo(eclipse);
  const lat = ctx.location?.lat ?? null;
  const lon = ctx.location?.lon ?? null;
  const visible = lat != null && isEclipseVisibleFromLocation(eclipse, lat, lon);
  const magnitude = Number(eclipse.magnitude);
  const eclipseLines = [
    `${c.emoji} ${c.label}`,
    `Magnitude: ${magnitude.toFixed(3)}${magnitude >= 1 ? ' (total)' : ''}`,
    `γ = ${Number(eclipse.gamma).toFixed(3)} Earth-radii from shadow axis`,
  ];
  if (c.colorDesc) eclipseLines.push(`Expected colour: ${c.colorDesc}`);
  if (visible) eclipseLines.push('🟢 Potentially visible from your location');
  else if (lat != null) eclipseLines.push('⚫ Below horizon at your location');
  if (lines[0] === 'Moon Phase: Full Moon') lines = lines.slice(1);
  const title = [...eclipseLines, ...lines].join('\n');
  const cls = visible ? 'moon-phase eclipse-visible-ring' : 'moon-phase';
  return {
    html:
      `<span class="${cls}" style="color:${c.color};text-shadow:0 0 6px ${c.borderColor}" ` +
      `title="${escapeHtml(title)}">${c.emoji}</span>`,
    dateStyle: `background:${c.bgColor};border-radius:3px;`,
  };
}
