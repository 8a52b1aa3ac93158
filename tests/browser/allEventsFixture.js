// Stored events for the all-events tests: one-off Gregorian events (BC and AD),
// AM events and repeating series, as storage entries to seed a page with.
let nextId = 1700000000000;

/** A stored record with the fields the browser reads. */
export function record(fields) {
  nextId += 1000;
  return {
    title: 'Untitled',
    time: '',
    details: '',
    reminder: null,
    linkedEvents: [],
    endEventDate: null,
    id: nextId + 0.25,
    createdAt: '2024-01-01T00:00:00.000Z',
    updatedAt: '2024-01-01T00:00:00.000Z',
    ...fields,
  };
}

export const gregorian = (key, title, extra = {}) =>
  record({
    title,
    eventDate: key,
    gregorianDate: key,
    originalDate: key,
    createdWithCalendarType: 'gregorian',
    calendarScope: 'gregorian-only',
    ...extra,
  });

export const am = (year, month, day, title, extra = {}) =>
  record({
    title,
    eventDate: `AM-${year}-${month}-${day}`,
    gregorianDate: '',
    originalDate: `AM-${year}-${month}-${day}`,
    createdWithCalendarType: 'am',
    calendarScope: 'Talvo-only',
    amYear: year,
    amMonth: month,
    amDay: day,
    ...extra,
  });

/** Storage entries of day lists ({ dateKey: [records] }) and a repeating list. */
export function storageOf(dayLists, repeating = []) {
  const entries = {};
  for (const [key, list] of Object.entries(dayLists))
    entries[`am-events-${key}`] = JSON.stringify(list);
  if (repeating.length) entries['am-repeating-events'] = JSON.stringify(repeating);
  return entries;
}

/** Thirty events across BC, AD and AM years, with ends, details and a series. */
export function thirtyEvents() {
  const lists = {};
  const add = (key, rec) => (lists[key] ??= []).push(rec);
  const bc = [
    ['-3000-05-01', 'Founding of the first city'],
    ['-1445-04-15', 'Exodus from Egypt'],
    ['-586-08-10', 'Fall of the First Temple'],
    ['-43-03-15', 'Ides of March'],
    ['0-12-25', 'Nativity (1 BC)'],
  ];
  for (const [key, title] of bc) add(key, gregorian(key, title));
  const ad = [
    ['70-08-04', 'Fall of the Second Temple', { details: 'Titus burns the city.' }],
    ['1066-10-14', 'Battle of Hastings'],
    ['1492-10-12', 'Columbus lands', { endEventDate: '1493-03-15' }],
    ['1776-07-04', 'Declaration of Independence'],
    ['1969-07-20', 'Moon landing', { time: '20:17' }],
    ['2024-03-10', 'Spring planting', { details: 'Tomatoes & <peppers>' }],
    ['2024-03-20', 'Equinox picnic'],
    ['2024-03-20', 'Equinox prayers'],
    ['2024-03-21', 'Day after equinox'],
    ['2024-06-01', 'Summer trip', { endEventDate: '2024-07-15' }],
    ['2025-01-01', 'New year'],
    ['2026-04-01', 'Project start', { endEventDate: '2027-05-15' }],
    ['2030-09-09', 'Future reunion'],
  ];
  for (const [key, title, extra] of ad) add(key, gregorian(key, title, extra));
  const amDays = [
    [5784, 'Nisan', 1, 'New Year 5784'],
    [5784, 'Nisan', 14, 'Passover 5784'],
    [5784, 'Sivan', 31, 'Summer Tekufah'],
    [5784, 'Tishri', 10, 'Day of Atonement'],
    [5785, 'Adar', 30, 'Last of Adar'],
    [3000, 'Elul', 5, 'Middle ages of AM'],
    [100, 'Av', 9, 'Early AM remembrance'],
    [5950, 'Kislev', 25, 'Lights 5950'],
  ];
  for (const [y, m, d, title] of amDays) add(`AM-${y}-${m}-${d}`, am(y, m, d, title));
  const series = [
    gregorian('2000-05-05', 'Anniversary (yearly)', {
      isRepeating: true,
      repeatType: 'gregorian',
      repeatFrequency: 'yearly',
    }),
    am(5780, 'Nisan', 15, 'Feast series', {
      isRepeating: true,
      repeatType: 'am',
      repeatFrequency: 'yearly',
    }),
    gregorian('1990-01-01', 'Monthly meeting', {
      isRepeating: true,
      repeatType: 'gregorian',
      repeatFrequency: 'monthly',
    }),
    gregorian('2010-02-02', 'Checkup', {
      isRepeating: true,
      repeatType: 'gregorian',
      repeatFrequency: 'yearly',
    }),
  ];
  return storageOf(lists, series);
}
