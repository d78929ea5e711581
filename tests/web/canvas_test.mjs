// The canvas equals, pixel for pixel, the image computed here from the cells, the screen
// font of the site and the PC's palette.
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

const PALETTE = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170],
  [170, 85, 0], [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255],
  [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255],
];
const font = fs.readFileSync(path.join(h.SITE, 'screen-font.bin'));

// Every character, and every attribute (16 foregrounds on 8 backgrounds, blinking or not).
function pattern() {
  const cells = [];
  for (let i = 0; i < 2000; ++i) cells.push(i % 256, (i * 37) % 256);
  return cells;
}

function expected(cells, blinkShown, cursor) {
  const out = new Uint8Array(640 * 400 * 4);
  for (let i = 0; i < 2000; ++i) {
    const ch = cells[2 * i];
    const attr = cells[2 * i + 1];
    const row = Math.floor(i / 80);
    const column = i % 80;
    const background = PALETTE[(attr >> 4) & 7];
    const ink = (attr & 0x80) && !blinkShown ? background : PALETTE[attr & 15];
    for (let y = 0; y < 16; ++y) {
      let bits = font[ch * 16 + y];
      if (cursor && cursor.row === row && cursor.column === column && y >= 14) bits = 0xff;
      for (let x = 0; x < 8; ++x) {
        const colour = bits & (0x80 >> x) ? (cursor && cursor.row === row &&
            cursor.column === column && y >= 14 ? PALETTE[attr & 15] : ink) : background;
        const p = ((row * 16 + y) * 640 + column * 8 + x) * 4;
        out.set([...colour, 255], p);
      }
    }
  }
  return out;
}

// The monochrome adapter: black on black, black on light (reverse), otherwise light on
// black, bright with bit 3, underlined (the cell's second-last pixel row) with foreground 1;
// its 14-row cursor shapes scaled to the 16 rows of a cell.
function expectedMonochrome(cells, cursor) {
  const [black, light, bright] = [PALETTE[0], PALETTE[7], PALETTE[15]];
  const out = new Uint8Array(640 * 400 * 4);
  const cursorFrom = Math.floor((cursor.start * 16) / 14);
  const cursorTo = Math.floor(((cursor.end + 1) * 16) / 14) - 1;
  for (let i = 0; i < 2000; ++i) {
    const ch = cells[2 * i];
    const attr = cells[2 * i + 1];
    const fg = attr & 7;
    const bg = (attr >> 4) & 7;
    let ink = attr & 8 ? bright : light;
    let paper = black;
    if (fg === 0 && bg === 0) ink = black;
    if (fg === 0 && bg === 7) [ink, paper] = [black, light];
    const underline = fg === 1;
    const row = Math.floor(i / 80);
    const column = i % 80;
    const withCursor = cursor.row === row && cursor.column === column;
    for (let y = 0; y < 16; ++y) {
      let bits = font[ch * 16 + y];
      if (underline && y === 14) bits = 0xff;
      if (withCursor && y >= cursorFrom && y <= cursorTo) bits = 0xff;
      for (let x = 0; x < 8; ++x) {
        const p = ((row * 16 + y) * 640 + column * 8 + x) * 4;
        out.set([...(bits & (0x80 >> x) ? ink : paper), 255], p);
      }
    }
  }
  return out;
}

async function canvasPixels(page) {
  return Uint8Array.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, 640, 400).data);
  }));
}

function compare(actual, wanted, what) {
  for (let i = 0; i < wanted.length; i += 4) {
    for (let c = 0; c < 4; ++c) {
      if (actual[i + c] !== wanted[i + c]) {
        const pixel = i / 4;
        throw new Error(`${what}: pixel (${pixel % 640}, ${Math.floor(pixel / 640)}) is ` +
          `${actual.slice(i, i + 4)}, not ${wanted.slice(i, i + 4)}`);
      }
    }
  }
}

// The page without a program, for cells of the test's own.
async function patternPage(context, server) {
  const page = await context.newPage();
  await page.goto(`${server.url}?pattern`);
  await page.waitForFunction(() => window.tavo && window.tavo.ready);
  return page;
}

// Shows the cells in a video mode with blinking stopped in its visible phase.
async function showCells(page, cells, mode, cursor) {
  await page.evaluate(([c, m, k]) => {
    window.tavo.freezeBlink(true);
    window.tavo.showCells(c, m, k);
  }, [cells, mode, cursor]);
}

await h.runCases({
  all_characters_and_colours: () => h.withBrowser(async (context, server) => {
    const page = await patternPage(context, server);
    const cells = pattern();
    await showCells(page, cells, 3, { row: 0, column: 0, start: 0x20, end: 0, hidden: true });
    compare(await canvasPixels(page), expected(cells, true, null), 'blink phase shown');
    await page.evaluate(() => window.tavo.freezeBlink(false));
    compare(await canvasPixels(page), expected(cells, false, null), 'blink phase hidden');
    // The underline cursor of the colour adapter (shape 6-7) on the last two pixel rows.
    const cursor = { row: 12, column: 40, start: 6, end: 7, hidden: false };
    await showCells(page, cells, 3, cursor);
    compare(await canvasPixels(page), expected(cells, true, cursor), 'the cursor');
  }),

  monochrome_adapter: () => h.withBrowser(async (context, server) => {
    const page = await patternPage(context, server);
    const cells = pattern();
    // The monochrome adapter's underline cursor, scan lines 11 to 12 of 14.
    const cursor = { row: 3, column: 5, start: 11, end: 12, hidden: false };
    await showCells(page, cells, 7, cursor);
    compare(await canvasPixels(page), expectedMonochrome(cells, cursor), 'monochrome');
  }),
});
