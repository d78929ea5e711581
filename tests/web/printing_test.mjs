// Printing in the browser: each print job becomes a PDF whose page count and text equal
// tavo-pdf's for the same job, and LPT1.PRN in the browser equals tavo-script's.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

const TAVO_PDF = process.env.TAVO_PDF;
// The four calendars from the print menu, and the PDFs each gives, named after their titles.
const CALENDARS = [
  { keys: 'udd', names: ['Übersichtskalender-2024.pdf'] },
  { keys: 'm<Enter>j<Enter>d', names: ['Monatskalender-Januar-2024.pdf'] },
  { keys: 'td', names: ['Terminkalender-2024.pdf'] },
  // tavo-script's print command may still be at work when the second pass's "d" comes:
  // <jobend> holds it until the first job has ended.
  { keys: 'sFamilie<Enter>Kalender<Enter><Enter>dd',
    scriptKeys: 'sFamilie<Enter>Kalender<Enter><Enter>d<jobend>d',
    names: ['Schreibtischkalender-2024-Blatt-1.pdf', 'Schreibtischkalender-2024-Blatt-2.pdf'] },
];

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'latin1' });
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${result.stderr}`);
  return result.stdout;
}
const pages = (pdf) => /Pages:\s+(\d+)/.exec(run('pdfinfo', [pdf]))[1];
// In the order the text is written: the block pictures of the month calendar have no
// reading order that pdftotext's layout analysis finds the same in both.
const text = (pdf) => run('pdftotext', ['-raw', '-enc', 'UTF-8', pdf, '-']);

// The jobs as tavo-script hands them to a print command, one file each, and LPT1.PRN.
function scriptJobs(keys) {
  const dir = h.tempDir();
  const command = 'n=$(ls | grep -c "^job"); cat > "job$n.prn"';
  const result = spawnSync(h.TAVO_SCRIPT, ['--date', '2024-05-01', '--dir', dir,
                                          '--printer', command], { input: keys });
  h.check(result.status === 250, `tavo-script ended with ${result.status}`);
  const jobs = fs.readdirSync(dir).filter((f) => f.startsWith('job')).sort()
    .map((f) => path.join(dir, f));
  const plain = h.scriptScreen(keys);
  return { jobs, printer: fs.readFileSync(path.join(plain.dir, 'LPT1.PRN')) };
}

const cases = {};
for (const calendar of CALENDARS) {
  cases[calendar.names[0].replace(/-.*/, '')] = () => h.withBrowser(async (context, server) => {
    if (!TAVO_PDF) throw new Error('tavo-pdf is not built');
    const keys = `xd${calendar.keys}`;
    const page = await h.openPage(context, server, '?date=2024-05-01');
    await h.typeScript(page, keys);
    await page.waitForFunction((n) => window.tavo.printed().length >= n, calendar.names.length,
                               { timeout: 30000 });
    const printed = await page.evaluate(() => window.tavo.printed());
    h.check(JSON.stringify(printed.map((p) => p.name)) === JSON.stringify(calendar.names),
            `PDF names ${printed.map((p) => p.name)}`);
    const oracle = scriptJobs(`xd${calendar.scriptKeys ?? calendar.keys}`);
    h.check(oracle.jobs.length === printed.length, `${oracle.jobs.length} jobs in tavo-script`);
    const dir = h.tempDir();
    for (let i = 0; i < printed.length; ++i) {
      const bytes = await page.evaluate(async (url) =>
        Array.from(new Uint8Array(await (await fetch(url)).arrayBuffer())), printed[i].url);
      const browserPdf = path.join(dir, printed[i].name);
      fs.writeFileSync(browserPdf, Uint8Array.from(bytes));
      const oraclePdf = path.join(dir, `oracle-${i}.pdf`);
      run(TAVO_PDF, ['-o', oraclePdf, oracle.jobs[i]]);
      h.check(pages(browserPdf) === pages(oraclePdf),
              `${printed[i].name}: ${pages(browserPdf)} pages, tavo-pdf ${pages(oraclePdf)}`);
      h.checkEqual(text(browserPdf), text(oraclePdf), `texts of ${printed[i].name}`);
    }
    const lpt = await page.evaluate(() => Array.from(window.Module.FS.readFile('/dos/LPT1.PRN')));
    h.check(Buffer.compare(Buffer.from(lpt), oracle.printer) === 0,
            `LPT1.PRN differs (${lpt.length} and ${oracle.printer.length} bytes)`);
    // The page offers each PDF as a download and for the browser's print dialog.
    h.check(await page.locator('#prints a[download]').count() === printed.length,
            'no download link for each PDF');
  });
}

await h.runCases(cases);
