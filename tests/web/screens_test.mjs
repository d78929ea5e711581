// The same key scripts through the page and through tavo-script: the screens and the
// attributes are equal cell for cell.
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

// Scenarios: every dialog kind, every printed calendar, the help with paging, the year
// dialog, the screen calendar across a year change, the monochrome adapter.
const SCENARIOS = {
  main_menu: 'x',
  screen_calendar: 'xA<Right><Up>',
  screen_calendar_across_a_year_change: 'xA<Left><Left><Left><Left><Left><C-s><C-d><C-d>',
  screen_calendar_next_year: 'xA<Down><Down><C-x><C-e>',
  year_dialog: 'xJ',
  year_dialog_refuses_an_invalid_year: 'xJ<Bksp><Bksp><Bksp><Bksp>0000<Enter>',
  year_dialog_takes_a_year: 'xJ<Bksp><Bksp><Bksp><Bksp>1999<Enter>A',
  print_menu: 'xd',
  question_dialog: 'xdu',
  number_field_dialog: 'xdm',
  text_field_dialog: 'xds',
  alert_dialog: 'xdt',
  help_with_paging: 'x<F1><PgDn><PgDn><PgUp><Down><Down>',
  help_topic: 'x<F1><Down><Down><Enter>',
  overview_printed: 'xdudd',
  overview_to_file: 'xduk',
  month_printed: 'xdm<Enter>j<Enter>d',
  appointment_printed: 'xdtd',
  desk_printed: 'xdsFamilie<Enter>Kalender<Enter><Enter>dd',
  print_broken_off: 'xdud<Esc>',
  leaving_the_program: 'x<Esc>',
};

async function compare(context, server, script, { mono = false } = {}) {
  const page = await h.openPage(context, server, `?date=2024-05-01${mono ? '&mono' : ''}`);
  await h.typeScript(page, script);
  const shown = await h.pageScreen(page);
  const oracle = h.scriptScreen(script, { mono });
  h.checkEqual(shown.text, oracle.text, `screens after ${script}`);
  h.checkEqual(shown.attrs, oracle.attrs, `attributes after ${script}`);
  h.check(page.errors.length === 0, `page errors: ${page.errors}`);
  await page.close();
  return { page, oracle };
}

const cases = {};
cases.scenarios = () => h.withBrowser(async (context, server) => {
  for (const script of Object.values(SCENARIOS)) {
    // Each run starts on empty files.
    await context.clearCookies();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => new Promise((done) => {
      const request = indexedDB.deleteDatabase('/dos');
      request.onsuccess = request.onerror = request.onblocked = () => done();
    }));
    await page.close();
    await compare(context, server, script);
  }
});

cases.monochrome_adapter = () => h.withBrowser(async (context, server) => {
  for (const script of ['x', 'xA<Right>', 'xdu', 'x<F1>']) {
    await compare(context, server, script, { mono: true });
  }
});

cases.end_of_the_run = () => h.withBrowser(async (context, server) => {
  const page = await h.openPage(context, server, '?date=2024-05-01');
  await h.typeScript(page, 'x<Esc>');
  const run = await page.evaluate(() => window.tavo.run);
  h.check(run.ended && run.exitCode === 0, `the run ended with ${JSON.stringify(run)}`);
  h.check(await page.isVisible('#restart'), 'no button to start again');
  await page.click('#restart');
  await h.settle(page, 0);
  h.check(!(await page.evaluate(() => window.tavo.run.ended)), 'no new run after the restart');
});

// A FARBE.DAT with a line that is not a number: run-time error 106 at the start.
cases.run_time_error_from_a_bad_colour_file = () => h.withBrowser(async (context, server) => {
  const dir = h.tempDir();
  const colours = path.join(dir, 'FARBE.DAT');
  fs.writeFileSync(colours, 'abc\r\n');
  const page = await h.openPage(context, server, '?date=2024-05-01');
  await page.setInputFiles('#upload', colours);
  await page.waitForFunction(() => window.tavo.files().includes('FARBE.DAT'));
  await page.evaluate(() => window.tavo.saved());
  await page.reload();
  await page.waitForFunction(() => window.tavo.run && window.tavo.run.ended);
  const run = await page.evaluate(() => window.tavo.run);
  const oracle = h.scriptScreen('x', { dir });
  h.check(run.exitCode === 106 && oracle.status === 106,
          `exit codes ${run.exitCode} and ${oracle.status}`);
  const shown = await h.pageScreen(page);
  h.checkEqual(shown.text, oracle.text, 'screens after the run-time error');
  h.checkEqual(shown.attrs, oracle.attrs, 'attributes after the run-time error');
  const words = await page.textContent('#run-end-text');
  h.check(/106/.test(words), `the end in words: ${words}`);
});

await h.runCases(cases);
