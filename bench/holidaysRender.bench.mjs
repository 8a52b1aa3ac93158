// Year cards in the dual view with five countries' holidays applied (about 60
// holiday records) beside the shared store of 5,000 events, in headless
// Chromium on the built page.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { COUNTRY_HOLIDAYS_DB } from '../page/holidays/index.js';
import { events5000 } from './fixtures/events5000.mjs';
import { WINDOW_VIEWPORT, median, row, yearRenderTimes } from './lib.mjs';

const COUNTRIES = ['🇨🇦|Canada', '🇺🇸|United States', '🇯🇵|Japan', '🇮🇱|Israel', '🇸🇪|Sweden'];
const holidays = COUNTRIES.flatMap((key) =>
  COUNTRY_HOLIDAYS_DB[key].map((r, i) => ({
    ...r,
    id: 1_700_000_000_000 + i + COUNTRIES.indexOf(key) * 100,
    isCustom: true,
    country: key,
    countryBulkSource: key,
    visibility: 'both',
  })),
);

const env = await launch();
try {
  const page = await env.newPage({
    viewport: WINDOW_VIEWPORT,
    storage: {
      calendarViewMode: 'dual',
      ...events5000(),
      'am-custom-holidays': JSON.stringify(holidays),
    },
  });
  await waitForReady(page);
  const times = await yearRenderTimes(page);
  const whole = await yearRenderTimes(page, { whole: true });
  await page.context().close();
  row(
    'Holidays (Chromium)',
    `renderCardCalendar dual, ${holidays.length} holiday records, 5,000 events: year step`,
    median(times),
    'ms',
    '≤ 30 ms',
  );
  row('Holidays (Chromium)', '  the whole year at once (start-up)', median(whole), 'ms', '');
} finally {
  await env.close();
}
