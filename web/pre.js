// The page's side of the browser build, run inside the module before the game starts: flags from
// the page's URL, the data folder in IndexedDB, the script of an automated run, sound unlocked by
// the first touch, the quit time saved when the page is hidden, and the snapshot for tests.
(function () {
  'use strict';
  var DATA = '/data';
  var FILE_MODE = 33206;  // regular file, rw for all (the in-memory file system's default)
  var DIR_MODE = 16895;   // directory, rwx for all
  var query = new URLSearchParams(window.location.search);

  Module.canvas = document.getElementById('canvas');
  Module.arguments = ['--data', DATA, '--content', '/content'];
  var seed = query.get('seed');
  if (seed !== null) Module.arguments.push('--seed', seed);  // the game checks it strictly
  if (query.get('dev') === '1') Module.arguments.push('--dev');
  // A script is a plain file name served next to the page under scripts/: nothing in the URL can
  // reach any other path.
  var script = query.get('script');
  if (script !== null && !/^[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}\.txt$/.test(script)) {
    console.error('perfect-torque: script: expected a file name like win.txt, got ' + JSON.stringify(script));
    script = null;
  }
  if (script !== null) Module.arguments.push('--script', '/scripts/' + script);

  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.error(t); };

  // Entries in the save store are checked before emscripten's IndexedDB layer reads them: a key
  // outside the data folder, or a record that is not a file or a folder of this build's shape, is
  // dropped with a log line; contents stored as text or an ArrayBuffer are taken as bytes, so a
  // malformed save file reaches the game and is moved aside there as on the desktop.
  // The store's version and name as emscripten's IndexedDB layer has them (checked before it reads
  // the store): the check starts with the page, while the game's code is still compiling.
  var DB_VERSION = 21, DB_STORE = 'FILE_DATA';
  function cleanStore(done) {
    var idb = window.indexedDB;
    if (!idb) return done();
    var req;
    try { req = idb.open(DATA, DB_VERSION); } catch (e) { return done(); }
    req.onupgradeneeded = function () {
      var db = req.result, tx = req.transaction, store;
      store = db.objectStoreNames.contains(DB_STORE) ? tx.objectStore(DB_STORE) : db.createObjectStore(DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onerror = function () { done(); };
    req.onsuccess = function () {
      var db = req.result, tx;
      try { tx = db.transaction([DB_STORE], 'readwrite'); } catch (e) { db.close(); return done(); }
      var store = tx.objectStore(DB_STORE);
      store.openCursor().onsuccess = function (ev) {
        var cursor = ev.target.result;
        if (!cursor) return;
        var key = cursor.key, v = cursor.value, fixed = checkEntry(key, v);
        if (fixed === null) {
          console.error('perfect-torque: saves: dropped a malformed stored entry ' + JSON.stringify(String(key)));
          cursor.delete();
        } else if (fixed !== v) {
          cursor.update(fixed);
        }
        cursor.continue();
      };
      tx.oncomplete = tx.onerror = tx.onabort = function () { db.close(); done(); };
    };
  }

  function checkEntry(key, v) {
    if (typeof key !== 'string' || key.indexOf(DATA + '/') !== 0) return null;
    var parts = key.slice(DATA.length + 1).split('/');
    for (var i = 0; i < parts.length; ++i)
      if (parts[i] === '' || parts[i] === '.' || parts[i] === '..') return null;
    if (!v || typeof v !== 'object') return null;
    var isDir = typeof v.mode === 'number' && (v.mode & 61440) === 16384;
    var contents = v.contents;
    if (!isDir) {
      // The file system stores its files as typed arrays (Int8Array here): any of them is bytes.
      if (typeof contents === 'string') contents = new TextEncoder().encode(contents);
      else if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
      else if (contents instanceof DataView) contents = new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
      else if (!ArrayBuffer.isView(contents) || contents instanceof BigInt64Array || contents instanceof BigUint64Array) return null;
    }
    var stamp = v.timestamp instanceof Date && !isNaN(v.timestamp.getTime()) ? v.timestamp : new Date();
    var mode = isDir ? DIR_MODE : FILE_MODE;
    if (stamp === v.timestamp && mode === v.mode && contents === v.contents) return v;
    var out = { timestamp: stamp, mode: mode };
    if (!isDir) out.contents = contents;
    return out;
  }

  // Written through after every stored change; a change during a write is written next.
  var syncing = false, again = false;
  Module.ptSyncSaves = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('perfect-torque: saves: could not write to IndexedDB (' + err + ')');
      Module.ptSaveWrites = (Module.ptSaveWrites || 0) + 1;
      if (again) { again = false; Module.ptSyncSaves(); }
    });
  };

  var cleaned = false, whenCleaned = null;
  cleanStore(function () {
    cleaned = true;
    if (whenCleaned) whenCleaned();
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    // A played game opens its window first and reads its saves once Module.ptSavesLoaded is set;
    // a script starts only with them.
    if (script !== null) addRunDependency('saves');
    var load = function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('perfect-torque: saves: could not read IndexedDB (' + err + '); starting without them');
        Module.ptSavesLoaded = true;
        if (script !== null) removeRunDependency('saves');
      });
    };
    if (IDBFS.DB_VERSION !== DB_VERSION || IDBFS.DB_STORE_NAME !== DB_STORE) {
      console.error('perfect-torque: saves: the IndexedDB layer changed its store; the check does not know it');
      cleaned = true;
    }
    if (cleaned) load(); else whenCleaned = load;
    if (script !== null) {
      FS.mkdir('/scripts');
      addRunDependency('script');
      fetch('scripts/' + script).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (buf) {
        FS.writeFile('/scripts/' + script, new Uint8Array(buf));
      }).catch(function (e) {
        console.error('perfect-torque: script: cannot fetch ' + script + ' (' + e.message + ')');
      }).finally(function () { removeRunDependency('script'); });
    }
  });

  // Browsers hold audio until a gesture: resume SDL's audio context on the first one.
  function unlockAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (t) {
        document.removeEventListener(t, unlockAudio, true);
      });
    }
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (t) {
    document.addEventListener(t, unlockAudio, true);
  });

  // A hidden page may never come back (tab closed, app swiped away): it goes to the background now,
  // which stores the quit time the offline earnings count from.
  document.addEventListener('visibilitychange', function () {
    if (!Module.calledRun || !Module._pt_page_visible) return;
    Module._pt_page_visible(document.visibilityState === 'hidden' ? 0 : 1);
  });

  window.ptSnapshot = function () {
    if (!Module.calledRun || !Module._pt_snapshot) return null;
    return JSON.parse(UTF8ToString(Module._pt_snapshot()));
  };
})();
