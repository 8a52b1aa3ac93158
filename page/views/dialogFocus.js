// Keyboard rules every dialog of the page follows while it is open: Tab and
// Shift+Tab cycle through its visible controls, Escape closes it. Opening
// remembers where the focus was so closing can give it back.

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
 * closing) has its propagation stopped and never reaches here.
 */
export function installDialogKeys(content, { isOpen, close }) {
  content.ownerDocument.addEventListener('keydown', (event) => {
    if (!isOpen()) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      close();
    } else if (event.key === 'Tab') {
      keepFocusInside(event, content);
    }
  });
}

/** Remembers the focused element and answers a function that gives the focus back to it. */
export function rememberFocus(doc = document) {
  const previous = doc.activeElement;
  return () => {
    if (previous && previous.isConnected && typeof previous.focus === 'function') previous.focus();
  };
}
