// The page around the game (packed into index.js ahead of Emscripten's code): the canvas's
// pixel count on phones, "turn your phone" in portrait, a lost WebGL context, and the saved game
// written to IndexedDB as each write happens. web/shell.html defines Module and notice().
(function () {
  'use strict';
  if (!Module || !Module.canvas) return;  // no WebGL 2: the page has said so
  const canvas = Module.canvas;

  // ---- start-up ----
  // Milliseconds from the start of the page's loading (performance.now's origin) to the first
  // frame and to the menu taking taps (WebMain.cpp's Tick says when).
  Module.parkingTimes = {};
  Module.parkingStartedAt = (what) => { Module.parkingTimes[what] = performance.now(); };

  // ---- pixels ----
  // SDL sizes the canvas at its CSS size times devicePixelRatio. A phone's 3x would draw nine
  // times the pixels of its CSS size for a sharpness nobody sees in a moving 3D scene: at most
  // 2x, and no more than a 1080p frame's pixels on large screens (never below 1x).
  const kMaxRatio = 2;
  const kPixelBudget = 1920 * 1080;
  const own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
              Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
  if (own && own.get) {
    const deviceRatio = () => own.get.call(window);
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      enumerable: true,
      get() {
        const area = Math.max(1, window.innerWidth * window.innerHeight);
        const budget = Math.sqrt(kPixelBudget / area);
        return Math.max(1, Math.min(deviceRatio(), kMaxRatio, budget));
      },
    });
  }

  // ---- the main loop, held while something covers the game ----
  const holds = new Set();
  function hold(why, on) {
    const before = holds.size;
    if (on) holds.add(why); else holds.delete(why);
    // Only a player's game has a main loop to hold; a script's frames run on regardless.
    if (typeof Browser === 'undefined' || !Browser.mainLoop.func) return;
    if (before === 0 && holds.size > 0) Browser.mainLoop.pause();
    if (before > 0 && holds.size === 0) Browser.mainLoop.resume();
  }
  // WebMain.cpp starts the main loop; a hold asked for before then takes effect now.
  Module.parkingLoopStarted = () => { if (holds.size) Browser.mainLoop.pause(); };
  Module.parkingHeld = () => holds.size > 0;

  // ---- portrait ----
  // The game is laid out for a landscape screen; a portrait one narrower than the smallest
  // window the desktop allows (800 wide) cannot show it, so the page asks to turn it.
  const turn = document.getElementById('turn');
  function checkOrientation() {
    const portrait = window.innerHeight > window.innerWidth && window.innerWidth < 800;
    turn.style.display = portrait ? 'flex' : 'none';
    hold('portrait', portrait);
  }
  window.addEventListener('resize', checkOrientation);
  window.addEventListener('orientationchange', checkOrientation);
  checkOrientation();

  // ---- a lost WebGL context ----
  // The browser may drop the context (a GPU reset, too many contexts, a phone's memory
  // pressure). The game's GL objects (programs, meshes, textures, shadow and environment
  // caches, font pages) have no path to be made again, so the page says so and offers a reload;
  // the saved game is written out first.
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    hold('context', true);
    Module.parkingFlush();
    Module.parkingContextLost = true;
    const saved = Module.parkingSaveFailures ? '' : ' Your progress is saved.';
    notice('The browser reset the game\'s graphics.' + saved + ' Reload to play on.', true);
  });

  // ---- the saved game ----
  // Each write to the settings store is copied into IndexedDB in the same turn of the event
  // loop (once per turn however many writes it held): a reload right after a level's pass
  // finds the pass there. FS.syncfs would first read the whole stored set back, which a reload
  // can cut short. A failure (storage full or blocked) is said once and play goes on.
  const kSave = '/save';
  let dirty = false;
  let queued = false;
  Module.parkingSaveFailures = 0;
  function saveFailed(err) {
    Module.parkingSaveFailures++;
    if (Module.parkingSaveFailures > 1) return;
    const why = err && (err.name || err.message) ? (err.name || err.message) : String(err);
    console.warn('parking: the game could not be saved in this browser (' + why + '); play goes on');
    const bar = document.getElementById('save-failed');
    bar.style.display = 'block';
    setTimeout(() => { bar.style.display = 'none'; }, 15000);
  }
  // The files under the save folder as IDBFS stores them (its own read-back uses the same
  // shape), leaving out a journal, which exists only in the middle of a write.
  function localEntries() {
    const out = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out.set(path, {timestamp: stat.mtime, mode: stat.mode});
          walk(path);
        } else if (FS.isFile(stat.mode) && !/-(journal|wal|shm)$/.test(name)) {
          const node = FS.lookupPath(path).node;
          out.set(path, {timestamp: stat.mtime, mode: stat.mode, contents: MEMFS.getFileDataAsTypedArray(node)});
        }
      }
    };
    walk(kSave);
    return out;
  }
  Module.parkingFlush = function () {
    if (!dirty) return;
    dirty = false;
    const db = IDBFS.dbs[kSave];
    if (!db) {
      // The saved game could not be read at start-up; try the file system's own sync.
      FS.syncfs(false, (err) => { if (err) saveFailed(err); });
      return;
    }
    try {
      const entries = localEntries();
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.onabort = () => saveFailed(tx.error || 'the write was cancelled');
      entries.forEach((entry, path) => store.put(entry, path));
      // Sent at once: a page leaving right after a write cancels a transaction still open.
      if (tx.commit) tx.commit();
      // Files the game removed (a damaged store set aside) go from the stored set too, in a
      // second transaction, which IndexedDB runs after the first.
      const sweep = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
      sweep.getAllKeys().onsuccess = (e) => {
        for (const key of e.target.result)
          if (String(key).startsWith(kSave + '/') && !entries.has(key)) sweep.delete(key);
      };
    } catch (err) {
      saveFailed(err);
    }
  };
  Module.parkingSave = function () {
    dirty = true;
    if (queued) return;
    queued = true;
    queueMicrotask(() => { queued = false; Module.parkingFlush(); });
  };
  // Leaving or hiding the page writes anything not yet written.
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') Module.parkingFlush(); });
  window.addEventListener('pagehide', () => Module.parkingFlush());
})();
