// A profile whose event database is written directly in the host's schema
// (one table of key → text; see README, "Where the data live"), by Python's
// sqlite3 module: one-off events of mixed scripts (Hebrew, Greek, emoji)
// spread over 1900–2100, event i titled "… i" on dayOfSeededEvent(i). Seeding
// 100,000 events this way takes a second, where the page would take minutes.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { makeTempDir } from './host-harness.js';

const SEED = `
import datetime, json, sqlite3, sys
path, count = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(path)
db.execute('PRAGMA journal_mode=WAL')
db.execute('CREATE TABLE IF NOT EXISTS items (key TEXT PRIMARY KEY, value TEXT NOT NULL)')
db.execute('PRAGMA user_version=1')
first = datetime.date(1900, 1, 1).toordinal()
days = {}
words = ['Ευρώ', 'אירוע', 'שבת', 'Σύνοδος', 'meeting', '🎉', '🌕', 'Tea']
for i in range(count):
    day = datetime.date.fromordinal(first + (i * 7919) % 73414).isoformat()
    title = ' '.join(words[(i + k) % len(words)] for k in range(3)) + f' {i}'
    days.setdefault(day, []).append({
        'id': 1700000000000 + i, 'title': title, 'time': '09:30',
        'details': 'Notes — ' + 'αβγ אבג ✨ ' * 4, 'reminder': '',
        'calendarScope': 'gregorian-only', 'createdWithCalendarType': 'gregorian',
        'eventDate': day, 'gregorianDate': day, 'linkedEvents': [],
        'createdAt': '2025-01-01T10:00:00.000Z', 'updatedAt': '2025-01-01T10:00:00.000Z'})
rows = [('am-events-' + d, json.dumps(l, ensure_ascii=False)) for d, l in days.items()]
rows += [('am-store-migrated', '2025-01-01T00:00:00.000Z'), ('am-data-generation', '1')]
db.executemany('INSERT OR REPLACE INTO items VALUES (?, ?)', rows)
db.commit()
db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
db.close()
`;

/** The day key of seeded event i. */
export function dayOfSeededEvent(i) {
  const day = new Date(Date.UTC(1900, 0, 1) + ((i * 7919) % 73414) * 86400000);
  return day.toISOString().slice(0, 10);
}

/** A fresh profile folder holding `count` seeded events; remove it with removeDir. */
export async function seededProfile(count) {
  const dir = await makeTempDir('talvo-seeded-');
  execFileSync('python3', ['-c', SEED, join(dir, 'events.db'), String(count)]);
  return dir;
}
