// Keeps the profile's reminder schedule following the data: written at start
// and after every committed change (one write at a time; changes made while
// one is on its way are folded into the next), and again twice a day so the
// 60 days ahead stay 60 days while the window stays open.
import { getHostBridge } from '../platform/hostBridge.js';
import { buildReminderSchedule } from './reminderSchedule.js';
import { onListsWritten } from './storeLists.js';

const REFRESH_MS = 12 * 3600 * 1000;

export function installReminderSchedule() {
  const profile = getHostBridge()?.profile;
  if (!profile?.writeReminderSchedule) return;
  let writing = false;
  let again = false;
  let refresh = null;
  const write = async () => {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    do {
      again = false;
      clearTimeout(refresh);
      refresh = setTimeout(write, REFRESH_MS);
      try {
        await profile.writeReminderSchedule(JSON.stringify(buildReminderSchedule()));
      } catch (err) {
        console.warn('The reminder schedule was not written:', err.message);
      }
    } while (again);
    writing = false;
  };
  onListsWritten(write);
  setTimeout(write, 0);
}
