// The 20-colour holiday palette, in the order the colour pickers list it.
export const HOLIDAY_PALETTE = Object.freeze(
  [
    ['default', 'Default Blue', '#0038b8'],
    ['blue', 'Blue', '#2563eb'],
    ['indigo', 'Indigo', '#4f46e5'],
    ['purple', 'Purple', '#8b5cf6'],
    ['violet', 'Violet', '#7c3aed'],
    ['pink', 'Pink', '#ec4899'],
    ['fuchsia', 'Fuchsia', '#c026d3'],
    ['rose', 'Rose', '#e11d48'],
    ['red', 'Red', '#dc2626'],
    ['orange', 'Orange', '#f97316'],
    ['amber', 'Amber', '#f59e0b'],
    ['yellow', 'Yellow', '#eab308'],
    ['lime', 'Lime', '#84cc16'],
    ['green', 'Green', '#059669'],
    ['emerald', 'Emerald', '#10b981'],
    ['teal', 'Teal', '#14b8a6'],
    ['cyan', 'Cyan', '#06b6d4'],
    ['sky', 'Sky Blue', '#0284c7'],
    ['brown', 'Brown', '#92400e'],
    ['gray', 'Gray', '#6b7280'],
  ].map(([key, label, color]) => Object.freeze({ key, label, color })),
);

export const DEFAULT_HOLIDAY_COLOR = '#0038b8';
const COLOR_OF_KEY = new Map(HOLIDAY_PALETTE.map((p) => [p.key, p.color]));

/** Text colour of a colour key; an absent or unknown key gives the default blue. */
export function holidayColor(key) {
  return COLOR_OF_KEY.get(key) ?? DEFAULT_HOLIDAY_COLOR;
}
