// The page's storage inside the desktop host: every stored key lives in the
// host's database, and the page holds a copy of all of them in memory, so
// reads stay synchronous and as cheap as a Map. Writes change the copy at
// once and go to the host as transactions: everything written during one
// task forms one transaction, sent after the task; while one is on its way,
// later writes wait and travel together in the next. flushed() tells when
// the writes made so far are on disk.
//
// A transaction the host refuses (a full disk, a failing disk) puts back
// the values the database still holds: those of the refused transaction and
// of every write queued after it, which was made on top of it. Listeners
// hear of the refusal, so the user is told and the view drawn again.
import { MemoryStorage } from './memoryStorage.js';

/** Why the host refused a transaction: "full" (no room on the disk) or "failed". */
export function refusalKind(error) {
  return /^full:/.test(String(error?.message ?? '')) ? 'full' : 'failed';
}

export class DatabaseStorage extends MemoryStorage {
  /**
   * profile: the host's profile service (commitStore(text) → promise);
   * items: [[key, value], ...] as the database holds them.
   */
  constructor(profile, items = []) {
    super(items);
    this.profile = profile;
    this.onDisk = new Map(); // key → the value the database holds (null: absent), for keys written since
    this.queued = new Map(); // key → value (null: removal) not yet sent
    this.sending = false; // a transaction is on its way
    this.refusalListeners = new Set();
    this.idle = Promise.resolve(true);
    this.settleIdle = null; // set while writes are not all on disk
    this.flushScheduled = false;
  }

  setItem(key, value) {
    this.write(String(key), String(value));
  }

  removeItem(key) {
    if (this.values.has(String(key))) this.write(String(key), null);
  }

  /** Calls fn(kind, error) when the host refuses a transaction; kind "full" or "failed". */
  onRefusal(fn) {
    this.refusalListeners.add(fn);
    return () => this.refusalListeners.delete(fn);
  }

  /**
   * Resolves true once every write made so far is on disk, false when one of
   * them was refused (and so put back).
   */
  flushed() {
    return this.idle;
  }

  write(key, value) {
    if (!this.onDisk.has(key)) this.onDisk.set(key, this.getItem(key));
    if (value === null) super.removeItem(key);
    else super.setItem(key, value);
    this.queued.set(key, value);
    if (!this.settleIdle) this.idle = new Promise((resolve) => (this.settleIdle = resolve));
    if (this.flushScheduled) return;
    this.flushScheduled = true;
    queueMicrotask(() => {
      this.flushScheduled = false;
      if (!this.sending) this.sendQueued();
    });
  }

  sendQueued() {
    if (this.queued.size === 0) {
      this.settleIdle?.(true);
      this.settleIdle = null;
      return;
    }
    const changes = this.queued;
    this.queued = new Map();
    const set = [];
    const remove = [];
    for (const [key, value] of changes) {
      if (value === null) remove.push(key);
      else set.push([key, value]);
    }
    this.sending = true;
    Promise.resolve()
      .then(() => this.profile.commitStore(JSON.stringify({ set, remove })))
      .then(
        () => this.committed(changes),
        (error) => this.refused(error),
      );
  }

  committed(changes) {
    this.sending = false;
    for (const [key, value] of changes) {
      // A key written again meanwhile keeps a pending value: what is on disk is now this one.
      if (this.queued.has(key)) this.onDisk.set(key, value);
      else this.onDisk.delete(key);
    }
    this.sendQueued();
  }

  refused(error) {
    this.sending = false;
    for (const [key, value] of this.onDisk) {
      if (value === null) super.removeItem(key);
      else super.setItem(key, value);
    }
    this.onDisk.clear();
    this.queued.clear();
    console.error('The database refused a change:', error);
    this.settleIdle?.(false);
    this.settleIdle = null;
    const kind = refusalKind(error);
    for (const fn of this.refusalListeners) fn(kind, error);
  }
}
