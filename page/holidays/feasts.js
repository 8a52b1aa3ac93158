// The built-in feasts of the Talvo calendar and the minor commemorative days,
// keyed by "<AM month>,<day>" (day 31 is the Tekufah day of its month). The
// counts run in steps of seven days from the first-fruits day before them.

/** Adds `names` under `key`, after any names already there. */
function put(table, key, ...names) {
  table[key] = [...(table[key] ?? []), ...names];
}

/** A count of seven weeks: day 7, 14, ... 49 from a first-fruits day. */
function putCount(table, label, days) {
  days.forEach((key, i) => put(table, key, `${label} ${(i + 1) * 7}`));
}

/** Numbered days of a feast week: "<label> 1" ... on consecutive days of one month. */
function putWeek(table, month, firstDay, count, name) {
  for (let i = 0; i < count; i++) put(table, `${month},${firstDay + i}`, name(i + 1));
}

function buildBaseHolidays() {
  const t = {};
  put(t, 'Nisan,1', 'Spring Day of Remembrance');
  put(t, 'Nisan,14', 'Passover');
  putWeek(t, 'Nisan', 15, 7, (n) => `Unleavened Bread ${n}`);
  put(t, 'Nisan,18', 'First Fruits of Barley');
  putCount(t, 'Counting of the Omer', [
    'Nisan,24',
    'Iyar,1',
    'Iyar,8',
    'Iyar,15',
    'Iyar,22',
    'Iyar,29',
    'Sivan,6',
  ]);
  put(t, 'Iyar,14', '2nd Passover');
  put(t, 'Iyar,16', 'Mid-Spring');
  put(t, 'Sivan,7', 'First Fruits of New Wheat', 'Pentecost (Shavuot)');
  putCount(t, 'Count to New Wine', [
    'Sivan,13',
    'Sivan,20',
    'Sivan,27',
    'Tammuz,3',
    'Tammuz,10',
    'Tammuz,17',
    'Tammuz,24',
  ]);
  put(t, 'Tammuz,1', 'Summer Day of Remembrance');
  put(t, 'Tammuz,25', 'First Fruits of New Wine');
  putCount(t, 'Count to New Oil', ['Av,1', 'Av,8', 'Av,15', 'Av,22', 'Av,29', 'Elul,6', 'Elul,13']);
  put(t, 'Av,16', 'Mid-Summer');
  put(t, 'Elul,14', 'First Fruits of New Oil');
  const tribes = [
    'Levi-Judah',
    'Benjamin & Joseph',
    'Reuben & Simeon',
    'Issachar & Zebulon',
    'Gad & Asher',
    'Dan & Naphtali',
  ];
  putWeek(t, 'Elul', 15, 6, (n) => `Wood Offering (${tribes[n - 1]})`);
  put(t, 'Tishri,1', 'Fall Day of Remembrance', 'Trumpets', '(Yom Teruah)');
  put(t, 'Tishri,10', 'Day of Atonement (Yom Kippur)');
  putWeek(t, 'Tishri', 15, 7, (n) => `Tabernacles ${n} (Sukkot)`);
  put(t, 'Tishri,22', 'Great Day (Shemini Atzeret)');
  put(t, 'Cheshvan,16', 'Mid-Fall');
  putWeek(t, 'Kislev', 25, 7, (n) => `Hanukkah ${n}`);
  put(t, 'Tevet,1', 'Winter Day of Remembrance', 'Hanukkah 8');
  put(t, 'Shevat,16', 'Mid-Winter');
  put(t, 'Adar,14', 'Purim');
  return t;
}

/** Feast key -> names, in the order they are shown. */
export const BASE_HOLIDAYS = Object.freeze(buildBaseHolidays());

/** Feast key -> names of the minor days, shown in small print. */
export const MINOR_HOLIDAYS = Object.freeze({
  'Nisan,10': ['Passover Lamb Chosen'],
  'Nisan,25': ['Freedom Day'],
  'Iyar,27': ['Ascension Day'],
});
