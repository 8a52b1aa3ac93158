// A due reminder as a desktop notification, posted through the host when the
// page runs inside it: the event's title, and the time until it with its date
// in both calendars. A click on the notification opens that day's events.
// Without the host, or when the desktop has no notification service, the
// reminder glows and pings in the page as before.
import {
  calculateAMFromGregorian,
  formatDateKeyForDisplay,
  formatTimeWithAMPM,
} from '../../engine/index.js';
import { getHostBridge } from '../../platform/hostBridge.js';
import { calculateTimeUntil } from './reminders.js';

// The host's limits on a notice (it refuses anything longer).
export const MAX_TITLE_CHARS = 200;
export const MAX_BODY_CHARS = 1000;
const GREGORIAN_KEY = /^-?\d{1,6}-\d{2}-\d{2}$/;
// eslint-disable-next-line no-control-regex
const CONTROL = /[\u0000-\u001f\u007f]+/g;

/** One line of plain text of at most `max` characters (whole code points). */
function plainLine(text, max) {
  const chars = [
    ...String(text ?? '')
      .replace(CONTROL, ' ')
      .trim(),
  ];
  return chars.length > max ? chars.slice(0, max - 1).join('') + '…' : chars.join('');
}

/**
 * The notice for an event's occurrence on Gregorian day `dateKey` at `moment`,
 * as shown at `shownAt` (now unless given): {title, body, dateKey}, plain text
 * within the host's limits.
 */
export function reminderNotice(event, dateKey, moment, shownAt = undefined) {
  const until = calculateTimeUntil(moment, shownAt);
  const at = formatTimeWithAMPM(event.time);
  const when = [until ? `In ${until}` : 'Now', at ? `at ${at}` : ''].filter(Boolean).join(', ');
  const am = calculateAMFromGregorian(dateKey);
  const dates = [formatDateKeyForDisplay(dateKey), am?.amMonth ? am.display : '']
    .filter(Boolean)
    .join(' · ');
  return {
    title: plainLine(event.title, MAX_TITLE_CHARS) || 'Reminder',
    body: plainLine(when, MAX_BODY_CHARS / 2) + '\n' + plainLine(dates, MAX_BODY_CHARS / 2 - 1),
    dateKey,
  };
}

let unavailableLogged = false;

/** Posts a notice when the host offers notifications; resolves once it is posted or refused. */
function post(notice) {
  const notifications = getHostBridge()?.notifications;
  if (!notifications) return Promise.resolve();
  return notifications.postReminder(notice).catch((err) => {
    if (unavailableLogged) return;
    unavailableLogged = true;
    console.info('Reminders stay in the page; no desktop notification:', err.message);
  });
}

/** Posts the notice when the host offers notifications; a refusal is logged once. */
export function postReminderNotice(event, dateKey, moment) {
  return post(reminderNotice(event, dateKey, moment));
}

/** One notice for `count` further reminders; its click opens the first one's day. */
export function postReminderSummary(count, dateKey) {
  return post({
    title: `${count} more reminders`,
    body: 'They glow on their days in the calendar.',
    dateKey,
  });
}

/** A click on a notification (the host dispatches the event) opens that day's dialog. */
export function installReminderNotices(openDay) {
  window.addEventListener('talvo-reminder-activated', (event) => {
    const dateKey = event.detail?.dateKey;
    if (typeof dateKey === 'string' && GREGORIAN_KEY.test(dateKey)) openDay(dateKey);
  });
}
