// Draws the master timeline's marks onto one viewport-sized canvas. Thousands
// of positioned elements made every zoom step and every rebuild a layout of
// them all; a canvas redraw of the visible marks costs a few milliseconds.
// Marks of one colour and opacity are filled as one path.
import { ENTRY_COLORS } from './allEventsEntries.js';
import { markBox } from './masterTimelineLayout.js';

const BAR_OPACITY = 0.85;
const DIMMED_OPACITY = 0.12;
const RAISED_OUTLINE = '#1a202c';

function opacityOf(mark, search) {
  if (search.active && !search.matching.has(mark.entry)) return DIMMED_OPACITY;
  return mark.end > mark.start ? BAR_OPACITY : 1;
}

// Rounded ends only where they show: points and thin bars are plain rectangles.
const ROUNDED_FROM_PX = 8;

function addShape(path, box) {
  if (box.width >= ROUNDED_FROM_PX && path.roundRect) {
    path.roundRect(box.left, box.top, box.width, box.height, 3);
  } else path.rect(box.left, box.top, box.width, box.height);
}

/** Sizes the canvas to the viewport (device pixels) and returns its 2D context in CSS pixels. */
function prepare(canvas, width, height) {
  const ratio = globalThis.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(width * ratio));
  const h = Math.max(1, Math.round(height * ratio));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.clearRect(0, 0, width, height);
  return context;
}

/**
 * Draws the marks of layout at view into canvas (width × height CSS pixels).
 * search: { active, matching: Set of entries }; raised: a mark drawn last,
 * fully opaque and outlined (the one under the tooltip), or null.
 */
export function drawMarks(canvas, layout, view, { width, height, search, raised }) {
  const context = prepare(canvas, width, height);
  const groups = new Map(); // "colour|opacity" → { path, shapes }
  for (const mark of layout.marks) {
    if (mark === raised) continue;
    const box = markBox(mark, view, width);
    if (box.left > width || box.left + box.width < 0) continue;
    const key = `${mark.colorIndex}|${opacityOf(mark, search)}`;
    let group = groups.get(key);
    if (!group) groups.set(key, (group = { path: new Path2D(), shapes: new Set() }));
    // Zoomed out, many marks of a lane fall on the same pixels: draw those once.
    const shape = `${mark.lane}:${Math.round(box.left * 4)}:${Math.round(box.width * 4)}`;
    if (group.shapes.has(shape)) continue;
    group.shapes.add(shape);
    addShape(group.path, box);
  }
  for (const [key, { path }] of groups) {
    const [colorIndex, opacity] = key.split('|');
    context.globalAlpha = Number(opacity);
    context.fillStyle = ENTRY_COLORS[colorIndex];
    context.fill(path);
  }
  if (raised) {
    const path = new Path2D();
    addShape(path, markBox(raised, view, width));
    context.globalAlpha = 1;
    context.fillStyle = ENTRY_COLORS[raised.colorIndex];
    context.fill(path);
    context.strokeStyle = RAISED_OUTLINE;
    context.lineWidth = 1;
    context.stroke(path);
  }
  context.globalAlpha = 1;
}
