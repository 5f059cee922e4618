// Runs before the program starts (emcc --pre-js): the saved-data folder
// /data lives in the browser's IndexedDB. It is read back before main runs,
// so the preferences the program reads first are the ones saved last time,
// and written back after every change (Platform::DataFolderChanged).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saved data could not be read from IndexedDB: ' + err);
    removeRunDependency('saved-data');
  });
});

// One copy to IndexedDB at a time; a change during a copy asks for another.
// Module.dataSync tells the page (and its tests) how far the copies are.
Module['dataSync'] = { busy: false, again: false, done: 0, failed: 0 };
Module['engineSyncData'] = function () {
  var sync = Module['dataSync'];
  if (sync.busy) {
    sync.again = true;
    return;
  }
  sync.busy = true;
  FS.syncfs(false, function (err) {
    sync.busy = false;
    if (err) {
      sync.failed++;
      console.warn('saved data could not be written to IndexedDB: ' + err);
    } else {
      sync.done++;
    }
    if (sync.again) {
      sync.again = false;
      Module['engineSyncData']();
    }
  });
};
