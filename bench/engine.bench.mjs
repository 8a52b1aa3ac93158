// Calendar engine: building the default calendar arrays, and converting every
// day of the range to its AM date, beside @hebcal/core's day-to-date
// conversion (new HDate(date)) over the same number of days.
import { HDate } from '@hebcal/core';
import { medianMs, row } from './lib.mjs';
import {
  AM_ANCHOR_YEAR,
  DEFAULT_CALENDAR_UPPER_YEAR,
  getCalendarArrays,
  gregorianJdnToamParts,
  prolepticGregorianToJdn,
} from '../page/engine/index.js';
import { buildCalendarArrays } from '../page/engine/amCalendar.js';

const buildMs = await medianMs(() => buildCalendarArrays(DEFAULT_CALENDAR_UPPER_YEAR), {
  runs: 31,
  warmup: 3,
});

const { adar31Secs, leapFlags, adar31Jdns } = getCalendarArrays();
const firstDay = prolepticGregorianToJdn(-3925, 3, 20);
const lastDay = prolepticGregorianToJdn(3079, 3, 18);
const dayCount = lastDay - firstDay + 1;

let sink = 0;
const oursMs = await medianMs(
  () => {
    for (let jdn = firstDay; jdn <= lastDay; jdn++) {
      sink += gregorianJdnToamParts(jdn, adar31Secs, leapFlags, AM_ANCHOR_YEAR, adar31Jdns).amYear;
    }
  },
  { runs: 5, warmup: 1 },
);

// Hebrew dates exist from 3761 BC on, so the peer's days start in 3701 BC.
const peerStartMs =
  Date.UTC(2000, 0, 1) + (prolepticGregorianToJdn(-3700, 1, 1) - 2451545) * 86400000;
const peerMs = await medianMs(
  () => {
    const date = new Date(peerStartMs);
    for (let i = 0; i < dayCount; i++) {
      date.setTime(peerStartMs + i * 86400000);
      sink += new HDate(date).getFullYear();
    }
  },
  { runs: 5, warmup: 1 },
);

const days = dayCount.toLocaleString('en-US');
row('engine', 'build default calendar arrays', buildMs, 'ms', '≤ 5 ms');
row('engine', `gregorianJdnToamParts, ${days} days`, oursMs, 'ms', '≤ 1000 ms');
row('engine', '@hebcal/core new HDate(date), same days', peerMs, 'ms');
row(
  'engine',
  'day conversion speed-up over @hebcal/core',
  `${(peerMs / oursMs).toFixed(1)}×`,
  '',
  '≥ 3×',
);
if (Number.isNaN(sink)) console.log(sink);
