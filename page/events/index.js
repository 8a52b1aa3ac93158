// Public names of the events subsystem: so far the storage accessor that every
// stored setting and record goes through.
export { getStorage, setStorage } from './storage.js';
