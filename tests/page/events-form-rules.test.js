// The event form's rules that need no page: the Gregorian year rule, the AM
// day range, the end line's duration, the first-occurrence test, and the
// hints under the reminder and repeat fields.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  clampAmDay,
  durationText,
  gregorianKeyFromFields,
  isOnFirstOccurrence,
  keyYearText,
  parseTimeText,
  reminderPreview,
  repeatSkipNote,
} from '../../page/events/dialog/eventFormRules.js';

describe('event form rules', () => {
  test('time field: digits with or without a colon, am/pm, empty is all day', () => {
    for (const [input, time] of [
      ['', ''],
      ['   ', ''],
      ['1030', '10:30'],
      ['10:30', '10:30'],
      ['10.30', '10:30'],
      ['930', '09:30'],
      ['0930', '09:30'],
      ['2215', '22:15'],
      [' 7:05 ', '07:05'],
      ['9', '09:00'],
      ['0', '00:00'],
      ['23:59', '23:59'],
      ['9:30 pm', '21:30'],
      ['12am', '00:00'],
      ['12:15 PM', '12:15'],
      ['1030a.m.', '10:30'],
    ]) {
      assert.deepEqual(parseTimeText(input), { time }, input);
    }
  });

  test('time field: impossible or unreadable times are refused with what to type', () => {
    for (const [input, reason] of [
      ['2400', /No such time of day/],
      ['25:00', /No such time of day/],
      ['10:75', /No such time of day/],
      ['13pm', /hour goes from 1 to 12/],
      ['0am', /hour goes from 1 to 12/],
      ['abc', /not a time/],
      ['1:5', /not a time/],
      ['12345', /not a time/],
      ['10:30:15', /not a time/],
    ]) {
      const { time, error } = parseTimeText(input);
      assert.equal(time, undefined, input);
      assert.match(error, reason, input);
      assert.match(error, /empty for an all-day event/, input);
    }
  });

  test('year rule: "0" and "-0" are year zero, a minus gives a negative key year', () => {
    for (const [input, year] of [
      ['0', '0'],
      ['-0', '0'],
      ['-44', '-44'],
      ['2024', '2024'],
      [' 7 ', '7'],
      ['', null],
      ['abc', null],
      ['1.5', null],
    ]) {
      assert.equal(keyYearText(input), year, JSON.stringify(input));
    }
    assert.equal(gregorianKeyFromFields('-0', '3', '5'), '0-03-05');
    assert.equal(gregorianKeyFromFields('2023', '2', '29'), null, 'no 29 February in 2023');
    assert.equal(gregorianKeyFromFields('2024', '', '29'), null);
  });

  test('AM day clamp on edits: above the month range → its maximum, empty or below 1 → 1', () => {
    assert.equal(clampAmDay('31', 'Tammuz'), 30);
    assert.equal(clampAmDay('31', 'Elul'), 31);
    assert.equal(clampAmDay('', 'Nisan'), 1);
    assert.equal(clampAmDay('0', 'Leap Week'), 1);
  });

  test('durations of the end line', () => {
    for (const [days, text] of [
      [1, '1 day'],
      [30, '30 days'],
      [45, '1 mo'],
      [365, '12 mos'],
      [366, '1 yr'],
      [400, '1.1 yrs'],
      [731, '2 yrs'],
    ]) {
      assert.equal(durationText(days), text, String(days));
    }
  });

  test('first occurrence: AM series by AM date, others by their start key, month and day normalised', () => {
    const am = { isRepeating: true, repeatType: 'am', amYear: 5950, amMonth: 'Iyar', amDay: 3 };
    assert.equal(isOnFirstOccurrence(am, '2025-04-20', { y: 5950, m: 'Iyar', d: '3' }), true);
    assert.equal(isOnFirstOccurrence(am, '2026-04-20', { y: 5951, m: 'Iyar', d: 3 }), false);
    const greg = { isRepeating: true, originalDate: '2024-3-5' };
    assert.equal(isOnFirstOccurrence(greg, '2024-03-05', null), true);
    assert.equal(isOnFirstOccurrence(greg, '2025-03-05', null), false);
    assert.equal(isOnFirstOccurrence({ title: 'one-off' }, '1999-01-01', null), true);
  });

  test('the reminder line says what the text will do, or that it is not understood', () => {
    assert.equal(reminderPreview(''), null);
    assert.deepEqual(reminderPreview('1 hour before'), {
      ok: true,
      text: '🔔 Chimes 1 hour before the event.',
    });
    assert.equal(reminderPreview('5').text, '🔔 Chimes 5 days before the event.');
    for (const text of ['1 month', '10 min', '0 days']) {
      assert.equal(reminderPreview(text).ok, false, text);
    }
  });

  test('the repeat note names the months or years a series skips', () => {
    const note = (fields) => repeatSkipNote({ unit: 'days', ...fields });
    assert.match(
      note({ calendarType: 'gregorian', frequency: 'monthly', month: '1', day: '31' }),
      /31st/,
    );
    assert.match(
      note({
        calendarType: 'gregorian',
        frequency: 'custom',
        unit: 'months',
        month: '1',
        day: '29',
      }),
      /29th/,
    );
    assert.match(
      note({ calendarType: 'gregorian', frequency: 'yearly', month: '2', day: '29' }),
      /leap years/,
    );
    assert.match(
      note({ calendarType: 'am', frequency: 'monthly', month: 'Sivan', day: '31' }),
      /Tekufah/,
    );
    assert.match(
      note({ calendarType: 'am', frequency: 'yearly', month: 'Leap Week', day: '3' }),
      /never occurs/,
    );
    for (const fields of [
      { calendarType: 'gregorian', frequency: 'monthly', month: '1', day: '28' },
      { calendarType: 'gregorian', frequency: 'yearly', month: '1', day: '31' },
      { calendarType: 'am', frequency: 'monthly', month: 'Nisan', day: '30' },
      { calendarType: 'am', frequency: 'weekly', month: 'Leap Week', day: '3' },
    ]) {
      assert.equal(note(fields), null, JSON.stringify(fields));
    }
  });
});
