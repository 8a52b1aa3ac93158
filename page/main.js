// Entry of the page: wires the DOM at start-up and installs the page-wide
// names on window. Every other module stays free of document/window at import.
import './shell.css';

// ---- Subsystem wiring: each subsystem adds its imports and window names here. ----
// ---- End of subsystem wiring. ----

const SPLASH_FALLBACK_MS = 15000;
const SPLASH_FADE_MS = 600;

let splashDismissed = false;

function dismissSplash() {
  if (splashDismissed) return;
  splashDismissed = true;
  const splash = document.getElementById('Talvo-splash');
  if (!splash) return;
  splash.classList.add('fade-out');
  const remove = () => splash.remove();
  splash.addEventListener('transitionend', remove, { once: true });
  setTimeout(remove, SPLASH_FADE_MS);
}

function setStatus(message) {
  const status = document.getElementById('status-msg');
  if (status) status.textContent = message;
  if (/ready/i.test(message)) dismissSplash();
}

window._dismissSplash = dismissSplash;
window.setStatus = setStatus;
setTimeout(dismissSplash, SPLASH_FALLBACK_MS);

function start() {
  window.scrollTo(0, 0);
  setStatus('Calendar ready.');
}

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', start, { once: true });
} else {
  start();
}
