// The restore panel of the all-events dialog: lists the copies of the data
// the calendar keeps (each read and counted; a copy that cannot be read or
// parsed is shown as damaged with its reason), previews one against the
// current data, and restores it after keeping the current data as a copy.
// It is a dialog over the all-events dialog: it takes the focus, keeps Tab
// inside, closes on Escape and gives the focus back.
import { keepFocusInside, rememberFocus } from '../../views/dialogKit.js';
import { parseBackupDocument } from '../../store/backupDocument.js';
import { keptSentence, showNotice } from './allEventsNotice.js';
import { copyKind, listCopies, readCopy } from './keptCopies.js';
import { currentData, documentSummary, restoreDocumentText } from './restoreData.js';
import { copyListHtml, copyTimeText, previewHtml, summaryText } from './restoreMarkup.js';

const $ = (id) => document.getElementById(id);
const panel = () => $('restore-panel');
const body = () => $('restore-body');

let entries = [];
let texts = [];
let giveFocusBack = null;
let loadRun = 0;
let afterRestore = () => {};

export const isRestoreOpen = () => panel()?.hidden === false;

/** Reads a listed copy: { kind, time, summary } or { kind, time, error }; its text in texts. */
async function readEntry(copy) {
  const entry = { name: copy.name, kind: copyKind(copy.name), time: copyTimeText(copy.date) };
  let text;
  try {
    text = await readCopy(copy.name);
  } catch (error) {
    return { entry: { ...entry, error: `it could not be read (${error?.message ?? error})` } };
  }
  if (text == null) return { entry: { ...entry, error: 'the file is gone' } };
  const parsed = parseBackupDocument(text);
  if (!parsed.ok) return { entry: { ...entry, error: parsed.error } };
  if (copy.date == null) entry.time = copyTimeText(parsed.doc.timestamp);
  return { entry: { ...entry, summary: documentSummary(parsed.doc) }, text };
}

async function showList() {
  const run = ++loadRun;
  body().innerHTML = '<p class="restore-status" role="status">Reading the snapshots…</p>';
  const read = [];
  try {
    for (const copy of await listCopies()) read.push(await readEntry(copy));
  } catch (error) {
    console.error('Could not list the snapshots:', error);
    if (run === loadRun) {
      body().innerHTML =
        '<p class="restore-status" role="status">⚠️ The list of snapshots could not be read.</p>';
    }
    return;
  }
  if (run !== loadRun || !isRestoreOpen()) return;
  entries = read.map((r) => r.entry);
  texts = read.map((r) => r.text ?? null);
  body().innerHTML = copyListHtml(entries);
}

function showPreview(index) {
  loadRun++;
  body().innerHTML = previewHtml(entries[index], currentData().summary);
  body().dataset.index = String(index);
  body().querySelector('.restore-back-btn').focus();
}

async function applyCopy(button) {
  const index = Number(body().dataset.index);
  const entry = entries[index];
  const status = body().querySelector('.restore-status');
  for (const b of body().querySelectorAll('button')) b.disabled = true;
  status.textContent = 'Restoring…';
  const result = await restoreDocumentText(texts[index]);
  if (!result.ok) {
    status.textContent = `⚠️ Nothing was restored: ${result.error}.`;
    for (const b of body().querySelectorAll('button')) b.disabled = false;
    button.focus();
    return;
  }
  closeRestorePanel();
  afterRestore();
  showNotice(
    `↶ Restored the ${entry.kind.toLowerCase()} of ${entry.time}: ` +
      `${summaryText(result.summary)}.${keptSentence(result.kept, 'A copy of your data from before')}`,
    { keptText: result.replacedText, mergeEvents: false },
  );
}

function onClick(event) {
  const button = event.target.closest('button');
  if (!button || button.disabled) return;
  if (button.id === 'restore-close-btn') closeRestorePanel();
  else if (button.classList.contains('restore-preview-btn'))
    showPreview(Number(button.dataset.index));
  else if (button.classList.contains('restore-back-btn')) {
    panel().focus();
    showList();
  } else if (button.classList.contains('restore-apply-btn')) applyCopy(button);
}

export function openRestorePanel() {
  giveFocusBack = rememberFocus();
  panel().hidden = false;
  panel().focus();
  showList();
}

export function closeRestorePanel() {
  if (!isRestoreOpen()) return;
  loadRun++;
  panel().hidden = true;
  body().textContent = '';
  entries = [];
  texts = [];
  giveFocusBack?.();
  giveFocusBack = null;
}

/** The panel's keys while it is open (the all-events dialog hands them over): Escape, Tab. */
export function onRestoreKeydown(event) {
  if (event.key === 'Escape') {
    event.preventDefault();
    closeRestorePanel();
  } else if (event.key === 'Tab') {
    keepFocusInside(event, panel());
  }
}

/** onRestored: refreshes the list and the calendar after a restore. */
export function installRestorePanel({ onRestored }) {
  afterRestore = onRestored;
  panel().addEventListener('click', onClick);
}
