// The self-contained page of the location popup window. It asks for a
// high-accuracy position, stores it as the local-mode location, hands it to
// the opening page and closes itself; on failure it shows the error and stays.
// Pure: returns the document text.

const POPUP_SCRIPT = `
(function () {
  var heading = document.getElementById('h');
  var text = document.getElementById('t');
  var result = document.getElementById('r');
  var done = document.getElementById('d');
  var error = document.getElementById('e');
  var settled = false;
  function fail(message) {
    if (settled) return;
    settled = true;
    error.textContent = 'Error: ' + message;
    error.style.display = 'block';
  }
  if (!navigator.geolocation) { fail('Geolocation is not available.'); return; }
  // A web view without a location service may never answer: give up after the time-out.
  setTimeout(function () { fail('Timeout expired'); }, 10500);
  navigator.geolocation.getCurrentPosition(function (pos) {
    if (settled) return;
    settled = true;
    var lat = Math.round(pos.coords.latitude * 10000) / 10000;
    var lon = Math.round(pos.coords.longitude * 10000) / 10000;
    try {
      localStorage.setItem('solarLocation', JSON.stringify({ lat: lat, lon: lon, locName: '' }));
    } catch (e) {}
    try { if (window.opener) window.opener._locationResult = { lat: lat, lon: lon }; } catch (e) {}
    heading.textContent = 'Location found!';
    text.style.display = 'none';
    result.textContent = 'Lat: ' + lat + '   Lon: ' + lon;
    result.style.display = 'block';
    done.style.display = 'block';
    setTimeout(function () { window.close(); }, 1400);
  }, function (err) {
    fail(err && err.message ? err.message : 'Location unavailable');
  }, { enableHighAccuracy: true, timeout: 10000 });
})();
`;

export function buildLocatePopupHtml() {
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Talvo – Location</title>
<style>
  html, body { margin: 0; height: 100%; overflow: hidden; }
  body { background: #0f172a; color: #e2e8f0; font-family: system-ui, sans-serif;
    display: flex; flex-direction: column; align-items: center; justify-content: center;
    text-align: center; padding: 0 18px; box-sizing: border-box; }
  .pin { font-size: 40px; animation: pulse 1.2s ease-in-out infinite; }
  @keyframes pulse { 0%, 100% { transform: scale(1); opacity: 1; } 50% { transform: scale(1.18); opacity: 0.7; } }
  h1 { font-size: 17px; margin: 10px 0 6px; }
  p { font-size: 12px; color: #94a3b8; margin: 0; line-height: 1.4; }
  #r { display: none; font-family: ui-monospace, monospace; font-size: 12px; background: #1e293b;
    border-radius: 6px; padding: 6px 10px; margin-top: 8px; white-space: pre; }
  #d { display: none; color: #4ade80; font-size: 12px; margin-top: 8px; }
  #e { display: none; color: #f87171; font-size: 12px; margin-top: 8px; }
</style></head>
<body>
  <div class="pin">📍</div>
  <h1 id="h">Getting your location…</h1>
  <p id="t">Allow location access when prompted. This window closes automatically.</p>
  <div id="r"></div>
  <div id="d">✓ Saved — closing…</div>
  <div id="e"></div>
  <script>${POPUP_SCRIPT}</script>
</body></html>`;
}

export const LOCATE_POPUP_NAME = 'Talvo-locate';
export const LOCATE_POPUP_FEATURES =
  'width=320,height=260,resizable=no,scrollbars=no,toolbar=no,menubar=no,location=no,status=no';
