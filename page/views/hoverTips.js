// Tooltips must not stay on top of a dialog that has just opened. The page's
// own tooltip layers are simply hidden. A native tooltip (an element's title)
// is the web view's: WebKitGTK shows it for the element last under the
// pointer and checks again only when the pointer moves, so a tooltip whose
// timer ran out just after the click appears over the new dialog and stays.
// Scrolling the page makes the web view look under the unmoved pointer again,
// where it now finds the dialog, so a one-pixel scroll and back, a frame
// apart, takes such a tooltip away.

const PAGE_TOOLTIPS = '.timeline-tooltip';

export function hideHoverTips(doc = document) {
  for (const tip of doc.querySelectorAll(PAGE_TOOLTIPS)) tip.style.display = 'none';
  const win = doc.defaultView;
  if (!win) return;
  const step = win.scrollY > 0 ? -1 : 1;
  win.requestAnimationFrame(() => {
    const before = win.scrollY;
    win.scrollBy(0, step);
    const nudged = win.scrollY;
    // Back where it was, unless something else has scrolled the page meanwhile.
    if (nudged !== before) {
      win.requestAnimationFrame(() => {
        if (win.scrollY === nudged) win.scrollTo(win.scrollX, before);
      });
    }
  });
}
