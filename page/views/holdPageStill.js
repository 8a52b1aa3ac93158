// The page behind a dialog stays still while the dialog is open. Hiding the
// overflow of the body alone made the web view lay out the whole page at
// every opening and closing; with the root's hidden too it costs no layout.

/** Stops the page from scrolling; returns the function that lets it scroll again. */
export function holdPageStill() {
  const html = document.documentElement;
  const saved = [html.style.overflow, document.body.style.overflow];
  html.style.overflow = 'hidden';
  document.body.style.overflow = 'hidden';
  return () => {
    [html.style.overflow, document.body.style.overflow] = saved;
  };
}
