// This calendar's dialect of iCalendar: its product id, the UID domain of the
// events it makes, and its own properties. Every event carries its whole
// record (X-TALVO-RECORD) and the day list it is filed under, so reading a
// file written here loses nothing. Every .ics module takes ical.js from here,
// so the properties below are known to it before any text is read or written.
import ICAL from 'ical.js';

export const PRODUCT_ID = '-//Talvo Calendar//Talvo Calendar 1.0//EN';
export const RECORD_PROPERTY = 'x-talvo-record';
export const DATE_KEY_PROPERTY = 'x-talvo-date-key';
export const UID_DOMAIN = '@talvo-calendar';

// The calendar-wide names and this calendar's own properties hold text: known
// as such, they are escaped when written and unescaped when read, with or
// without a VALUE=TEXT parameter.
for (const name of [
  'x-wr-calname',
  'x-wr-caldesc',
  'x-wr-timezone',
  RECORD_PROPERTY,
  DATE_KEY_PROPERTY,
]) {
  ICAL.design.icalendar.property[name] ??= { defaultType: 'text' };
}

export { ICAL };
