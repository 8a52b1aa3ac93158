// Public names of the calendar file: the Talvo calendar itself (AM dates,
// feasts, moons, holidays, the user's events) as an iCalendar file, the
// dialog that exports it, and the file kept up to date for other programs.
import { registerPageHooks } from '../platform/pageHooks.js';
import { installCalendarExport, openCalendarExport } from './exportDialog.js';
import { installKeptFile } from './keptFile.js';
import { buildCurrentCalendarFile } from './calendarExport.js';

export { buildCalendarFile, choiceProblem } from './calendarBuild.js';
export { CATEGORIES, CATEGORY_KEYS, calendarEntriesOfYear } from './calendarEntries.js';
export { exportCalendarFile, buildCurrentCalendarFile } from './calendarExport.js';
export { openCalendarExport, closeCalendarExport } from './exportDialog.js';
export { keptFileState, writeKeptFileNow } from './keptFile.js';

/** Start-up: the dialog and its hook, and the kept file following the data. */
export function install() {
  installCalendarExport();
  registerPageHooks({ openCalendarExport });
  installKeptFile();
}

/** The page-wide names main.js mirrors onto window. */
export const windowNames = { openCalendarExport, buildCurrentCalendarFile };
