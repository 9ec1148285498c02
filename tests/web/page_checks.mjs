// The page around the game, in headless Chromium: how long it takes to start, the game on
// phones' screens in landscape and "turn your phone" in portrait, the menu after the page is
// resized or turned, a lost WebGL context, a storage that refuses writes, and a page left the
// moment progress was stored.
// browser_test.mjs calls checkPage; each check opens pages of its own in fresh browser contexts.
// PAGE_CHECKS=REGEX runs only the checks whose names match (start-up, phones, portrait,
// resize, context, saved, storage).
import fs from 'node:fs';
import path from 'node:path';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

export async function checkPage({browser, base, outDir, fail}) {
  const want = (name) => !process.env.PAGE_CHECKS || new RegExp(process.env.PAGE_CHECKS).test(name);
  // A page in a fresh context (its own storage and cache, as a new visitor's) that collects
  // its console; `script exit` lines resolve exitLine().
  async function openPage(viewport = {width: 1280, height: 720}, beforeLoad = null) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport(viewport);
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    const log = {lines: [], errors: [], exits: []};
    let waiting = null;
    page.on('console', (m) => {
      const text = m.text();
      log.lines.push(text);
      if (m.type() === 'error') log.errors.push(text);
      if (text.startsWith('script exit')) { log.exits.push(text); waiting?.(text); }
    });
    page.on('pageerror', (e) => log.errors.push('page error: ' + e.message));
    page.on('response', (r) => { if (r.status() >= 400) log.errors.push(`${r.status()} for ${r.url()}`); });
    const exitLine = (ms) => log.exits.length > log.seen
      ? Promise.resolve(log.exits[log.seen++])
      : Promise.race([new Promise((r) => { waiting = (t) => { log.seen++; r(t); }; }), sleep(ms).then(() => null)]);
    log.seen = 0;
    const close = async (what) => {
      for (const e of log.errors) fail(`${what}: console error: ${e}`);
      await context.close();
    };
    return {page, log, exitLine, close};
  }
  const frameNumber = (page) => page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  const shown = (page, id) => page.evaluate((id) => getComputedStyle(document.getElementById(id)).display !== 'none', id);

  // The menu laid out for the page's size once its panels have slid in: the canvas has the CSS
  // size times the page's capped pixel ratio, the right panel's four mode buttons and white card
  // fill the right of the picture, and nothing of a panel is cut at either side (the page's own
  // screenshot, read in the page). Polled until it holds, as the slide takes a few frames.
  async function menuFitsPage(page, what, shot) {
    let last = null;
    const until = Date.now() + 20000;
    while (Date.now() < until) {
      const png = await page.screenshot({encoding: 'base64'});
      last = await page.evaluate(async (b64) => {
        const c = Module.canvas, box = c.getBoundingClientRect();
        const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const w = bitmap.width, h = bitmap.height;
        const g = new OffscreenCanvas(w, h).getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const d = g.getImageData(0, 0, w, h).data;
        // The menu's own colours: its white cards and the buttons' red, orange, green and blue.
        const kind = (i) => {
          const r = d[i], gr = d[i + 1], b = d[i + 2];
          const max = Math.max(r, gr, b), min = Math.min(r, gr, b);
          if (min > 245) return 'white';
          if (max < 140 || (max - min) / max < 0.45) return null;
          const hue = max === r ? (60 * (gr - b) / (max - min) + 360) % 360
                    : max === gr ? 60 * (b - r) / (max - min) + 120 : 60 * (r - gr) / (max - min) + 240;
          if (hue < 15 || hue >= 340) return 'red';
          if (hue < 50) return 'orange';
          if (hue >= 90 && hue < 170) return 'green';
          if (hue >= 190 && hue < 230) return 'blue';
          return null;
        };
        const share = (x0, x1, y0, y1) => {
          const out = {white: 0, red: 0, orange: 0, green: 0, blue: 0};
          let n = 0;
          for (let y = Math.floor(y0 * h); y < y1 * h; y += 2)
            for (let x = Math.floor(x0 * w); x < x1 * w; x += 2, n++) {
              const k = kind(4 * (y * w + x));
              if (k) out[k]++;
            }
          for (const k in out) out[k] /= n;
          return out;
        };
        // The edges leave orange out: the menu's orange car may stand at the left side.
        const cut = (f) => f.white + f.red + f.green + f.blue;
        const right = share(0.6, 1, 0.1, 0.9);
        return {canvas: [c.width, c.height], css: [box.width, box.height], ratio: devicePixelRatio,
                right, leftCut: cut(share(0, 0.012, 0.05, 0.9)), rightCut: cut(share(0.988, 1, 0.05, 0.9))};
      }, png);
      const sized = last.canvas[0] === Math.round(last.css[0] * last.ratio) &&
                    last.canvas[1] === Math.round(last.css[1] * last.ratio);
      const panel = ['red', 'orange', 'green', 'blue'].every((k) => last.right[k] >= 0.05) && last.right.white >= 0.08;
      if (sized && panel && last.leftCut < 0.08 && last.rightCut < 0.08) {
        fs.writeFileSync(path.join(outDir, shot), Buffer.from(png, 'base64'));
        return;
      }
      await sleep(500);
    }
    const r = last.right;
    fail(`${what}: the menu is not laid out for the page: canvas ${last.canvas.join('x')} for ${last.css.join('x')} CSS ` +
         `pixels at ${last.ratio}x; right panel's colours white ${r.white.toFixed(3)} red ${r.red.toFixed(3)} orange ` +
         `${r.orange.toFixed(3)} green ${r.green.toFixed(3)} blue ${r.blue.toFixed(3)}; cut at the left ` +
         `${last.leftCut.toFixed(3)}, at the right ${last.rightCut.toFixed(3)}`);
    await page.screenshot({path: path.join(outDir, shot)});
  }

  // ---- start-up: page load to the first frame and to the menu taking taps ----
  if (want('start-up')) {
    const first = [], menu = [];
    for (let run = 0; run < 3; run++) {
      const {page, close} = await openPage();
      await page.goto(`${base}/index.html`);
      try {
        await page.waitForFunction(() => Module.parkingTimes && Module.parkingTimes.menu, {timeout: 90000, polling: 100});
        const t = await page.evaluate(() => Module.parkingTimes);
        first.push(t.firstFrame);
        menu.push(t.menu);
      } catch (e) {
        fail('start-up: the menu did not take taps within 90 s');
      }
      await close('start-up');
    }
    if (first.length)
      console.log(`start-up in headless Chromium (median of ${first.length} cold loads): first frame ` +
                  `${median(first).toFixed(0)} ms, menu taking taps ${median(menu).toFixed(0)} ms after the page began loading`);
  }

  // ---- phones in landscape: the canvas's pixels, and the menu, a level list and a level ----
  if (want('phones'))
  for (const phone of [{name: 'phone-844x390', width: 844, height: 390, deviceScaleFactor: 3},
                       {name: 'phone-740x360', width: 740, height: 360, deviceScaleFactor: 4}]) {
    const {page, exitLine, log, close} = await openPage({...phone, isMobile: true, hasTouch: true});
    await page.goto(`${base}/index.html?script=phone.script&seed=1`);
    const exit = await exitLine(180000);
    if (exit !== 'script exit 0') {
      for (const l of log.lines) console.log(`  ${phone.name}: ${l}`);
      fail(`${phone.name}: phone.script ended with ${exit ?? 'no "script exit" within 180 s'}`);
    }
    // At most 2 device pixels a CSS pixel: a 3x or 4x phone draws a quarter or less of the pixels.
    const size = await page.evaluate(() => ({w: Module.canvas.width, h: Module.canvas.height,
                                             cssW: innerWidth, cssH: innerHeight, turn: getComputedStyle(document.getElementById('turn')).display}));
    console.log(`${phone.name} at ${phone.deviceScaleFactor}x: canvas ${size.w}x${size.h} for ${size.cssW}x${size.cssH} CSS pixels`);
    if (size.w !== size.cssW * 2 || size.h !== size.cssH * 2)
      fail(`${phone.name}: the canvas is ${size.w}x${size.h}, not twice the ${size.cssW}x${size.cssH} window`);
    if (size.turn !== 'none') fail(`${phone.name}: "turn your phone" shows in landscape`);
    for (const shot of ['phone-menu.png', 'phone-levels.png', 'phone-level1.png']) {
      const picture = await page.evaluate(async (file) => {
        let bytes;
        try { bytes = FS.readFile(file); } catch (e) { return null; }
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let sum = 0, sq = 0, n = 0;
        for (let i = 0; i < data.length; i += 16) {
          const l = 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
          sum += l; sq += l * l; n++;
        }
        let binary = '';
        for (const b of bytes) binary += String.fromCharCode(b);
        return {width: bitmap.width, height: bitmap.height, spread: Math.sqrt(Math.max(0, sq / n - (sum / n) ** 2)), png: btoa(binary)};
      }, '/shots/' + shot);
      const name = `${phone.name}-${shot.replace('phone-', '')}`;
      if (!picture) { fail(`${name}: the script took no such picture`); continue; }
      fs.writeFileSync(path.join(outDir, name), Buffer.from(picture.png, 'base64'));
      console.log(`${name}: ${picture.width}x${picture.height}, spread ${picture.spread.toFixed(1)}`);
      if (picture.width !== size.w || picture.height !== size.h) fail(`${name}: ${picture.width}x${picture.height} is not the canvas's size`);
      if (picture.spread < 12) fail(`${name}: the picture is nearly one colour`);
    }
    await close(phone.name);
  }

  // ---- portrait: "turn your phone" over a held game, gone when turned back ----
  if (want('portrait')) {
    const portrait = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    const {page, close} = await openPage(portrait);
    await page.goto(`${base}/index.html`);
    await page.waitForFunction(() => typeof Browser !== 'undefined' && Browser.mainLoop.func, {timeout: 90000, polling: 100});
    const held = async () => {
      const a = await frameNumber(page);
      await sleep(1000);
      return (await frameNumber(page)) === a;
    };
    if (!(await shown(page, 'turn'))) fail('portrait: no "turn your phone"');
    if (!(await held())) fail('portrait: the game runs on behind "turn your phone"');
    await page.screenshot({path: path.join(outDir, 'phone-portrait.png')});
    await page.setViewport({...portrait, width: 844, height: 390});
    await sleep(500);
    if (await shown(page, 'turn')) fail('portrait turned to landscape: "turn your phone" stays');
    if (await held()) fail('portrait turned to landscape: the game does not run again');
    await page.waitForFunction(() => Module.parkingTimes.menu, {timeout: 90000, polling: 100})
      .catch(() => fail('portrait turned to landscape: the menu did not come'));
    await menuFitsPage(page, 'portrait turned to landscape', 'phone-turned.png');
    await page.setViewport(portrait);
    await sleep(500);
    if (!(await shown(page, 'turn')) || !(await held())) fail('landscape turned to portrait: the game is not held');
    await close('portrait');
  }

  // ---- a desktop window made smaller while the menu's panels slide in ----
  if (want('resize')) {
    const {page, close} = await openPage();
    await page.goto(`${base}/index.html`);
    await page.waitForFunction(() => Module.parkingTimes && Module.parkingTimes.menu, {timeout: 90000, polling: 100})
      .catch(() => fail('resize: the menu did not come'));
    await page.setViewport({width: 900, height: 700});
    await menuFitsPage(page, 'resized from 1280x720 to 900x700', 'resized-900x700.png');
    await close('resize');
  }

  // ---- a lost WebGL context: a message with a reload, the game held; the reload plays on ----
  if (want('context')) {
    const {page, close} = await openPage();
    await page.goto(`${base}/index.html`);
    await page.waitForFunction(() => Module.parkingTimes && Module.parkingTimes.menu, {timeout: 90000, polling: 100});
    await page.evaluate(() => Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
    await page.waitForFunction(() => Module.parkingContextLost, {timeout: 10000}).catch(() => {});
    const notice = await page.evaluate(() => {
      const box = document.getElementById('notice');
      return {display: getComputedStyle(box).display, text: box.textContent, button: !!box.querySelector('button')};
    });
    console.log(`lost WebGL context: "${notice.text}"`);
    await page.screenshot({path: path.join(outDir, 'context-lost.png')});
    if (notice.display === 'none' || !notice.button) fail('lost WebGL context: no message with a reload button');
    const a = await frameNumber(page);
    await sleep(1000);
    if ((await frameNumber(page)) !== a) fail('lost WebGL context: the game runs on against a lost context');
    await Promise.all([page.waitForNavigation(), page.click('#notice button')]);
    await page.waitForFunction(() => Module.parkingTimes && Module.parkingTimes.menu, {timeout: 90000, polling: 100})
      .catch(() => fail('lost WebGL context: after the reload the menu did not come'));
    await close('lost WebGL context');
  }

  // ---- the page left the moment progress was stored: the progress is there ----
  if (want('saved')) {
    // Leaves for the check script inside the very task that printed the first script's end.
    const leave = () => {
      const log = console.log;
      console.log = (...args) => {
        log.apply(console, args);
        if (String(args[0]).startsWith('script exit') && location.search.includes('saved-write'))
          location.replace('index.html?script=saved-check.script&seed=1');
      };
    };
    const {page, exitLine, log, close} = await openPage(undefined, leave);
    await page.goto(`${base}/index.html?script=saved-write.script&seed=1`);
    const wrote = await exitLine(60000);
    const checked = await exitLine(60000);
    if (wrote !== 'script exit 0' || checked !== 'script exit 0') {
      for (const l of log.lines) console.log(`  saved progress: ${l}`);
      fail(`saved progress: the write ended ${wrote}, the check after leaving at once ${checked}`);
    } else {
      console.log('saved progress: stored, the page left at once, and the next page found it');
    }
    await close('saved progress');
  }

  // ---- a storage that refuses writes: said once on the page, and the game goes on ----
  const refusals = {
    'put throws QuotaExceededError': () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    },
    'the write transaction aborts': () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    },
  };
  for (const [how, stub] of Object.entries(want('storage') ? refusals : {})) {
    const {page, exitLine, log, close} = await openPage(undefined, stub);
    await page.goto(`${base}/index.html?script=quota.script&seed=1`);
    const barShown = page.waitForFunction(() => getComputedStyle(document.getElementById('save-failed')).display !== 'none',
                                          {polling: 'mutation', timeout: 120000})
      .then(async () => {
        if (how.startsWith('put')) await page.screenshot({path: path.join(outDir, 'save-failed.png')});
        return true;
      }, () => false);
    const exit = await exitLine(120000);
    const warnings = log.lines.filter((l) => l.includes('could not be saved'));
    const state = await page.evaluate(() => ({failures: Module.parkingSaveFailures}));
    console.log(`storage refusing writes (${how}): ${state.failures} failed writes, ${warnings.length} said; ${exit}`);
    if (exit !== 'script exit 0') {
      for (const l of log.lines) console.log(`  quota: ${l}`);
      fail(`storage refusing writes (${how}): the game did not go on (${exit})`);
    }
    if (state.failures < 2) fail(`storage refusing writes (${how}): ${state.failures} failed writes seen, not every write`);
    if (warnings.length !== 1) fail(`storage refusing writes (${how}): said ${warnings.length} times, not once`);
    if (!(await barShown)) fail(`storage refusing writes (${how}): nothing on the page says so`);
    await close(`storage refusing writes (${how})`);
  }
}
