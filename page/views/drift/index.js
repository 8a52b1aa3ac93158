// The greatest-drifts block and the drift-chart dialog: public names and the
// page-wide ones (the markup's handlers and the open chart's state, SDC).
import {
  expandGreatestDrifts,
  collapseGreatestDrifts,
  showSeasonDriftChart,
  redrawSeasonDriftChart,
  sdcNavStartYear,
  sdcSkipStep,
  _sdcResetNavStep,
  getChartState,
  setChartState,
} from './driftCharts.js';

export {
  expandGreatestDrifts,
  collapseGreatestDrifts,
  showSeasonDriftChart,
  redrawSeasonDriftChart,
} from './driftCharts.js';

export const windowNames = {
  expandGreatestDrifts,
  collapseGreatestDrifts,
  showSeasonDriftChart,
  redrawSeasonDriftChart,
  sdcNavStartYear,
  sdcSkipStep,
  _sdcResetNavStep,
  get SDC() {
    return getChartState();
  },
  set SDC(state) {
    setChartState(state);
  },
};
