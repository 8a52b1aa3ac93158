// Lunar eclipse catalogue: the local-day rule, the colour grades of all
// totals, the years outside the catalogue and the horizon test.
import { test, describe, after } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeZone, setNow, LOCAL_TZ_OFFSET } from '../../page/engine/index.js';
import {
  _NASA_ECLIPSE_CATALOG,
  getLunarEclipseForDay,
  getEclipseColorInfo,
  isEclipseVisibleFromLocation,
  calcMoonPos,
} from '../../page/astronomy/index.js';

after(() => {
  setTimeZone(null);
  setNow(null);
});

/** Pins the page's fixed UTC offset through the zone (at a load instant in July 2018). */
function useOffset(offset) {
  setNow(new Date('2018-07-01T12:00:00Z'));
  setTimeZone(zoneFor(offset));
  assert.equal(LOCAL_TZ_OFFSET, offset);
}

/** A zone of the given UTC offset in July 2018: Etc zones (signs inverted) for whole hours. */
function zoneFor(offset) {
  const named = {
    10.5: 'Australia/Lord_Howe',
    '-9.5': 'Pacific/Marquesas',
    5.5: 'Asia/Kolkata',
    2: 'Europe/Paris',
  };
  if (named[offset]) return named[offset];
  return offset === 0 ? 'UTC' : `Etc/GMT${offset > 0 ? '-' : '+'}${Math.abs(offset)}`;
}

// The calendar's grade lists of the 87 total eclipses.
const DARK =
  '2001-01-09 2004-05-04 2004-10-28 2007-08-28 2011-06-15 2014-04-15 2015-09-28 2018-01-31 2018-07-27 2019-01-21 2022-05-16 2022-11-08 2025-09-07 2029-06-26 2033-10-08 2036-02-11 2036-08-07 2040-05-26 2040-11-18 2043-09-19 2047-07-07 2051-10-19 2054-02-22 2054-08-18 2058-06-06 2058-11-30 2062-03-25 2065-07-17 2069-05-06 2069-10-30 2076-06-17 2076-12-10 2080-04-04 2083-07-29 2087-05-17 2087-11-10 2091-03-05 2094-06-28 2094-12-21 2098-04-15 2098-10-10';
const DEEP_RED =
  '2000-01-21 2003-05-16 2003-11-09 2007-03-03 2008-02-21 2010-12-21 2011-12-10 2014-10-08 2025-03-14 2026-03-03 2028-12-31 2029-12-20 2032-04-25 2032-10-18 2033-04-14 2037-01-31 2043-03-25 2044-03-13 2044-09-07 2047-01-12 2048-01-01 2050-05-06 2050-10-30 2051-04-26 2055-02-11 2061-04-04 2061-09-29 2062-09-18 2065-01-22 2066-01-11 2072-03-04 2072-08-28 2073-02-22 2073-08-17 2079-10-10 2080-09-29 2083-02-02 2084-01-22 2090-03-15 2090-09-08 2091-08-29';
const CLASSIC_RED = '2000-07-16 2015-04-04 2021-05-26 2068-11-09 2097-10-21';

const eclipseOn = (dateText) => {
  const [y, m, d] = dateText.split('-').map(Number);
  return getLunarEclipseForDay(y, m, d);
};

describe('catalogue', () => {
  test('230 eclipses: 86 penumbral, 57 partial, 87 total', () => {
    const entries = Object.values(_NASA_ECLIPSE_CATALOG);
    assert.equal(entries.length, 230);
    assert.equal(entries.filter((e) => e.type === 'penumbral').length, 86);
    assert.equal(entries.filter((e) => e.type === 'umbral' && e.magnitude < 1).length, 57);
    assert.equal(entries.filter((e) => e.magnitude >= 1).length, 87);
  });

  test('entries keep the published values, gamma as its absolute value', () => {
    assert.deepEqual(_NASA_ECLIPSE_CATALOG['2018-01-31'], {
      type: 'umbral',
      magnitude: 1.3155,
      gamma: 0.3014,
      u: -0.0071,
      utcHour: 13.5,
    });
    assert.deepEqual(_NASA_ECLIPSE_CATALOG['2001-12-30'], {
      type: 'penumbral',
      magnitude: -0.1155,
      gamma: 1.0731,
      u: 0.0422,
      utcHour: 10.5,
    });
    assert.equal(_NASA_ECLIPSE_CATALOG['2000-01-21'].utcHour, 4.7);
  });
});

describe('local day of an eclipse', () => {
  // 2018-01-31, greatest eclipse at 13.5 h UTC; −12 h is the westernmost zone there is.
  const cases = [
    [-12, '2018-01-31'],
    [-9.5, '2018-01-31'],
    [0, '2018-01-31'],
    [5.5, '2018-01-31'],
    [10, '2018-01-31'],
    [10.5, '2018-02-01'],
    [14, '2018-02-01'],
  ];
  for (const [offset, day] of cases) {
    test(`2018-01-31 13.5 h UTC at UTC${offset >= 0 ? '+' : ''}${offset} falls on ${day}`, () => {
      useOffset(offset);
      for (const other of ['2018-01-30', '2018-01-31', '2018-02-01', '2018-02-02']) {
        assert.equal(eclipseOn(other) !== null, other === day, `${other} at ${offset}`);
      }
    });
  }

  // 2013-10-18, greatest eclipse at 23.9 h UTC
  const late = [
    [-10, '2013-10-18'],
    [0, '2013-10-18'],
    [1, '2013-10-19'],
    [2, '2013-10-19'],
  ];
  for (const [offset, day] of late) {
    test(`2013-10-18 23.9 h UTC at UTC${offset >= 0 ? '+' : ''}${offset} falls on ${day}`, () => {
      useOffset(offset);
      assert.ok(eclipseOn(day));
      const other = day === '2013-10-18' ? '2013-10-19' : '2013-10-18';
      assert.equal(eclipseOn(other), null);
    });
  }

  test('the eclipse info carries the nearest full moon, not the catalogue hour', () => {
    setTimeZone('UTC');
    const info = eclipseOn('2018-01-31');
    assert.deepEqual(Object.keys(info).sort(), [
      'fullMoonUtJdn',
      'gamma',
      'magnitude',
      'type',
      'u',
    ]);
    const fullMoonHour = ((info.fullMoonUtJdn + 0.5) % 1) * 24;
    assert.equal(Math.floor(info.fullMoonUtJdn + 0.5), 2458150);
    assert.ok(Math.abs(fullMoonHour - 13.5) < 0.2, `${fullMoonHour}`);
  });

  test('dates before 2000 and after 2100 have no eclipse; every catalogue date in range has one', () => {
    setTimeZone('UTC');
    for (const date of [
      '1999-12-31',
      '1997-09-16',
      '2101-01-01',
      '2101-02-14',
      '-3925-03-20',
      '3000-06-01',
    ]) {
      assert.equal(eclipseOn(date), null, date);
    }
    for (const date of Object.keys(_NASA_ECLIPSE_CATALOG)) assert.ok(eclipseOn(date), date);
  });
});

describe('colour grades', () => {
  const expectations = [
    [DARK, 'Total Lunar Eclipse — Dark Blood Moon', '#7c2d12'],
    [DEEP_RED, 'Total Lunar Eclipse — Blood Moon', '#991b1b'],
    [CLASSIC_RED, 'Total Lunar Eclipse — Blood Moon', '#dc2626'],
  ];
  for (const [list, label, color] of expectations) {
    test(`the ${color} totals are graded as listed`, () => {
      setTimeZone('UTC');
      for (const date of list.split(' ')) {
        const colour = getEclipseColorInfo(eclipseOn(date));
        assert.equal(colour.label, label, date);
        assert.equal(colour.color, color, date);
        assert.equal(colour.isBloodMoon, true);
      }
    });
  }

  test('the three lists cover every total', () => {
    const listed = new Set(`${DARK} ${DEEP_RED} ${CLASSIC_RED}`.split(' '));
    const totals = Object.keys(_NASA_ECLIPSE_CATALOG).filter(
      (d) => _NASA_ECLIPSE_CATALOG[d].magnitude >= 1,
    );
    assert.deepEqual(totals.sort(), [...listed].sort());
  });

  test('the magnitude alone tells total from partial; penumbral eclipses and null', () => {
    setTimeZone('UTC');
    assert.equal(
      getEclipseColorInfo(eclipseOn('2015-04-04')).colorDesc,
      '🩸 Classic bright blood red',
    );
    const partial = getEclipseColorInfo(eclipseOn('2021-11-19'));
    assert.deepEqual(partial, {
      color: '#b45309',
      borderColor: 'rgba(180,83,9,0.55)',
      bgColor: 'rgba(180,83,9,0.10)',
      label: 'Partial Lunar Eclipse',
      emoji: '🌘',
      isBloodMoon: false,
    });
    const penumbral = getEclipseColorInfo(eclipseOn('2100-08-19'));
    assert.equal(penumbral.label, 'Penumbral Eclipse');
    assert.equal(penumbral.emoji, '◑');
    assert.equal(getEclipseColorInfo(null), null);
    const copper = getEclipseColorInfo({ type: 'umbral', magnitude: 1.2, u: 0.045 });
    assert.equal(copper.colorDesc, '🟠 Bright copper/orange');
  });
});

describe('horizon test', () => {
  test('2018-01-31: the full moon stands high over Tokyo and below the horizon in London', () => {
    setTimeZone('UTC');
    const info = eclipseOn('2018-01-31');
    assert.equal(isEclipseVisibleFromLocation(info, 35.68, 139.69), true);
    assert.equal(isEclipseVisibleFromLocation(info, 51.5074, -0.1278), false);
  });

  test('the threshold is −0.8° geometric altitude at the full-moon instant', () => {
    setTimeZone('UTC');
    const info = eclipseOn('2018-01-31');
    const F = info.fullMoonUtJdn;
    const hour = ((F + 0.5) % 1) * 24;
    // Along the equator the Moon's altitude falls steadily westward of the sub-lunar point:
    // find longitudes just above and below −0.8°.
    let above = null;
    let below = null;
    for (let lon = -180; lon <= 180; lon += 0.05) {
      const alt = calcMoonPos(2018, 1, 31, hour, 0, lon).altitude;
      if (alt >= -0.8 && alt < -0.7) above = lon;
      if (alt < -0.8 && alt > -0.9) below = lon;
    }
    assert.equal(isEclipseVisibleFromLocation(info, 0, above), true);
    assert.equal(isEclipseVisibleFromLocation(info, 0, below), false);
  });

  test('no location, a bad coordinate or no full-moon instant gives false', () => {
    setTimeZone('UTC');
    const info = eclipseOn('2018-01-31');
    assert.equal(isEclipseVisibleFromLocation(info, null, 139.69), false);
    assert.equal(isEclipseVisibleFromLocation(info, 35.68, undefined), false);
    assert.equal(isEclipseVisibleFromLocation(info, '35.68', 139.69), false);
    assert.equal(isEclipseVisibleFromLocation(info, Number.NaN, 139.69), false);
    assert.equal(isEclipseVisibleFromLocation(null, 35.68, 139.69), false);
    const { fullMoonUtJdn, ...withoutInstant } = info;
    assert.equal(isEclipseVisibleFromLocation(withoutInstant, 35.68, 139.69), false);
  });
});
