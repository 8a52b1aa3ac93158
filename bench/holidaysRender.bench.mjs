// Year cards in the dual view with five countries' holidays applied (about 60
// holiday records) beside the shared store of 5,000 events, in headless
// Chromium on the built page.
import { launch, waitForReady } from '../tests/browser/harness.js';
import { COUNTRY_HOLIDAYS_DB } from '../page/holidays/index.js';
import { events5000 } from './fixtures/events5000.mjs';
import { median, row, yearRenderTimes } from './lib.mjs';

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
    storage: {
      calendarViewMode: 'dual',
      ...events5000(),
      'am-custom-holidays': JSON.stringify(holidays),
    },
  });
  await waitForReady(page);
  const times = await yearRenderTimes(page);
  await page.context().close();
  row(
    'Holidays (Chromium)',
    `renderCardCalendar dual, ${holidays.length} holiday records, 5,000 events`,
    median(times),
    'ms',
    '≤ 30 ms',
  );
} finally {
  await env.close();
}
