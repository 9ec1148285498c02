// The page's side of the phone services (src/web/WebPlatform.cpp calls these through Module):
// addresses in a new tab, the share sheet or the clipboard, vibration, tilt from the device's
// orientation, and the sound started on the first touch, click or key.
(function () {
  if (typeof Module !== 'object' || !Module) return;

  // Requests to the game, taken between two frames (src/web/WebPlatform.cpp, PageRequests).
  Module.parkingRequests = [];
  Module.parkingStateWaiters = [];
  // The state snapshot a script's `state` prints, as JSON text, after the next frame.
  Module.parkingState = () => new Promise((resolve) => {
    Module.parkingStateWaiters.push(resolve);
    Module.parkingRequests.push(4);
  });
  // A script run keeps the page's touches, mouse and keys out; this lets them in (or out again).
  Module.parkingPlayerInput = (take) => Module.parkingRequests.push(take ? 2 : 3);

  // - Sound. Browsers start every AudioContext suspended until a gesture; Emscripten's OpenAL
  //   makes its own, so each one made is kept here and resumed on the gestures that count as
  //   one (a touch counts at its end, not at touchstart). Phones can suspend it again (a call,
  //   the app switcher), so every later gesture tries as well.
  const audioContexts = [];
  const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BaseAudioContext) {
    const Tracked = class extends BaseAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
    window.AudioContext = Tracked;
    if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  }
  Module.parkingAudioContexts = () => audioContexts.slice();

  // - Tilt. deviceorientation gives the device's attitude the same way on every phone browser
  //   (devicemotion's gravity has its sign flipped on iOS); "up" follows from beta and gamma
  //   alone. Where a device sends only motion, its gravity is used as it comes.
  const g = 9.81;
  const rad = Math.PI / 180;
  let up = null;
  let fromOrientation = false;
  window.addEventListener('deviceorientation', (e) => {
    if (e.beta == null || e.gamma == null) return;  // desktops send one empty event
    const b = e.beta * rad, c = e.gamma * rad;
    up = [-Math.cos(b) * Math.sin(c) * g, Math.sin(b) * g, Math.cos(b) * Math.cos(c) * g];
    fromOrientation = true;
  });
  window.addEventListener('devicemotion', (e) => {
    const a = e.accelerationIncludingGravity;
    if (fromOrientation || !a || a.x == null || a.y == null || a.z == null) return;
    up = [a.x, a.y, a.z];
  });
  const screenTurn = () => {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  };
  Module.parkingTilt = () => (up ? [up[0], up[1], up[2], screenTurn()] : null);

  // iOS Safari sends motion and orientation only after the player allows it, asked from a
  // gesture: the first tap asks once.
  let permissionAsked = false;
  const askMotionPermission = () => {
    if (permissionAsked) return;
    permissionAsked = true;
    for (const Kind of [window.DeviceOrientationEvent, window.DeviceMotionEvent]) {
      if (Kind && typeof Kind.requestPermission === 'function') {
        Kind.requestPermission().catch((err) => console.warn('parking: no tilt steering (' + err + ')'));
      }
    }
  };

  const onGesture = () => {
    askMotionPermission();
    for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown', 'click']) {
    window.addEventListener(type, onGesture, {capture: true, passive: true});
  }

  // - Addresses: only the game's own, http or https, in a new tab that cannot reach back.
  Module.parkingOpenURL = (address) => {
    let url;
    try { url = new URL(address); } catch (e) { return; }
    if (url.protocol !== 'https:' && url.protocol !== 'http:') return;
    window.open(url.href, '_blank', 'noopener');
  };

  // - Vibration: a phone's vibrator. Desktop browsers answer navigator.vibrate without one, so
  //   a device without touch counts as having none (the game then shakes the view).
  Module.parkingVibrate = (milliseconds) =>
    !!(navigator.vibrate && navigator.maxTouchPoints > 0 && navigator.vibrate(milliseconds));

  // - Sharing: the system's share sheet where the browser has one, else the clipboard, with the
  //   game's notice once the text is there.
  let copyFailureSaid = false;
  Module.parkingShareNotices = 0;
  const copied = () => {
    Module.parkingShareNotices++;
    Module.parkingRequests.push(1);
  };
  const copyByHand = (text) => {
    const box = document.createElement('textarea');
    box.value = text;
    box.setAttribute('readonly', '');
    box.style.position = 'fixed';
    box.style.opacity = '0';
    document.body.appendChild(box);
    box.select();
    let done = false;
    try { done = document.execCommand('copy'); } catch (e) { done = false; }
    box.remove();
    return done;
  };
  const copy = (text) => {
    const fallBack = () => {
      if (copyByHand(text)) return copied();
      if (!copyFailureSaid) {
        copyFailureSaid = true;
        console.warn('parking: this browser let the game neither share nor copy the text');
      }
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(copied, fallBack);
    } else {
      fallBack();
    }
  };
  Module.parkingShare = (subject, text, clipboardText) => {
    const data = {title: subject, text: text};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      // The player closing the sheet is an answer, not a failure.
      navigator.share(data).catch((err) => { if (!err || err.name !== 'AbortError') copy(clipboardText); });
    } else {
      copy(clipboardText);
    }
  };
})();
