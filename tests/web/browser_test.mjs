// The web build in Debian's headless Chromium (WebGL 2 on SwiftShader), driven by
// puppeteer-core: the page loads and runs the game's own scripts (index.html?script=NAME),
// level 1 is driven to the pass, the progress survives a reload, the console holds no error,
// and pictures of the menu, the garage and level 1 from two views are saved and checked.
//
//   node tests/web/browser_test.mjs URL OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {checkPage} from './page_checks.mjs';
import {checkPhoneInput} from './phone_input.mjs';

const [base, outDir] = process.argv.slice(2);
if (!base || !outDir) {
  console.error('usage: browser_test.mjs URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const failures = [];
const fail = (what) => { failures.push(what); console.log('FAIL ' + what); };

const browser = await puppeteer.launch({
  executablePath: '/usr/lib/chromium/chromium', headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
let consoleErrors = [];
let lines = [];
let exited = null;
// A page in a browser context of its own: its own storage, as a fresh visitor's.
async function freshPage(context) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720});
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error') consoleErrors.push(text);
    if (text.startsWith('script exit')) exited?.(text);
  });
  page.on('response', (r) => { if (r.status() >= 400) consoleErrors.push(`${r.status()} for ${r.url()}`); });
  page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
  return page;
}
let page = await freshPage(await browser.createBrowserContext());

let lastScriptSeconds = 0;
// Loads the page with a script and waits for its last line; returns the status (or null).
async function runScript(name, seed, timeoutMs) {
  lines = [];
  const done = new Promise((resolve) => { exited = resolve; });
  const started = Date.now();
  await page.goto(`${base}/index.html?script=${name}&seed=${seed}`);
  const last = await Promise.race([done, new Promise((r) => setTimeout(() => r(null), timeoutMs))]);
  lastScriptSeconds = (Date.now() - started) / 1000;
  const seconds = lastScriptSeconds.toFixed(1);
  for (const l of lines) if (!l.startsWith('script exit')) console.log(`  ${name}: ${l}`);
  console.log(`${name}: ${last ?? 'no "script exit" within ' + timeoutMs / 1000 + ' s'} (${seconds} s)`);
  return last === null ? null : Number(last.split(' ')[2]);
}

// The pictures the script took, out of the page's file system, with the figures the checks use:
// the mean colour and how much the picture varies (a blank or single-colour frame does not).
async function savePictures(names) {
  const figures = await page.evaluate(async (names) => {
    const out = {};
    for (const name of names) {
      let bytes;
      try { bytes = FS.readFile('/shots/' + name); } catch (e) { out[name] = null; continue; }
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let sum = [0, 0, 0], sq = 0, n = 0;
      for (let i = 0; i < data.length; i += 16) {
        const l = 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
        sum[0] += data[i]; sum[1] += data[i + 1]; sum[2] += data[i + 2]; sq += l * l; n++;
      }
      const mean = sum.map((v) => v / n);
      const lum = 0.299 * mean[0] + 0.587 * mean[1] + 0.114 * mean[2];
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      out[name] = {width: bitmap.width, height: bitmap.height, mean, spread: Math.sqrt(Math.max(0, sq / n - lum * lum)),
                   png: btoa(binary)};
    }
    return out;
  }, names);
  for (const name of names) {
    const f = figures[name];
    if (!f) { fail(`${name}: the script took no such picture`); continue; }
    fs.writeFileSync(path.join(outDir, name), Buffer.from(f.png, 'base64'));
    const mean = f.mean.map((v) => v.toFixed(0)).join(',');
    console.log(`${name}: ${f.width}x${f.height}, mean colour ${mean}, spread ${f.spread.toFixed(1)}`);
    if (f.width < 320 || f.height < 200) fail(`${name}: ${f.width}x${f.height} is not a page-sized picture`);
    if (f.spread < 12) fail(`${name}: the picture is nearly one colour (spread ${f.spread.toFixed(1)})`);
  }
  return figures;
}

// 1. The pictures: the menu, the garage, the Beginner list and level 1 from two views.
const views = await runScript('views.script', 1, 180000);
if (views !== 0) fail(`views.script exited ${views}`);
await savePictures(['menu.png', 'garage.png', 'levels.png', 'level1-chase.png', 'level1-above.png']);
await page.screenshot({path: path.join(outDir, 'page.png')});

// 2. Level 1 to the pass with the autopilot, then the progress after a reload.
page = await freshPage(await browser.createBrowserContext());
const drive = await runScript('level1.script', 1, 300000);
if (drive !== 0) fail(`level1.script exited ${drive}`);
// The frame time in SwiftShader: the drive's wall time over its frames (the autopilot's line
// counts them; the menu's few seconds before it make the figure a little high).
const driveLine = lines.find((l) => l.startsWith('autopilot:'));
const frameCount = driveLine && Number((driveLine.match(/\((\d+) frames/) || [])[1]);
if (frameCount) console.log(`frame time in SwiftShader: about ${(1000 * lastScriptSeconds / frameCount).toFixed(0)} ms ` +
                            `(${frameCount} frames of level 1's drive in ${lastScriptSeconds.toFixed(1)} s)`);
const progress = await runScript('progress.script', 1, 60000);
if (progress !== 0) fail(`progress.script exited ${progress}: the pass did not survive the reload`);

await checkPage({browser, base, outDir, fail});
// 3. Touch, tilt, sound, links, share and vibration as a phone's browser has them.
await checkPhoneInput(base, outDir, fail);

const real = consoleErrors.filter((e) => !/favicon\.ico|Failed to load resource/.test(e));
for (const e of real) fail('console error: ' + e);
await browser.close();
console.log(failures.length ? `browser test: ${failures.length} failed` : 'browser test: all passed');
process.exit(failures.length ? 1 : 0);
