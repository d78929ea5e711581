// The site works offline after one visit (its service worker), from a sub-path, and from a
// host that sends the wasm with a type other than application/wasm.
import * as h from './harness.mjs';

const QUERY = '?date=2024-05-01';

async function checkScreen(page, script) {
  await h.typeScript(page, script);
  const shown = await h.pageScreen(page);
  const oracle = h.scriptScreen(script);
  h.checkEqual(shown.text, oracle.text, `screens after ${script}`);
  h.checkEqual(shown.attrs, oracle.attrs, `attributes after ${script}`);
}

await h.runCases({
  reload_without_a_network_after_one_visit: () => h.withBrowser(async (context, server) => {
    const page = await h.openPage(context, server, QUERY);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    await context.setOffline(true);
    await server.close();
    await page.reload();
    await h.settle(page, 0);
    await checkScreen(page, 'xA');
  }),

  served_from_a_sub_path: () => h.withBrowser(async (context, server) => {
    const page = await h.openPage(context, server, QUERY);
    await checkScreen(page, 'xA<Right>');
    const outside = server.hits.filter((p) => !p.startsWith('/ein/unterpfad/'));
    h.check(outside.length === 0, `requests outside the sub-path: ${outside}`);
  }, { prefix: '/ein/unterpfad/' }),

  wasm_sent_as_plain_bytes: () => h.withBrowser(async (context, server) => {
    const page = await h.openPage(context, server, `${QUERY}&no-offline`);
    await checkScreen(page, 'xA');
    h.check(page.errors.length === 0, `page errors: ${page.errors}`);
  }, { types: { '.wasm': 'application/octet-stream' } }),
});
