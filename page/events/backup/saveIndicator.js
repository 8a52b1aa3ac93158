// The "saved" flash beside the backup button after every save.
const FLASH_MS = 2000;

export function triggerSync() {
  const indicator = globalThis.document?.getElementById('sync-status');
  if (!indicator) return;
  indicator.textContent = '💾 Saved';
  indicator.style.display = 'inline-block';
  setTimeout(() => {
    indicator.style.display = 'none';
  }, FLASH_MS);
}
