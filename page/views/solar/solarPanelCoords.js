// Reading and writing observer coordinates as text: decimal degrees and
// degrees/minutes/seconds. Pure: no DOM, no state.

const DECIMAL = '(\\d+(?:\\.\\d+)?|\\.\\d+)';

// Tried in order; the first that matches the whole text wins.
const COORD_FORMS = [
  // 49°56′9″ N, 49°56'9" N, 49 56 9 N
  {
    re: new RegExp(`^(-)?(\\d+)[°\\s]+(\\d+)[′'\\s]+(\\d+(?:\\.\\d+)?)[″"\\s]*([NSEW])?$`),
    value: (m) => Number(m[2]) + Number(m[3]) / 60 + Number(m[4]) / 3600,
    letter: (m) => m[5],
  },
  // 22.37739° S
  {
    re: new RegExp(`^(-)?${DECIMAL}°\\s*([NSEW])?$`),
    value: (m) => Number(m[2]),
    letter: (m) => m[3],
  },
  // 49.8906 N
  {
    re: new RegExp(`^(-)?${DECIMAL}\\s+([NSEW])$`),
    value: (m) => Number(m[2]),
    letter: (m) => m[3],
  },
  // -49.8906
  {
    re: new RegExp(`^([-+])?${DECIMAL}$`),
    value: (m) => Number(m[2]),
    letter: () => undefined,
  },
];

/** Reads one coordinate in any of the accepted forms; null when none fits. */
export function _parseDmStr(text) {
  if (typeof text !== 'string') return null;
  const s = text
    .trim()
    .toUpperCase()
    .replace(/[\u2018\u2019]/g, "'")
    .replace(/[\u201C\u201D]/g, '"');
  if (!s) return null;
  for (const form of COORD_FORMS) {
    const m = s.match(form.re);
    if (!m) continue;
    const magnitude = form.value(m);
    if (!Number.isFinite(magnitude)) return null;
    const letter = form.letter(m);
    const negative = m[1] === '-' || letter === 'S' || letter === 'W';
    const rounded = Math.round(magnitude * 1e6) / 1e6;
    return negative ? -rounded : rounded;
  }
  return null;
}

/**
 * Writes decimal degrees as D°M′S″ plus the hemisphere letter.
 * Seconds that round up to 60 carry into the minutes (and minutes into the
 * degrees), so 31.99999 reads 32°0′0″ rather than 31°59′60″.
 */
export function _ddToDmStr(value, posLetter, negLetter) {
  const a = Math.abs(value);
  let deg = Math.floor(a);
  const minutesExact = (a - deg) * 60;
  let min = Math.floor(minutesExact);
  let sec = Math.round((minutesExact - min) * 60);
  if (sec === 60) {
    sec = 0;
    min += 1;
  }
  if (min === 60) {
    min = 0;
    deg += 1;
  }
  return `${deg}°${min}′${sec}″ ${value >= 0 ? posLetter : negLetter}`;
}

/** Rounds a coordinate to the four decimals the panel stores. */
export function roundCoord(value) {
  return Math.round(value * 1e4) / 1e4;
}

/** True when lat/lon are finite numbers within the geographic ranges. */
export function isValidLatLon(lat, lon) {
  return (
    typeof lat === 'number' &&
    typeof lon === 'number' &&
    Number.isFinite(lat) &&
    Number.isFinite(lon) &&
    lat >= -90 &&
    lat <= 90 &&
    lon >= -180 &&
    lon <= 180
  );
}
