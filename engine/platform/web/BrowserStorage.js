// The persistent data folder on IndexedDB (BrowserStorage.h): mounted and
// read back before main() runs, copied back after each write. A copy
// requested while one runs is made once that one ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof indexedDB === 'undefined') return; // not a browser: the wasm tests under node
  var mountPoint = '/persistent';
  FS.mkdir(mountPoint);
  FS.mount(IDBFS, {}, mountPoint);
  ENV.XDG_DATA_HOME = mountPoint;
  addRunDependency('wildmere-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Wildmere: saved parks could not be read: ' + error);
    removeRunDependency('wildmere-storage');
  });
  var copying = false;
  var again = false;
  Module.wildmereStorageIdle = true;
  Module.wildmereFlushStorage = function () {
    if (copying) { again = true; return; }
    copying = true;
    Module.wildmereStorageIdle = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn('Wildmere: the park could not be saved: ' + error);
      copying = false;
      if (again) { again = false; Module.wildmereFlushStorage(); } else Module.wildmereStorageIdle = true;
    });
  };
});
