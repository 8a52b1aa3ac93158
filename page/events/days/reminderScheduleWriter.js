// Keeps the profile's reminder schedule following the data: written at start,
// a second after a committed change (a burst of changes costs one build, and
// the build never delays the save itself), twice a day so the 60 days ahead
// stay 60 days while the window stays open, and before the window closes.
// Writes go one after the other.
import { getHostBridge } from '../../platform/hostBridge.js';
import { buildReminderSchedule } from './reminderSchedule.js';
import { onListsWritten } from '../../store/storeLists.js';

const SETTLE_MS = 1000;
const REFRESH_MS = 12 * 3600 * 1000;

let timer = null;
let writing = Promise.resolve();
let write = () => Promise.resolve();

function writeNow() {
  clearTimeout(timer);
  timer = null;
  writing = writing.then(write);
  return writing;
}

function writeSoon() {
  clearTimeout(timer);
  timer = setTimeout(writeNow, SETTLE_MS);
}

/** Writes a change still waiting at once; resolves when the last write has settled. */
export function flushReminderSchedule() {
  return timer ? writeNow() : writing;
}

export function installReminderSchedule() {
  const profile = getHostBridge()?.profile;
  if (!profile?.writeReminderSchedule) return;
  write = async () => {
    try {
      await profile.writeReminderSchedule(JSON.stringify(buildReminderSchedule()));
    } catch (err) {
      console.warn('The reminder schedule was not written:', err.message);
    }
  };
  onListsWritten(writeSoon);
  setInterval(writeSoon, REFRESH_MS);
  writeSoon();
}
