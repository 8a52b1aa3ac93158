// Tooltips must not stay on top of a dialog that has just opened. The page's
// own tooltip layers are simply hidden. A native tooltip (an element's title)
// is the web view's: WebKitGTK shows it for the element last under the
// pointer and checks again only when the pointer moves, so a tooltip whose
// timer ran out just after the click appears over the new dialog and stays.
// A box that scrolls under the unmoved pointer makes the web view look there
// again, where it now finds the dialog: a 4-pixel box put under the pointer
// and scrolled by one pixel does that. (Scrolling the page would repaint the
// whole window twice, on the frame that first shows the dialog and the next.)

const PAGE_TOOLTIPS = '.timeline-tooltip';
const PROBE_SIZE = 4;

// Where the pointer last was over the page (client coordinates); null until it moves.
let pointer = null;

/** Follows the pointer, so a dialog knows where a native tooltip may be. */
export function trackPointer(doc = document) {
  const note = (event) => {
    pointer = { x: event.clientX, y: event.clientY };
  };
  doc.addEventListener('pointermove', note, { capture: true, passive: true });
  doc.addEventListener('pointerdown', note, { capture: true, passive: true });
}

function scrollUnderPointer(doc, { x, y }) {
  const box = doc.createElement('div');
  box.style.cssText =
    `position:fixed;left:${x - PROBE_SIZE / 2}px;top:${y - PROBE_SIZE / 2}px;` +
    `width:${PROBE_SIZE}px;height:${PROBE_SIZE}px;overflow:hidden;z-index:2147483647`;
  box.innerHTML = `<div style="height:${2 * PROBE_SIZE}px"></div>`;
  doc.body.appendChild(box);
  box.scrollTop = 1;
  box.remove();
}

export function hideHoverTips(doc = document) {
  for (const tip of doc.querySelectorAll(PAGE_TOOLTIPS)) tip.style.display = 'none';
  const win = doc.defaultView;
  const at = pointer;
  if (!win || !at || !doc.body) return;
  // In the next frame, once the dialog is laid out under the pointer.
  win.requestAnimationFrame(() => scrollUnderPointer(doc, at));
}
