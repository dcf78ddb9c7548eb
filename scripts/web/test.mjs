// The browser test of Three Forms' web build; run it through scripts/web/test.
//
// A phone in landscape (844 × 390 CSS pixels, 3 device pixels each, touch) plays the build
// served by scripts/web/serve. What the game shows is judged from screenshots: the game
// fills the window with its reference screen (720 high, as wide as the window's shape), so
// a button of the scene files is found at a known place and a picture's colours tell the
// screens apart.
// The cases run in order on one profile, like one player: later cases build on the
// progress of earlier ones.

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import http from 'node:http';
import zlib from 'node:zlib';

import {decodePng} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const tree = path.resolve(here, '..', '..');
const outDir = path.join(tree, 'build', 'web-test');

// ---------------------------------------------------------------- options

const argv = process.argv.slice(2);
const opts = {pageOnly: false, only: null, keep: false, dir: path.join(tree, 'build', 'web')};
for (let i = 0; i < argv.length; i++) {
  const a = argv[i];
  if (a === '--page-only') opts.pageOnly = true;
  else if (a === '--keep') opts.keep = true;
  else if (a === '--only') opts.only = new RegExp(argv[++i] ?? '');
  else if (a === '--help' || a === '-h') {
    console.log('scripts/web/test [--page-only] [--only REGEX] [--keep] [DIR]');
    process.exit(0);
  } else if (a.startsWith('-')) {
    console.error(`test: unknown option ${a}`);
    process.exit(2);
  } else opts.dir = path.resolve(a);
}
if (!fs.existsSync(path.join(opts.dir, 'threeforms.wasm'))) {
  console.error(`test: no ${path.join(opts.dir, 'threeforms.wasm')}: build it first (scripts/web/build)`);
  process.exit(1);
}
fs.mkdirSync(outDir, {recursive: true});
for (const f of fs.readdirSync(outDir)) {
  if (f.endsWith('.png') || f.startsWith('console-')) fs.rmSync(path.join(outDir, f));
}

const requireHere = createRequire(path.join(outDir, 'node_modules', 'x.js'));
const puppeteer = (await import(pathToFileURL(requireHere.resolve('puppeteer-core')).href)).default;

// ---------------------------------------------------------------- the phone

const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
const PHONE_UA =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the game draws (src/app/viewport.h), here in CSS pixels: the whole window for shapes
// from 4:3 to 21:9, bars beyond. Its reference screen is 720 high and `width` wide (1558 on
// this 19.5:9 phone); top-level widgets anchor to its safe area, which keeps BOTTOM
// reference pixels free at the bottom (the page reports no insets here).
function fit(w, h) {
  let vw = w, vh = h;
  if (w / h < 4 / 3) vh = Math.round((w * 3) / 4);
  else if (w / h > 21 / 9) vw = Math.round((h * 21) / 9);
  return {x: (w - vw) / 2, y: (h - vh) / 2, w: vw, h: vh, width: (720 * vw) / vh};
}
const VIEW = fit(PHONE.width, PHONE.height);
const W = VIEW.width;
const BOTTOM = 24;
/// Reference pixel (x right, y DOWN from the top, as in a screenshot) → CSS pixel.
const toCss = (x, y) => ({x: VIEW.x + (x / W) * VIEW.w, y: VIEW.y + (y / 720) * VIEW.h});
/// A top-level widget of the scene files (anchor of the safe area and offset, both y up) →
/// reference (y down).
const anchored = (ax, ay, dx, dy) => ({x: ax * W + dx, y: 720 - (BOTTOM + ay * (720 - BOTTOM) + dy)});
const centreOffset = (dx, dy) => anchored(0.5, 0.5, dx, dy);

// Places on the reference screen (y down), from scenes/anamenu.json, level01.json, level02.json.
const UI = {
  play: centreOffset(0, -40),
  levelTile: (n) => {
    const col = (n - 1) % 8, row = Math.floor((n - 1) / 8);
    return centreOffset(-490 + 140 * col, row === 0 ? 80 : -110);
  },
  levelStars: (n) => {
    const col = (n - 1) % 8, row = Math.floor((n - 1) / 8);
    return centreOffset(-490 + 140 * col, row === 0 ? 5 : -185);
  },
  // A little left of the skip button's centre: in full screen headless Chromium takes
  // touches within about 44 CSS px of the right edge as uncancelable (they still reach the
  // game, but preventing their default logs a console error), and the button is 38 px in.
  skip: anchored(1, 1, -95, -60),
  left: anchored(0, 0, 90, 90),
  right: anchored(0, 0, 230, 90),
  jump: anchored(1, 0, -90, 90),
  // The form buttons of scenes/templates/level_controls.json.
  wolf: anchored(1, 0, -570, 60),
  starCounter: {...anchored(0.5, 1, 0, -50), w: 150, h: 50},
  advertNotice: {...centreOffset(0, -130), w: 700, h: 50},
};

// ---------------------------------------------------------------- pictures

class Picture {
  constructor(png) {
    const im = decodePng(png);
    this.width = im.width;
    this.height = im.height;
    this.data = im.data;
    this.scale = im.width / PHONE.width; // picture pixels per CSS pixel
  }
  /// [r, g, b] at a reference point.
  at(p) {
    const c = toCss(p.x, p.y);
    const x = Math.min(this.width - 1, Math.max(0, Math.round(c.x * this.scale)));
    const y = Math.min(this.height - 1, Math.max(0, Math.round(c.y * this.scale)));
    const o = (y * this.width + x) * 4;
    return [this.data[o], this.data[o + 1], this.data[o + 2]];
  }
  /// Every pixel of a reference rectangle {x, y (centre), w, h}.
  *pixels(r) {
    const a = toCss(r.x - r.w / 2, r.y - r.h / 2), b = toCss(r.x + r.w / 2, r.y + r.h / 2);
    const x0 = Math.max(0, Math.floor(a.x * this.scale)), x1 = Math.min(this.width, Math.ceil(b.x * this.scale));
    const y0 = Math.max(0, Math.floor(a.y * this.scale)), y1 = Math.min(this.height, Math.ceil(b.y * this.scale));
    for (let y = y0; y < y1; y++) {
      for (let x = x0; x < x1; x++) {
        const o = (y * this.width + x) * 4;
        yield [this.data[o], this.data[o + 1], this.data[o + 2], x, y];
      }
    }
  }
  /// Share of a rectangle's pixels that pass `test`.
  share(r, test) {
    let n = 0, hit = 0;
    for (const p of this.pixels(r)) {
      n++;
      if (test(p)) hit++;
    }
    return n ? hit / n : 0;
  }
  /// The horizontal extent (reference pixels) of the pixels in a rectangle that pass `test`.
  extent(r, test) {
    let lo = Infinity, hi = -Infinity;
    for (const p of this.pixels(r)) {
      if (test(p)) {
        lo = Math.min(lo, p[3]);
        hi = Math.max(hi, p[3]);
      }
    }
    if (hi < lo) return 0;
    return ((hi - lo + 1) / this.scale / VIEW.w) * W;
  }
  /// Mean absolute difference from another picture in a rectangle, 0–255.
  difference(other, r) {
    let n = 0, sum = 0;
    const b = [...other.pixels(r)];
    let i = 0;
    for (const p of this.pixels(r)) {
      const q = b[i++];
      if (!q) break;
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
    return n ? sum / n : 0;
  }
}

const near = (c, hex, tol = 24) => {
  const r = parseInt(hex.slice(0, 2), 16), g = parseInt(hex.slice(2, 4), 16), b = parseInt(hex.slice(4, 6), 16);
  return Math.abs(c[0] - r) <= tol && Math.abs(c[1] - g) <= tol && Math.abs(c[2] - b) <= tol;
};
const COLOURS = {
  menuBackground: '171c38',
  playButton: 'f5c75c',
  sky: '73eff7',
  button: 'c2c3c7',
};
const isGold = (c) => c[0] > 200 && c[1] > 150 && c[2] < 130 && c[0] - c[2] > 100;
const isLight = (c) => c[0] > 170 && c[1] > 170 && c[2] > 170;
const WHOLE = {x: W / 2, y: 360, w: W, h: 720};

// ---------------------------------------------------------------- the browser

const chromium = process.env.TF_CHROMIUM || '/usr/bin/chromium';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'threeforms-chromium-'));
// WebGL runs on the CPU here (SwiftShader through ANGLE), which sets the pace of a canvas
// of 3 device pixels per CSS pixel; the frame-rate case looks at that separately.
const commonArgs = [
  '--headless=new',
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-extensions',
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  '--autoplay-policy=user-gesture-required',
];
if (process.getuid?.() === 0) commonArgs.push('--no-sandbox');
const browserArgs = [...commonArgs, `--user-data-dir=${profile}`];

// ---------------------------------------------------------------- the server

function startServer() {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', [path.join(here, 'serve'), '--host', '127.0.0.1', '--port', '0', opts.dir], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let seen = '';
    const timer = setTimeout(() => reject(new Error('scripts/web/serve did not start: ' + seen)), 15000);
    p.stdout.on('data', (d) => {
      seen += d;
      const m = /Three Forms: (http:\/\/\S+\/)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({process: p, url: m[1].replace('//127.0.0.1', '//localhost')});
      }
    });
    p.stderr.on('data', (d) => (seen += d));
    p.on('exit', (code) => reject(new Error(`scripts/web/serve exited (${code}): ${seen}`)));
  });
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

// ---------------------------------------------------------------- one tab

const pageErrors = []; // problems of the pages that play (the deliberately broken ones apart)
let tabCount = 0;

class Tab {
  static async open(context, url, {watchErrors = true, before} = {}) {
    const t = new Tab();
    t.name = `tab${++tabCount}`;
    t.page = await context.newPage();
    t.log = [];
    t.page.on('console', (m) => {
      const line = `[${m.type()}] ${m.text()}`;
      t.log.push(line);
      if (watchErrors && m.type() === 'error') pageErrors.push(`${t.name}: console: ${m.text()}`);
    });
    t.page.on('pageerror', (e) => {
      t.log.push(`[pageerror] ${e.message}`);
      if (watchErrors) pageErrors.push(`${t.name}: ${e.message}`);
    });
    await t.page.emulate({viewport: PHONE, userAgent: PHONE_UA});
    t.cdp = await t.page.createCDPSession();
    // Test only: note when each touch reaches the page, to time presses from the first one.
    await t.page.evaluateOnNewDocument(() => {
      window.__touches = [];
      for (const type of ['touchstart', 'touchend']) {
        addEventListener(type, (e) => __touches.push({type, t: performance.now(), n: e.touches.length}), {
          capture: true,
          passive: true,
        });
      }
    });
    if (before) await before(t.page);
    if (url) await t.page.goto(url, {waitUntil: 'load'});
    return t;
  }

  saveLog() {
    fs.writeFileSync(path.join(outDir, `console-${this.name}.txt`), this.log.join('\n') + '\n');
  }

  async picture() {
    const r = await this.cdp.send('Page.captureScreenshot', {format: 'png', fromSurface: true});
    return new Picture(Buffer.from(r.data, 'base64'));
  }

  async screenshot(name) {
    await this.page.screenshot({path: path.join(outDir, `${name}.png`)});
  }

  /// Waits until `test(picture)` holds; returns that picture.
  async waitFor(what, test, timeoutMs = 15000, everyMs = 100) {
    const end = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = await this.picture();
      if (test(last)) return last;
      if (Date.now() > end) throw new Error(`${what}: not seen within ${timeoutMs / 1000} s`);
      await sleep(everyMs);
    }
  }

  async state() {
    return this.page.evaluate(() => (window.tf ? {state: tf.state, frames: tf.frames, firstFrameAt: tf.firstFrameAt, error: tf.error} : null));
  }

  async message() {
    return this.page.evaluate(() => {
      const s = document.getElementById('screen');
      return s && !s.classList.contains('gone') ? document.getElementById('message').textContent : '';
    });
  }

  async waitForState(state, timeoutMs = 30000) {
    await this.page.waitForFunction((s) => window.tf && tf.state === s, {timeout: timeoutMs, polling: 50}, state);
  }

  async waitForFrames(n = 1, timeoutMs = 60000) {
    await this.page.waitForFunction((k) => window.tf && tf.frames >= k, {timeout: timeoutMs, polling: 50}, n);
  }

  // Touch through the browser's own input path, as a finger would: each call lists every
  // finger that is down after it.
  async fingers(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id ?? i, radiusX: 8, radiusY: 8, force: 1})),
    });
  }

  async tap(ref, holdMs = 80) {
    const c = toCss(ref.x, ref.y);
    await this.fingers('touchStart', [{...c, id: 0}]);
    await sleep(holdMs);
    await this.fingers('touchEnd', []);
  }

  /// Resolves when the page's clock reaches `t` (performance.now()).
  async untilPageTime(t) {
    await this.page.evaluate(async (target) => {
      for (;;) {
        const left = target - performance.now();
        if (left <= 0) return;
        await new Promise((r) => setTimeout(r, left > 20 ? left - 15 : 0));
      }
    }, t);
  }

  async close() {
    this.saveLog();
    await this.page.close().catch(() => {});
  }
}

// ---------------------------------------------------------------- what the game shows

const isMenu = (p) =>
  p.share({x: W / 2, y: 640, w: 1200, h: 100}, (c) => near(c, COLOURS.menuBackground)) > 0.9 &&
  p.share({...UI.play, w: 280, h: 20}, (c) => near(c, COLOURS.playButton, 40)) > 0.3;
// The level panel: the tile of level 1 (always playable) where the Play button was not.
const isLevelPanel = (p) =>
  p.share({...UI.play, w: 280, h: 20}, (c) => near(c, COLOURS.playButton, 40)) < 0.1 &&
  p.share({x: W / 2, y: 640, w: 1200, h: 100}, (c) => near(c, COLOURS.menuBackground)) > 0.5 &&
  !near(p.at(UI.levelTile(1)), COLOURS.menuBackground, 30);
const isMenuScene = (p) => p.share({x: W / 2, y: 700, w: 1200, h: 30}, (c) => near(c, COLOURS.menuBackground)) > 0.8;
const isSkyLevel = (p) => p.share({x: W / 2, y: 15, w: 1100, h: 20}, (c) => near(c, COLOURS.sky, 30)) > 0.5;
// The touch arrows' light grey face (darker while a finger holds one).
const controlsShown = (p) => p.share({...UI.right, w: 110, h: 110}, (c) => near(c, COLOURS.button, 20)) > 0.25;
// The fairy's speech bubble that opens level 2.
const fairySpeaks = (p) => p.share({...anchored(0.5, 1, 0, -170), w: 600, h: 60}, (c) => near(c, 'f4f4f4', 12)) > 0.5;
const goldStars = (p) => Math.round(p.share(UI.starCounter, isGold) / 0.101);

/// How the level panel shows a tile: playable tiles look like level 1's, locked ones like 16's.
function tileLooks(p, n) {
  const mine = p.at(UI.levelTile(n)), open = p.at(UI.levelTile(1)), locked = p.at(UI.levelTile(16));
  const d = (a, b) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
  return d(mine, open) < d(mine, locked) ? 'open' : 'locked';
}
const tileStars = (p, n) => p.share({...UI.levelStars(n), w: 110, h: 36}, isGold);

/// A recorded run of the touch controls (tests/playthrough/*.txt) as presses by frame,
/// counted from its first press. An event at time t fires before the first frame that
/// starts at or after t, as the headless runner fires it.
function levelRun(file) {
  const frameOf = (t) => Math.ceil(t * 60 - 1e-9);
  const events = [];
  for (const [i, raw] of fs.readFileSync(file, 'utf8').split('\n').entries()) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const m = /^(\d+(?:\.\d+)?)\s+(down|up|click)\s+Controls\/(right|left|jump)$/.exec(line);
    if (!m) throw new Error(`${path.relative(tree, file)}:${i + 1}: not a press of the arrows or the jump button: "${line}"`);
    events.push({frame: frameOf(Number(m[1])), action: m[2], control: m[3]});
  }
  if (!events.length) throw new Error(`${path.relative(tree, file)}: no presses`);
  const first = events[0].frame;
  return events.map((e) => ({...e, frame: e.frame - first}));
}

// ---------------------------------------------------------------- cases

const results = [];
const facts = {}; // numbers for the report
let current = null; // the tab a failing case shows

async function test(name, fn, {game = false, timeoutMs = 90000} = {}) {
  if (game && opts.pageOnly) return;
  if (opts.only && !opts.only.test(name)) return;
  const started = Date.now();
  try {
    await Promise.race([
      fn(),
      sleep(timeoutMs).then(() => {
        throw new Error(`took longer than ${timeoutMs / 1000} s`);
      }),
    ]);
    results.push({name, ok: true});
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    const slug = name.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').toLowerCase();
    let shot = '';
    if (current) {
      try {
        await current.screenshot(`fail-${slug}`);
        shot = ` (screenshot: build/web-test/fail-${slug}.png)`;
      } catch {
        // the tab is gone
      }
    }
    results.push({name, ok: false, why: e.message});
    console.log(`FAIL  ${name}: ${e.message}${shot}`);
  }
}

function expect(cond, why) {
  if (!cond) throw new Error(why);
}

// ---------------------------------------------------------------- run

const server = await startServer();
const base = server.url;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true, // the flag below picks the new headless mode
  args: browserArgs,
  ignoreDefaultArgs: ['--enable-automation'],
  defaultViewport: null,
  protocolTimeout: 120000,
});
const main = browser.defaultBrowserContext();
let player = null; // the tab a player is playing in
const progress = {finished: false}; // what the earlier cases achieved

try {
  // ---- the server
  await test('server: MIME types, gzip and revalidation', async () => {
    const want = {
      'index.html': 'text/html',
      'threeforms.js': 'text/javascript',
      'threeforms.wasm': 'application/wasm',
      'threeforms.data': 'application/octet-stream',
      'manifest.webmanifest': 'application/manifest+json',
      'sw.js': 'text/javascript',
    };
    for (const [file, type] of Object.entries(want)) {
      const plain = await get(base + file);
      expect(plain.status === 200, `${file}: status ${plain.status}`);
      expect((plain.headers['content-type'] || '').startsWith(type), `${file}: Content-Type ${plain.headers['content-type']}, wanted ${type}`);
      const packed = await get(base + file, {'Accept-Encoding': 'gzip, deflate, br'});
      expect(packed.headers['content-encoding'] === 'gzip', `${file}: not gzipped for a client that takes gzip`);
      expect(zlib.gunzipSync(packed.body).equals(plain.body), `${file}: gzip body differs from the file`);
      expect(/no-cache/.test(plain.headers['cache-control'] || ''), `${file}: Cache-Control ${plain.headers['cache-control']}`);
      const again = await get(base + file, {'If-None-Match': plain.headers.etag});
      expect(again.status === 304, `${file}: unchanged file answered ${again.status}, not 304`);
    }
    const sw = (await get(base + 'sw.js')).body.toString();
    expect(!sw.includes('__TF_BUILD_ID__'), 'sw.js still holds __TF_BUILD_ID__: the build did not stamp it');
    for (const bad of ['../README.md', '%2e%2e/README.md', 'no-such-file.js']) {
      const r = await get(base + bad);
      expect(r.status === 404, `${bad}: status ${r.status}, wanted 404`);
    }
    let total = 0;
    for (const f of ['index.html', 'style.css', 'page.js', 'threeforms.js', 'threeforms.wasm', 'threeforms.data']) {
      total += (await get(base + f, {'Accept-Encoding': 'gzip'})).body.length;
    }
    facts.gzipBytes = total;
  });

  // ---- the page, with a game that cannot load
  await test('no WebAssembly: a clear message', async () => {
    const ctx = await browser.createBrowserContext();
    const t = await Tab.open(ctx, base, {watchErrors: false, before: (p) => p.evaluateOnNewDocument(() => delete window.WebAssembly)});
    current = t;
    await t.waitForState('error', 10000);
    const m = await t.message();
    expect(/no WebAssembly/.test(m), `message: "${m}"`);
    await t.close();
    await ctx.close();
  });

  await test('the game file fails to load: a clear message', async () => {
    const ctx = await browser.createBrowserContext();
    const t = await Tab.open(ctx, null, {watchErrors: false});
    current = t;
    await t.page.setRequestInterception(true);
    t.page.on('request', (r) => (r.url().endsWith('.wasm') ? r.abort() : r.continue()));
    await t.page.goto(base, {waitUntil: 'load'});
    await t.waitForState('error', 20000);
    const m = await t.message();
    expect(/stopped|could not/.test(m) && /Reload/.test(m), `message: "${m}"`);
    await t.close();
    await ctx.close();
  });

  await test('only a safe scene name reaches the command line', async () => {
    const ctx = await browser.createBrowserContext();
    const cases = [
      ['?scene=3', ['--scene', '3']],
      ['?scene=AnaMenu&data=/etc', ['--scene', 'AnaMenu']],
      ['?scene=--data', []],
      ['?scene=../x', []],
      ['?scene=' + 'a'.repeat(33), []],
      ['?seconds=5&headless', []],
      ['', []],
    ];
    for (const [query, args] of cases) {
      const t = await Tab.open(ctx, base + query, {watchErrors: false});
      current = t;
      await t.page.waitForFunction(() => window.Module, {timeout: 20000});
      const got = await t.page.evaluate(() => Module.arguments);
      await t.close();
      expect(JSON.stringify(got) === JSON.stringify(args), `${query || '(none)'}: arguments ${JSON.stringify(got)}, wanted ${JSON.stringify(args)}`);
    }
    await ctx.close();
  });

  // ---- a player on a phone
  await test('the menu shows', async () => {
    const t = await Tab.open(main, base);
    current = player = t;
    await t.waitForFrames(1, 60000);
    const p = await t.waitFor('the main menu', isMenu, 20000, 50);
    const s = await t.state();
    facts.firstFrameMs = s.firstFrameAt;
    facts.menuSeenMs = await t.page.evaluate(() => performance.now());
    await t.screenshot('menu');
    expect(p, 'no menu');
  }, {game: true});

  await test('the page draws and gets out of the way', async () => {
    const t = player ?? (player = await Tab.open(main, base));
    current = t;
    await t.waitForFrames(5, 60000);
    const s = await t.page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return {
        screenGone: document.getElementById('screen').classList.contains('gone'),
        canvas: [c.left, c.top, c.width, c.height],
        inner: [innerWidth, innerHeight],
        scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        online: Module.tfOnline(),
        safe: Module.tfSafeArea(),
        touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      };
    });
    facts.firstFrameMs ??= (await t.state()).firstFrameAt;
    expect(s.screenGone, 'the loading screen is still up after the first frames');
    expect(s.canvas[0] === 0 && s.canvas[1] === 0 && s.canvas[2] === s.inner[0] && s.canvas[3] === s.inner[1],
      `canvas at ${s.canvas}, viewport ${s.inner}`);
    expect(s.scroll[0] <= s.inner[0] && s.scroll[1] <= s.inner[1], `the page scrolls: ${s.scroll}`);
    expect(s.online === true, `tfOnline() = ${s.online}`);
    expect(Array.isArray(s.safe) && s.safe.length === 4 && s.safe.every((v) => typeof v === 'number'), `tfSafeArea() = ${JSON.stringify(s.safe)}`);
    expect(s.touchAction === 'none', `canvas touch-action ${s.touchAction}`);
  });

  await test('Play and a level tile start the level', async () => {
    const t = player;
    current = t;
    await t.tap(UI.play);
    await t.waitFor('the level panel', isLevelPanel, 5000);
    await sleep(700); // the panel slides in
    const panel = await t.picture();
    await t.screenshot('levels-fresh');
    expect(tileLooks(panel, 2) === 'locked', 'level 2 looks playable on a fresh save');
    await t.tap(UI.levelTile(1));
    await t.waitFor('the story intro', (p) => !isMenuScene(p), 8000);
    await sleep(1000);
    await t.screenshot('intro');
    // The intro has a skip button; its end unlocks level 2 and opens it.
    await t.tap(UI.skip);
    await t.waitFor('level 2 after skipping the intro', isSkyLevel, 10000);
    await t.screenshot('level2-start');
    progress.level2Loads = await t.page.evaluate(() => Module._tf_web_scene_loads());
  }, {game: true});

  await test('two fingers run and jump; a star is taken', async () => {
    const t = player;
    current = t;
    // The level opens with the fairy's words; the touch controls come up after them.
    const before = await t.waitFor('the touch controls', controlsShown, 15000);
    await t.screenshot('level2-controls');
    const r = toCss(UI.right.x, UI.right.y), j = toCss(UI.jump.x, UI.jump.y);
    const right = {...r, id: 1}, jump = {...j, id: 2};
    const known = await t.page.evaluate(() => __touches.length);
    await t.fingers('touchStart', [right]);
    await t.page.waitForFunction((k) => __touches.length > k, {timeout: 2000, polling: 5}, known);
    const pressedAt = await t.page.evaluate(() => __touches.at(-1).t);
    // Jumps timed from the press of the arrow (tests/playthrough/level02.txt, re-timed):
    // over the first gap, onto the stone step, over the second gap.
    const jumps = [1520, 2630, 3950];
    const seen = {};
    for (const [k, at] of jumps.entries()) {
      await t.untilPageTime(pressedAt + at);
      await t.fingers('touchStart', [right, jump]); // a second finger while the first holds
      await sleep(90);
      await t.fingers('touchEnd', [jump]); // the second finger lifts, the first stays
      if (k === 0) {
        const times = await t.page.evaluate(() => __touches.slice(-2));
        expect(times.length === 2 && times[0].type === 'touchstart' && times[0].n === 2 && times[1].type === 'touchend' && times[1].n === 1,
          `the page did not see two fingers, then one: ${JSON.stringify(times)}`);
        seen.jumpLate = times[0].t - (pressedAt + at);
        await sleep(120);
        const up = await t.picture();
        seen.moved = up.difference(before, {x: W / 2, y: 330, w: W, h: 240});
        // Still on the way: the first star lies on the stone step beyond the first gap.
        seen.starsBeforeStep = goldStars(up);
        await t.screenshot('level2-jump');
      }
    }
    // The third jump clears the second gap; the star of the stone step was taken on the way.
    await sleep(700);
    const landed = await t.picture();
    await t.screenshot('level2-step');
    await t.fingers('touchEnd', []);
    facts.jumpLateMs = seen.jumpLate;
    expect(seen.moved > 8, `the picture hardly changed while the right arrow was held (difference ${seen.moved.toFixed(1)})`);
    expect(seen.starsBeforeStep === 0, `the counter showed ${seen.starsBeforeStep} stars before the hero reached the first one`);
    expect(goldStars(landed) >= 1,
      `the star on the stone step was not taken (counter ${goldStars(landed)}): the jumps did not carry the hero onto it`);
  }, {game: true});

  await test('the level ends and the next one opens', async () => {
    const t = player;
    current = t;
    // Level 2 is a run of fifty seconds with some twenty jumps whose windows are a few
    // frames wide: at the wall clock's pace through the browser's real input a loaded
    // machine makes one come too late. So it is played the way the headless recorded run
    // plays it, frame for frame (frames of exactly 1/60 s, touches given to the page
    // between frames), from tests/playthrough/level02.txt. The finish loads level 3.
    const run = levelRun(path.join(tree, 'tests', 'playthrough', 'level02.txt'));
    const scene = () => t.page.evaluate(() => Module._tf_web_scene());
    // The game counts its scene loads: a death opens level 2 again.
    const loads = () => t.page.evaluate(() => Module._tf_web_scene_loads());
    const reopened = async (since, ms) => {
      for (const until = Date.now() + ms; Date.now() < until; await sleep(100))
        if ((await loads()) > since && (await scene()) === 2) return true;
      return false;
    };
    // The case above left the hero standing beyond the second gap: back into it, which
    // opens the level again from its start (unless a late jump there dropped the hero
    // into a gap already).
    const before = await loads();
    if (!(before > (progress.level2Loads ?? before) && (await scene()) === 2)) {
      const l = toCss(UI.left.x, UI.left.y);
      await t.fingers('touchStart', [{...l, id: 7}]);
      await sleep(4000);
      await t.fingers('touchEnd', []);
      expect(await reopened(before, 15000), 'level 2 did not open again after a fall');
    }
    progress.deaths = (await loads()) - (progress.level2Loads ?? 0);
    await t.waitFor('the touch controls', controlsShown, 20000);
    const at = {right: toCss(UI.right.x, UI.right.y), jump: toCss(UI.jump.x, UI.jump.y), left: toCss(UI.left.x, UI.left.y)};
    await t.page.evaluate(async (at, run) => {
      const canvas = document.getElementById('canvas');
      const ids = {right: 11, jump: 12, left: 13};
      const touches = Object.fromEntries(Object.entries(at).map(([name, p]) => [name, new Touch({identifier: ids[name],
        target: canvas, clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y, screenX: p.x, screenY: p.y,
        radiusX: 5, radiusY: 5, force: 1})]));
      const held = new Set();
      const send = (type, changed) => canvas.dispatchEvent(new TouchEvent(type, {
        touches: [...held].map((n) => touches[n]), targetTouches: [...held].map((n) => touches[n]),
        changedTouches: [touches[changed]], bubbles: true, cancelable: true}));
      const act = ({action, control}) => {
        if (action !== 'up') {
          held.add(control);
          send('touchstart', control);
        }
        if (action !== 'down') {
          held.delete(control);
          send('touchend', control);
        }
      };
      // Started here and watched from outside: on a slow machine the run takes longer
      // than one call to the page may.
      window.__replayDone = false;
      Module._tf_web_steady_frames(1);
      let frame = 0, next = 0;
      const step = () => {
        while (next < run.length && run[next].frame === frame) act(run[next++]);
        if (next === run.length) {
          tf.afterFrame.splice(tf.afterFrame.indexOf(step), 1);
          Module._tf_web_steady_frames(0);
          window.__replayDone = true;
        }
        frame++;
      };
      tf.afterFrame.push(step);
    }, at, run);
    await t.page.waitForFunction(() => window.__replayDone, {timeout: 240000, polling: 250});
    let p = null;
    for (const until = Date.now() + 15000; !p && Date.now() < until; await sleep(100))
      if ((await scene()) === 3) p = await t.waitFor('level 3', isSkyLevel, 5000);
    expect(p, `level 3 did not open after the recorded run (scene ${await scene()})`);
    await t.screenshot('level3-start');
    progress.finished = !!p;
  }, {game: true, timeoutMs: 300000});

  await test('frame rate at least 55 a second', async () => {
    // A browser with the ordinary 60 Hz frame clock and a fresh profile, on the main menu.
    const paced = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      args: [...commonArgs, `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'threeforms-paced-'))}`],
      ignoreDefaultArgs: ['--enable-automation'],
      defaultViewport: null,
      protocolTimeout: 120000,
    });
    try {
      const measure = async (scale) => {
        const page = await paced.newPage();
        await page.emulate({viewport: {...PHONE, deviceScaleFactor: scale}, userAgent: PHONE_UA});
        await page.goto(base, {waitUntil: 'load'});
        await page.waitForFunction(() => window.tf && tf.frames > 60, {timeout: 60000, polling: 100});
        const n = await page.evaluate(async () => {
          let inGame = 0, started = 0, longest = 0, last = performance.now();
          Module.preMainLoop = () => {
            started = performance.now();
          };
          const watch = () => {
            const now = performance.now();
            inGame += now - started;
            longest = Math.max(longest, now - last);
            last = now;
          };
          tf.afterFrame.push(watch);
          const f0 = tf.frames, t0 = performance.now();
          await new Promise((r) => setTimeout(r, 5000));
          tf.afterFrame.splice(tf.afterFrame.indexOf(watch), 1);
          const frames = tf.frames - f0;
          return {fps: frames / ((performance.now() - t0) / 1000), gameMs: inGame / frames, longest};
        });
        await page.close();
        return n;
      };
      const one = await measure(1);
      const three = await measure(3);
      facts.fps = one.fps;
      facts.longestFrameMs = one.longest;
      facts.gameMs = one.gameMs;
      facts.fps3 = three.fps;
      facts.gameMs3 = three.gameMs;
      // The pass mark is taken where the CPU's drawing does not set the pace: at one device
      // pixel per CSS pixel. The rate at three is printed; it measures this machine's
      // software WebGL, not the game (whose own work per frame is printed beside it).
      expect(one.fps >= 55, `${one.fps.toFixed(1)} frames a second (longest frame ${one.longest.toFixed(0)} ms, game ${one.gameMs.toFixed(1)} ms a frame)`);
    } finally {
      await paced.close();
    }
  });

  await test('a reload keeps the unlock', async () => {
    const t = player;
    current = t;
    // Progress is written as it happens: a reload right away must not lose it.
    await t.page.reload({waitUntil: 'load'});
    await t.waitFor('the main menu after the reload', isMenu, 60000);
    await t.tap(UI.play);
    const p = await t.waitFor('the level panel', isLevelPanel, 5000);
    await sleep(600); // the panel slides in
    const q = await t.picture();
    await t.screenshot('levels-after-reload');
    expect(tileLooks(q, 2) === 'open', 'level 2 (unlocked by the intro) looks locked after the reload');
    progress.afterReload = q;
    expect(p, 'no panel');
  }, {game: true});

  await test('a reload keeps the stars of a finished level', async () => {
    const q = progress.afterReload;
    expect(q, 'no level panel after the reload');
    expect(progress.finished, 'level 2 was not finished, so there is nothing to find');
    expect(tileLooks(q, 3) === 'open', 'level 3 (unlocked by finishing level 2) looks locked after the reload');
    expect(tileStars(q, 2) > 0.03, `no stars under level 2 after the reload (gold share ${tileStars(q, 2).toFixed(3)})`);
  }, {game: true});

  await test('with no lives and no network the advert panel says so', async () => {
    const t = player;
    current = t;
    // Lose every life left (two less the falls while level 2 was played): run into the
    // first gap of level 2 until the menu comes instead of the level.
    const lives = Math.max(1, 2 - (progress.deaths ?? 1));
    for (let life = 0; life < lives; life++) {
      if (life === 0) {
        if (!isLevelPanel(await t.picture())) {
          await t.waitFor('the main menu', isMenu, 20000);
          await t.tap(UI.play);
          await t.waitFor('the level panel', isLevelPanel, 5000);
        }
        await sleep(600);
        await t.tap(UI.levelTile(2));
      }
      await t.waitFor('level 2', isSkyLevel, 15000);
      await t.waitFor('the touch controls', controlsShown, 15000);
      const r = toCss(UI.right.x, UI.right.y);
      await t.fingers('touchStart', [{...r, id: 5}]);
      await sleep(3500);
      await t.fingers('touchEnd', []);
      // A death loads the level again 3.5 s later (its opening words hide the controls
      // for a while), or the menu when no life is left.
      if (life < lives - 1) await t.waitFor('level 2 again', (p) => !controlsShown(p), 15000);
      else await t.waitFor('the menu', isMenu, 15000);
    }
    await t.waitFor('the main menu with no lives', isMenu, 15000);
    await t.screenshot('menu-no-lives');
    await t.page.setOfflineMode(true);
    const online = await t.page.evaluate(() => Module.tfOnline());
    expect(online === false, 'tfOnline() still true while offline');
    await t.tap(UI.play);
    await t.waitFor('the level panel', isLevelPanel, 5000);
    await sleep(600);
    await t.tap(UI.levelTile(1));
    // The notice under the button: "No internet connection" is much wider than "Waiting…".
    const text = (p) => p.extent(UI.advertNotice, (c) => c[0] > 170 && c[0] + c[1] + c[2] > 330);
    const off = await t.waitFor('the no-connection text', (p) => text(p) > 250, 5000);
    await t.screenshot('advert-offline');
    await t.page.setOfflineMode(false);
    // (Back online the game hides only its waiting text: the notice may stay until the
    // panel is opened again, as the advert offer has always done.)
    expect(await t.page.evaluate(() => Module.tfOnline()), 'tfOnline() still false after the network came back');
    expect(off, 'no notice');
  }, {game: true, timeoutMs: 120000});

  await test('two tabs: the second waits, "Play here" moves the game', async () => {
    if (!player) player = await Tab.open(main, base);
    const first = player;
    current = first;
    await first.waitForFrames(1, 60000);
    const second = await Tab.open(main, base);
    current = second;
    await second.waitForState('busy', 20000);
    const m = await second.message();
    expect(/open in another tab/.test(m), `second tab says "${m}"`);
    expect(await second.page.evaluate(() => !document.querySelector('script[src="threeforms.js"]')),
      'the second tab loaded the game while the first plays');
    await second.page.tap('#play-here');
    await first.page.waitForFunction(() => location.search.includes('waiting'), {timeout: 15000, polling: 100});
    await first.page.waitForFunction(() => window.tf && tf.state === 'moved', {timeout: 15000});
    const m1 = await first.message();
    expect(/playing in another tab/.test(m1), `first tab says "${m1}"`);
    expect(await first.page.evaluate(() => !window.Module), 'the first tab still runs the game');
    await second.waitForFrames(1, 60000);
    current = second;
    await second.screenshot('second-tab');
    player = second;
    await first.close();
  });

  await test('the moved game has the save', async () => {
    const t = player;
    current = t;
    await t.waitFor('the main menu', isMenu, 30000);
    await t.tap(UI.play);
    await t.waitFor('the level panel', isLevelPanel, 5000);
    await sleep(600);
    const q = await t.picture();
    await t.screenshot('levels-second-tab');
    expect(tileLooks(q, 2) === 'open', 'level 2 looks locked in the tab the game moved to');
    if (progress.finished) expect(tileLooks(q, 3) === 'open', 'level 3 looks locked in the tab the game moved to');
  }, {game: true});

  await test('offline: a reload starts from the offline copy', async () => {
    const t = player;
    current = t;
    const ready = await t.page.evaluate(async () => {
      const r = await Promise.race([navigator.serviceWorker.ready, new Promise((res) => setTimeout(() => res(null), 20000))]);
      if (!r) return 'no service worker';
      const names = await caches.keys();
      const mine = names.filter((n) => n.startsWith('threeforms-'));
      if (mine.length !== 1) return 'caches: ' + names.join(', ');
      const c = await caches.open(mine[0]);
      for (const f of ['index.html', 'threeforms.js', 'threeforms.wasm', 'threeforms.data', 'manifest.webmanifest', 'icons/threeforms-192.png']) {
        if (!(await c.match(f))) return 'not cached: ' + f;
      }
      return 'ok';
    });
    expect(ready === 'ok', ready);
    await t.page.setOfflineMode(true);
    try {
      await t.page.reload({waitUntil: 'load'});
      await t.waitForFrames(1, 60000);
      if (!opts.pageOnly) await t.waitFor('the main menu, offline', isMenu, 30000);
      expect(await t.page.evaluate(() => !!navigator.serviceWorker.controller), 'the page is not served by the service worker');
    } finally {
      await t.page.setOfflineMode(false);
    }
  });

  await test('a dark level is dark, and the wolf\'s light shows the way', async () => {
    // A context of its own: its own save and its own game, beside the player's.
    const ctx = await browser.createBrowserContext();
    try {
      const t = await Tab.open(ctx, base + '?scene=12');
      current = t;
      await t.waitForFrames(1, 60000);
      await t.waitFor('the touch controls of level 12', controlsShown, 30000);
      // The camera comes back to the hero after the opening flight: both pictures are
      // taken once it is at rest, so they show the same stretch of the level.
      await sleep(1500);
      // The world between the stars and the controls, around the hero.
      const middle = {x: W / 2, y: 330, w: 600, h: 240};
      const mean = (p) => {
        let n = 0, sum = 0;
        for (const c of p.pixels(middle)) {
          n++;
          sum += (c[0] + c[1] + c[2]) / 3;
        }
        return n ? sum / n : 0;
      };
      const wizard = mean(await t.picture());
      await t.screenshot('dark-wizard');
      await t.tap(UI.wolf);
      await sleep(500);
      const wolf = mean(await t.picture());
      await t.screenshot('dark-wolf');
      facts.darkWizard = Math.round(wizard);
      facts.darkWolf = Math.round(wolf);
      expect(wizard < 60, `level 12 is not dark without the wolf's light (mean ${wizard.toFixed(1)})`);
      expect(wolf > wizard * 1.8, `the wolf's light hardly shows (mean ${wizard.toFixed(1)} → ${wolf.toFixed(1)})`);
      await t.close();
    } finally {
      await ctx.close().catch(() => {});
    }
  }, {game: true});

  await test('the manifest', async () => {
    const m = JSON.parse((await get(base + 'manifest.webmanifest')).body);
    expect(m.name === 'Three Forms', `name ${m.name}`);
    expect(m.display === 'fullscreen' && m.orientation === 'landscape', `display ${m.display}, orientation ${m.orientation}`);
    for (const size of ['192', '512']) {
      const icon = (m.icons || []).find((i) => i.sizes === `${size}x${size}`);
      expect(icon, `no ${size} icon`);
      const r = await get(new URL(icon.src, base).href);
      expect(r.status === 200 && r.headers['content-type'] === 'image/png', `${icon.src}: ${r.status} ${r.headers['content-type']}`);
    }
  });

  await test('no page errors', async () => {
    expect(pageErrors.length === 0, pageErrors.slice(0, 8).join(' | '));
  });
} finally {
  if (player) player.saveLog();
  await browser.close().catch(() => {});
  server.process.kill();
  if (!opts.keep) fs.rmSync(profile, {recursive: true, force: true});
}

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log('');
if (facts.firstFrameMs != null) console.log(`first frame drawn ${(facts.firstFrameMs / 1000).toFixed(2)} s after the page started loading`);
if (facts.menuSeenMs != null) console.log(`menu seen in a screenshot ${(facts.menuSeenMs / 1000).toFixed(2)} s after the page started loading`);
if (facts.fps != null) {
  console.log(`frame rate ${facts.fps.toFixed(1)} a second at 1 device pixel per CSS pixel (longest frame ${facts.longestFrameMs.toFixed(0)} ms; the game's own work ${facts.gameMs.toFixed(1)} ms a frame)`);
  console.log(`frame rate ${facts.fps3.toFixed(1)} a second at 3 device pixels per CSS pixel with software WebGL (the game's own work ${facts.gameMs3.toFixed(1)} ms a frame)`);
}
if (facts.darkWizard != null) console.log(`level 12 in the dark: mean brightness ${facts.darkWizard} without the wolf's light, ${facts.darkWolf} with it`);
if (facts.jumpLateMs != null) console.log(`first jump reached the page ${facts.jumpLateMs.toFixed(0)} ms after its time`);
if (facts.gzipBytes != null) console.log(`transfer (gzip): ${(facts.gzipBytes / 1048576).toFixed(2)} MiB for the page, script, wasm and data`);
for (const r of results.filter((x) => !x.ok)) console.log(`failed: ${r.name}: ${r.why}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
