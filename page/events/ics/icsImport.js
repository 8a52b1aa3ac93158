// Merging the events read from a calendar file into the store as one batch.
// An event already here (the same id for an event this calendar wrote, the
// same UID for one from elsewhere) is updated where it is filed and never
// added twice; when another program changed its date it moves to its new day.
// Also the texts that tell the user what an import and an export did.
import { formatDateKeyForDisplay } from '../../engine/index.js';
import { idText, newEventId } from '../../store/eventIds.js';
import { UID_DOMAIN } from './icsFormat.js';
import { EVENTS_PREFIX, REPEATING_KEY, storageKeysWithPrefix } from '../../store/storeLists.js';

// What only this calendar knows of an event: kept when another program updates it.
const OWN_FIELDS = [
  'hideUntilReminder',
  'trackTime',
  'showCountdown',
  'countdownDays',
  'countdownStartAtZero',
  'showCountdownBefore',
  'countdownBeforeDays',
  'countdownBeforeStartAtZero',
  'linkedEvents',
  'linkedEventsStartAtOne',
  'createdAt',
];

/** Where every stored event is: id text → {keys, record}; and UID → id text. */
function indexStore(batch) {
  const byId = new Map();
  const byUid = new Map();
  for (const key of [...storageKeysWithPrefix(EVENTS_PREFIX), REPEATING_KEY]) {
    for (const record of batch.get(key)) {
      const id = idText(record.id);
      if (!byId.has(id)) byId.set(id, { keys: new Set(), record });
      byId.get(id).keys.add(key);
      if (typeof record.icsUid === 'string') byUid.set(record.icsUid, id);
    }
  }
  return { byId, byUid };
}

/** The id text of the stored event a UID names, or null. */
function storedIdOf(uid, index) {
  const fromUid = index.byUid.get(uid);
  if (fromUid !== undefined) return fromUid;
  if (!uid.endsWith(UID_DOMAIN)) return null;
  const id = idText(uid.slice(0, -UID_DOMAIN.length));
  return index.byId.has(id) ? id : null;
}

/**
 * Stages the incoming events ({uid, record, listKey, own?, seriesUid?,
 * overrideOf?}) into the batch; an override (overrideOf: its series' UID)
 * comes after its series and is linked to it by the series' id. Returns {added, updated, alreadySeries: [title]}: the single dates
 * of a series that is already stored here whole are not added.
 */
export function stageIcsEvents(batch, incoming, isoTime) {
  const index = indexStore(batch);
  const result = { added: 0, updated: 0, alreadySeries: [] };
  for (const item of incoming) {
    if (item.seriesUid && storedIdOf(item.seriesUid, index) !== null) {
      result.alreadySeries.push(item.record.title);
      continue;
    }
    const target = item.listKey ? EVENTS_PREFIX + item.listKey : REPEATING_KEY;
    const storedId = item.own ? idText(item.record.id) : storedIdOf(item.uid, index);
    const stored = storedId !== null ? index.byId.get(storedId) : undefined;
    let record = item.record;
    if (item.overrideOf) {
      const seriesId = storedIdOf(item.overrideOf, index);
      if (seriesId !== null) record = { ...record, seriesId };
    }
    if (!item.own) {
      const kept = stored ? Object.fromEntries(OWN_FIELDS.map((f) => [f, stored.record[f]])) : {};
      record = { ...record, ...kept, id: stored ? stored.record.id : newEventId() };
      record.createdAt ??= isoTime;
      record.updatedAt = isoTime;
    }
    const id = idText(record.id);
    let placed = false;
    for (const key of stored?.keys ?? []) {
      const list = batch.get(key);
      const rest = list.filter((r) => idText(r.id) !== id);
      if (key === target) {
        // Updated in place, so the day list keeps its order.
        rest.splice(
          list.findIndex((r) => idText(r.id) === id),
          0,
          record,
        );
        placed = true;
      }
      batch.set(key, rest);
    }
    if (!placed) {
      // get() answers the staged list or a fresh copy of the stored one: it is ours to extend.
      const list = batch.get(target);
      list.push(record);
      batch.set(target, list);
    }
    if (stored) result.updated++;
    else result.added++;
    index.byId.set(id, { keys: new Set([target]), record });
    if (typeof record.icsUid === 'string') index.byUid.set(record.icsUid, id);
  }
  return result;
}

// ---- Texts ----

const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
const MAX_LISTED = 8;

/** "“A” (reason), “B” (reason) and 3 more" lines. */
function listed(items, describe) {
  const lines = items.slice(0, MAX_LISTED).map((item) => `  • ${describe(item)}`);
  if (items.length > MAX_LISTED) lines.push(`  • … and ${items.length - MAX_LISTED} more`);
  return lines.join('\n');
}

/** The summary shown after an import. */
export function importSummaryText(read, staged) {
  const lines = [];
  const changed = staged.added + staged.updated;
  lines.push(
    changed ? '✅ Calendar file imported.' : 'ℹ️ Nothing was imported from the calendar file.',
  );
  lines.push('');
  lines.push(`Added: ${plural(staged.added, 'event')}`);
  lines.push(`Updated: ${plural(staged.updated, 'event')} already in your calendar (same UID)`);
  if (read.expanded.length) {
    lines.push('');
    lines.push(
      `Expanded: ${plural(read.expanded.length, 'repeating event')} whose rule a series here cannot hold ` +
        `(such as "the last weekday of the month", week numbers or several times a day) became single events ` +
        `from ${formatDateKeyForDisplay(read.expandFromKey)} to ${formatDateKeyForDisplay(read.expandUntilKey)}:`,
    );
    lines.push(
      listed(read.expanded, (e) => {
        const further = e.leftOut ? `; ${e.leftOut} dates further from today left out` : '';
        return `“${e.title}”: ${plural(e.count, 'date')}${further}`;
      }),
    );
  }
  const skipped = [...read.skipped];
  if (staged.alreadySeries.length) {
    const titles = [...new Set(staged.alreadySeries)];
    for (const title of titles) skipped.push({ title, reason: 'its series is already here whole' });
  }
  if (skipped.length) {
    lines.push('');
    lines.push(`Skipped: ${skipped.length}`);
    lines.push(listed(skipped, (s) => `“${s.title}”: ${s.reason}`));
  }
  if (read.notes.size) {
    lines.push('');
    lines.push('Not carried over:');
    const titles = (set) => [...set].map((title) => `“${title}”`).join(', ');
    lines.push(listed([...read.notes], ([text, set]) => `${text}: ${titles(set)}`));
  }
  return lines.join('\n');
}

/** The message shown after an export was written (`where`: the path or file name). */
export function exportSummaryText(built, where) {
  const lines = [`✅ Exported ${plural(built.written, 'event')} to:`, where];
  if (built.datedSeries) {
    lines.push('');
    lines.push(
      `${built.datedSeries} series repeating by Talvo months or years ` +
        'were written as their dates for the next 100 years.',
    );
  }
  if (built.leftOut.length) {
    lines.push('');
    lines.push(`⚠️ ${plural(built.leftOut.length, 'event')} could not be written:`);
    lines.push(
      listed(built.leftOut, ({ record, listKey, reason }) => {
        const day = listKey ?? record.originalDate ?? record.eventDate;
        return `“${record.title}” (${formatDateKeyForDisplay(day)}): ${reason}`;
      }),
    );
  }
  return lines.join('\n');
}
