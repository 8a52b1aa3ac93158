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
