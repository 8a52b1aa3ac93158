// The colour pair of an event's countdown chips, picked from its title so
// that one event keeps one colour everywhere.
export const EVENT_COLOR_PALETTE = Object.freeze(
  [
    ['#fce7f3', '#ec4899'],
    ['#ede9fe', '#8b5cf6'],
    ['#dbeafe', '#3b82f6'],
    ['#d1fae5', '#10b981'],
    ['#fed7aa', '#f97316'],
    ['#fef3c7', '#eab308'],
    ['#fbcfe8', '#db2777'],
    ['#e0e7ff', '#6366f1'],
    ['#ccfbf1', '#14b8a6'],
    ['#fecaca', '#ef4444'],
  ].map(([bg, border]) => Object.freeze({ bg, border })),
);

/**
 * {bg, border} of a title: a string hash over its UTF-16 code units in which
 * only the shifted term wraps to 32 bits (h itself is kept exact), then
 * |h| mod 10.
 */
export function getEventColor(title) {
  const text = String(title ?? '');
  let h = 0;
  for (let i = 0; i < text.length; i++) h = text.charCodeAt(i) + (h << 5) - h;
  return EVENT_COLOR_PALETTE[Math.abs(h) % 10];
}
