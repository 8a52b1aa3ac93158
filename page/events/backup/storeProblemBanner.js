// The message at the top of the window when the store did not open as it
// should: the database could not be opened (what is shown is a snapshot,
// read-only, until the user chooses to continue with it), or the events
// could not be moved into the database (the old store serves this run).
import { escapeHtml } from '../../views/markup.js';

const BANNER_ID = 'store-problem';

function reasonOf(error) {
  const text = String(error?.message ?? error ?? '')
    .trim()
    .replace(/^The calendar.s database could not be opened:\s*/i, '');
  return text ? text[0].toUpperCase() + text.slice(1) : 'No reason was given.';
}

function eventCount(doc) {
  const count =
    Object.values(doc.events ?? {}).reduce((sum, list) => sum + list.length, 0) +
    (doc.repeatingEvents?.length ?? 0);
  return count === 1 ? '1 event' : `${count} events`;
}

function snapshotLine(snapshot) {
  if (!snapshot) {
    return 'No snapshot could be read either, so nothing is shown. Your database file has not been changed or removed.';
  }
  const taken = new Date(snapshot.date);
  const when = Number.isNaN(taken.getTime()) ? snapshot.name : taken.toLocaleString();
  return `Shown instead, read-only: the snapshot of ${when} (${eventCount(snapshot.doc)}). Your database file has not been changed or removed.`;
}

function bannerMarkup(state) {
  const { kind, error } = state.problem;
  if (kind === 'migration') {
    return `<p><strong>Your events could not be moved into the calendar's new database.</strong>
      ${escapeHtml(reasonOf(error))}. They stay where they were and the calendar uses them as before;
      the next start tries again.</p>`;
  }
  const action = state.snapshot
    ? 'Restore this snapshot and continue'
    : 'Start with an empty calendar';
  return `<p><strong>The calendar's database could not be opened.</strong>
      ${escapeHtml(reasonOf(error))}</p>
    <p>${escapeHtml(snapshotLine(state.snapshot))}</p>
    <p>To continue, the calendar moves the database file aside (it is kept beside the new one)
      and starts a new database with what is shown now.</p>
    <button type="button" data-store-action="continue">${escapeHtml(action)}</button>`;
}

/**
 * Shows the problem of `state` (storeState of the store's start-up), if any.
 * onContinue() is called for the user's choice to continue with what is shown;
 * it resolves when done, or rejects with the reason it could not.
 */
export function showStoreProblem(state, onContinue) {
  document.getElementById(BANNER_ID)?.remove();
  if (!state.problem) return;
  const banner = document.createElement('div');
  banner.id = BANNER_ID;
  banner.setAttribute('role', 'alert');
  banner.innerHTML = bannerMarkup(state);
  document.body.prepend(banner);
  const button = banner.querySelector('[data-store-action="continue"]');
  button?.addEventListener('click', async () => {
    button.disabled = true;
    try {
      await onContinue();
      banner.remove();
    } catch (error) {
      button.disabled = false;
      const failure = document.createElement('p');
      failure.textContent = `That did not work. ${reasonOf(error)} What is shown stays read-only.`;
      banner.append(failure);
    }
  });
}
