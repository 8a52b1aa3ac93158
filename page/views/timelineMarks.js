// Markup of the timelines' fixed parts: the main Shemitah-Jubilee timeline's
// 7,000 years of marks and labels, and the band segments. Pure text builders.
import {
  calculateJubileeAndShemitah,
  formatAMYear,
  formatBcYear,
  gregorianYearOfAmStart,
} from '../engine/index.js';

export const TIMELINE_YEARS = 7000;
export const TIMELINE_PX_PER_YEAR = 3;
export const TIMELINE_PADDING = 50;
export const TIMELINE_STRIP_WIDTH = TIMELINE_YEARS * TIMELINE_PX_PER_YEAR; // 21,000
export const TIMELINE_CONTENT_WIDTH = TIMELINE_STRIP_WIDTH + 2 * TIMELINE_PADDING; // 21,100

export const SEGMENT_GRADIENTS = [
  ['#667eea', '#764ba2'],
  ['#f093fb', '#f5576c'],
  ['#4facfe', '#00f2fe'],
  ['#43e97b', '#38f9d7'],
  ['#fa709a', '#fee140'],
  ['#30cfd0', '#330867'],
  ['#a8edea', '#fed6e3'],
  ['#ff9a56', '#ff6a88'],
  ['#fbc2eb', '#a6c1ee'],
  ['#fdcbf1', '#e6dee9'],
];

/** Dark labels on the light gradients: white reaches 4.5:1 only on the first and the sixth. */
const DARK_LABEL_SEGMENTS = [false, true, true, true, true, false, true, true, true, true];

const pct = (y) => `${(y / TIMELINE_YEARS) * 100}%`;

/** One band segment; `position` (0-based) picks its gradient. */
/**
 * Characters per percent of the band's width above which a label cannot stand
 * on one line at the narrowest window ("Age of the Kingdom" in a seventh of it):
 * such a label takes two smaller lines instead of being cut.
 */
const ONE_LINE_CHARS_PER_PCT = 0.8;

export function segmentHtml({ position, widthPct, label, title, attrs = '' }) {
  const index = position % SEGMENT_GRADIENTS.length;
  const [a, b] = SEGMENT_GRADIENTS[index];
  let labelClass = DARK_LABEL_SEGMENTS[index] ? 'age-segment dark-label' : 'age-segment';
  if (String(label).length / widthPct > ONE_LINE_CHARS_PER_PCT) labelClass += ' two-line';
  return (
    `<div class="${labelClass}" style="width:${widthPct}%;background:linear-gradient(135deg,${a},${b})"` +
    `${title ? ` title="${title}"` : ''} ${attrs}>${label}</div>`
  );
}

/** Years per chunk of fixed marks; the web view lays out only the chunks in view. */
export const TIMELINE_CHUNK_YEARS = 500;
/** Room at each side of a chunk for the marks that straddle its edges. */
const CHUNK_MARGIN = 8;

function markHtml(cls, y, chunkStart, title) {
  const left = (y - chunkStart) * TIMELINE_PX_PER_YEAR + CHUNK_MARGIN;
  return `<div class="${cls}" style="left:${left}px" title="${title}"></div>`;
}

/**
 * Jubilee, Shemitah and leap marks of AM years 1-7000, in chunks of 500
 * years, and the today mark.
 * leapFlags: the calendar arrays' flags (a leap week follows 31 Adar of index y).
 */
export function staticMarksHtml(leapFlags, todayAm) {
  const parts = [];
  for (let start = 0; start < TIMELINE_YEARS; start += TIMELINE_CHUNK_YEARS) {
    const left = start * TIMELINE_PX_PER_YEAR - CHUNK_MARGIN;
    parts.push(`<div class="timeline-chunk" style="left:${left}px">`);
    for (let y = Math.max(1, start + 1); y <= start + TIMELINE_CHUNK_YEARS; y++) {
      const c = calculateJubileeAndShemitah(y);
      if (c.isJubilee) {
        parts.push(markHtml('jubilee-marker-timeline', y, start, `Jubilee Year - ${y} AM`));
      } else if (c.isShemitah) {
        parts.push(markHtml('shemitah-marker-timeline', y, start, `Shemitah Year - ${y} AM`));
      }
      if (y < TIMELINE_YEARS && leapFlags[y]) {
        parts.push(markHtml('leap-marker-timeline', y, start, `Leap Year - ${y} AM`));
      }
    }
    parts.push('</div>');
  }
  if (todayAm != null && todayAm >= 0 && todayAm <= TIMELINE_YEARS) {
    parts.push(
      `<div class="today-marker-timeline" style="left:${pct(todayAm)}" title="Today - ${formatAMYear(todayAm)}"></div>`,
    );
  }
  return parts.join('');
}

/** "1 AM", "50 AM" … "6950 AM", "7000 AM" along the label strip. */
export function amLabelsHtml() {
  const years = [1];
  for (let y = 50; y < TIMELINE_YEARS; y += 50) years.push(y);
  years.push(TIMELINE_YEARS);
  return years
    .map((y) => {
      const end = y === TIMELINE_YEARS ? ' timeline-label-end' : '';
      return `<div class="timeline-label${end}" style="left:${pct(y)}">${y} AM</div>`;
    })
    .join('');
}

/** Gregorian years under AM 1 and under every Jubilee year. */
export function gregorianLabelsHtml() {
  const years = [1];
  for (let y = 50; y <= TIMELINE_YEARS; y += 50) years.push(y);
  return years
    .map((y) => {
      const end = y === TIMELINE_YEARS ? ' timeline-label-end' : '';
      return (
        `<div class="timeline-label jubilee-greg-label${end}" style="left:${pct(y)}">` +
        `${formatBcYear(gregorianYearOfAmStart(y))}</div>`
      );
    })
    .join('');
}
