// The game's save folder lives in IndexedDB: mounted and filled before the program starts, then
// copied back after each committed write (the program calls Module.driftlineSave.persist()).
// A browser that refuses storage gets Module.storageRefused(reason); the game then plays unsaved.
// It is read as soon as the game's script has run (preInit), while the wasm is still compiling.
Module.preInit = [].concat(Module.preInit || []);
Module.preInit.push(function mountSaveFolder() {
  var folder = '/save';
  var save = Module.driftlineSave = {
    refused: false,
    syncing: false,
    again: false,  // writes came in during the copy that runs now
    persisted: 0,  // copies finished, for the page and its test
    persist: function () {
      if (save.refused) return;
      if (save.syncing) { save.again = true; return; }
      save.syncing = true;
      FS.syncfs(false, function (error) {
        save.syncing = false;
        if (error) return refuse(error);
        save.persisted++;
        if (save.again) { save.again = false; save.persist(); }
      });
    },
  };
  function refuse(error) {
    save.refused = true;
    var reason = (error && (error.message || error.name)) || String(error);
    console.warn('driftline: the browser refused storage (' + reason + '); playing unsaved');
    if (Module.storageRefused) Module.storageRefused(reason);
  }
  FS.mkdir(folder);
  // Emscripten's IndexedDB file system aborts the program when there is no IndexedDB at all.
  var available = false;
  try { available = typeof indexedDB !== 'undefined' && !!indexedDB; } catch (error) { /* denied */ }
  if (!available) return refuse(new Error('IndexedDB is not available'));
  FS.mount(IDBFS, {}, folder);
  addRunDependency('driftline-save');
  FS.syncfs(true, function (error) {
    if (error) refuse(error);
    removeRunDependency('driftline-save');
  });
});
