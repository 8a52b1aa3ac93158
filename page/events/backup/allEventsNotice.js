// The notice line of the all-events dialog: what Delete All or a restore did
// and where the copy of the data it replaced is kept, with an Undo button that
// puts that copy back. It lasts while the dialog stays open.
import { escapeHtml } from '../../views/markup.js';
import { undoDeleteAll } from './deleteAllEvents.js';
import { copyPlaceText } from './keptCopies.js';
import { restoreDocumentText } from './restoreData.js';
import { plural, summaryText } from './restoreMarkup.js';

const strip = () => document.getElementById('ae-notice');
let undo = null; // { keptText, mergeEvents }
let afterChange = () => {};

/** Shows a plain-text notice; undoable: { keptText, mergeEvents } adds the Undo button. */
export function showNotice(text, undoable = null) {
  undo = undoable;
  const button = undoable ? '<button type="button" class="ae-notice-undo">↶ Undo</button>' : '';
  strip().innerHTML = `<span class="ae-notice-text">${escapeHtml(text)}</span>${button}`;
  strip().hidden = false;
}

export function clearNotice() {
  undo = null;
  strip().hidden = true;
  strip().textContent = '';
}

/** " <what> is kept <where>; …" or "" when nothing was there to keep. */
export const keptSentence = (kept, what) =>
  kept ? ` ${what} is kept ${copyPlaceText(kept)}; “Restore…” lists it.` : '';

async function pressUndo(button) {
  const { keptText, mergeEvents } = undo;
  button.disabled = true;
  const result = mergeEvents ? await undoDeleteAll(keptText) : await restoreDocumentText(keptText);
  if (!result.ok) {
    showNotice(`⚠️ Nothing was undone: ${result.error}.`, { keptText, mergeEvents });
    return;
  }
  afterChange();
  const back = mergeEvents ? plural(result.summary.events, 'event') : summaryText(result.summary);
  showNotice(`↶ Undone: ${back} are back.${keptSentence(result.kept, 'What the undo replaced')}`);
}

/** onChange: refreshes the list and the calendar after an undo changed the data. */
export function installNotice({ onChange }) {
  afterChange = onChange;
  strip().addEventListener('click', (event) => {
    const button = event.target.closest('.ae-notice-undo');
    if (button && undo) pressUndo(button);
  });
}
