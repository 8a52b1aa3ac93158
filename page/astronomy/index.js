// The astronomy subsystem's public names: lunar phases, the lunar eclipse
// catalogue, and positions and key times of the Sun, the Moon and the planets.
// Importing this module touches neither document nor window.
export {
  getMeeusNewMoonJde,
  getMeeusFirstQuarterJde,
  getMeeusFullMoonJde,
  getMeeusLastQuarterJde,
} from './meeusPhases.js';
export {
  calculateMoonPhase,
  getMoonPhaseInfo,
  getTrueMoonInfo,
  getTrueFullMoonJdn,
  getMoonPhaseSVG,
} from './moonPhase.js';
export {
  _NASA_ECLIPSE_CATALOG,
  getLunarEclipseForDay,
  getEclipseColorInfo,
  isEclipseVisibleFromLocation,
} from './eclipses.js';
export {
  calcSolarPos,
  calcMoonPos,
  calcMercuryPos,
  calcVenusPos,
  calcMarsPos,
  calcJupiterPos,
  calcSaturnPos,
  calcUranusPos,
  calcNeptunePos,
  PLANET_META,
  _az2compass,
} from './skyPositions.js';
export { findSolarKeyTimes, findMoonKeyTimes, findPlanetKeyTimes } from './keyTimes.js';
export { deltaTDays, solarLongitude, solarTermJd, localDayOf } from './solarTerms.js';
export { lunarElongation, elongationCrossing } from './moonLongitude.js';
