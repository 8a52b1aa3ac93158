// Year cards in the dual view beside the shared store of 5,000 events, in
// headless Chromium on the built page: with no holiday records, and with
// twenty countries' holidays applied (about 330 records, most of the lunar,
// lunisolar and solar kinds among them), each year computed afresh.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { COUNTRY_HOLIDAYS_DB } from '../page/holidays/index.js';
import { events5000 } from './fixtures/events5000.mjs';
import { WINDOW_VIEWPORT, median, row, yearRenderTimes } from './lib.mjs';

const COUNTRIES = [
  'Canada',
  'United States',
  'Japan',
  'Israel',
  'Sweden',
  'Egypt',
  'China',
  'South Korea',
  'Vietnam',
  'Indonesia',
  'Sri Lanka',
  'Singapore',
  'Malaysia',
  'Taiwan',
  'Thailand',
  'Saudi Arabia',
  'UAE',
  'Turkey',
  'Iran',
  'India',
].map((name) => Object.keys(COUNTRY_HOLIDAYS_DB).find((key) => key.endsWith(`|${name}`)));

const holidays = COUNTRIES.flatMap((key, c) =>
  COUNTRY_HOLIDAYS_DB[key].map((r, i) => ({
    ...r,
    id: 1_700_000_000_000 + i + c * 100,
    isCustom: true,
    country: key,
    countryBulkSource: key,
    visibility: 'both',
  })),
);

async function renderTimes(env, records) {
  const page = await env.newPage({
    viewport: WINDOW_VIEWPORT,
    storage: {
      calendarViewMode: 'dual',
      ...events5000(),
      'am-custom-holidays': JSON.stringify(records),
    },
  });
  await waitForReady(page);
  const times = await yearRenderTimes(page);
  const whole = await yearRenderTimes(page, { whole: true });
  await page.context().close();
  return { step: median(times), whole: median(whole) };
}

const env = await launch();
try {
  const none = await renderTimes(env, []);
  const twenty = await renderTimes(env, holidays);
  const label = `${holidays.length} holiday records of ${COUNTRIES.length} countries`;
  row(
    'Holidays (Chromium)',
    'renderCardCalendar dual, no holidays, 5,000 events: year step',
    none.step,
    'ms',
    '',
  );
  row('Holidays (Chromium)', `  with ${label}: year step`, twenty.step, 'ms', '≤ 30 ms');
  row(
    'Holidays (Chromium)',
    '  ratio to no holidays (year step)',
    twenty.step / none.step,
    '×',
    '≤ 1.25',
  );
  row(
    'Holidays (Chromium)',
    `  the whole year at once (start-up), ${label}`,
    twenty.whole,
    'ms',
    '',
  );
} finally {
  await env.close();
}
