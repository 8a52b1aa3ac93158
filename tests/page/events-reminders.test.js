// Reminder texts, the reminder window and the time-until wording, with the
// page clock pinned.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { setNow } from '../../page/platform/clock.js';
import {
  calculateTimeUntil,
  parseReminderText,
  reminderTextProblem,
  shouldShowReminder,
} from '../../page/events/index.js';

after(() => setNow(null));

test('reminder texts: whole numbers and whole unit words only; anything else is not understood', () => {
  const cases = [
    ['1 hour before', { value: 1, unit: 'hours' }],
    ['2 days', { value: 2, unit: 'days' }],
    ['3 Weeks Before', { value: 3, unit: 'weeks' }],
    ['remind me 15 minutes early', { value: 15, unit: 'minutes' }],
    ['  5  ', { value: 5, unit: 'days' }],
    ['1 day 2 hours', { value: 1, unit: 'days' }],
    ['2days', { value: 2, unit: 'days' }],
    ['1,000 days', { value: 1000, unit: 'days' }],
    ['0 days', { value: 0, unit: 'days' }],
    ['1.5 hours', null],
    ['12 weekdays', null],
    ['10 min', null],
    ['1 month', null],
    ['x15 minutes', null],
    ['-2 days', null],
    ['99999999999999999999 days', null],
    ['', null],
    [null, null],
  ];
  for (const [text, expected] of cases)
    assert.deepEqual(parseReminderText(text), expected, String(text));
  assert.match(reminderTextProblem('10 min'), /"10 min" is not understood/);
  assert.equal(reminderTextProblem('2 days before'), null);
  assert.equal(reminderTextProblem('  '), null);
});

test('reminder window: open from the window length before the moment up to, not including, the moment', () => {
  const moment = new Date(2026, 5, 10, 15, 0, 0);
  const at = (h, m, s) => {
    setNow(new Date(2026, 5, 10, h, m, s));
    return shouldShowReminder(moment, 2, 'hours');
  };
  assert.deepEqual(
    [at(12, 59, 59), at(13, 0, 0), at(14, 59, 59), at(15, 0, 0)],
    [false, true, true, false],
  );
  setNow(new Date(2026, 5, 9, 12, 0, 0));
  assert.equal(shouldShowReminder(moment, 0, 'days'), false);
  assert.equal(shouldShowReminder(moment, 1, 'months'), false);
  assert.equal(shouldShowReminder(moment, 2, 'days'), true);
});

test('time until: the largest whole unit, hours and minutes on the day itself, nothing once passed', () => {
  setNow(new Date(2026, 5, 10, 14, 0, 0));
  const day = (offset, h = 0, m = 0) => new Date(2026, 5, 10 + offset, h, m, 0);
  const cases = [
    [day(400), '1 year'],
    [day(45), '1 month'],
    [day(13), '1 week'],
    [day(1), '1 day'],
    [day(3), '3 days'],
    [day(0, 16, 30), '2 hours'],
    [day(0, 15, 0), '1 hour'],
    [day(0, 14, 5), '5 minutes'],
    [new Date(2026, 5, 10, 14, 0, 30), 'less than 1 minute'],
    [day(0, 13, 0), null],
    [day(-1, 20, 0), null],
  ];
  for (const [moment, expected] of cases)
    assert.equal(calculateTimeUntil(moment), expected, String(moment));
});
