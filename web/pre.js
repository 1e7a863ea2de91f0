// Runs inside the game's module before main(): the saved data folder and the sound unlock.
// The page (index.html) provides Module.zapwellNotice(key, text, action) for one-line notices over the game.

// The data folder /data lives in the page's memory; IndexedDB keeps it across reloads, one record per file
// (the layout of emscripten's IDBFS, so progress saved by earlier versions of the page loads as it is).
// One tab owns the saves (a Web Lock held while it is open): another tab loads them, plays, and writes
// nothing, so a stale tab can never put old progress back. The owner writes only the files that changed
// since it loaded or last wrote them, all of one copy in one transaction: a closed tab or a full disk leaves
// every record old or new and whole. A refused copy is tried once more, then the player is told.
(function () {
  var DB_NAME = "/data";
  var STORE = "FILE_DATA";
  var DB_VERSION = 21;
  var ROOT = "/data";
  var LOCK = "zapwell-saves";
  var db = null;
  var owner = false;
  var known = {}; // path -> {node, timestamp, size} as IndexedDB holds it
  var copying = false;
  var again = false;
  var failures = 0;

  function notice(key, text, action) {
    if (Module.zapwellNotice) Module.zapwellNotice(key, text, action);
  }
  var saves = (Module.zapwellSaves = { storage: false, owner: false, written: [], copies: 0, failed: 0 });

  function openDatabase(done) {
    var request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return done(null, e);
    }
    request.onupgradeneeded = function () {
      var created = request.result;
      if (!created.objectStoreNames.contains(STORE))
        created.createObjectStore(STORE).createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = function () { done(request.result, null); };
    request.onerror = function (e) { e.preventDefault(); done(null, request.error); };
    request.onblocked = function () { done(null, new Error("blocked by another tab's older version")); };
  }

  function stamp(path) {
    var node = FS.lookupPath(path).node;
    return { node: node, timestamp: node.timestamp, size: node.usedBytes || 0 };
  }

  function loadRecords(done) {
    var records = {};
    var tx = db.transaction([STORE], "readonly");
    tx.objectStore(STORE).openCursor().onsuccess = function (e) {
      var cursor = e.target.result;
      if (!cursor) return;
      records[cursor.key] = cursor.value;
      cursor.continue();
    };
    tx.oncomplete = function () { done(records); };
    tx.onabort = function () { done({}, tx.error); };
  }

  function restore(records) {
    Object.keys(records).sort().forEach(function (path) {
      var entry = records[path];
      if (typeof path !== "string" || path.indexOf(ROOT + "/") !== 0 || !entry || path.indexOf("/../") >= 0) return;
      try {
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path);
        } else if (entry.contents) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
          FS.writeFile(path, new Uint8Array(entry.contents), {});
          var when = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Date.now();
          FS.utime(path, when, when);
          known[path] = stamp(path);
        }
      } catch (e) {
        console.info("Zapwell: one saved record could not be restored and is left alone: " + path);
      }
    });
  }

  // The tab that holds the lock owns the saves for as long as it is open; the others wait in line and
  // offer a reload once it is theirs.
  function claimSaves(done) {
    if (!navigator.locks) return done(true);
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      done(!!lock);
      if (lock) return new Promise(function () {});
      navigator.locks.request(LOCK, function () {
        notice("saves", "The other Zapwell tab has closed: reload to keep progress here.", "reload");
        return new Promise(function () {});
      });
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(ROOT);
    if (typeof indexedDB === "undefined" || !indexedDB) {
      console.warn("Zapwell: no saved data: this browser offers no IndexedDB");
      notice("saves", "This browser keeps no storage for the page: progress will not be kept.");
      return;
    }
    addRunDependency("zapwell-data");
    openDatabase(function (opened, error) {
      if (!opened) {
        console.warn("Zapwell: no saved data: IndexedDB could not be opened (" + error + ")");
        notice("saves", "This browser keeps no storage for the page: progress will not be kept.");
        return removeRunDependency("zapwell-data");
      }
      db = opened;
      saves.storage = true;
      claimSaves(function (mine) {
        owner = saves.owner = mine;
        if (!mine) notice("saves", "Zapwell is open in another tab: progress made here will not be kept.");
        loadRecords(function (records, error) {
          if (error) console.info("Zapwell: saved data could not be read (" + error + "); this session starts afresh");
          restore(records);
          removeRunDependency("zapwell-data");
        });
      });
    });
  });

  function walk(folder, found) {
    FS.readdir(folder).forEach(function (name) {
      if (name === "." || name === "..") return;
      var path = folder + "/" + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode)) walk(path, found);
      else if (FS.isFile(mode) && !/\.tmp$/.test(name)) found[path] = stamp(path);
    });
    return found;
  }

  function changes() {
    var now = walk(ROOT, {});
    var puts = [];
    var deletes = [];
    Object.keys(now).forEach(function (path) {
      var was = known[path];
      var is = now[path];
      if (!was || was.node !== is.node || was.timestamp !== is.timestamp || was.size !== is.size) puts.push(path);
    });
    Object.keys(known).forEach(function (path) { if (!now[path]) deletes.push(path); });
    return { now: now, puts: puts, deletes: deletes };
  }

  function copy(change, done) {
    var tx;
    try {
      tx = db.transaction([STORE], "readwrite");
      var store = tx.objectStore(STORE);
      change.puts.forEach(function (path) {
        var node = change.now[path].node;
        store.put({ timestamp: new Date(node.timestamp), mode: node.mode, contents: FS.readFile(path) }, path);
      });
      change.deletes.forEach(function (path) { store.delete(path); });
    } catch (e) {
      if (tx) try { tx.abort(); } catch (ignored) {}
      return done(e);
    }
    tx.oncomplete = function () { done(null); };
    tx.onabort = function () { done(tx.error || new Error("the transaction was aborted")); };
  }

  function persist() {
    if (!owner || !db) return;
    if (copying) { again = true; return; }
    var change = changes();
    if (!change.puts.length && !change.deletes.length) return;
    copying = true;
    copy(change, function (error) {
      copying = false;
      if (!error) {
        change.puts.forEach(function (path) { known[path] = change.now[path]; });
        change.deletes.forEach(function (path) { delete known[path]; });
        saves.written = change.puts.concat(change.deletes);
        saves.copies++;
        if (failures) notice("storage", "");
        failures = 0;
      } else if (++failures === 1) {
        console.info("Zapwell: saving was refused (" + error + "); trying once more");
        again = true;
      } else {
        saves.failed++;
        again = false;
        console.warn("Zapwell: saving was refused again (" + error + "); the last saved progress stays");
        var full = error && error.name === "QuotaExceededError";
        notice("storage", full ? "The browser's storage for the page is full: progress since the last save is not kept."
                               : "The browser refused to save: progress since the last save is not kept.");
        failures = 1; // the next save tries once, then tells again
      }
      if (again) { again = false; persist(); }
    });
  }
  Module.zapwellPersist = persist;
  // True while a copy runs or waits (the browser tests wait for it before they reload).
  Module.zapwellPersistPending = function () { return copying || again; };
  // The event logs are appended without a copy each; they go along when the page is hidden.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") persist();
  });
})();

// Browsers start audio only from a user gesture. Emscripten resumes SDL's audio context on touchstart, which
// phones do not count as one; touchend, pointerup and click do count.
(function () {
  function resumeAudio() {
    var sdl = Module["SDL2"];
    var context = sdl && sdl.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });
})();
