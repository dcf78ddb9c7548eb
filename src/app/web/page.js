// The page around the game: the loading screen, errors, one tab at a time on one save,
// sound and full screen after the first touch, and the offline cache.
'use strict';

(function () {
  const SAVE_LOCK = 'threeforms-save';
  const CHANNEL = 'threeforms';

  const screen = document.getElementById('screen');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('bar');
  const playHere = document.getElementById('play-here');
  const canvas = document.getElementById('canvas');

  // What the page is doing, for people (the screen) and for tests (window.tf).
  const tf = {
    state: 'loading', // loading | playing | busy | moved | error
    frames: 0, // frames the game has run
    firstFrameAt: null, // performance.now() at the end of the first frame
    afterFrame: [], // functions called after every frame of the game
    error: null,
  };
  window.tf = tf;

  function show(text, options) {
    const o = options || {};
    screen.classList.remove('gone');
    screen.classList.toggle('error', !!o.error);
    message.textContent = text;
    progress.hidden = o.progress === undefined;
    if (o.progress !== undefined) bar.style.width = Math.round(o.progress * 100) + '%';
    playHere.hidden = !o.button;
  }

  function fail(text) {
    if (tf.state === 'error' || tf.state === 'moved') return;
    tf.state = 'error';
    tf.error = text;
    show(text + ' Reload the page to try again.', {error: true});
  }

  // Only a level number or a scene name, for tests: nothing else from the address reaches
  // the game's command line.
  function argumentsFromUrl() {
    const scene = new URLSearchParams(location.search).get('scene');
    return scene !== null && /^[A-Za-z0-9_]{1,32}$/.test(scene) ? ['--scene', scene] : [];
  }

  // Sound may start only after a gesture: every audio context the game makes is resumed
  // on each press until it runs. Full screen and landscape are asked for once, when the
  // first press is a finger (a desktop browser with a mouse keeps its window).
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    const Tracked = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
    try {
      Object.defineProperty(window, name, {value: Tracked, writable: true, configurable: true});
    } catch (e) {
      // a browser that will not let it be wrapped: SDL's own context is still resumed below
    }
  }

  function resumeAudio() {
    const contexts = audioContexts.slice();
    const sdl = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (sdl && !contexts.includes(sdl)) contexts.push(sdl);
    for (const c of contexts) {
      if (c.state === 'suspended' && tf.state === 'playing') c.resume().catch(() => {});
    }
  }

  function suspendAudio() {
    for (const c of audioContexts) {
      if (c.state === 'running') c.suspend().catch(() => {});
    }
  }

  let firstPress = null; // 'touch' or 'other'
  let fullscreenAsked = false;

  function lockLandscape() {
    try {
      const o = window.screen && window.screen.orientation;
      const p = o && o.lock ? o.lock('landscape') : null;
      if (p && p.catch) p.catch(() => {});
    } catch (e) {
      // not allowed here
    }
  }

  function goFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      lockLandscape();
      return;
    }
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    try {
      const p = request.call(root, {navigationUI: 'hide'});
      if (p && p.then) p.then(lockLandscape, () => {});
    } catch (e) {
      // refused: the game plays in the page as it is
    }
  }

  function onPress(e) {
    if (firstPress === null) {
      const touch = e.type.startsWith('touch') || e.pointerType === 'touch' || e.pointerType === 'pen';
      firstPress = touch ? 'touch' : 'other';
    }
    resumeAudio();
    // A finger counts as a gesture when it lifts, not when it lands.
    const lifted = e.type === 'touchend' || (e.type === 'pointerup' && e.pointerType !== 'mouse');
    if (firstPress === 'touch' && lifted && !fullscreenAsked && tf.state === 'playing') {
      fullscreenAsked = true;
      goFullscreen();
    }
  }
  for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, onPress, {capture: true, passive: true});
  }

  // Touches belong to the game.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault(), {passive: false});
  document.addEventListener('gesturestart', (e) => e.preventDefault(), {passive: false});
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

  window.addEventListener('error', (e) => {
    if (tf.state !== 'loading' && tf.state !== 'playing') return;
    fail('Three Forms stopped: ' + (e.message || 'a script failed') + '.');
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (tf.state !== 'loading' && tf.state !== 'playing') return;
    const r = e.reason;
    fail('Three Forms stopped: ' + ((r && r.message) || String(r)) + '.');
  });

  // The game itself.
  let module = null;

  function loadGame() {
    if (module) return;
    tf.state = 'playing';
    show('Loading…', {progress: 0});
    let totalDependencies = 0;
    module = window.Module = {
      canvas,
      arguments: argumentsFromUrl(),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus(text) {
        if (tf.frames > 0 || tf.state !== 'playing') return;
        const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
        if (m && Number(m[2]) > 0) show('Loading…', {progress: Number(m[1]) / Number(m[2])});
        else if (text) show(text.replace(/\.\.\.$/, '…'), {progress: 1});
      },
      monitorRunDependencies(left) {
        totalDependencies = Math.max(totalDependencies, left);
        if (tf.frames === 0 && left > 0 && tf.state === 'playing')
          show('Loading…', {progress: (totalDependencies - left) / totalDependencies});
      },
      onAbort(what) {
        fail('Three Forms stopped: ' + (what === undefined ? 'it could not start' : String(what)) + '.');
      },
      postMainLoop() {
        tf.frames++;
        if (tf.frames === 1) {
          tf.firstFrameAt = performance.now();
          screen.classList.add('gone');
          canvas.focus({preventScroll: true});
        }
        for (const f of tf.afterFrame) f(tf.frames);
      },
    };
    const script = document.createElement('script');
    script.src = 'threeforms.js';
    script.async = true;
    script.onerror = () => fail('Three Forms could not be loaded: check the connection.');
    document.body.appendChild(script);
  }

  // One tab plays at a time: the tab holding the lock owns the save. Another tab waits
  // until the player asks to play there; the playing tab then writes its last changes,
  // and reloads into a waiting page, which lets the lock go.
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  const locks = navigator.locks;

  function holdLockAndPlay() {
    loadGame();
    return new Promise(() => {}); // held while the page lives
  }

  function waitingHere(text) {
    tf.state = text === 'busy' ? 'busy' : 'moved';
    show(text === 'busy' ? 'Three Forms is open in another tab.' : 'Three Forms is playing in another tab.',
      {button: true});
  }

  playHere.addEventListener('click', () => {
    if (tf.state !== 'busy' && tf.state !== 'moved') return;
    tf.state = 'loading';
    show('Waiting for the other tab…');
    // A reload of this tab later should play, not wait.
    if (new URLSearchParams(location.search).has('waiting')) history.replaceState(null, '', location.pathname);
    if (channel) channel.postMessage({type: 'take-over'});
    locks.request(SAVE_LOCK, holdLockAndPlay).catch((e) => fail('Three Forms could not start: ' + e.message + '.'));
  });

  async function handOver() {
    tf.state = 'moved';
    show('Three Forms is playing in another tab.');
    try {
      if (module && module.pauseMainLoop) module.pauseMainLoop();
    } catch (e) {
      // not running yet
    }
    suspendAudio();
    try {
      if (module && module.tfCloseSave) await module.tfCloseSave();
    } catch (e) {
      // whatever reached IndexedDB is what the other tab gets
    }
    location.replace(location.pathname + '?waiting');
  }

  if (channel) {
    channel.onmessage = (e) => {
      if (e.data && e.data.type === 'take-over' && tf.state === 'playing') handOver();
    };
  }

  // Offline play: the service worker keeps the game's files (only where browsers allow
  // one: https, or this machine).
  const local = ['localhost', '127.0.0.1', '[::1]'].includes(location.hostname);
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || (location.protocol === 'http:' && local))) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Three Forms: no offline copy: ' + e.message));
  }

  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail('This browser cannot run Three Forms: it has no WebAssembly.');
      return;
    }
    if (new URLSearchParams(location.search).has('waiting') && locks) {
      waitingHere('moved');
      return;
    }
    if (!locks) {
      loadGame(); // no locks (an old browser, or plain http on another machine): just play
      return;
    }
    locks.request(SAVE_LOCK, {ifAvailable: true}, (lock) => {
      if (!lock) {
        waitingHere('busy');
        return undefined;
      }
      return holdLockAndPlay();
    }).catch((e) => fail('Three Forms could not start: ' + e.message + '.'));
  }

  start();
})();
