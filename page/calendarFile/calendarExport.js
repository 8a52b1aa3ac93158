// Building the calendar file from what the page holds (the holidays the user
// added, the stored events, the user's zone) and saving it: through the
// desktop host's save dialog, else as a browser download. The build gives the
// window a turn after every year, so a long range keeps the page responsive.
import { getTodayInUserTimeZone } from '../engine/index.js';
import { eventsToExport } from '../events/ics/icsFlows.js';
import { datedFileName, downloadText } from '../events/backup/backupFlows.js';
import { readCustomHolidays } from '../holidays/customHolidays.js';
import { getTimeZone, now } from '../platform/clock.js';
import { getHostBridge } from '../platform/hostBridge.js';
import { buildCalendarFile } from './calendarBuild.js';

/** Resolves after the window has had a turn (input, painting) since the call. */
export const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

/** The calendar file of a choice, from the data the page holds now. */
export function buildCurrentCalendarFile(choice) {
  return buildCalendarFile(choice, {
    holidayRecords: readCustomHolidays(),
    eventItems: choice.categories.has('events') ? eventsToExport() : [],
    zone: getTimeZone(),
    now: now(),
    pause: nextTurn,
  });
}

/** This year and the next: the range the dialog offers first. */
export function defaultYears() {
  const { y } = getTodayInUserTimeZone();
  return { fromYear: y, toYear: y + 1 };
}

/** "talvo-calendar-2026-2027-2026-03-14.ics". */
export function calendarFileName({ fromYear, toYear }) {
  const years = fromYear === toYear ? `${fromYear}` : `${fromYear}-${toYear}`;
  return datedFileName(`talvo-calendar-${years}`, 'ics');
}

/** "3,652 Talvo dates, 724 Talvo feasts" of the counts by category. */
export function countsText(counts) {
  return Object.entries(counts)
    .map(([category, n]) => `${n.toLocaleString('en-US')} ${category}`)
    .join(', ');
}

/**
 * Builds and saves the file of a choice. Resolves to {status, message}:
 * status "saved" (a host file), "downloaded", "cancelled" or "failed"; the
 * message says in a sentence what happened.
 */
export async function exportCalendarFile(choice) {
  let built;
  try {
    built = await buildCurrentCalendarFile(choice);
  } catch (error) {
    console.error('The calendar file could not be built:', error);
    const reason = error instanceof RangeError ? error.message : 'its entries could not be made';
    return { status: 'failed', message: `No file was written: ${reason}` };
  }
  const fileName = calendarFileName(choice);
  const host = getHostBridge();
  const leftOut = built.leftOut.length
    ? ` ${built.leftOut.length} of your events could not be written (as in the .ics export).`
    : '';
  try {
    if (host?.dialog && host?.fs) {
      const path = await host.dialog.save({
        filters: [{ name: 'iCalendar', extensions: ['ics'] }],
        defaultPath: fileName,
      });
      if (path == null) return { status: 'cancelled', message: 'Nothing was saved.' };
      await host.fs.writeTextFile(path, built.text);
      return {
        status: 'saved',
        message: `✅ Saved ${countsText(built.counts)} to ${path}.${leftOut}`,
      };
    }
    downloadText(built.text, fileName, 'text/calendar');
  } catch (error) {
    console.error('The calendar file could not be saved:', error);
    return {
      status: 'failed',
      message: `❌ The calendar file could not be saved (${error.message}). No file was written; any earlier file there is unchanged.`,
    };
  }
  return {
    status: 'downloaded',
    message: `✅ ${fileName} was offered as a download: ${countsText(built.counts)}.${leftOut}`,
  };
}
