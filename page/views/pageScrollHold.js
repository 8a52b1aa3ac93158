// Keeps the page behind an open dialog still. Hiding the document's overflow
// would do it too, but in the desktop web view that change lays out and
// repaints the whole page (thousands of elements) at every opening and
// closing. Instead, a wheel turn or a scrolling key that no scroll box inside
// the dialog can take is cancelled before it reaches the page.

// Scrolling keys and the direction they scroll in (Space: down, Shift+Space: up).
const KEY_DIRECTION = {
  ArrowUp: -1,
  PageUp: -1,
  Home: -1,
  ArrowDown: 1,
  PageDown: 1,
  End: 1,
  ' ': 1,
};
// Where a key edits or presses something rather than scrolls.
const KEYS_OWN_THEIR_KEYS =
  'input, textarea, select, [contenteditable=""], [contenteditable="true"]';
const SPACE_PRESSES = 'button, [role="button"], a[href], summary';

function scrollsVertically(el) {
  const { overflowY } = getComputedStyle(el);
  return (overflowY === 'auto' || overflowY === 'scroll') && el.scrollHeight > el.clientHeight;
}

function hasRoom(el, direction) {
  if (direction < 0) return el.scrollTop > 0;
  return el.scrollTop + el.clientHeight < el.scrollHeight - 1;
}

/** Whether a box between `from` and `dialog` (both included) can still scroll that way. */
function roomInside(from, dialog, direction) {
  if (!(from instanceof Element) || !dialog.contains(from) || direction === 0) return false;
  for (let el = from; el; el = el.parentElement) {
    if (scrollsVertically(el) && hasRoom(el, direction)) return true;
    if (el === dialog) break;
  }
  return false;
}

/**
 * Holds the page still while `dialog` (the overlay element) is open; answers
 * the function that lets it go.
 */
export function holdPageScroll(dialog) {
  const doc = dialog.ownerDocument;
  const onWheel = (event) => {
    if (!roomInside(event.target, dialog, Math.sign(event.deltaY))) event.preventDefault();
  };
  const onKeydown = (event) => {
    const direction = KEY_DIRECTION[event.key];
    if (!direction || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    const target = event.target;
    if (target instanceof Element && target.closest(KEYS_OWN_THEIR_KEYS)) return;
    if (event.key === ' ' && target instanceof Element && target.closest(SPACE_PRESSES)) return;
    const signed = event.key === ' ' && event.shiftKey ? -1 : direction;
    if (!roomInside(target, dialog, signed)) event.preventDefault();
  };
  dialog.addEventListener('wheel', onWheel, { passive: false });
  doc.addEventListener('keydown', onKeydown);
  return () => {
    dialog.removeEventListener('wheel', onWheel, { passive: false });
    doc.removeEventListener('keydown', onKeydown);
  };
}
