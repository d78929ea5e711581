// The page around the calendar program (tavo-web.js/.wasm): the screen canvas and its text,
// the keys, the speaker, the files in the browser, the printouts as PDF and the end of a run.
// The program calls Module.tavoPage (src/frontend/web/page_bridge.cpp); tests and the
// benchmarks read window.tavo.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;
  const CELL_W = 8;
  const CELL_H = 16;
  const CURRENT_DIR = '/dos';
  const PROGRAM_DIR = '/programm';
  const params = new URLSearchParams(location.search);
  const runsProgram = !params.has('pattern');
  // The program's compilation, the saved files' database, the program directory's files and
  // the screen font, started by index.html before the page is laid out.
  const early = window.tavoEarly;
  // Attribute blinking and the cursor at the PC's rates: the cursor changes every 8 frames
  // of 60 Hz, blinking characters every 16.
  const CURSOR_MS = 133;
  const BLINK_EVERY = 2;  // cursor periods

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });
  // ---- the state of the screen -------------------------------------------------------
  const state = {
    font: null,          // 4096 bytes: 16 a glyph
    picture: 0,          // the program's ScreenImage (src/frontend/web/screen_image.h)
    unicode: null,       // code page 437 code -> character
    cells: new Uint8Array(COLUMNS * ROWS * 2),
    mode: 3,
    cursor: { row: 0, column: 0, start: 6, end: 7, hidden: true },
    cursorOn: true,
    blinkOn: true,
    blinkFrozen: false,
    blinkTick: 0,
    frames: 0,
    paintAsked: false,   // a paint waits for the next frame
  };

  const mirrorRows = [];
  function buildMirror() {
    const mirror = $('mirror');
    for (let row = 0; row < ROWS; ++row) {
      const line = document.createElement('div');
      line.className = 'row';
      // The bottom rows carry the menu and the program's messages.
      if (row >= ROWS - 3) line.setAttribute('aria-live', 'polite');
      mirror.appendChild(line);
      mirrorRows.push(line);
    }
  }

  function rowText(row) {
    let text = '';
    for (let column = 0; column < COLUMNS; ++column) {
      text += state.unicode[state.cells[2 * (row * COLUMNS + column)]];
    }
    return text.replace(/ +$/, '');
  }

  // The picture of the cells, drawn by the program's ScreenImage where their look changed.
  function paint() {
    if (!state.picture) return;
    ++state.frames;
    const heap = Module.HEAPU8;
    const cursor = state.cursor;
    const changed = Module._tavo_screen_image_paint(
      state.picture, state.mode, cursor.row, cursor.column, cursor.start, cursor.end,
      !cursor.hidden && state.cursorOn ? 1 : 0, state.blinkOn ? 1 : 0);
    if (!changed) return;
    const bytes = new Uint8ClampedArray(heap.buffer,
                                        Module._tavo_screen_image_pixels(state.picture),
                                        COLUMNS * CELL_W * ROWS * CELL_H * 4);
    context.putImageData(new ImageData(bytes, COLUMNS * CELL_W, ROWS * CELL_H), 0, 0);
  }
  // The screens the program shows are painted with the next frame, once however many came.
  function askPaint() {
    if (state.paintAsked) return;
    state.paintAsked = true;
    requestAnimationFrame(() => {
      state.paintAsked = false;
      paint();
    });
  }
  // The picture's copy of the cells, renewed with every screen the program shows.
  function putCells() {
    if (!state.picture) return;
    Module.HEAPU8.set(state.cells, Module._tavo_screen_image_cells(state.picture));
  }
  // Made once the program's runtime stands, with the screen font.
  function makePicture() {
    state.picture = Module._tavo_screen_image_create();
    Module.HEAPU8.set(state.font, Module._tavo_screen_image_font(state.picture));
    putCells();
  }

  function showScreen(cells, columns, mode, cursor) {
    const rowsChanged = [];
    for (let row = 0; row < ROWS; ++row) {
      const end = Math.min((row + 1) * 2 * COLUMNS, cells.length);
      for (let i = row * 2 * COLUMNS; i < end; ++i) {
        if (state.cells[i] !== cells[i]) {
          rowsChanged.push(row);
          break;
        }
      }
    }
    state.cells.set(cells.subarray(0, state.cells.length));
    putCells();
    state.mode = mode;
    state.cursor = cursor;
    askPaint();
    for (const row of rowsChanged) {
      const text = rowText(row);
      if (mirrorRows[row].textContent !== text) mirrorRows[row].textContent = text;
    }
  }

  setInterval(() => {
    if (state.blinkFrozen) return;
    state.cursorOn = !state.cursorOn;
    if (++state.blinkTick % BLINK_EVERY === 0) state.blinkOn = !state.blinkOn;
    paint();
  }, CURSOR_MS);

  // Integer scaling to the window, so that every font pixel is a square of whole pixels.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const free = Math.min(window.innerWidth - 16, 1920);
    const scale = Math.max(1, Math.floor((free * ratio) / (COLUMNS * CELL_W)));
    canvas.style.width = `${(COLUMNS * CELL_W * scale) / ratio}px`;
    canvas.style.height = `${(ROWS * CELL_H * scale) / ratio}px`;
  }
  window.addEventListener('resize', fitScreen);

  // ---- keys --------------------------------------------------------------------------
  // The packing of src/frontend/web/key_from_page.h.
  const KIND = { character: 1, named: 2, control: 3, ctrlLetter: 4, alt: 5, shiftTab: 6 };
  const MOD = { none: 0, shift: 1, ctrl: 2, alt: 3 };
  const pack = (kind, value, mod = 0) => (kind << 24) | (mod << 21) | (value & 0x1fffff);
  const NAMED = {
    F1: 0, F2: 1, F3: 2, F4: 3, F5: 4, F6: 5, F7: 6, F8: 7, F9: 8, F10: 9, F11: 10, F12: 11,
    ArrowUp: 12, ArrowDown: 13, ArrowLeft: 14, ArrowRight: 15, Home: 16, End: 17,
    PageUp: 18, PageDown: 19, Insert: 20, Delete: 21,
  };
  const CONTROL = { Enter: 13, Escape: 27, Backspace: 8 };

  // The character of the key under Alt, from its position (Alt changes what some layouts
  // give as the key's character).
  function altCharacter(event) {
    const code = event.code || '';
    if (/^Key[A-Z]$/.test(code)) return code.slice(3).toLowerCase();
    if (/^Digit[0-9]$/.test(code)) return code.slice(5);
    if (code === 'Minus') return '-';
    if (code === 'Equal') return '=';
    return event.key.length === 1 ? event.key.toLowerCase() : null;
  }

  function keyOfEvent(event) {
    const mod = event.altKey && !event.ctrlKey ? MOD.alt
              : event.ctrlKey && !event.altKey ? MOD.ctrl
              : event.shiftKey ? MOD.shift : MOD.none;
    const key = event.key;
    if (key in NAMED) return pack(KIND.named, NAMED[key], mod);
    if (key === 'Tab') return event.shiftKey ? pack(KIND.shiftTab, 0) : pack(KIND.control, 9);
    if (key in CONTROL) return pack(KIND.control, CONTROL[key]);
    if ([...key].length !== 1) return null;  // Shift, Dead, Unidentified, ...
    if (mod === MOD.ctrl) {
      const letter = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase()
                                                  : key.toLowerCase();
      return /^[a-z]$/.test(letter) ? pack(KIND.ctrlLetter, letter.charCodeAt(0)) : null;
    }
    if (mod === MOD.alt) {
      const ch = altCharacter(event);
      return ch ? pack(KIND.alt, ch.charCodeAt(0)) : null;
    }
    // AltGr (Ctrl and Alt together on some systems) types its character.
    return pack(KIND.character, key.codePointAt(0));
  }

  const keys = { queue: [], waiter: null };
  function pushKey(packed) {
    keys.queue.push(packed);
    if (keys.waiter) keys.waiter();
  }
  function typeText(text) {
    const normal = text.replace(/\r\n?/g, '\n');
    for (const ch of normal) {
      if (ch === '\n') pushKey(pack(KIND.control, 13));
      else if (ch === '\t') pushKey(pack(KIND.control, 9));
      else pushKey(pack(KIND.character, ch.codePointAt(0)));
    }
  }

  document.addEventListener('keydown', (event) => {
    if (event.target === $('keyboard-input') && event.key.length === 1) return;  // 'input'
    if (event.isComposing) return;
    // A modifier-only Ctrl with C or V leaves copy and paste to the browser.
    if (event.ctrlKey && !event.altKey && (event.key === 'v' || event.key === 'V')) return;
    const packed = keyOfEvent(event);
    if (packed === null) return;
    event.preventDefault();
    startAudio();
    pushKey(packed);
  });
  document.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!text) return;
    event.preventDefault();
    typeText(text);
  });
  // The touch keys and the text field that opens the on-screen keyboard.
  function bindKeyPanel() {
    for (const button of document.querySelectorAll('#touch-keys button[data-key]')) {
      button.addEventListener('click', () => {
        startAudio();
        const name = button.dataset.key;
        pushKey(name in NAMED ? pack(KIND.named, NAMED[name]) : pack(KIND.control, CONTROL[name]));
        canvas.focus();
      });
    }
    const keyboardInput = $('keyboard-input');
    $('keyboard-button').addEventListener('click', () => keyboardInput.focus());
    keyboardInput.addEventListener('beforeinput', (event) => {
      event.preventDefault();
      if (event.inputType === 'deleteContentBackward') pushKey(pack(KIND.control, 8));
      else if (event.inputType === 'insertLineBreak') pushKey(pack(KIND.control, 13));
      else if (event.data) typeText(event.data);
    });
  }
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // The program directory's data files serve the printouts and the help only: they are
  // fetched once the first screen is up, and the program gets no key before they are in
  // place (a timed wait still ends on time).
  const PROGRAM_DATA = ['ACDAT.DAT', 'BS.TXT', 'TAVOHELP.DAT', 'TAVOHELP.IND'];
  const programData = { started: false, placed: false };
  function placeProgramData() {
    if (programData.started) return;
    programData.started = true;
    Promise.all(PROGRAM_DATA.map(async (name) => {
      try {
        const response = await fetch(`programm/${name}`);
        if (!response.ok) return;  // the program reports a missing data file itself
        FS().writeFile(`${PROGRAM_DIR}/${name}`, new Uint8Array(await response.arrayBuffer()));
        FS().chmod(`${PROGRAM_DIR}/${name}`, 0o444);
      } catch (error) {
        console.error(`tavo: fetching programm/${name} failed`, error);
      }
    })).then(() => {
      programData.placed = true;
      if (keys.waiter && keys.queue.length) keys.waiter();
    });
  }
  const keyReady = () => programData.placed && keys.queue.length > 0;

  // ---- waits -------------------------------------------------------------------------
  // firstFrame: when the frame with the program's first complete screen was drawn (the
  // animation frame after its first wait for a key), in the page's own clock.
  const sync = { keyWaits: 0, inKeyWait: false, firstFrame: null };
  function waitForKey(ms) {
    if (keyReady()) return Promise.resolve();
    const waitsForKey = ms !== 0;
    const saved = waitsForKey && files.dirty ? saveFiles() : Promise.resolve();
    return saved.then(() => new Promise((resolve) => {
      let timer = null;
      const done = () => {
        keys.waiter = null;
        if (timer !== null) clearTimeout(timer);
        sync.inKeyWait = false;
        resolve();
      };
      if (keyReady()) { resolve(); return; }
      keys.waiter = done;
      if (ms >= 0) timer = setTimeout(done, ms);
      if (waitsForKey) {
        sync.inKeyWait = true;
        if (++sync.keyWaits === 1) {
          requestAnimationFrame(() => {
            sync.firstFrame = performance.now();
            // The rest of the page follows with the next frame: this one shows the screen.
            setTimeout(() => {
              placeProgramData();
              showRest();
              keepOffline();
            }, 0);
          });
        }
        if (files.listDirty && restShown) listFiles();
      }
    }));
  }
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // ---- the speaker -------------------------------------------------------------------
  const audio = { context: null, oscillator: null };
  function startAudio() {
    if (audio.context || !window.AudioContext) return;
    audio.context = new AudioContext();
  }
  function tone(hertz) {
    if (audio.oscillator) {
      audio.oscillator.stop();
      audio.oscillator = null;
    }
    if (!hertz || !audio.context) return;
    const oscillator = audio.context.createOscillator();
    const gain = audio.context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    gain.gain.value = 0.05;
    oscillator.connect(gain).connect(audio.context.destination);
    oscillator.start();
    audio.oscillator = oscillator;
  }

  // ---- the date and the adapter ------------------------------------------------------
  function today() {
    const fixed = /^(\d{4})-(\d{2})-(\d{2})$/.exec(params.get('date') || '');
    if (fixed) return Number(fixed[1]) * 10000 + Number(fixed[2]) * 100 + Number(fixed[3]);
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
  }
  const monochrome = () => params.has('mono');

  // ---- files -------------------------------------------------------------------------
  const files = { ready: false, dirty: false, listDirty: true, saving: Promise.resolve() };
  function FS() { return Module.FS; }
  function saveFiles() {
    files.dirty = false;
    files.listDirty = true;
    files.saving = files.saving.then(() => new Promise((resolve) => {
      FS().syncfs(false, (error) => {
        if (error) console.error('tavo: saving the files failed', error);
        resolve();
      });
    }));
    return files.saving;
  }
  // Every file closed after writing, renamed or removed in the current directory marks the
  // files as to be saved before the program next waits for a key.
  function watchWrites() {
    const fs = FS();
    const inCurrent = (path) => String(path).startsWith(CURRENT_DIR + '/');
    const close = fs.close;
    fs.close = function (stream) {
      const result = close.apply(this, arguments);
      if ((stream.flags & 3) !== 0 && inCurrent(stream.path)) files.dirty = true;
      return result;
    };
    for (const name of ['rename', 'unlink']) {
      const original = fs[name];
      fs[name] = function (path) {
        const result = original.apply(this, arguments);
        if (inCurrent(path)) files.dirty = true;
        return result;
      };
    }
  }
  function currentFiles() {
    const fs = FS();
    return fs.readdir(CURRENT_DIR).filter((name) => {
      if (name === '.' || name === '..' || name.startsWith('.')) return false;
      return fs.isFile(fs.stat(`${CURRENT_DIR}/${name}`).mode);
    }).sort();
  }
  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  function listFiles() {
    files.listDirty = false;
    const list = $('file-list');
    list.textContent = '';
    for (const name of currentFiles()) {
      const path = `${CURRENT_DIR}/${name}`;
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'name';
      label.textContent = `${name} (${FS().stat(path).size} B)`;
      const get = document.createElement('button');
      get.type = 'button';
      get.textContent = 'Laden';
      get.setAttribute('aria-label', `${name} herunterladen`);
      get.addEventListener('click', () =>
        download(name, FS().readFile(path), 'application/octet-stream'));
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Löschen';
      remove.setAttribute('aria-label', `${name} löschen`);
      remove.addEventListener('click', () => {
        FS().unlink(path);
        saveFiles().then(listFiles);
      });
      item.append(label, get, remove);
      list.appendChild(item);
    }
  }
  async function upload(fileList) {
    for (const file of fileList) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      FS().writeFile(`${CURRENT_DIR}/${file.name}`, bytes);
    }
    await saveFiles();
    listFiles();
  }
  // The ready-made holiday sets of the site: choosing one puts it in place of KALENDER.DAT,
  // which the program reads at its next start.
  async function offerHolidaySets() {
    const response = await fetch('programm/feiertage/titel.txt');
    if (!response.ok) return;
    const select = $('holidays');
    for (const line of (await response.text()).split(/\r?\n/)) {
      const [name, title] = line.split('\t');
      if (!name || !title) continue;
      const option = document.createElement('option');
      option.value = name;
      option.textContent = title;
      select.appendChild(option);
    }
  }
  async function chooseHolidaySet(name) {
    const response = await fetch(`programm/feiertage/${name}.DAT`);
    if (!response.ok) return;
    FS().writeFile(`${CURRENT_DIR}/KALENDER.DAT`, new Uint8Array(await response.arrayBuffer()));
    await saveFiles();
    listFiles();
    $('holidays-note').textContent =
      'KALENDER.DAT ersetzt: gilt beim n\u00e4chsten Start (Seite neu laden).';
  }
  function bindFilePanel() {
    $('holidays').addEventListener('change', (event) => {
      const name = event.target.value;
      event.target.value = '';
      if (name) chooseHolidaySet(name);
    });
    $('upload').addEventListener('change', (event) => {
      upload(event.target.files).then(() => { event.target.value = ''; });
    });
  }
  window.addEventListener('pagehide', () => {
    if (Module.FS) FS().syncfs(false, () => {});
  });

  // The saved files as index.html read them: put in place as emscripten's IndexedDB file
  // system does when it loads them, which then keeps them (the database connection is
  // handed over). Without them, or with a file system of another layout, it reads them
  // itself.
  function loadSavedFiles(idbfs, saved) {
    const fits = saved && idbfs.dbs && !idbfs.dbs[CURRENT_DIR] && idbfs.storeLocalEntry &&
                 idbfs.DB_VERSION === early.savedVersion && idbfs.DB_STORE_NAME === early.savedStore;
    if (saved && !fits) saved.db.close();
    if (fits) idbfs.dbs[CURRENT_DIR] = saved.db;
    if (fits && saved.entries) {
      const entries = saved.entries.filter(([path]) => String(path).startsWith(`${CURRENT_DIR}/`))
        .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));  // a directory before its files
      for (const [path, entry] of entries) {
        idbfs.storeLocalEntry(path, entry, (error) => {
          if (error) console.error(`tavo: reading the saved file ${path} failed`, error);
        });
      }
      return Promise.resolve();
    }
    return new Promise((resolve) => FS().syncfs(true, (error) => {
      if (error) console.error('tavo: reading the saved files failed', error);
      resolve();
    }));
  }

  // The current directory from IndexedDB, the program directory from the site.
  async function prepareFiles() {
    const fs = FS();
    fs.mkdir(CURRENT_DIR);
    fs.mount(fs.filesystems.IDBFS, {}, CURRENT_DIR);
    fs.mkdir(PROGRAM_DIR);
    await loadSavedFiles(fs.filesystems.IDBFS, await early.saved);
    fs.writeFile(`${PROGRAM_DIR}/TAVO.EXE`, new Uint8Array(0));
    watchWrites();
    files.ready = true;
  }

  // What stands beside the screen (the touch keys, the keyboard's text field, the file
  // panel) is put in place from its templates after the first screen's frame: the first
  // layout holds little more than the canvas, and its form fields are not yet looked at.
  let restShown = false;
  function showRest() {
    if (restShown) return;
    restShown = true;
    for (const id of ['keys-template', 'files-template']) {
      const template = $(id);
      template.replaceWith(template.content);
    }
    bindKeyPanel();
    bindFilePanel();
    fitScreen();
    if (files.ready) listFiles();
    offerHolidaySets();
    if (runsProgram && !run.ended) canvas.focus();
  }

  // ---- printing ----------------------------------------------------------------------
  const printing = { library: null, chain: Promise.resolve(), jobs: [] };
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`cannot load ${src}`));
      document.head.appendChild(script);
    });
  }
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  // The PDF library and the font load at the first print only.
  function pdfLibrary() {
    if (!printing.library) {
      printing.library = Promise.all([
        loadScript('lib/jspdf.umd.min.js'),
        fetch('lib/DejaVuSansMono.ttf').then((r) => r.arrayBuffer()),
      ]).then(([, font]) => ({ jsPDF: window.jspdf.jsPDF, font: toBase64(new Uint8Array(font)) }));
    }
    return printing.library;
  }
  function writePdf(library, name, layout) {
    const orientation = layout.width > layout.height ? 'landscape' : 'portrait';
    const doc = new library.jsPDF({ unit: 'pt', format: [layout.width, layout.height],
                                    orientation, compress: true });
    doc.addFileToVFS('DejaVuSansMono.ttf', library.font);
    doc.addFont('DejaVuSansMono.ttf', 'DejaVuSansMono', 'normal');
    doc.setFont('DejaVuSansMono', 'normal');
    doc.setFontSize(layout.fontSize);
    doc.setProperties({ title: name, creator: 'tavo' });
    layout.pages.forEach((page, index) => {
      if (index > 0) doc.addPage([layout.width, layout.height], orientation);
      for (const [x, y, w, h] of page.blocks) doc.rect(x, y, w, h, 'F');
      for (const [x, y, text] of page.runs) doc.text(text, x, y);
    });
    return doc.output('blob');
  }
  function offerPdf(name, blob) {
    const url = URL.createObjectURL(blob);
    const entry = document.createElement('div');
    entry.className = 'print';
    const link = document.createElement('a');
    link.href = url;
    link.download = `${name}.pdf`;
    link.textContent = `${name}.pdf`;
    const open = document.createElement('button');
    open.type = 'button';
    open.textContent = 'Drucken';
    open.addEventListener('click', () => window.open(url, '_blank'));
    entry.append(link, open);
    $('prints').prepend(entry);
    printing.jobs.push({ name: `${name}.pdf`, url });
  }
  function printJob(name, layoutJson, bytes) {
    const layout = JSON.parse(layoutJson);
    printing.chain = printing.chain
      .then(pdfLibrary)
      .then((library) => offerPdf(name, writePdf(library, name, layout)))
      .catch((error) => {
        console.error('tavo: the PDF failed', error);
        printing.jobs.push({ name: `${name}.pdf`, error: String(error) });
      });
    files.listDirty = true;
    void bytes;
  }

  // ---- offline -----------------------------------------------------------------------
  // The service worker keeps the site's files for the next visit without a network. It is
  // registered once the first screen stands, so that its downloads do not delay it.
  let offlineAsked = false;
  function keepOffline() {
    if (offlineAsked || !('serviceWorker' in navigator) || params.has('no-offline')) return;
    offlineAsked = true;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // ---- the end of a run --------------------------------------------------------------
  const run = { ended: false, exitCode: null, words: '' };
  function runEnded(exitCode, words) {
    if (run.ended) return;
    run.ended = true;
    run.exitCode = exitCode;
    run.words = words;
    sync.inKeyWait = false;
    const status = exitCode === 0 ? 'Status 0' : `Status ${exitCode}`;
    $('run-end-text').textContent = `${words} (${status})`;
    $('run-end').hidden = false;
    showRest();
    if (Module.FS) saveFiles().then(listFiles);
    keepOffline();
  }
  $('restart').addEventListener('click', () => location.reload());

  // ---- start -------------------------------------------------------------------------
  async function loadFont() {
    state.font = await early.font;
  }

  window.Module = {
    tavoPage: {
      showScreen, nextKey: () => (keyReady() ? keys.queue.shift() : -1),
      waitForKey, sleep, tone, today, monochrome, printJob, runEnded,
    },
    // The program is compiled from the start of the page (early.program); it starts once it
    // is instantiated and its files are in place.
    instantiateWasm(imports, receive) {
      early.program
        .then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module)))
        .catch((error) => runEnded(-1, `Programmabbruch: ${error}`));
      return {};
    },
    // The canvas test (?pattern) runs no program: the runtime stands, main is not called.
    noInitialRun: !runsProgram,
    preRun: [() => {
      Module.addRunDependency('tavo-files');
      Promise.all([runsProgram && prepareFiles(), loadFont()]).then(() => {
        state.unicode = [];
        for (let code = 0; code < 256; ++code) {
          state.unicode.push(String.fromCodePoint(Module._tavo_unicode_of(code)));
        }
        Module.removeRunDependency('tavo-files');
      }).catch((error) => runEnded(-1, `Programmabbruch: ${error}`));
    }],
    onRuntimeInitialized: () => {
      makePicture();
      if (runsProgram) return;
      fitScreen();
      window.tavo.ready = true;
    },
    onAbort: (what) => runEnded(-1, `Programmabbruch: ${what}`),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  window.addEventListener('error', (event) => {
    if (!run.ended && /RuntimeError|wasm|Aborted/i.test(String(event.message))) {
      runEnded(-1, `Programmfehler: ${event.message}`);
    }
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (!run.ended) runEnded(-1, `Programmfehler: ${event.reason}`);
  });

  // The runtime script runs once the program is compiled: until then the page's main thread
  // is left to the compilation, whose bytes reach the compiler only between the page's tasks.
  early.program.catch(() => {}).then(() => loadScript('tavo-web.js'))
    .catch((error) => runEnded(-1, `Programmabbruch: ${error}`));

  // What the tests and the benchmarks read and drive.
  window.tavo = {
    sync,
    run,
    cells: () => Array.from(state.cells),
    cursor: () => ({ ...state.cursor }),
    mode: () => state.mode,
    mirror: () => mirrorRows.map((row) => row.textContent),
    queued: () => keys.queue.length,
    frames: () => state.frames,
    printed: () => printing.jobs.slice(),
    files: () => currentFiles(),
    // Resolves once every save begun so far has reached IndexedDB.
    saved: () => files.saving.then(() => true),
    unicode: () => state.unicode.slice(),
    // Stops blinking in one phase (true: the characters and the cursor shown).
    freezeBlink(on) {
      state.blinkFrozen = true;
      state.blinkOn = on;
      state.cursorOn = on;
      paint();
    },
    // Shows cells of one's own in place of the program's (the canvas test).
    showCells(cells, mode, cursor) {
      showScreen(Uint8Array.from(cells), COLUMNS, mode, cursor);
      paint();
    },
  };

  buildMirror();
})();
