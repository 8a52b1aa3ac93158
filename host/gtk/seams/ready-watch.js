// Automation only, in an isolated script world of the top frame: remembers
// whether the page's status line has said "ready", even if it changes again.
(() => {
  const saysReady = () => /ready/i.test(document.getElementById('status-msg')?.textContent ?? '');
  globalThis.talvoPageReady = new Promise((resolve) => {
    if (saysReady()) return resolve(true);
    const observer = new MutationObserver(() => {
      if (!saysReady()) return;
      observer.disconnect();
      resolve(true);
    });
    observer.observe(document, { subtree: true, childList: true, characterData: true });
  });
})();
