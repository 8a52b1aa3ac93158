import ICAL from 'ical.js';
import { memoryStorage } from './bench/lib.mjs';
import { events5000 } from './bench/fixtures/events5000.mjs';
import { setStorage } from './page/platform/storage.js';
import { setNow, setTimeZone } from './page/platform/clock.js';
import { buildIcsExport, eventsToExport } from './page/events/icsFlows.js';
import { buildIcsText } from './page/events/icsWrite.js';
setNow(new Date('2026-06-01T12:00:00Z')); setTimeZone('Europe/Berlin');
const s = memoryStorage(); for (const [k,v] of Object.entries(events5000())) s.setItem(k,v); setStorage(s);
const best = {};
const t = (name, fn) => { const t0=performance.now(); const r=fn(); const d=performance.now()-t0; best[name]=Math.min(best[name]??1e9,d); return r; };
for (let r=0;r<6;r++){
  const items = t('collect', () => eventsToExport());
  const one = items.filter(i=>!i.record.isRepeating);
  const gs = items.filter(i=>i.record.isRepeating && i.record.repeatType!=='am');
  const ams = items.filter(i=>i.record.isRepeating && i.record.repeatType==='am');
  const opts={zone:'Europe/Berlin',now:new Date(),year:2026};
  t('oneoffs', () => buildIcsText(one, opts));
  t('greg series', () => buildIcsText(gs, opts));
  t('am series', () => buildIcsText(ams, opts));
  t('json ref', () => JSON.stringify(items));
  t('all', () => buildIcsExport());
}
console.log(best);
