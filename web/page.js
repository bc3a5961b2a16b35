// The page around the game: it keeps the save folder in IndexedDB, lets one tab at a time
// play with it, starts sound at the first tap, keeps the browser's own touch gestures off
// the game and makes the site work offline.
'use strict';

(function () {
  const statusLine = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const saveFolder = '/save';

  function say(text) {
    statusLine.textContent = text;
    statusLine.style.display = text ? 'block' : 'none';
  }

  // What tests and curious players can read: when the first frame was drawn, the storage.
  const page = (window.legionTrail = { firstFrameAt: null, storageProblem: '', syncs: 0 });

  // Tells the game (once it runs) whether the browser keeps its progress.
  let reported = '';
  function reportStorage(problem) {
    page.storageProblem = problem;
    if (!Module.calledRun || problem === reported)
      return;
    reported = problem;
    if (problem)
      console.error('legiontrail: progress cannot be saved in this browser: ' + problem);
    Module.ccall('SetStorageProblem', null, ['string'], [problem]);
  }

  // One copy to IndexedDB at a time; a change made while one runs is copied right after it.
  let mounted = false;
  let syncing = false;
  let syncAgain = false;
  function writeBackSaves() {
    if (!mounted)
      return;  // nowhere to keep it: the game says so already
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      page.syncs++;
      reportStorage(error ? 'the browser refused its storage (' + (error.message || error) + ')' : '');
      if (syncAgain) {
        syncAgain = false;
        writeBackSaves();
      }
    });
  }

  // Mounts the save folder and fills it from IndexedDB before the game starts.
  function loadSaves() {
    FS.mkdir(saveFolder);
    if (typeof indexedDB === 'undefined') {
      page.storageProblem = 'this browser offers no storage (private mode?)';
      return;
    }
    FS.mount(IDBFS, {}, saveFolder);
    mounted = true;
    Module.addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error)
        page.storageProblem = 'the browser refused its storage (' + (error.message || error) + ')';
      Module.removeRunDependency('saves');
    });
  }

  function startSound() {
    if (Module.calledRun)
      Module._StartSound();
    // SDL's context may have been made before the gesture: browsers start it only now.
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended')
      context.resume();
  }

  const query = new URLSearchParams(location.search);
  window.Module = {
    canvas: canvas,
    arguments: query.getAll('arg'),
    writeBackSaves: writeBackSaves,
    preRun: [loadSaves],
    onRuntimeInitialized: function () { reportStorage(page.storageProblem); },
    postRun: [function () {
      say('');
      requestAnimationFrame(function () { page.firstFrameAt = performance.now(); });
    }],
    setStatus: function (text) {
      if (text)
        say(text.replace(/\(.*\)/, '').trim() || 'Loading…');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
  };

  // A browser may refuse the page one copy of its storage that it keeps; asking is enough.
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().then(function (kept) { page.persistent = kept; }, function () {});

  // Touch plays the game: no scrolling, pinch zoom, pull-to-refresh or long-press menu.
  const stop = function (event) { event.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('dblclick', stop);
  for (const type of ['touchend', 'mousedown', 'keydown'])
    document.addEventListener(type, startSound, { once: true, capture: true });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('service-worker.js').catch(function () {});

  // One tab at a time plays with the save: a second copy would overwrite the first's progress.
  function startEngine() {
    const script = document.createElement('script');
    script.src = 'legiontrail.js';
    document.body.appendChild(script);
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('legiontrail-save', { ifAvailable: true }, function (lock) {
      if (!lock) {
        say('The game is already running with this save in another tab or window; close that copy first.');
        console.error('legiontrail: the game is already running with the save in this browser; ' +
                      'close that copy first');
        return;
      }
      startEngine();
      return new Promise(function () {});  // held while the page lives
    });
  } else {
    startEngine();
  }
})();
