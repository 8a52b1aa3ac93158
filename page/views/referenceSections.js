// The two collapsible reference sections at the end of the insights panel:
// the solar gate table of the Astronomical Book, chapter 72, and the analysis
// of the spring Tekufah's weekday. Fixed content; every render inserts them
// closed. Their styles live in referenceSections.css, scoped to the wrappers.

const TRANSLATION = 'R. H. Charles (1913)';

function collapsible(id, title, desc, body) {
  return (
    `<div class="Talvo-collapsible" id="${id}">` +
    `<div class="Talvo-toggle" role="button" tabindex="0" aria-controls="${id}">` +
    `<span class="Talvo-toggle-text"><span class="Talvo-toggle-title">${title}</span>` +
    `<span class="Talvo-toggle-desc">${desc}</span></span>` +
    `<span class="Talvo-toggle-icon">▼</span></div>` +
    `<div class="Talvo-body"><div class="Talvo-body-inner">${body}</div></div></div>`
  );
}

const SEASON_HEADS = {
  spring: 'Spring — Sun ascending northward through portals IV → VI',
  summer: 'Summer — Sun descending southward through portals VI → IV (return pass)',
  autumn: 'Autumn — Sun descending southward through portals IV → I',
  winter: 'Winter — Sun ascending northward through portals I → III (return pass)',
};

// month, portal numeral, portal name, days, verses, day parts, season, tag, seasonal point
const GATE_ROWS = [
  [
    1,
    'IV',
    'Fourth (great portal)',
    30,
    '6–9',
    10,
    'spring',
    'Start of Year',
    'Day starts lengthening — Vernal Equinox implied (balance point)',
  ],
  [2, 'V', 'Fifth', 30, '11', 11, 'spring', '', 'Days continue lengthening'],
  [
    3,
    'VI',
    'Sixth',
    31,
    '13–14',
    12,
    'spring',
    'Summer Solstice',
    'Longest day — extreme north (Gate VI). Sun turns here.',
  ],
  [
    4,
    'VI',
    'Sixth (return pass)',
    30,
    '15–16',
    11,
    'summer',
    '',
    'Post-solstice — day decreases to 11 parts. Days start shortening.',
  ],
  [5, 'V', 'Fifth (return)', 30, '17–18', 10, 'summer', '', 'Continued shortening'],
  [
    6,
    'IV',
    'Fourth (return)',
    31,
    '19–20',
    9,
    'summer',
    'Autumnal Equinox',
    'Balance restored — equal day and night (9:9)',
  ],
  [7, 'III', 'Third', 30, '21–22', 8, 'autumn', '', 'Nights now longer than days'],
  [8, 'II', 'Second', 30, '23–24', 7, 'autumn', '', 'Continued shortening of days'],
  [
    9,
    'I',
    'First',
    31,
    '25–26',
    6,
    'autumn',
    'Winter Solstice',
    'Shortest day — extreme south (Gate I). Sun turns here.',
  ],
  [
    10,
    'I',
    'First (return)',
    30,
    '27–28',
    7,
    'winter',
    '',
    'Post-solstice — night decreases to 11 parts. Days start lengthening.',
  ],
  [11, 'II', 'Second (return)', 30, '29–30', 8, 'winter', '', 'Lengthening continues'],
  [
    12,
    'III',
    'Third (return)',
    31,
    '31–32',
    9,
    'winter',
    'Year End',
    '364 days complete — balance restored (9:9). Cycle renews at Gate IV.',
  ],
];

function gateRow([month, numeral, portal, days, verses, dayParts, season, tag, point]) {
  const night = 18 - dayParts;
  const daysCell =
    days === 31
      ? '<td class="t72-days t72-intercalary"><em>31 mornings †</em></td>'
      : `<td class="t72-days">${days} mornings</td>`;
  return (
    `<tr class="t72-${season}"><td class="t72-month">Month ${month}</td>` +
    `<td><span class="t72-gate">${numeral}</span> ${portal}</td>${daysCell}<td>vv. ${verses}</td>` +
    `<td><div class="t72-bar"><span class="t72-day" style="flex:${dayParts}"></span>` +
    `<span class="t72-night" style="flex:${night}"></span></div>` +
    `<div class="t72-bar-caption">${dayParts} day · ${night} night</div></td>` +
    `<td>${tag ? `<span class="t72-tag">${tag}</span> ` : ''}${point}</td></tr>`
  );
}

function gateTableRows() {
  let html = '';
  let season = null;
  for (const row of GATE_ROWS) {
    if (row[6] !== season) {
      season = row[6];
      html += `<tr class="t72-season-head t72-${season}"><td colspan="6">◈ ${SEASON_HEADS[season]}</td></tr>`;
    }
    html += gateRow(row);
  }
  return html;
}

const LEGEND = [
  ['spring', 'Spring (outward, Gates IV→VI)'],
  ['summer', 'Summer (return, Gates VI→IV)'],
  ['autumn', 'Autumn (outward, Gates IV→I)'],
  ['winter', 'Winter (return, Gates I→III)'],
  ['day', 'Day portions (of 18)'],
  ['night', 'Night portions (of 18)'],
  ['intercalary', '† Intercalary (31-day month)'],
];

function gateTableHtml() {
  const legend = LEGEND.map(
    ([k, text]) =>
      `<span class="t72-legend-item"><span class="t72-swatch t72-swatch-${k}"></span>${text}</span>`,
  ).join('');
  return `<div class="talvo72-wrap">
<header class="t72-header">
<div class="t72-eyebrow">The Astronomical Book · First Talvo</div>
<h2 class="t72-title">Chapter <span class="t72-numeral">LXXII</span></h2>
<div class="t72-subtitle">The Book of the Courses of the Luminaries of Heaven — after the English translation of ${TRANSLATION}</div>
<div class="t72-divider">☀</div>
</header>
<p class="t72-intro">The sun rises through six portals in the east and sets through six in the west, and completes its course in 364 days. Day and night are measured in eighteen equal parts. An intercalary day closes every third month, so that each of the four seasons holds exactly 91 days. At each solstice the sun reaches the extreme portal, then works back through the same portals in reverse order.</p>
<div class="t72-legend">${legend}</div>
<div class="t72-table-scroll"><table class="t72-table">
<thead><tr><th>Month / Period</th><th>Portal (East Rising)</th><th>Days (Exact)</th><th>Key Verses</th><th>Light Balance (of 18 Parts)</th><th>Seasonal Point (as described in text)</th></tr></thead>
<tbody>${gateTableRows()}</tbody>
<tfoot><tr><td>Annual Totals</td><td>Portal arc: I ↔ VI · Two solstices · Two equinoxes</td><td>364 days</td><td>vv. 6–32</td><td colspan="2">18 parts per day · 4 intercalary days · 4 × 91 days per season</td></tr></tfoot>
</table></div>
<div class="t72-notes">
<p><b>Intercalary days.</b> The extra day that closes months 3, 6, 9 and 12 gives four quarters of 30 + 30 + 31 = 91 days. It stands outside the ordinary count as the day of the boundary: it marks the solstice turning points at months 3 and 9, and the equinox threshold between Gates III and IV at months 6 and 12.</p>
<p><b>Portal reuse at solstices.</b> The solstice portal serves two consecutive months: the month in which the sun turns and the first month of its return.</p>
<p><b>Light balance.</b> Parts are eighteenths of the 24-hour period: 12 : 6 at the summer solstice, 6 : 12 at the winter solstice. The vernal equinox lies between Gates III and IV, so month 1 already shows 10 : 8 and the equal 9 : 9 falls at months 6 and 12.</p>
</div>
<div class="t72-source">Source: First Talvo, Chapter 72 — after the English translation of ${TRANSLATION} — The Astronomical Book.</div>
</div>`;
}

const badge = (kind, text) => `<span class="tk-day tk-${kind}">${text}</span>`;

// event, reference, date, period, System A (weekday markup, problem), System B (weekday markup, resolution)
const TEKUFAH_CASES = [
  {
    event: 'Temple foundation',
    ref: '2 Chronicles 3:2',
    when: '2nd of Month 2 (Iyar) · c. 966 BC',
    a: [
      badge('conflict', 'Saturday'),
      'Solomon began to build on the second day of the second month. With Wednesday as Day 1 that day is a Sabbath, and the foundation of the Temple would have been laid in open breach of the Sabbath rest.',
    ],
    b: [
      badge('fine', 'Sunday'),
      'With Thursday as Day 1 the second of Iyar is a Sunday, the first working day of the week: a fitting day to begin the work.',
    ],
  },
  {
    event: 'Manna sent from Heaven',
    ref: 'Exodus 16:1–4',
    when: '15–16 of Month 2 · wilderness of Sin',
    a: [
      `${badge('conflict', 'Friday')} ${badge('conflict', 'Saturday')}`,
      'Israel arrives on the fifteenth, a Friday, and the first manna falls on the sixteenth, a Sabbath — the very day on which, the same chapter says, no manna falls.',
    ],
    b: [
      `${badge('fine', 'Saturday')} ${badge('fine', 'Sunday')}`,
      'The arrival falls on the Sabbath, a day of rest in camp, and the manna begins on Sunday, so that six days of gathering lead to the next Sabbath exactly as the chapter describes.',
    ],
  },
  {
    event: 'Yom Kippur',
    ref: 'Lev 16:31; 23:32',
    when: '10 Tishri (Month 7)',
    a: [
      badge('conflict', 'Friday'),
      'The Day of Atonement lands on a Friday every year, leaving no day between the fast and the weekly Sabbath to prepare for it.',
    ],
    b: [
      badge('special', 'Saturday'),
      'The Day of Atonement falls on the weekly Sabbath itself — the "Sabbath of Sabbaths" of the text — every year.',
    ],
  },
  {
    event: 'Purim',
    ref: 'Esther 9:17',
    when: '14 Adar (Month 12) · c. 479 BC',
    a: [
      badge('conflict', 'Saturday'),
      'The feast of Purim, a day of feasting and sending gifts, falls on the Sabbath every single year.',
    ],
    b: [
      badge('fine', 'Sunday'),
      'Purim falls on a Sunday, a day on which its feasting and the sending of gifts can be kept without conflict.',
    ],
  },
];

function passoverLists() {
  const rowA = [
    ['14', 'conflict', 'Tuesday', 'Passover'],
    ['15', 'neutral', 'Wednesday', 'High Sabbath'],
    ['16', 'neutral', 'Thursday', 'Working day'],
    ['17', 'neutral', 'Friday', 'Working day'],
    ['18', 'neutral', 'Saturday', 'Weekly Shabbat'],
    ['19', 'conflict', 'Sunday', 'Day 6'],
  ];
  const rowB = [
    ['14', 'fine', 'Wednesday', 'Passover — Crucifixion'],
    ['15', 'fine', 'Thursday', 'High Sabbath'],
    ['16', 'fine', 'Friday', 'Women prepare spices'],
    ['17', 'fine', 'Saturday', 'Weekly Shabbat — women rest'],
    ['18', 'special', 'Sunday', 'Resurrection'],
  ];
  const list = (rows) =>
    `<ul class="tk-daylist">${rows
      .map(
        ([n, kind, day, what]) =>
          `<li><span class="tk-n">${n} Nisan</span>${badge(kind, day)} ${what}</li>`,
      )
      .join('')}</ul>`;
  return { a: list(rowA), b: list(rowB) };
}

function tekufahHtml() {
  const passover = passoverLists();
  const cases = [
    ...TEKUFAH_CASES,
    {
      event: 'Passover week sequence',
      ref: 'Matt 12:40; Lev 23:5–16; Luke 23:54–56',
      when: '14–18 Nisan (Month 1) · 1st century AD',
      a: [
        passover.a,
        'Passover on Tuesday leaves two working days between the High Sabbath and the weekly Sabbath, and the third day after the crucifixion is not the day the tomb was found empty: the count of three days and three nights does not close.',
      ],
      b: [
        passover.b,
        'Passover on Wednesday, the High Sabbath on Thursday, spices prepared on Friday and rest on the weekly Sabbath follow the gospel accounts day by day. <span class="tk-verse">“For as Jonah was three days and three nights in the belly of the great fish, so will the Son of Man be three days and three nights in the heart of the earth.” — Matt 12:40</span>' +
          '<div class="tk-fulfilled"><div class="tk-fulfilled-title">Fulfilled exactly by arithmetic</div><div class="tk-days3">' +
          [
            ['Hebrew Day 1', 'Night 1', 'Wed night', 'Day 1', 'Thursday'],
            ['Hebrew Day 2', 'Night 2', 'Thu night', 'Day 2', 'Friday'],
            ['Hebrew Day 3', 'Night 3', 'Fri night', 'Day 3', 'Saturday'],
          ]
            .map(
              ([head, n, nt, d, dt]) =>
                `<div class="tk-hday"><div class="tk-hday-head">${head}</div><div class="tk-night"><b>${n}</b> ${nt}</div><div class="tk-daylight"><b>${d}</b> ${dt}</div></div>`,
            )
            .join('') +
          '</div><div class="tk-verdict">Complete at Saturday sunset · Resurrection Saturday night · Tomb found empty Sunday morning at first light</div></div>',
      ],
    },
  ];
  const body = cases
    .map(
      (c) =>
        `<tr class="tk-section"><td colspan="5">${c.when}</td></tr>` +
        `<tr><td class="tk-event"><b>${c.event}</b><div class="tk-ref">${c.ref}</div></td>` +
        `<td class="tk-a">${c.a[0]}</td><td class="tk-a">${c.a[1]}</td>` +
        `<td class="tk-b">${c.b[0]}</td><td class="tk-b">${c.b[1]}</td></tr>`,
    )
    .join('');
  return `<div class="tekufah-wrap">
<div class="tk-eyebrow">364-Day Solar Calendar · Calendrical Analysis</div>
<h2 class="tk-title">The Spring Tekufah: A Lost Starting Point Recovered</h2>
<div class="tk-subtitle">What breaks when Tuesday is the Tekufah (Wednesday = Day 1), and how placing it on Wednesday (Thursday = Day 1) resolves each conflict</div>
<p class="tk-explainer">The 364-day calendar has long been anchored with Tuesday as the spring Tekufah, so that Wednesday is the first day of the year. The five cases below show the conflicts this causes with the dated events of scripture. Moving the Tekufah one day forward — to Wednesday, with Thursday as Day 1 — removes every one of them without changing anything else in the calendar.</p>
<div class="tk-table-scroll"><table class="tk-table">
<colgroup><col class="tk-col-event"><col class="tk-col-day"><col class="tk-col-text"><col class="tk-col-day"><col class="tk-col-text"></colgroup>
<thead><tr><th rowspan="2">Event</th><th colspan="2" class="tk-head-a">System A — Tuesday Tekufah · Wednesday = Day 1</th><th colspan="2" class="tk-head-b">System B — Wednesday Tekufah · Thursday = Day 1</th></tr>
<tr><th class="tk-a">Day of Week</th><th class="tk-a">Problem</th><th class="tk-b">Day of Week</th><th class="tk-b">Resolution</th></tr></thead>
<tbody>${body}</tbody></table></div>
</div>`;
}

let sectionsHtml = null;

/** Both sections, closed; the markup is built once and reused by every render. */
export function referenceSectionsHtml() {
  sectionsHtml ??=
    collapsible(
      'Talvo-collapsible',
      '☀ 1 Talvo 72 — Solar Gate Table',
      `${TRANSLATION} · 12 months · 364 days · 6 portals · Day/night balance through the year`,
      gateTableHtml(),
    ) +
    collapsible(
      'Talvo-tekufah-collapsible',
      '⚖ The Spring Tekufah: A Lost Starting Point Recovered',
      'The five cases below prove that the true calendar starting day was lost. Each one is an independent witness — and every witness points to the same correction.',
      tekufahHtml(),
    );
  return sectionsHtml;
}
