// The phone services of the page (web/platform.js, src/web/WebPlatform.cpp) in headless
// Chromium, in a browser of its own:
// - two fingers at once on level 1 in the steering-wheel style: the throttle held while the
//   other finger turns the wheel, then the wheel let go while the throttle stays held;
// - the sound started again by a touch after the page suspended it, and the motion permission
//   asked (a stand-in for iOS's) on the first touch;
// - a simulated device orientation steering right and left in the tilt style;
// - the about screen's links in new tabs, the share through the clipboard with the notice and
//   through a share sheet, vibration switched on buzzing the (stand-in) vibrator.
// What the headless browser cannot do for real is stood in for in the page before it loads:
// window.open, navigator.vibrate, navigator.share and requestPermission are recorders.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the controls sit on the 1280x720 reference canvas (src/content/vehicles/DrivingControlsCanvas.cpp):
// the wheel (290 square) in the bottom-left corner, the throttle (130x210) in the bottom-right.
const kWheelCentre = {x: 24 + 145, y: 720 - 24 - 145};
const kWheelGrip = 100;  // how far from its middle the finger holds the wheel
const kThrottle = {x: 1280 - 24 - 65, y: 720 - 24 - 105};

export async function checkPhoneInput(base, outDir, fail) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/lib/chromium/chromium', headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
  });
  const errors = [];
  try {
    await wheelAndThrottle(browser, base, fail, errors);
    await tilt(browser, base, fail, errors);
    await linksShareVibration(browser, base, outDir, fail, errors);
  } finally {
    await browser.close();
  }
  for (const e of errors) fail('phone input: console error: ' + e);
}

// A page with touch (five points), the recorders in place before its scripts run.
async function phonePage(browser, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720, hasTouch: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await page.evaluateOnNewDocument(() => {
    window.recorded = {opened: [], buzzes: [], permissionAsks: 0, copies: []};
    window.open = (...args) => { window.recorded.opened.push(args); return null; };
    navigator.vibrate = (ms) => { window.recorded.buzzes.push(ms); return true; };
    for (const Kind of [window.DeviceOrientationEvent, window.DeviceMotionEvent]) {
      if (Kind) Kind.requestPermission = () => { window.recorded.permissionAsks++; return Promise.resolve('granted'); };
    }
    if (navigator.clipboard) {
      const write = navigator.clipboard.writeText.bind(navigator.clipboard);
      navigator.clipboard.writeText = (text) => { window.recorded.copies.push(text); return write(text); };
    }
  });
  const lines = [];
  page.on('console', (m) => {
    if (!/GL Driver Message|AudioContext was not allowed/.test(m.text())) lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.scriptLines = lines;
  return {page, cdp, context};
}

// The game's state after its next frame (web/platform.js), or null when no frame comes.
const state = (page) => page.evaluate(() => Promise.race([
  Module.parkingState().then(JSON.parse), new Promise((r) => setTimeout(() => r(null), 20000))]));

// The first state that meets the test, read frame by frame for up to 10 s; the last one read else.
async function stateWhen(page, test, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let s = await state(page);
  while (s && !test(s) && !s.isLevelFailed && Date.now() < until) s = await state(page);
  return s;
}

// Waits until the script has the level running with the engine on; the state then, or null.
async function levelRunning(page, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    await sleep(500);
    const s = await page.evaluate(() => (typeof Module === 'object' && Module && Module.parkingState)
      ? Promise.race([Module.parkingState().then(JSON.parse), new Promise((r) => setTimeout(() => r(null), 5000))])
      : null).catch(() => null);
    if (s && s.vehicle && s.vehicle.engineState === 'running') return s;
    if (page.scriptLines.some((l) => l.startsWith('script exit'))) break;
  }
  for (const l of page.scriptLines) console.log('  ' + l);
  return null;
}

async function wheelAndThrottle(browser, base, fail, errors) {
  const {page, cdp, context} = await phonePage(browser, errors);
  await page.goto(`${base}/index.html?script=phone-wheel.script&seed=1`);
  const ready = await levelRunning(page, 120000);
  if (!ready) return fail('phone input: level 1 did not start with the engine running');
  if (!ready.vehicle.controls.steeringWheelControl) fail('phone input: level 1 is not in the steering-wheel style');
  // Headless Chromium lets audio start without a gesture, so the test suspends it as a phone
  // does (a call, the app switcher): the next touch must start it again.
  const audioBefore = await page.evaluate(async () => {
    await Promise.all(Module.parkingAudioContexts().map((c) => c.suspend()));
    return Module.parkingAudioContexts().map((c) => c.state);
  });
  if (!audioBefore.length) fail('phone input: the game made no audio context');
  if (audioBefore.some((a) => a !== 'suspended')) fail(`phone input: the sound could not be suspended (${audioBefore})`);
  await page.evaluate(() => Module.parkingPlayerInput(true));
  await sleep(500);

  const grip = (degrees) => ({
    x: kWheelCentre.x + kWheelGrip * Math.sin(degrees * Math.PI / 180),
    y: kWheelCentre.y - kWheelGrip * Math.cos(degrees * Math.PI / 180), id: 1,
  });
  const throttle = {...kThrottle, id: 2};
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  // A first touch and its end: the gesture that lets the sound start.
  await touch('touchStart', [{x: 640, y: 360, id: 9}]);
  await touch('touchEnd', []);
  await sleep(300);
  // The wheel turned right first, then the throttle pressed with it. Each reading waits for the
  // game rather than a fixed time: on a quiet machine the car covers in a second what a loaded
  // one's slow frames take several for, and a long drive reaches the cones.
  await touch('touchStart', [grip(0)]);
  for (let a = 15; a <= 90; a += 15) {
    await touch('touchMove', [grip(a)]);
    await sleep(120);
  }
  await touch('touchStart', [grip(90), throttle]);
  const both = await stateWhen(page, (s) => s.vehicle.speed > 1);
  console.log(`phone input: wheel and throttle together: steer ${both.vehicle.steer.toFixed(2)}, ` +
              `speed ${both.vehicle.speed.toFixed(1)} km/h`);
  if (!(both.vehicle.steer > 0.2)) fail(`phone input: the wheel turned right does not steer (${both.vehicle.steer})`);
  if (!(both.vehicle.speed > 1)) fail(`phone input: the throttle held does not drive (${both.vehicle.speed} km/h)`);

  // The wheel's finger lifts; the throttle's stays: the wheel springs back, the car keeps going.
  // DevTools lifts fingers only all at once, so the one finger's end is the page's own event.
  await page.evaluate((wheel, pedal) => {
    const canvas = document.getElementById('canvas');
    const at = (p) => new Touch({identifier: p.id, target: canvas, clientX: p.x, clientY: p.y});
    canvas.dispatchEvent(new TouchEvent('touchend', {bubbles: true, cancelable: true, touches: [at(pedal)],
                                                     targetTouches: [at(pedal)], changedTouches: [at(wheel)]}));
  }, grip(90), throttle);
  const one = await stateWhen(page, (s) => Math.abs(s.vehicle.steer) < 0.1);
  const later = await stateWhen(page, (s) => s.vehicle.speed > one.vehicle.speed + 0.5);
  if (later.isLevelFailed) fail('phone input: the car hit something on level 1 (the drive is too long)');
  console.log(`phone input: throttle alone: steer ${one.vehicle.steer.toFixed(2)}, ` +
              `speed ${one.vehicle.speed.toFixed(1)} then ${later.vehicle.speed.toFixed(1)} km/h`);
  if (!(Math.abs(one.vehicle.steer) < 0.1)) fail(`phone input: the wheel let go still steers (${one.vehicle.steer})`);
  if (!(later.vehicle.speed > one.vehicle.speed)) fail('phone input: lifting the wheel\'s finger let go of the throttle');
  await touch('touchEnd', []);

  const audioAfter = await page.evaluate(() => Module.parkingAudioContexts().map((c) => c.state));
  if (!audioAfter.length || audioAfter.some((s) => s !== 'running')) fail(`phone input: the sound did not start on the first touch (${audioAfter})`);
  const asks = await page.evaluate(() => window.recorded.permissionAsks);
  if (asks < 1) fail('phone input: the first touch did not ask for the motion permission');
  console.log(`phone input: audio ${audioBefore} before the first touch, ${audioAfter} after; motion permission asked ${asks} time(s)`);
  await context.close();
}

async function tilt(browser, base, fail, errors) {
  const {page, cdp, context} = await phonePage(browser, errors);
  // Held up in front of the player, leaning back 30 degrees, turned 25 degrees to the right.
  const lean = (gamma) => cdp.send('DeviceOrientation.setDeviceOrientationOverride', {alpha: 0, beta: 60, gamma});
  await lean(25);
  await page.goto(`${base}/index.html?script=phone-tilt.script&seed=1`);
  const ready = await levelRunning(page, 120000);
  if (!ready) return fail('phone input: level 1 did not start with the engine running (tilt)');
  if (!ready.vehicle.controls.tiltSteering) fail('phone input: level 1 is not in the tilt style');
  const steerAfter = async (gamma) => {
    await lean(gamma);
    await sleep(1500);
    return (await state(page)).vehicle.steer;
  };
  const right = await steerAfter(25);
  const left = await steerAfter(-25);
  const level = await steerAfter(0);
  console.log(`phone input: tilt 25 right steers ${right.toFixed(2)}, 25 left ${left.toFixed(2)}, level ${level.toFixed(2)}`);
  if (!(right > 0.2)) fail(`phone input: tilting right does not steer right (${right})`);
  if (!(left < -0.2)) fail(`phone input: tilting left does not steer left (${left})`);
  if (!(Math.abs(level) < 0.1)) fail(`phone input: held level still steers (${level})`);
  await context.close();
}

async function linksShareVibration(browser, base, outDir, fail, errors) {
  const {page, context} = await phonePage(browser, errors);
  await context.overridePermissions(base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  let exited;
  const done = new Promise((r) => { exited = r; });
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.text().startsWith('script exit')) exited(m.text());
  });
  await page.goto(`${base}/index.html?script=phone-links.script&seed=1`);
  const last = await Promise.race([done, sleep(120000).then(() => null)]);
  if (last !== 'script exit 0') {
    for (const l of lines) if (!/GL Driver/.test(l)) console.log('  phone-links.script: ' + l);
    fail(`phone input: phone-links.script: ${last ?? 'no "script exit"'}`);
  }
  // The script's last line: its state, when its frames have ended.
  const s = JSON.parse(lines.filter((l) => l.startsWith('{')).pop() || 'null');
  if (!s) return fail('phone input: phone-links.script printed no state');
  const rec = await page.evaluate(() => window.recorded);

  const wanted = s.openedAddresses.map((a) => [a, '_blank', 'noopener']);
  if (s.openedAddresses.length !== 2 || JSON.stringify(rec.opened.map((o) => [new URL(o[0]).href, o[1], o[2]])) !==
      JSON.stringify(wanted.map((w) => [new URL(w[0]).href, w[1], w[2]])))
    fail(`phone input: the links did not open in new tabs: ${JSON.stringify(rec.opened)} for ${JSON.stringify(s.openedAddresses)}`);
  // Nothing but http(s) leaves the page, whoever asks.
  const before = rec.opened.length;
  const stray = await page.evaluate(() => {
    Module.parkingOpenURL('javascript:alert(1)');
    Module.parkingOpenURL('file:///etc/passwd');
    return window.recorded.opened.length;
  });
  if (stray !== before) fail('phone input: an address that is not http(s) reached window.open');

  const clip = `${s.shared.subject}\n${s.shared.text}`;
  if (JSON.stringify(rec.copies) !== JSON.stringify([clip])) fail(`phone input: the share did not copy ${JSON.stringify(clip)} (${JSON.stringify(rec.copies)})`);
  const shot = await page.evaluate(() => { try { return Array.from(FS.readFile('/shots/share-notice.png')); } catch (e) { return null; } });
  if (shot) fs.writeFileSync(path.join(outDir, 'share-notice.png'), Buffer.from(shot));
  else fail('phone input: no picture of the share notice');
  const notice = await page.evaluate(() => Module.parkingShareNotices || 0);
  if (notice !== 1) fail(`phone input: the "copied" notice was asked ${notice} times, not once`);

  // A browser with a share sheet gets the subject and text there, and nothing is copied.
  const sheet = await page.evaluate(() => {
    const shared = [];
    navigator.share = (data) => { shared.push(data); return Promise.resolve(); };
    Module.parkingShare('ZENOVAR', 'https://example.com/', 'ZENOVAR\nhttps://example.com/');
    return new Promise((r) => setTimeout(() => r({shared, copies: window.recorded.copies.length}), 200));
  });
  if (JSON.stringify(sheet.shared) !== JSON.stringify([{title: 'ZENOVAR', text: 'https://example.com/'}]) || sheet.copies !== 1)
    fail(`phone input: the share sheet did not get the share alone: ${JSON.stringify(sheet)}`);

  if (JSON.stringify(rec.buzzes) !== JSON.stringify([250])) fail(`phone input: switching vibration on did not buzz once (${JSON.stringify(rec.buzzes)})`);
  console.log(`phone input: opened ${JSON.stringify(rec.opened.map((o) => o[0]))}, copied ${JSON.stringify(rec.copies)}, ` +
              `buzzed ${JSON.stringify(rec.buzzes)}`);
  await context.close();
}
