// The rules every dialog of the page follows while it is open: Tab and
// Shift+Tab cycle through its visible controls, Escape closes it, and a press
// and release on the dark backdrop closes it. Opening remembers where the
// focus was so closing can give it back.

const FOCUSABLE =
  'button:not([disabled]), [href], input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function visibleControls(content) {
  return [...content.querySelectorAll(FOCUSABLE)].filter(
    (el) => el.getClientRects().length > 0 && !el.closest('[hidden]'),
  );
}

/** Tab and Shift+Tab cycle through the dialog's visible controls and never leave it. */
export function keepFocusInside(event, content) {
  const controls = visibleControls(content);
  if (!controls.length) return;
  const first = controls[0];
  const last = controls[controls.length - 1];
  const active = content.ownerDocument.activeElement;
  const inside = content.contains(active);
  if (event.shiftKey && (active === first || active === content || !inside)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !inside)) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * Installs the keys of one dialog: isOpen() says whether it is showing,
 * close() closes it. An Escape already handled inside (a drop-down list
 * closing) has its propagation stopped and never reaches here. A panel open
 * inside the dialog may take the keys first: ownKeys(event) answers true when
 * it handled the key. A dialog opened `above` another one hears its Escape and
 * Tab first (in the capture phase) and keeps them from the one below.
 */
export function installDialogKeys(
  content,
  { isOpen, close, ownKeys = () => false, above = false },
) {
  const onKeydown = (event) => {
    if (!isOpen() || ownKeys(event)) return;
    if (event.key !== 'Escape' && event.key !== 'Tab') return;
    if (above) event.stopPropagation();
    if (event.key === 'Escape') {
      event.preventDefault();
      close();
    } else {
      keepFocusInside(event, content);
    }
  };
  content.ownerDocument.addEventListener('keydown', onKeydown, { capture: above });
}

/**
 * Closes the dialog on a click that both starts and ends on its backdrop: a
 * press on a control that re-renders (and moves) before the release must not.
 */
export function closeOnBackdrop(backdrop, close) {
  let pressedOnBackdrop = false;
  backdrop.addEventListener('pointerdown', (event) => {
    pressedOnBackdrop = event.target === backdrop;
  });
  backdrop.addEventListener('click', (event) => {
    if (event.target === backdrop && pressedOnBackdrop) close();
    pressedOnBackdrop = false;
  });
}

/**
 * One modal dialog's mechanics: the backdrop `backdrop` around its `content`
 * closes on a press there, Escape closes it and Tab stays inside while isOpen().
 */
export function installModal(backdrop, { content, isOpen, close, ownKeys, above }) {
  closeOnBackdrop(backdrop, close);
  installDialogKeys(content, { isOpen, close, ownKeys, above });
}

/**
 * Remembers the focused element and answers a function that gives the focus
 * back to it (without scrolling the page to it when `preventScroll`).
 */
export function rememberFocus(doc = document, { preventScroll = false } = {}) {
  const previous = doc.activeElement;
  return () => {
    if (previous && previous.isConnected && typeof previous.focus === 'function') {
      previous.focus({ preventScroll });
    }
  };
}
