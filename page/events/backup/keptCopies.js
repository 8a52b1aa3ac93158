// Where copies of the user's data are kept and found again. Inside the desktop
// host: the snapshot files of the profile folder (latest, the dated days and
// the kept copies made before a wipe or a restore). In a plain browser: the
// snapshot in storage and the copies kept in memory while this page is open.
import { now } from '../../platform/clock.js';
import { getHostBridge } from '../../platform/hostBridge.js';
import { getStorage } from '../../platform/storage.js';
import { SNAPSHOT_KEY } from '../../store/storeLists.js';

const IN_MEMORY_PREFIX = 'kept-in-this-window-';
const keptInMemory = []; // [{ name, date, text }], newest last

function hostProfile() {
  const profile = getHostBridge()?.profile;
  return typeof profile?.listSnapshots === 'function' ? profile : null;
}

/** Where a kept copy goes: "profile" (host files) or "memory" (this page only). */
export const keptCopyPlace = () =>
  typeof hostProfile()?.preserveSnapshot === 'function' ? 'profile' : 'memory';

/** Keeps a document text as a copy; resolves to the copy's name. Rejects when it could not be kept. */
export async function keepCopy(text) {
  if (keptCopyPlace() === 'profile') {
    const name = await hostProfile().preserveSnapshot(text);
    if (typeof name !== 'string' || name === '') throw new Error('no copy was made');
    return name;
  }
  const date = now().toISOString();
  const name = `${IN_MEMORY_PREFIX}${keptInMemory.length + 1}`;
  keptInMemory.push({ name, date, text });
  return name;
}

/** The copies that can be restored, newest first: [{ name, date, size }]. */
export async function listCopies() {
  const profile = hostProfile();
  if (profile) {
    const list = await profile.listSnapshots();
    return Array.isArray(list) ? list : [];
  }
  const copies = keptInMemory
    .map(({ name, date, text }) => ({ name, date, size: text.length }))
    .reverse();
  const stored = getStorage()?.getItem(SNAPSHOT_KEY);
  if (stored) copies.unshift({ name: SNAPSHOT_KEY, date: null, size: stored.length });
  return copies;
}

/** The text of a listed copy; null when it is gone. */
export async function readCopy(name) {
  const profile = hostProfile();
  if (profile) return profile.readSnapshot(name);
  if (name === SNAPSHOT_KEY) return getStorage()?.getItem(SNAPSHOT_KEY) ?? null;
  return keptInMemory.find((copy) => copy.name === name)?.text ?? null;
}

/** What a copy is, from its name. */
export function copyKind(name) {
  if (name === 'latest.json' || name === SNAPSHOT_KEY) return 'Latest snapshot';
  if (/^snapshot-kept-/.test(name) || name.startsWith(IN_MEMORY_PREFIX)) return 'Kept copy';
  if (/^snapshot-\d{4}-\d\d-\d\d\.json$/.test(name)) return 'Daily copy';
  return 'Snapshot';
}

/** Where a kept copy of that name is, in a sentence for the user. */
export function copyPlaceText(name) {
  return name.startsWith(IN_MEMORY_PREFIX)
    ? 'in this window until it is closed or reloaded'
    : `in the profile folder as snapshots/${name}`;
}
