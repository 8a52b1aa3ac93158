// The main timeline hides the year labels that would read badly: those the
// viewing label lies on (two labels on top of each other read as neither)
// and those the scrolled window's edges cut in half.

/** Whether two boxes {left, right, top, bottom} share any area. */
function overlaps(a, b) {
  return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

/**
 * Indexes of the label boxes to hide: those not wholly inside the visible
 * span [view.left, view.right], and those meeting `cover` (or none when null).
 */
export function labelsToHide(boxes, view, cover) {
  const hide = new Set();
  boxes.forEach((box, i) => {
    if (box.left < view.left || box.right > view.right || (cover && overlaps(box, cover))) {
      hide.add(i);
    }
  });
  return hide;
}

const HIDDEN = 'label-hidden';

// The year labels never move inside the timeline's content once drawn, so
// their boxes are measured once per set of labels.
let measured = { first: null, labels: [], boxes: [] };

function boxIn(el, origin) {
  const r = el.getBoundingClientRect();
  return {
    left: r.left - origin.left,
    right: r.right - origin.left,
    top: r.top - origin.top,
    bottom: r.bottom - origin.top,
  };
}

/** Hides and shows the year labels of the timeline in `wrapper` for its scroll position. */
export function settleTimelineLabels(wrapper) {
  const content = wrapper.firstElementChild;
  const labels = [...wrapper.querySelectorAll('.timeline-label')];
  if (!content || !labels.length) return;
  const origin = content.getBoundingClientRect();
  if (!origin.width) return; // not laid out (hidden): nothing to measure
  if (measured.first !== labels[0] || measured.labels.length !== labels.length) {
    measured = { first: labels[0], labels, boxes: labels.map((el) => boxIn(el, origin)) };
  }
  const viewing = wrapper.querySelector('.viewing-label-dynamic');
  const view = { left: wrapper.scrollLeft, right: wrapper.scrollLeft + wrapper.clientWidth };
  const hide = labelsToHide(measured.boxes, view, viewing ? boxIn(viewing, origin) : null);
  measured.labels.forEach((el, i) => {
    if (el.classList.contains(HIDDEN) !== hide.has(i)) el.classList.toggle(HIDDEN);
  });
}

let pending = 0;

/** Settles the labels on the next frame, once however often it is asked before then. */
export function scheduleLabelSettle(wrapper) {
  if (pending) return;
  pending = requestAnimationFrame(() => {
    pending = 0;
    settleTimelineLabels(wrapper);
  });
}
