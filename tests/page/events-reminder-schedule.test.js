// The reminder schedule the background service reads: instants of one-off and
// repeating events over the next 60 days, ids that name an occurrence, the
// span's edges and the bound on its size.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { setNow } from '../../page/platform/clock.js';
import { calculateAMFromGregorian } from '../../page/engine/index.js';
import {
  MAX_SCHEDULE_ENTRIES,
  buildReminderSchedule,
  missedReminders,
  reminderInstants,
} from '../../page/events/days/reminderSchedule.js';
import { useStorage } from './support/memoryStorage.js';

after(() => setNow(null));

const NOW = new Date(2026, 2, 10, 12, 0, 0); // 10 March 2026, 12:00 local
const at = (y, m, d, h = 0, min = 0) => new Date(y, m - 1, d, h, min, 0).getTime();

test('one-off events: the instant is the moment less the lead, from a day back to 60 days ahead', () => {
  const am = calculateAMFromGregorian('2026-03-20');
  useStorage({
    'am-events-2026-03-10': [
      { id: 1, title: 'Passed today', time: '11:00', reminder: '30 minutes' },
      { id: 2, title: 'Dentist', time: '16:30', reminder: '1 hour before' },
    ],
    // Due 70 days ahead, but two weeks' lead puts its instant inside the span.
    'am-events-2026-05-19': [{ id: 3, title: 'Far', time: '09:00', reminder: '2 weeks' }],
    'am-events-2026-05-20': [{ id: 4, title: 'Too far', time: '09:00', reminder: '1 day' }],
    'am-events-2026-03-09': [
      { id: 9, title: 'Over a day ago', time: '11:00', reminder: '1 minute' },
    ],
    'am-events-2026-03-12': [
      { id: 5, title: 'Not understood', reminder: '10 min' },
      { id: 6, title: 'Zero', reminder: '0 days' },
      { id: 7, title: 'No reminder' },
    ],
    [`am-events-AM-${am.amYear}-${am.amMonth}-${am.amDay}`]: [
      { id: 8, title: 'On the AM key', time: '08:00', reminder: '1 day' },
    ],
  });
  setNow(NOW);
  const schedule = buildReminderSchedule();
  assert.equal(schedule.from, NOW.getTime() - 86400000);
  assert.equal(schedule.until, NOW.getTime() + 60 * 86400000);
  assert.deepEqual(
    schedule.reminders.map(({ id, at, dateKey }) => ({ id, at, dateKey })),
    [
      { id: '1@2026-03-10', at: at(2026, 3, 10, 10, 30), dateKey: '2026-03-10' },
      { id: '2@2026-03-10', at: at(2026, 3, 10, 15, 30), dateKey: '2026-03-10' },
      { id: '8@2026-03-20', at: at(2026, 3, 19, 8, 0), dateKey: '2026-03-20' },
      { id: '3@2026-05-19', at: at(2026, 5, 5, 9, 0), dateKey: '2026-05-19' },
    ],
  );
  const dentist = schedule.reminders[1];
  assert.equal(dentist.title, 'Dentist');
  // Worded as seen at the instant, not when the schedule was written.
  assert.match(dentist.body, /^In 1 hour, at 4:30 PM\nMar 10, 2026/);
});

test('a repeating series gives one entry per occurrence, each id stable between builds', () => {
  useStorage({
    'am-repeating-events': [
      {
        id: 'w',
        title: 'Weekly',
        isRepeating: true,
        repeatType: 'gregorian',
        originalDate: '2026-03-11',
        repeatFrequency: 'weekly',
        time: '10:00',
        reminder: '1 day',
      },
    ],
  });
  setNow(NOW);
  const first = buildReminderSchedule().reminders;
  // 11 March … 6 May (the 11 March instant, 10 March 10:00, is within the day back).
  assert.equal(first.length, 9);
  assert.deepEqual(first[1], {
    id: 'w@2026-03-18',
    at: at(2026, 3, 17, 10),
    title: 'Weekly',
    body: 'In 1 day, at 10:00 AM\n' + first[1].body.split('\n')[1],
    dateKey: '2026-03-18',
  });
  setNow(new Date(2026, 2, 10, 9, 0, 0));
  assert.deepEqual(buildReminderSchedule().reminders, first);
});

test('a span in the past lists what fell inside it; a crowded store is cut to the earliest', () => {
  const daily = Array.from({ length: 40 }, (_, i) => ({
    id: `d${i}`,
    title: `Daily ${i}`,
    isRepeating: true,
    repeatType: 'gregorian',
    originalDate: '2026-01-01',
    repeatFrequency: 'daily',
    time: '12:00',
    reminder: '1 hour',
  }));
  useStorage({ 'am-repeating-events': daily });
  setNow(NOW);
  const missed = reminderInstants(at(2026, 3, 8, 12), NOW.getTime());
  assert.equal(missed.length, 80); // 9 and 10 March at 11:00, for each of the 40
  const all = buildReminderSchedule().reminders;
  assert.equal(all.length, MAX_SCHEDULE_ENTRIES);
  assert.ok(all.every((e, i) => i === 0 || all[i - 1].at <= e.at));
});

test('missed reminders: each occurrence once over the unseen spans, only the last two weeks', () => {
  useStorage({
    'am-events-2026-03-09': [{ id: 1, title: 'Yesterday', time: '18:00', reminder: '2 hours' }],
    'am-events-2026-03-10': [{ id: 2, title: 'This morning', time: '09:00', reminder: '1 hour' }],
    'am-events-2026-02-01': [{ id: 3, title: 'Long ago', time: '09:00', reminder: '1 hour' }],
    'am-events-2026-03-11': [{ id: 4, title: 'Tomorrow', time: '09:00', reminder: '2 hours' }],
  });
  setNow(NOW);
  const spans = [
    [at(2026, 1, 1), at(2026, 3, 9, 16)], // ends on the instant of "Yesterday": included
    [at(2026, 3, 9, 12), at(2026, 3, 10, 12)], // overlaps the first
    [at(2026, 3, 10, 8), at(2026, 3, 10, 8)], // empty: "from" is exclusive
  ];
  assert.deepEqual(
    missedReminders(spans).map((e) => e.title),
    ['Yesterday', 'This morning'],
  );
  assert.deepEqual(missedReminders([]), []);
});
