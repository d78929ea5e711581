// The days that tavo marks "^" with each holiday set, compared with the public holidays that
// the library date-holidays gives for the set's region, year by year.
//
//   node compare_holidays.js TAVO_SCRIPT REFERENCE_DIR
//
// Every set that `tavo-script --holidays list` shows is run through the real program: its
// overview calendar of each year is written to KALENDER.TXT and read back. The region is the
// code in the set's title, "Bayern (DE-BY)". A difference fails unless the table below allows
// it; an entry of the table that no year needs fails too, so the table stays true.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [tavoScript, referenceDir] = process.argv.slice(2);
const referenceModule = path.join(referenceDir, 'node_modules', 'date-holidays');
if (!fs.existsSync(referenceModule)) {
  console.log(`skipped: the reference is not installed in ${referenceDir}`);
  process.exit(77);
}
const Holidays = require(referenceModule);

const FIRST_YEAR = 2026;
const LAST_YEAR = 2040;
const OVERVIEW_TO_FILE = 'xDUK<Esc><Esc>';

function pad2(n) {
  return String(n).padStart(2, '0');
}
function dayOf(month, day) {
  return `${pad2(month)}-${pad2(day)}`;
}

// The n-th Sunday of a month (n counted from 1).
function nthSunday(year, month, n) {
  const first = new Date(Date.UTC(year, month - 1, 1)).getUTCDay();
  return dayOf(month, 1 + ((7 - first) % 7) + 7 * (n - 1));
}

// Differences that the sets' comments document: the set, which side has the day, the day of
// a year, and why.
const ALLOWED = [
  {
    set: 'bayern',
    onlyIn: 'tavo',
    day: () => '08-15',
    reason:
      'Assumption: a holiday only in the communities with a mostly Catholic population, ' +
      'where most of Bavaria lives; the set has it, the reference leaves it to the communities',
  },
  {
    set: 'berlin',
    onlyIn: 'reference',
    day: (year) => (year === 2028 ? '06-17' : null),
    reason:
      '17 June 2028, the 75th anniversary of the 1953 uprising: a holiday of one year, ' +
      'which no rule can hold',
  },
  {
    set: 'schweiz',
    onlyIn: 'reference',
    day: (year) => nthSunday(year, 9, 3),
    reason:
      'Federal day of thanksgiving, repentance and prayer, the third Sunday of September: ' +
      'neither a fixed date nor a fixed distance from Easter or Advent, so no rule code can ' +
      'express it (it is a Sunday all the same)',
  },
];

function runOverview(name, year, dir) {
  fs.rmSync(path.join(dir, 'KALENDER.TXT'), { force: true });
  execFileSync(
    tavoScript,
    ['--dir', dir, '--date', `${year}-01-01`, '--holidays', name],
    { input: OVERVIEW_TO_FILE, stdio: ['pipe', 'ignore', 'inherit'] },
  );
  return fs.readFileSync(path.join(dir, 'KALENDER.TXT'), 'latin1');
}

// The days marked with the mark, as "MM-DD", from the overview text: four bands of three
// months, a separator line and seven weekday lines each; a month takes 21 columns, a bar and
// a weekday abbreviation, then six cells of two day digits and the mark.
function markedDays(overview, year, mark) {
  const lines = overview.split('\r\n');
  if (!lines[0].includes(`***  ${year}  ***`)) throw new Error(`no overview of ${year}`);
  const days = new Set();
  for (let band = 0; band < 4; band++) {
    for (let weekday = 0; weekday < 7; weekday++) {
      const line = lines[3 + 8 * band + weekday];
      for (let k = 0; k < 3; k++) {
        for (let cell = 0; cell < 6; cell++) {
          const text = line.substr(21 * k + 3 + 3 * cell, 3);
          if (text[2] === mark) days.add(dayOf(3 * band + k + 1, parseInt(text, 10)));
        }
      }
    }
  }
  return days;
}

// Gregorian Easter Sunday (the anonymous algorithm of Meeus), as "MM-DD" of a date object.
function easterSunday(year) {
  const a = year % 19;
  const b = Math.floor(year / 100);
  const c = year % 100;
  const d = Math.floor(b / 4);
  const e = b % 4;
  const f = Math.floor((b + 8) / 25);
  const g = Math.floor((b - f + 1) / 3);
  const h = (19 * a + b - d - g + 15) % 30;
  const i = Math.floor(c / 4);
  const k = c % 4;
  const l = (32 + 2 * e + 2 * i - h - k) % 7;
  const m = Math.floor((a + 11 * h + 22 * l) / 451);
  const month = Math.floor((h + l - 7 * m + 114) / 31);
  const day = ((h + l - 7 * m + 114) % 31) + 1;
  return new Date(Date.UTC(year, month - 1, day));
}
function shroveTuesday(year) {
  const date = easterSunday(year);
  date.setUTCDate(date.getUTCDate() - 47);
  return dayOf(date.getUTCMonth() + 1, date.getUTCDate());
}

function referenceDays(region, year) {
  const days = new Set();
  for (const holiday of new Holidays(...region).getHolidays(year)) {
    if (holiday.type === 'public') days.add(holiday.date.slice(5, 10));
  }
  return days;
}

function listSets() {
  const listing = execFileSync(tavoScript, ['--holidays', 'list'], { encoding: 'utf8' });
  return listing
    .trim()
    .split('\n')
    .map((line) => {
      const match = /^(\S+)\s+.*\(([A-Z]{2})(?:-([A-Z]{2}))?\)$/.exec(line);
      if (!match) throw new Error(`a set without a region in its title: "${line}"`);
      return { name: match[1], region: match[3] ? [match[2], match[3]] : [match[2]] };
    });
}

function main() {
  const failures = [];
  const used = new Set();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-holidays-'));
  let compared = 0;
  try {
    const sets = listSets();
    if (sets.length < 19) failures.push(`only ${sets.length} sets listed`);
    for (const { name, region } of sets) {
      for (let year = FIRST_YEAR; year <= LAST_YEAR; year++) {
        const overview = runOverview(name, year, dir);
        const tavo = markedDays(overview, year, '^');
        const reference = referenceDays(region, year);
        const sides = [
          ['tavo', tavo, reference],
          ['reference', reference, tavo],
        ];
        for (const [side, days, other] of sides) {
          for (const day of [...days].filter((d) => !other.has(d)).sort()) {
            const allowed = ALLOWED.findIndex(
              (a) => a.set === name && a.onlyIn === side && a.day(year) === day,
            );
            if (allowed >= 0) {
              used.add(allowed);
              continue;
            }
            failures.push(`${name} ${year}-${day}: a holiday only in ${side}`);
          }
        }
        const specials = [...markedDays(overview, year, '*')];
        const shrove = shroveTuesday(year);
        if (specials.length !== 1 || specials[0] !== shrove) {
          failures.push(`${name} ${year}: "*" on ${specials.join(' ') || 'no day'}, not ${shrove}`);
        }
        compared++;
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  ALLOWED.forEach((a, i) => {
    if (!used.has(i)) failures.push(`${a.set}: the allowed difference is never needed (${a.reason})`);
  });
  for (const failure of failures) console.log(`FAIL: ${failure}`);
  console.log(`${compared} set years compared, ${failures.length} failures`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
