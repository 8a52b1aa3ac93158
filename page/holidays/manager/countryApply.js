// The country panel's logic: which catalogue rows its checklist ticks, and
// what Apply makes of the holiday list. Pure: Apply answers the whole new list
// and its counts, and the panel saves that list in one write, so a refused
// write leaves the stored list exactly as it was.

/** Records added from the panel for a country (its "panel holidays"). */
export const panelHolidaysOf = (records, countryKey) =>
  records.filter((r) => r?.countryBulkSource === countryKey);

/** The visibility the two view boxes stand for. */
export function visibilityFromBoxes(gregorian, talvo) {
  if (gregorian && talvo) return 'both';
  if (gregorian) return 'gregorian-only';
  if (talvo) return 'Talvo-only';
  return 'hidden';
}

/** The two view boxes for a visibility ("both" when absent). */
export function boxesFromVisibility(visibility = 'both') {
  return {
    gregorian: visibility === 'both' || visibility === 'gregorian-only',
    talvo: visibility === 'both' || visibility === 'Talvo-only',
  };
}

/**
 * One line per catalogue row: {row, added, optional, ticked}. Once the
 * country has panel holidays, or an Apply for it has been made (`applied`,
 * which covers an Apply that removed them all), a row is ticked exactly when
 * it is on the calendar, so a row the user removed stays unticked; before
 * that every row but the optional ones is offered ticked.
 */
export function checklistRows(catalogueRows, panelHolidays, applied = false) {
  const present = new Set(panelHolidays.map((r) => r.name));
  const mirrorCalendar = applied || present.size > 0;
  return catalogueRows.map((row) => {
    const added = present.has(row.name);
    const optional = Boolean(row.defaultUnchecked);
    return { row, added, optional, ticked: mirrorCalendar ? added : !optional };
  });
}

/** Number of distinct names among the panel holidays (the title's "on calendar"). */
export const namesOnCalendar = (panelHolidays) => new Set(panelHolidays.map((r) => r.name)).size;

/**
 * Apply for one country: the new holiday list and its counts.
 * - A panel holiday whose name has an unticked box is removed (every copy).
 * - A ticked name already present keeps its first copy (further copies are
 *   removed) and takes the new visibility; otherwise the catalogue row is added.
 * Panel holidays whose name has no box (renamed in the form) and holidays
 * that carry the country only in `country` are left alone.
 * newRecord(fields) gives an added record its id and times.
 */
export function planCountryApply({
  records,
  countryKey,
  catalogueRows,
  tickedNames,
  visibility,
  newRecord,
}) {
  const ticked = new Set(tickedNames);
  const boxed = new Set(catalogueRows.map((row) => row.name));
  const isPanel = (r) => r?.countryBulkSource === countryKey;
  let removed = 0;
  let updated = 0;
  let added = 0;

  const kept = new Set(); // names of this country's panel holidays already kept once
  const list = [];
  for (const record of records) {
    if (!isPanel(record) || !boxed.has(record.name)) {
      list.push(record);
    } else if (!ticked.has(record.name) || kept.has(record.name)) {
      removed++;
    } else {
      kept.add(record.name);
      if ((record.visibility || 'both') !== visibility) {
        list.push({ ...record, visibility });
        updated++;
      } else {
        list.push(record);
      }
    }
  }
  for (const row of catalogueRows) {
    if (!ticked.has(row.name) || kept.has(row.name)) continue;
    kept.add(row.name);
    list.push(
      newRecord({ ...row, country: countryKey, countryBulkSource: countryKey, visibility }),
    );
    added++;
  }
  return { list, added, updated, removed };
}

/** The status line of an Apply: its non-zero counts, or "No changes.". */
export function applyReport({ added, updated, removed }) {
  const parts = [];
  if (added) parts.push(`✅ ${added} added`);
  if (updated) parts.push(`🔄 ${updated} updated`);
  if (removed) parts.push(`🗑 ${removed} removed`);
  return parts.length ? parts.join(' · ') : 'No changes.';
}

/** The records Apply Colour recolours: those of the country by panel or by form. */
export const recolourTargets = (records, countryKey) =>
  records.filter((r) => r?.countryBulkSource === countryKey || r?.country === countryKey);
