// The shape of an event record: every field the editor writes, at its empty
// value. Records made by the quick-add strip and read from calendar files start
// from it, so every record carries the same fields.

/** A record with every field the editor writes, at its empty value. */
export function blankRecord(title) {
  return {
    title,
    time: '',
    eventDate: '',
    details: '',
    reminder: null,
    hideUntilReminder: false,
    calendarScope: '',
    trackTime: false,
    showCountdown: false,
    countdownDays: 0,
    countdownStartAtZero: false,
    showCountdownBefore: false,
    countdownBeforeDays: 0,
    countdownBeforeStartAtZero: false,
    createdWithCalendarType: '',
    amMonth: null,
    amDay: null,
    amYear: null,
    gregorianDate: '',
    originalDate: '',
    linkedEvents: [],
    linkedEventsStartAtOne: false,
    endEventDate: null,
    endTime: null,
    endAMMonth: null,
    endAMDay: null,
    endAMYear: null,
  };
}
