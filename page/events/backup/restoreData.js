// Putting a copy of the user's data back, as one change: in place of the
// stored data (a restore), or merged with them (the undo of Delete All, which
// puts back the events it removed and keeps those added since). The data
// being changed are kept as a copy first (when there are any), so that this
// can itself be undone; when that copy cannot be made nothing changes.
import { now } from '../../platform/clock.js';
import {
  buildBackupDocumentText,
  parseBackupDocument,
  stageDocumentReplacement,
} from '../../store/backupDocument.js';
import { commitUserChange } from '../../store/eventStorage.js';
import { stageEventMerge } from '../../store/importMerge.js';
import { keepCopy } from './keptCopies.js';
import { ListBatch, readGeneration } from '../../store/storeLists.js';
import { StoreWriteError } from '../../store/storeNotices.js';

const TITLES_SHOWN = 5;

/** What a parsed document holds: { events, repeating, holidays, titles (the first few) }. */
export function documentSummary(doc) {
  const dayRecords = Object.values(doc.events ?? {}).flat();
  const repeating = doc.repeatingEvents ?? [];
  const titles = [...dayRecords, ...repeating]
    .map((record) => (typeof record.title === 'string' ? record.title.trim() : ''))
    .filter(Boolean)
    .slice(0, TITLES_SHOWN);
  return {
    events: dayRecords.length + repeating.length,
    repeating: repeating.length,
    holidays: (doc.customHolidays ?? []).length,
    titles,
  };
}

/** The stored data as a document text, with its summary. */
export function currentData() {
  const text = buildBackupDocumentText();
  return { text, summary: documentSummary(JSON.parse(text)) };
}

/** A batch that merges the document's events into the stored ones (the holidays stay). */
function eventMergeBatch(doc) {
  const batch = new ListBatch();
  stageEventMerge(
    batch,
    { events: doc.events, repeatingEvents: doc.repeatingEvents },
    now().toISOString(),
  );
  return batch;
}

/**
 * Replaces the stored data with a document text's, or with mergeEvents merges
 * its events into them (the custom holidays stay). Resolves { ok: true, kept, replacedText, summary }
 * (kept: the name of the copy of the data replaced, null when there were
 * none; replacedText: their document) or { ok: false, error } with nothing
 * changed.
 */
export async function restoreDocumentText(text, { mergeEvents = false } = {}) {
  const parsed = parseBackupDocument(text);
  if (!parsed.ok) return parsed;
  const generation = readGeneration();
  const current = currentData();
  const hasData = current.summary.events > 0 || (!mergeEvents && current.summary.holidays > 0);
  let kept = null;
  if (hasData) {
    try {
      kept = await keepCopy(current.text);
    } catch (error) {
      console.error('Could not keep the current data:', error);
      return {
        ok: false,
        error: `your current data could not be kept first (${error?.message ?? error})`,
      };
    }
  }
  // A change made while the copy was being written is not in the copy: replace nothing.
  if (readGeneration() !== generation) {
    return { ok: false, error: 'your data changed meanwhile; please try again' };
  }
  try {
    commitUserChange(
      mergeEvents
        ? eventMergeBatch(parsed.doc)
        : stageDocumentReplacement(new ListBatch(), parsed.doc),
    );
  } catch (error) {
    if (!(error instanceof StoreWriteError)) throw error;
    return { ok: false, error: error.message, kept };
  }
  return { ok: true, kept, replacedText: current.text, summary: documentSummary(parsed.doc) };
}
