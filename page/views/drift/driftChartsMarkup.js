// Markup of the expanded greatest-drifts block and of the drift-chart
// dialog, built as text. The handlers named in it are page-wide names
// installed by page/main.js.
import { AM_EPOCH_GREGORIAN, formatBcYear } from '../../engine/index.js';
import { escapeHtml } from '../markup.js';
import { pointLabel, formatHoursValue, formatMoonValue } from './driftChartsDraw.js';

// The Gregorian years in whose spring AM 0 and AM 7100 begin, as the notes state them.
const RANGE_START = formatBcYear(AM_EPOCH_GREGORIAN);
const RANGE_END = formatBcYear(AM_EPOCH_GREGORIAN + 7100);

// Light tints of the series colours, readable on the dark tooltip.
const LIGHT_COLORS = { utc: '#fc8181', ist: '#63b3ed', local: '#68d391' };

const SEASON_POINT_NAMES = {
  summer: 'Summer Solstice',
  autumn: 'Autumn Equinox',
  winter: 'Winter Solstice',
};

const SEASON_BLOCKS = [
  { kind: 'summer', icon: '☀️', tekufah: 'Tekufah (Summer)' },
  { kind: 'autumn', icon: '🍂', tekufah: 'Tekufah (Fall)' },
  { kind: 'winter', icon: '❄️', tekufah: 'Tekufah (Winter)' },
];

const SAWTOOTH_SUBTITLE_END =
  'Sawtooth shows drift; snaps back at each Leap Week insertion. Scroll/drag to zoom & pan.';

/** Title and subtitle markup of each chart kind. */
export const CHART_TEXTS = {
  spring: {
    title: '🌸 Spring Equinox — 7,000 AM Year History',
    subtitle: `Hours (UTC) the real astronomical Spring Equinox (JPL DE441) falls before/after noon of Tekufah Spring. ${SAWTOOTH_SUBTITLE_END}`,
  },
  summer: seasonChartTexts('☀️', 'summer'),
  autumn: seasonChartTexts('🍂', 'autumn'),
  winter: seasonChartTexts('❄️', 'winter'),
  moon: {
    title: '🌕 Full Moon Synodic Interval — 7,000 Years',
    subtitle:
      'Days (UTC) between consecutive full moons (~86,600 intervals). Calculated using <b>Meeus Ch.49</b>. Variation driven by the elliptical orbit. Scroll/drag to zoom & pan.',
  },
};

function seasonChartTexts(icon, kind) {
  const name = SEASON_POINT_NAMES[kind];
  return {
    title: `${icon} ${name} — 7,000 AM Year History`,
    subtitle: `Hours (UTC) the real astronomical ${name} (JPL DE441) falls before/after noon of its Tekufah. ${SAWTOOTH_SUBTITLE_END}`,
  };
}

/** Puts a title's leading emoji in a span drawn with a colour emoji font. */
function iconTitle(text) {
  const space = text.indexOf(' ');
  return `<span class="drift-emoji">${text.slice(0, space)}</span>${text.slice(space)}`;
}

function chartButton(kind) {
  return `<button type="button" class="drift-chart-btn" onclick="event.stopPropagation(); showSeasonDriftChart('${kind}')">📊 Chart</button>`;
}

function extremeLines(label, record) {
  const line = (name, r) => `  ${name}: ${escapeHtml(r.text)} (${r.year} AM)`;
  return [`<b>${label}</b>`, line('Before Noon', record.before), line('After Noon', record.after)];
}

/** Where the calendar's moon phases are timed; a zone that is UTC itself is not set against UTC. */
function moonZoneNote(tz) {
  return /^(UTC|GMT)([+±-]0+(:00)?)?$/.test(tz)
    ? 'Note: in the calendar the moon phase is displayed in local time, which here is UTC.'
    : `Note: in the calendar the moon phase is displayed in Local time (${tz}), not UTC.`;
}

/** The expanded greatest-drifts block for the extremes of scanGreatestDrifts. */
export function greatestDriftsHtml(extremes, tzLabel) {
  const tz = escapeHtml(tzLabel);
  const text = [
    ...extremeLines('UTC:', extremes.utc),
    '',
    ...extremeLines('Israel (IST):', extremes.ist),
    '',
    ...extremeLines(`Local (${tz}):`, extremes.local),
  ].join('\n');

  const spring = `<div class="insight-block drift-block spring-extremes-expanded">
<div class="drift-block-header" onclick="collapseGreatestDrifts(this)" title="Collapse">
<span class="drift-block-title">${iconTitle('🌸 Spring Equinox — 7,000 Year History (JPL DE441)')}</span>${chartButton('spring')}<span class="drift-block-caret">▲</span>
</div>
<div class="drift-block-body">
<div class="drift-block-main">
<pre class="drift-extremes">${text}</pre>
<div class="drift-notes">
<p><b>Why the chart drifts:</b> the slow slope across the millennia comes mainly from the precession of the Earth's axis (a cycle of about 26,000 years), which shifts the equinoxes against the solar year, not from the precession of the orbit's perihelion.</p>
<p><b>Chart accuracy:</b> all four season points come from the JPL DE441 ephemeris. What uncertainty remains at the ends of the range (0 AM ≈ ${RANGE_START} and 7100 AM ≈ ${RANGE_END}) comes from ΔT, the unknown slowing of the Earth's rotation. Planet positions in the solar panel use Meeus Ch.33.</p>
<p><b>Note on relative drift:</b> only the spring chart measures the calendar against an independent reference. The summer, autumn and winter Tekufah days are fixed offsets from the spring Tekufah, so their charts show how those points move relative to the spring-anchored calendar.</p>
</div>
</div>
<aside class="drift-side">
<div class="drift-side-title">${iconTitle('🌸 Spring Equinox')}</div>
<p>The UTC drift is what triggers each Leap Week.</p>
<p>Each year shown is the first in the 7,000 years to reach that extreme.</p>
<p>Spring times come from JPL DE441.</p>
<p>The chart shows the full history, with IST and Local offset from UTC.</p>
</aside>
</div>
</div>`;

  const seasons = SEASON_BLOCKS.map(({ kind, icon, tekufah }) => {
    const name = SEASON_POINT_NAMES[kind];
    return `<div class="insight-block drift-block drift-${kind}">
<div class="drift-block-header drift-block-header-static"><span class="drift-block-title">${iconTitle(`${icon} ${name} — 7,000 Year History`)}</span>${chartButton(kind)}</div>
<p class="drift-block-text">Hours (UTC) the ${name} falls before or after noon of its Tekufah (${tekufah}). The sawtooth shows drift accumulating year by year — then snapping back when a Leap Week is inserted.</p>
</div>`;
  });

  const moon = `<div class="insight-block drift-block drift-moon">
<div class="drift-block-header drift-block-header-static"><span class="drift-block-title">${iconTitle('🌕 Full Moon — 7,000 Year History')}</span>${chartButton('moon')}</div>
<div class="drift-block-body">
<p class="drift-block-text drift-block-main">The time from one full moon to the next, for about 86,600 intervals over 7,000 years, in UTC, computed by Meeus Ch.49. The wave in the chart comes from the Moon's elliptical orbit: a full moon near perigee comes sooner, one near apogee later. Moon phases on the calendar itself are shown in local time.</p>
<aside class="drift-side">
<div class="drift-side-title">${iconTitle('🌕 Full Moon')}</div>
<p>${moonZoneNote(tz)}</p>
<p>Lunar eclipse markers are shown for 2000–2100 AD only, from the NASA Five Millennium lunar eclipse catalogue, and for no other years.</p>
</aside>
</div>
</div>`;

  return `<div class="greatest-drifts-expanded">${spring}${seasons.join('')}${moon}</div>`;
}

function seriesToggle(key, label, checked) {
  return `<label class="sdc-series sdc-series-${key}"><input type="checkbox" id="sdc-${key}"${checked ? ' checked' : ''}><span class="sdc-dot">●</span> ${label}</label>`;
}

/** The chart dialog (overlay and panel) for one chart kind. */
export function chartDialogHtml(season, tzLabel) {
  const texts = CHART_TEXTS[season];
  const skipUnit = season === 'moon' ? ' (full moons)' : '';
  const toggles =
    season === 'moon'
      ? ''
      : seriesToggle('utc', 'UTC', true) +
        seriesToggle('ist', 'IST +2h', false) +
        seriesToggle('local', `Local (${escapeHtml(tzLabel)})`, false);
  return `<div class="sdc-overlay" id="sdc-overlay">
<div class="sdc-panel" role="dialog" aria-modal="true" aria-labelledby="sdc-title">
<div class="sdc-header">
<div class="sdc-heading"><div class="sdc-title" id="sdc-title">${iconTitle(texts.title)}</div><div class="sdc-subtitle">${texts.subtitle}</div></div>
<button type="button" class="sdc-close" id="sdc-close">Close</button>
</div>
<div class="sdc-toolbar">
${toggles}
<span class="sdc-group">Start:
<button type="button" class="sdc-step" id="sdc-nav-bwd" title="Step start year backward (hold to repeat)">◀</button>
<span class="sdc-value" id="sdc-start-label"></span>
<button type="button" class="sdc-step" id="sdc-nav-fwd" title="Step start year forward (hold to repeat)">▶</button></span>
<span class="sdc-group">Skip:
<button type="button" class="sdc-step" id="sdc-skip-bwd" title="Decrease skip interval${skipUnit} (hold to repeat)">◀</button>
<span class="sdc-value sdc-skip-value" id="sdc-skip-label"></span>
<button type="button" class="sdc-step" id="sdc-skip-fwd" title="Increase skip interval${skipUnit} (hold to repeat)">▶</button></span>
<span class="sdc-group sdc-zoom-group"><span class="sdc-value" id="sdc-zoom-label"></span>
<button type="button" class="sdc-reset" id="sdc-zoom-reset">Reset</button></span>
</div>
<div class="sdc-zone" id="sdc-zoom-in">▲ zoom in</div>
<div class="sdc-area" id="sdc-area"><canvas id="sdc-canvas"></canvas><div class="sdc-tooltip" id="sdc-tooltip" hidden></div></div>
<div class="sdc-zone" id="sdc-zoom-out">▼ zoom out</div>
</div>
</div>`;
}

/** Tooltip markup for index i (season values already checked for the shown series). */
export function tooltipHtml(state, series, i, tzLabel) {
  if (state.season === 'moon') {
    const every = state.skipActive
      ? ` <span class="sdc-tip-note">(every ${state.skipIdx} full moons)</span>`
      : '';
    return `<b>🌕 Full Moon ${i + 1}</b>${every}<br>${formatMoonValue(series.utc[i])}`;
  }
  const head = `<b>${pointLabel(state.season, i)}</b>`;
  if (!state.show.ist && !state.show.local) {
    return `${head}<br>from noon Tekufah<br>${formatHoursValue(series.utc[i])}`;
  }
  const names = { utc: 'UTC', ist: 'IST', local: `Local (${escapeHtml(tzLabel)})` };
  const lines = ['utc', 'ist', 'local']
    .filter((key) => state.show[key])
    .map(
      (key) =>
        `<span style="color:${LIGHT_COLORS[key]}">● ${names[key]}: ${formatHoursValue(series[key][i])}</span>`,
    );
  return `${head}<br><i class="sdc-tip-note">from noon Tekufah</i><br>${lines.join('<br>')}`;
}
