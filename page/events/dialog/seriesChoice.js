// The question a change to one occurrence of a series asks: "This event
// only", "This and following" or "All events". A small dialog above the event
// dialog: it takes the focus, keeps Tab inside, closes on Escape (answering
// nothing) and gives the focus back. Its keys are taken before the event
// dialog's, so Escape never closes the event dialog under it.
import { keepFocusInside, rememberFocus } from '../../views/dialogKit.js';

const $ = (id) => document.getElementById(id);

let pending = null; // { resolve, giveFocusBack }

function finish(choice) {
  if (!pending) return;
  const { resolve, giveFocusBack } = pending;
  pending = null;
  const modal = $('series-choice-modal');
  modal.classList.remove('show', 'active');
  modal.setAttribute('aria-hidden', 'true');
  giveFocusBack();
  resolve(choice || null);
}

/**
 * Asks which occurrences a change applies to. Resolves "only", "following",
 * "all", or null when the user cancels.
 */
export function askSeriesScope({ title, text }) {
  finish(null);
  const modal = $('series-choice-modal');
  $('series-choice-title').textContent = title;
  $('series-choice-text').textContent = text;
  return new Promise((resolve) => {
    pending = { resolve, giveFocusBack: rememberFocus() };
    modal.classList.add('show', 'active');
    modal.setAttribute('aria-hidden', 'false');
    modal.querySelector('[data-choice="only"]').focus();
  });
}

/** Wires the dialog once at start-up. */
export function installSeriesChoice() {
  const modal = $('series-choice-modal');
  if (!modal) return;
  const content = modal.querySelector('.modal-content');
  modal.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-choice]');
    if (button) finish(button.dataset.choice);
    else if (event.target === modal) finish(null);
  });
  // Caught on the way down, before the event dialog's own keys see them.
  document.addEventListener(
    'keydown',
    (event) => {
      if (!pending) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        finish(null);
      } else if (event.key === 'Tab') {
        event.stopPropagation();
        keepFocusInside(event, content);
      }
    },
    true,
  );
}
