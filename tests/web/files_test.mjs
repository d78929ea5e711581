// The current directory in the browser: uploads, downloads and deletions through the file
// panel, kept in IndexedDB across reloads; the files equal what tavo-script writes.
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

const QUERY = '?date=2024-05-01';

async function download(page, name) {
  const [file] = await Promise.all([
    page.waitForEvent('download'),
    page.click(`button[aria-label="${name} herunterladen"]`),
  ]);
  return fs.readFileSync(await file.path());
}

await h.runCases({
  uploaded_holiday_rules_change_the_marked_days_and_stay: () =>
    h.withBrowser(async (context, server) => {
      const dir = h.tempDir();
      // 25 rules that mark nothing.
      const rules = path.join(dir, 'KALENDER.DAT');
      fs.writeFileSync(rules, '0000\r\n'.repeat(25));
      const page = await h.openPage(context, server, QUERY);
      await h.typeScript(page, 'xA');
      const before = await h.pageScreen(page);
      await page.setInputFiles('#upload', rules);
      await page.waitForFunction(() => window.tavo.files().includes('KALENDER.DAT'));
      await page.evaluate(() => window.tavo.saved());
      for (let load = 0; load < 2; ++load) {
        await page.reload();
        await h.settle(page, 0);
        await h.typeScript(page, 'xA');
        const after = await h.pageScreen(page);
        const oracle = h.scriptScreen('xA', { dir });
        h.check(after.text !== before.text, 'the marked days did not change');
        h.checkEqual(after.text, oracle.text, `screens after reload ${load + 1}`);
        h.checkEqual(after.attrs, oracle.attrs, `attributes after reload ${load + 1}`);
      }
    }),

  a_chosen_holiday_set_takes_the_place_of_kalender_dat: () =>
    h.withBrowser(async (context, server) => {
      // Berlin marks 8 March, which the built-in rules do not.
      const query = '?date=2024-03-01';
      const page = await h.openPage(context, server, query);
      await page.selectOption('#holidays', 'berlin');
      await page.waitForFunction(() => window.tavo.files().includes('KALENDER.DAT'));
      await page.evaluate(() => window.tavo.saved());
      await page.reload();
      await h.settle(page, 0);
      await h.typeScript(page, 'xA');
      const shown = await h.pageScreen(page);
      const dir = h.tempDir();
      fs.copyFileSync(path.join(path.dirname(h.TAVO_SCRIPT), 'feiertage', 'berlin.DAT'),
                      path.join(dir, 'KALENDER.DAT'));
      const oracle = h.scriptScreen('xA', { date: '2024-03-01', dir });
      h.check(shown.text.includes(' 8^'), '8 March is not marked');
      h.checkEqual(shown.text, oracle.text, 'screens with the Berlin set');
      h.checkEqual(shown.attrs, oracle.attrs, 'attributes with the Berlin set');
    }),

  downloaded_overview_equals_tavo_script_and_can_be_deleted: () =>
    h.withBrowser(async (context, server) => {
      const keys = 'xduk';
      const page = await h.openPage(context, server, QUERY);
      await h.typeScript(page, keys);
      await page.waitForFunction(() => window.tavo.files().includes('KALENDER.TXT'));
      await page.waitForSelector('button[aria-label="KALENDER.TXT herunterladen"]');
      const shown = await download(page, 'KALENDER.TXT');
      const oracle = h.scriptScreen(keys);
      const written = fs.readFileSync(path.join(oracle.dir, 'KALENDER.TXT'));
      h.check(Buffer.compare(shown, written) === 0,
              `KALENDER.TXT differs (${shown.length} and ${written.length} bytes)`);
      await page.click('button[aria-label="KALENDER.TXT löschen"]');
      await page.waitForFunction(() => !window.tavo.files().includes('KALENDER.TXT'));
      await page.evaluate(() => window.tavo.saved());
      await page.reload();
      await h.settle(page, 0);
      h.check(!(await page.evaluate(() => window.tavo.files())).includes('KALENDER.TXT'),
              'the deleted file is back after a reload');
    }),
});
