// The solar and sky panel of the day details dialog, its sky charts and the
// locating of the observer: public names and the page-wide ones.
import { SOLAR_STATE, renderSolarPanel, _drawSolarPanel } from './solarPanel.js';
import { getPopupLocationResult, setPopupLocationResult } from './locate.js';

export {
  SOLAR_STATE,
  renderSolarPanel,
  _drawSolarPanel,
  solarSectionMarkup,
  wireSolarSection,
  restoreSolarLocation,
  setSolarDialogDay,
  _solarBtnSetActive,
} from './solarPanel.js';
export { _parseDmStr, _ddToDmStr } from './solarPanelCoords.js';

/** The observer's location {lat, lon} once one is set, else null. */
export function observerLocation() {
  return SOLAR_STATE.lat != null && SOLAR_STATE.lon != null
    ? { lat: SOLAR_STATE.lat, lon: SOLAR_STATE.lon }
    : null;
}

export const windowNames = {
  SOLAR_STATE,
  renderSolarPanel,
  _drawSolarPanel,
  // The location popup hands its result over through window.opener._locationResult.
  get _locationResult() {
    return getPopupLocationResult();
  },
  set _locationResult(value) {
    setPopupLocationResult(value);
  },
};
