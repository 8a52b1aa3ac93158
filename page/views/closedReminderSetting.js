// The setting "Remind me when the calendar is closed", in the shortcuts panel:
// it has the host install or remove the autostart entry that starts the
// background reminder service at login. Only inside the desktop host.
import { getHostBridge } from '../platform/hostBridge.js';

const MARKUP = `<div class="closed-reminders-setting">
  <label><input type="checkbox" id="closed-reminders-toggle"> Remind me when the calendar is closed</label>
  <p class="shortcuts-note" id="closed-reminders-note">Reminders arrive as desktop notifications from a small background program that starts when you log in.</p>
</div>`;

/** Adds the switch to `panel` when the host offers the service. */
export function installClosedReminderSetting(panel) {
  const reminders = getHostBridge()?.reminders;
  if (!reminders) return;
  panel.insertAdjacentHTML('beforeend', MARKUP);
  const toggle = panel.querySelector('#closed-reminders-toggle');
  const note = panel.querySelector('#closed-reminders-note');
  reminders
    .autostart()
    .then((on) => (toggle.checked = on === true))
    .catch(() => {});
  toggle.addEventListener('change', async () => {
    const wanted = toggle.checked;
    toggle.disabled = true;
    try {
      toggle.checked = (await reminders.setAutostart(wanted)) === true;
      note.textContent = toggle.checked
        ? 'On: reminders also arrive while the calendar is closed, from the next login on (and from now).'
        : 'Off: reminders arrive only while the calendar is open.';
    } catch (err) {
      toggle.checked = !wanted;
      note.textContent = `The setting could not be changed: ${err.message}.`;
    } finally {
      toggle.disabled = false;
    }
  });
}
