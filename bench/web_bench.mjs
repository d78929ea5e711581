// Benchmarks of the site in headless Chromium, each against a floor measured in the same
// run: the first full frame against a page that only draws one canvas of the same size; a
// key's painted frame against one animation frame (median of 100 keys); the gzipped
// transfer size of what the first visit loads (not the PDF library and font, which load at
// the first print).
//
//   TAVO_WEB_SITE=build-web/site TAVO_SCRIPT=build/bin/tavo-script node bench/web_bench.mjs
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const FLOOR_PAGE = `<!doctype html><canvas id=c width=640 height=400></canvas><script>
const x = document.getElementById('c').getContext('2d');
x.fillStyle = '#0000aa'; x.fillRect(0, 0, 640, 400);
requestAnimationFrame(() => { window.firstFrame = performance.now(); });
</script>`;

await h.withBrowser(async (context, server) => {
  fs.writeFileSync(path.join(h.SITE, 'floor.html'), FLOOR_PAGE);
  try {
    // Both pages note the time of their first frame themselves (the program's page: the
    // animation frame after its first wait for a key). The driver waits without looking in
    // meanwhile, as its polling would run scripts of its own in the page while it starts.
    const quietly = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const first = [];
    const floor = [];
    for (let i = 0; i < 15; ++i) {
      const page = await context.newPage();
      await page.goto(`${server.url}floor.html`);
      await quietly(500);
      await page.waitForFunction(() => window.firstFrame);
      floor.push(await page.evaluate(() => window.firstFrame));
      await page.close();
      const program = await context.newPage();
      await program.goto(`${server.url}?no-offline&date=2024-05-01`);
      await quietly(1500);
      await program.waitForFunction(() => window.tavo && window.tavo.sync.firstFrame);
      first.push(await program.evaluate(() => window.tavo.sync.firstFrame));
      await program.close();
    }
    // Each round loads the floor and then the program: the median of the rounds' ratios
    // holds against the machine's drift better than the ratio of the medians.
    const ratios = first.map((time, i) => time / floor[i]);
    console.log(`first full frame: ${median(first).toFixed(1)} ms ` +
                `(floor ${median(floor).toFixed(1)} ms, ${(median(first) / median(floor)).toFixed(2)} x; ` +
                `median of the rounds' ratios ${median(ratios).toFixed(2)} x; target 3 x)`);

    const page = await h.openPage(context, server, '?no-offline&date=2024-05-01');
    await h.typeScript(page, 'xA');
    const latencies = await page.evaluate(async () => {
      const results = [];
      const keys = ['ArrowRight', 'ArrowLeft'];
      for (let i = 0; i < 100; ++i) {
        const before = window.tavo.sync.keyWaits;
        const start = performance.now();
        document.dispatchEvent(new KeyboardEvent('keydown', { key: keys[i % 2], bubbles: true,
                                                              cancelable: true }));
        while (window.tavo.sync.keyWaits === before) await new Promise((r) => setTimeout(r, 0));
        await new Promise((r) => requestAnimationFrame(r));
        results.push(performance.now() - start);
      }
      let frames = [];
      let last = performance.now();
      for (let i = 0; i < 30; ++i) {
        await new Promise((r) => requestAnimationFrame(r));
        const now = performance.now();
        frames.push(now - last);
        last = now;
      }
      return { results, frames };
    });
    console.log(`key to painted frame: median ${median(latencies.results).toFixed(1)} ms ` +
                `(one animation frame ${median(latencies.frames).toFixed(1)} ms)`);
  } finally {
    fs.rmSync(path.join(h.SITE, 'floor.html'));
  }
});

let total = 0;
const skip = new Set(['lib', 'licences', 'sw.js']);
for (const name of fs.readdirSync(h.SITE, { recursive: true })) {
  const file = path.join(h.SITE, name);
  if (!fs.statSync(file).isFile() || skip.has(String(name).split(path.sep)[0])) continue;
  total += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}
const wasm = zlib.gzipSync(fs.readFileSync(path.join(h.SITE, 'tavo-web.wasm')), { level: 9 });
console.log(`transfer size gzipped: ${(total / 1024).toFixed(0)} KB ` +
            `(the program's wasm alone ${(wasm.length / 1024).toFixed(0)} KB; target 250 KB)`);
