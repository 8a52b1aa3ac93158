// Astronomy: a year of day phases, and one day's sky as the solar panel
// computes it (hourly positions of nine bodies plus their key-time searches).
import { medianMs, row } from './lib.mjs';
import {
  calculateMoonPhase,
  getTrueMoonInfo,
  calcSolarPos,
  calcMoonPos,
  findSolarKeyTimes,
  findMoonKeyTimes,
  findPlanetKeyTimes,
  PLANET_META,
} from '../page/astronomy/index.js';

const LEAP_YEAR_DAYS = [];
for (let m = 1; m <= 12; m++) {
  const days = new Date(Date.UTC(2024, m, 0)).getUTCDate();
  for (let d = 1; d <= days; d++) LEAP_YEAR_DAYS.push([2024, m, d]);
}

let sink = 0;

function yearOfPhases() {
  for (const [y, m, d] of LEAP_YEAR_DAYS) {
    sink += calculateMoonPhase(y, m, d);
    sink += getTrueMoonInfo(y, m, d).name.length;
  }
}

const LONDON = [51.5074, -0.1278];
const OFFSET = 1;
const DAYS = [
  [2024, 6, 21],
  [2024, 12, 21],
  [2025, 3, 20],
];

function daySky(i) {
  const [y, m, d] = DAYS[i % DAYS.length];
  const bodies = [calcSolarPos, calcMoonPos, ...PLANET_META.map((p) => p.fn)];
  for (let hour = 0; hour <= 24; hour++) {
    for (const fn of bodies) sink += fn(y, m, d, hour - OFFSET, ...LONDON).altitude;
  }
  const london = { year: y, month: m, day: d, lat: LONDON[0], lon: LONDON[1], offset: OFFSET };
  sink += findSolarKeyTimes(london).maxAlt;
  sink += findMoonKeyTimes(london).maxAlt;
  for (const planet of PLANET_META) {
    sink += findPlanetKeyTimes(planet.fn, london).maxAlt;
  }
}

row(
  'astronomy',
  'getTrueMoonInfo + calculateMoonPhase, 366 days',
  await medianMs(yearOfPhases, { runs: 21 }),
  'ms',
  '≤ 10 ms',
);
row(
  'astronomy',
  'one day sky (25 h x 9 bodies + key times)',
  await medianMs(daySky, { runs: 21 }),
  'ms',
  '≤ 20 ms',
);
if (Number.isNaN(sink)) console.error('astronomy bench: NaN result');
