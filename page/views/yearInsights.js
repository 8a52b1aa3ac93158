// The year insights panel under the cards: the AM year block (Talvo-only
// view), the greatest-drifts placeholder and the two reference sections.
import {
  calculateJubileeAndShemitah,
  formatAMYear,
  formatBcYear,
  getTalvoWeekAndDay,
  gregorianYearOfAmStart,
} from '../engine/index.js';
import { escapeHtml } from './markup.js';

export const AGES = [
  { name: 'Age of Creation', start: 1, end: 2000 },
  { name: 'Age of Torah', start: 2001, end: 4000 },
  { name: 'Age of Grace', start: 4001, end: 6000 },
  { name: 'Age of the Kingdom', start: 6001, end: 7000 },
];

export const ageOfYear = (y) => AGES.find((a) => y >= a.start && y <= a.end) ?? null;

/** Lines of the AM year block for AM year y; the first one is drawn bold. */
export function amYearInsightLines(y) {
  const lines = [`Viewing ${formatAMYear(y)}`];
  if (y === 0) {
    lines.push("Talvo's Timeline: Week 0, Day 0", 'Shemitah #0 after Jubilee #0');
  } else {
    const { week, day } = getTalvoWeekAndDay(y);
    lines.push(`Talvo's Timeline: Week ${week}, Day ${day}`);
    const c = calculateJubileeAndShemitah(y);
    const yearInJubilee = ((y - 1) % 50) + 1;
    const shemitah = c.isJubilee ? 0 : Math.min(7, Math.ceil(yearInJubilee / 7));
    const yearNo = c.isJubilee ? 0 : c.shemitahYear;
    const tail = `in Shemitah #${shemitah}, in Year #${yearNo}`;
    lines.push(`in Jubilee #${Math.ceil(y / 50)}, ${tail}`);
    const age = ageOfYear(y);
    if (age) {
      const jubileeInAge = Math.ceil((y - age.start + 1) / 50);
      lines.push(`In the ${age.name}, in Jubilee #${jubileeInAge}, ${tail}`);
    }
  }
  const a = gregorianYearOfAmStart(y);
  lines.push(`Gregorian Span: ${formatBcYear(a)} to ${formatBcYear(a + 1)}`);
  return lines;
}

export function amYearBlockHtml(y) {
  const [first, ...rest] = amYearInsightLines(y).map(escapeHtml);
  return `<pre class="insight-block am-year-insight"><b>${first}</b>\n${rest.join('\n')}</pre>`;
}

/** The collapsed greatest-drifts block; its click expands it (drift charts). */
const DRIFT_PLACEHOLDER_HTML =
  '<div class="insight-block drift-placeholder" role="button" tabindex="0" ' +
  'onclick="expandGreatestDrifts(this)">' +
  '<span>🌸 Spring Equinox — 7,000 Year History (JPL DE441)</span>' +
  '<span class="drift-placeholder-arrow">▼</span></div>';

// The expanded greatest-drifts block once calculated, so that later renders
// show it directly; null while collapsed.
let greatestDriftsHtml = null;

export function driftPlaceholderHtml() {
  return DRIFT_PLACEHOLDER_HTML;
}

export function heldGreatestDriftsHtml() {
  return greatestDriftsHtml;
}

export function holdGreatestDriftsHtml(html) {
  greatestDriftsHtml = html;
}

/** The greatest-drifts part of the panel: the held expanded block or the placeholder. */
export function greatestDriftsInsightHtml() {
  return greatestDriftsHtml || DRIFT_PLACEHOLDER_HTML;
}
