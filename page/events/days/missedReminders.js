// At start: the day a notification's "Open" asked for, and the short list of
// reminders that went off while neither the window nor the background service
// ran ("While the calendar was closed: …"), each opening its day.
import { getHostBridge } from '../../platform/hostBridge.js';
import { installDialogKeys, rememberFocus } from '../../views/dialogKit.js';
import { escapeHtml } from '../../views/markup.js';
import { missedReminders } from './reminderSchedule.js';

let giveFocusBack = null;

function listHtml(missed) {
  const items = missed
    .map(
      ({ title, body, dateKey }) =>
        `<li><button type="button" class="missed-reminder" data-date-key="${escapeHtml(dateKey)}">` +
        `<strong>${escapeHtml(title)}</strong> <span>${escapeHtml(body.replace('\n', ' · '))}</span>` +
        `</button></li>`,
    )
    .join('');
  return `<div class="modal-content shortcuts-panel" role="dialog" aria-modal="true" aria-labelledby="missed-reminders-title" tabindex="-1">
  <div class="shortcuts-header">
    <h2 id="missed-reminders-title">While the calendar was closed</h2>
    <button type="button" class="shortcuts-close" aria-label="Close">×</button>
  </div>
  <p>These reminders went off while the calendar was closed. Choose one to open its day.</p>
  <ul class="missed-reminders-list">${items}</ul>
</div>`;
}

function closeMissed() {
  const box = document.getElementById('missed-reminders');
  if (!box || box.hidden) return;
  box.hidden = true;
  giveFocusBack?.();
  giveFocusBack = null;
}

function showMissed(missed, openDay) {
  document.getElementById('missed-reminders')?.remove();
  const box = document.createElement('div');
  box.id = 'missed-reminders';
  box.className = 'shortcuts-overlay';
  box.innerHTML = listHtml(missed);
  document.body.appendChild(box);
  const panel = box.querySelector('.shortcuts-panel');
  box.addEventListener('click', (event) => {
    const item = event.target.closest('.missed-reminder');
    if (event.target === box || event.target.closest('.shortcuts-close')) closeMissed();
    if (!item) return;
    closeMissed();
    openDay(item.dataset.dateKey);
  });
  installDialogKeys(panel, { isOpen: () => !box.hidden, close: closeMissed });
  giveFocusBack = rememberFocus();
  panel.querySelector('.missed-reminder').focus({ preventScroll: true });
}

/** Asks the host what this start has to show; without the host there is nothing. */
export async function startReminderSession(openDay) {
  const reminders = getHostBridge()?.reminders;
  if (!reminders) return;
  let session;
  try {
    session = await reminders.beginSession();
  } catch (err) {
    console.warn('Missed reminders cannot be listed:', err.message);
    return;
  }
  if (session.openDay) openDay(session.openDay);
  const missed = missedReminders(session.unseen ?? []);
  if (missed.length) showMissed(missed, openDay);
}
