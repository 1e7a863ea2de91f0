// Runs inside the game's module before main(): the saved data folder and the sound unlock.

// The data folder lives in IndexedDB. It is loaded before main() starts, and the game asks for a copy back
// after every committed write (zapwellPersist). One copy runs at a time, each in one IndexedDB transaction,
// so a reload or a closed tab mid-copy keeps the old or the new file whole.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("zapwell-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("Zapwell: saved data could not be loaded from IndexedDB; progress lasts until the page closes", err);
    removeRunDependency("zapwell-data");
  });
});

(function () {
  var copying = false;
  var again = false;
  var failed = false;
  Module.zapwellPersist = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err && !failed) {
        failed = true;
        console.warn("Zapwell: saved data could not be written to IndexedDB", err);
      }
      Module.zapwellPersisted = (Module.zapwellPersisted || 0) + 1;
      if (again) { again = false; Module.zapwellPersist(); }
    });
  };
  // True while a copy runs or waits (the browser tests wait for it before they reload).
  Module.zapwellPersistPending = function () { return copying || again; };
  // The event logs are appended without a copy each; they go along when the page is hidden.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.zapwellPersist();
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
