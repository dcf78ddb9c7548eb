// Runs inside threeforms.js before the game starts (emcc --pre-js): the save folder kept
// in IndexedDB, and the few questions the game asks the page (network, safe area) or the
// page tells the game (hidden, shown).

(function () {
  var SAVE_DIR = '/save';

  // The save: /save is an IndexedDB-backed folder. Its files are read back before main()
  // runs; after that every committed write is copied out again. Copies never overlap: a
  // write during a copy asks for one more copy after it.
  var save = {
    loaded: false, // the files came back from IndexedDB: only now may we write over them
    usable: false, // IndexedDB works here; without it progress lasts one visit
    closed: false, // another tab took over: this one never writes again
    busy: false,
    dirty: false,
    waiters: [],
  };

  function settle(error) {
    var waiters = save.waiters;
    save.waiters = [];
    for (var i = 0; i < waiters.length; i++) waiters[i](error);
  }

  function copyOut() {
    if (save.busy) return; // the copy running now asks for the next one
    if (!save.loaded || !save.usable || !save.dirty) {
      settle(null);
      return;
    }
    save.dirty = false;
    save.busy = true;
    FS.syncfs(false, function (error) {
      save.busy = false;
      if (error) err('Three Forms: the save could not be written to IndexedDB: ' + error);
      if (save.dirty) copyOut();
      else settle(error || null);
    });
  }

  /// Called by the game after every write that reached the save file.
  Module['tfSaveChanged'] = function () {
    if (save.closed) return;
    save.dirty = true;
    copyOut();
  };

  /// Resolves once everything written so far is in IndexedDB.
  Module['tfFlushSave'] = function () {
    return new Promise(function (resolve) {
      if (!save.loaded || !save.usable) {
        resolve(null);
        return;
      }
      save.waiters.push(resolve);
      if (!save.closed) save.dirty = true;
      copyOut();
    });
  };

  /// The last flush: what is written after it stays in this tab's memory only.
  Module['tfCloseSave'] = function () {
    var flushed = Module['tfFlushSave']();
    save.closed = true;
    return flushed;
  };

  Module['preRun'] = Module['preRun'] || [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    try {
      FS.mkdir(SAVE_DIR);
    } catch (e) {
      // already there
    }
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') {
      err('Three Forms: no IndexedDB here; progress lasts until the page is closed');
      save.loaded = true;
      return;
    }
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('tf-save');
    FS.syncfs(true, function (error) {
      save.loaded = true;
      // A save that could not be read is never overwritten from here.
      save.usable = !error;
      if (error) err('Three Forms: the save could not be read from IndexedDB (' + error + '); progress lasts until the page is closed');
      removeRunDependency('tf-save');
    });
  });

  // Network reachability, as the advert offer asks for it.
  var online = typeof navigator === 'undefined' || navigator.onLine !== false;
  function readOnline() {
    online = navigator.onLine !== false;
  }
  if (typeof addEventListener === 'function') {
    addEventListener('online', readOnline);
    addEventListener('offline', readOnline);
  }
  Module['tfOnline'] = function () {
    return online;
  };

  // Safe-area insets [top, right, bottom, left] in CSS pixels, read from a hidden element
  // whose paddings are env(safe-area-inset-*); measured again after a resize or a turn.
  var insets = null;
  function forgetInsets() {
    insets = null;
  }
  if (typeof addEventListener === 'function') {
    addEventListener('resize', forgetInsets);
    addEventListener('orientationchange', forgetInsets);
    if (typeof visualViewport !== 'undefined' && visualViewport)
      visualViewport.addEventListener('resize', forgetInsets);
  }
  Module['tfSafeArea'] = function () {
    if (insets) return insets;
    var el = typeof document !== 'undefined' && document.getElementById('safe-area');
    if (!el) return [0, 0, 0, 0];
    var s = getComputedStyle(el);
    insets = [
      parseFloat(s.paddingTop) || 0,
      parseFloat(s.paddingRight) || 0,
      parseFloat(s.paddingBottom) || 0,
      parseFloat(s.paddingLeft) || 0,
    ];
    return insets;
  };

  // Hiding the page is what a phone calls sending the app to the background: the game
  // pauses and goes quiet, and the save is copied out in case the tab never comes back.
  function tellGame(hidden) {
    if (typeof ABORT !== 'undefined' && ABORT) return;
    if (typeof runtimeInitialized !== 'undefined' && !runtimeInitialized) return;
    if (save.closed) return;
    if (Module['_tf_web_page_hidden']) Module['_tf_web_page_hidden'](hidden ? 1 : 0);
  }
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      tellGame(hidden);
      if (hidden) Module['tfFlushSave']();
    });
    addEventListener('pagehide', function () {
      Module['tfFlushSave']();
    });
  }
})();
