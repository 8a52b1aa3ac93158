// The store's behaviour on the host database's backend: the same tests as on
// localStorage's, with a host that commits at once.
import { useDatabaseBackend } from './storeFixture.js';

useDatabaseBackend();
await import('./events-store.test.js');
await import('./events-backup.test.js');
await import('./events-restore.test.js');
await import('./events-ids.test.js');
