// Browser keys become the PC's keys: every key class, umlauts, a character without a code
// page 437 form, a paste and the touch buttons, each against tavo-script with the same keys.
import * as h from './harness.mjs';

const QUERY = '?date=2024-05-01';

async function compareWith(page, script, what) {
  const shown = await h.pageScreen(page);
  const oracle = h.scriptScreen(script);
  h.checkEqual(shown.text, oracle.text, `screens (${what})`);
  h.checkEqual(shown.attrs, oracle.attrs, `attributes (${what})`);
}

// Key scripts typed through browser key events.
const TYPED = {
  function_keys: 'x<F2><F3><F4><F5><F6><F7><F8><F9><F10><F12><F1>',
  cursor_and_control_keys: 'xA<Right><Right><Left><Up><Down><Down><C-d><C-s><C-e><C-x><C-d>',
  help_pages_by_control_keys: 'x<F1><C-c><C-c><C-r>',
  line_editing: 'xdsAbcdef<Home><End><Left><Left><Bksp><Del><Ins>XY<Ins>Z<C-t>',
  line_clearing_and_literal: 'xdsAbc<C-y>Neu<C-p><C-a>',
  umlauts: 'xds\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00e9',
  tab_and_enter: 'xds<Tab>Familie<Enter>Kalender',
  alt_letters: 'x<A-d><A-j><Esc>',
  page_keys_in_the_help: 'x<F1><PgDn><PgDn><PgUp><End><Home>',
};

const cases = {};
cases.typed_keys = () => h.withBrowser(async (context, server) => {
  for (const [what, script] of Object.entries(TYPED)) {
    const page = await h.openPage(context, server, QUERY);
    await h.typeScript(page, script);
    await compareWith(page, script, what);
    await page.close();
  }
});

cases.characters_without_a_code_page_437_form_are_dropped = () =>
  h.withBrowser(async (context, server) => {
    const page = await h.openPage(context, server, QUERY);
    await h.typeScript(page, 'xdsa');
    for (const ch of '\u20ac\u4e2d') await h.pressKey(page, ch);  // nothing arrives
    await h.typeScript(page, 'b');
    await compareWith(page, 'xdsab', 'after the euro sign');
  });

cases.pasted_text_arrives_as_typed_keys = () => h.withBrowser(async (context, server) => {
  const page = await h.openPage(context, server, QUERY);
  await h.typeScript(page, 'xds');
  const before = await page.evaluate(() => window.tavo.sync.keyWaits);
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'Familie\r\nK\u00e4lender');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await h.settle(page, before);
  await compareWith(page, 'xdsFamilie<Enter>K\u00e4lender', 'after the paste');
});

cases.touch_buttons = () => h.withBrowser(async (context, server) => {
  const page = await h.openPage(context, server, QUERY);
  await h.typeScript(page, 'xA');
  const buttons = ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'Escape', 'F1',
                   'PageDown', 'PageUp', 'Enter'];
  for (const key of buttons) {
    const before = await page.evaluate(() => window.tavo.sync.keyWaits);
    await page.click(`#touch-keys button[data-key="${key}"]`);
    await h.settle(page, before);
  }
  await compareWith(page, 'xA<Right><Up><Left><Down><Esc><F1><PgDn><PgUp><Enter>',
                    'after the touch buttons');
  // The keyboard button opens the on-screen keyboard: its field takes the focus and what
  // it types arrives as keys.
  await page.click('#keyboard-button');
  h.check(await page.evaluate(() => document.activeElement.id) === 'keyboard-input',
          'the keyboard button does not focus the input field');
});

// The help's and the printouts' files come after the first screen: keys typed before they
// are in place (here the help text is held back) wait for them and are not lost.
cases.keys_typed_before_the_data_files_arrive = () => h.withBrowser(async (context, server) => {
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/programm/TAVOHELP.DAT', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(`${server.url}${QUERY}&no-offline`);
  await h.settle(page, 0);
  await h.pressKey(page, 'x');
  await h.pressKey(page, 'F1');
  await new Promise((resolve) => setTimeout(resolve, 300));
  h.checkEqual(await page.evaluate(() => window.tavo.queued()), 2, 'keys queued while held');
  const before = await page.evaluate(() => window.tavo.sync.keyWaits);
  release();
  await h.settle(page, before);
  await compareWith(page, 'x<F1>', 'after the help text arrived');
});

await h.runCases(cases);
