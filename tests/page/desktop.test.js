// Keys of the shortcuts and the text of a reminder's desktop notification.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { shortcutAction } from '../../page/views/shortcutKeys.js';
import { reminderNotice, MAX_TITLE_CHARS } from '../../page/events/days/reminderNotice.js';
import { setNow } from '../../page/platform/clock.js';

after(() => setNow(null));

test('a key press maps to its shortcut only outside text fields and dialogs', () => {
  const free = { inField: false, inDialog: false };
  const cases = [
    [{ key: 'ArrowLeft' }, free, 'previousYear'],
    [{ key: ']' }, free, 'nextYear'],
    [{ key: 'T' }, free, 'today'],
    [{ key: '/' }, free, 'allEvents'],
    [{ key: '?' }, free, 'help'],
    [{ key: 'n' }, { inField: true, inDialog: false }, null],
    [{ key: 'e' }, { inField: false, inDialog: true }, null],
    [{ key: 't', ctrlKey: true }, free, null],
    [{ key: 'ArrowRight', altKey: true }, free, null],
    [{ key: 'X' }, free, 'exportCalendar'],
    [{ key: 'q' }, free, null],
    // Printing works from anywhere, a text field or a dialog included.
    [{ key: 'p', ctrlKey: true }, { inField: true, inDialog: true }, 'print'],
    [{ key: 'P', metaKey: true }, free, 'print'],
  ];
  for (const [event, where, expected] of cases) {
    assert.equal(shortcutAction(event, where), expected, JSON.stringify([event, where]));
  }
});

test('the notification names the event, the time left and the day in both calendars', () => {
  // Local wall-clock times: 14:00 now, the event at 16:30 on 19 March 2026.
  setNow(new Date(2026, 2, 19, 14, 0, 0));
  const moment = new Date(2026, 2, 19, 16, 30, 0);
  const notice = reminderNotice({ title: ' Dentist ', time: '16:30' }, '2026-03-19', moment);
  assert.deepEqual(notice, {
    title: 'Dentist',
    body: 'In 2 hours, at 4:30 PM\nMar 19, 2026 AD · 1 Nisan, 5951 AM',
    dateKey: '2026-03-19',
  });
});

test('a long or control-laden title stays one line within the host limit', () => {
  const notice = reminderNotice(
    { title: 'a\u0007b\nc' + '€'.repeat(400) },
    '2026-03-19',
    new Date('2026-03-19T00:00:00Z'),
  );
  assert.ok(!/[\u0000-\u001f]/.test(notice.title));
  assert.ok(notice.title.startsWith('a b c'));
  assert.equal([...notice.title].length, MAX_TITLE_CHARS);
  assert.equal(reminderNotice({ title: '  ' }, '2026-03-19', new Date()).title, 'Reminder');
});
