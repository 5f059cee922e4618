// The web page in headless Chromium, driven as a child would with real touch
// events: splash, first-start information, tap on its start button, home
// screen; then a reload, which must go from the splash straight to the home
// screen (the first start was remembered in IndexedDB). Screenshots of the
// first start, the home screen and the home screen after the reload go to
// OUT; each must show a drawn picture, not an empty canvas.
//
//   node tools/web/web-test.mjs PAGE_DIR OUT_DIR
//
// The app's automation trace (JSON lines, page option ?trace=1) arrives on
// the browser console and tells which scene is shown. Chromium is the one
// on PATH, or the one named by LUMIVARRA_CHROMIUM.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node web-test.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// The page is shown at 16:9, so design pixels (1920x1080, origin top-left)
// map onto it by one factor.
const VIEW = { width: 1280, height: 720 };
const toPage = (x, y) => ({ x: (x * VIEW.width) / 1920, y: (y * VIEW.height) / 1080 });
// Buttons at 16:9, design pixels: the first-start information's start button
// (its rectangle is 1504..1884 x 14..174) and the home screen's information
// button (top left).
const START_BUTTON = toPage(1694, 94);
const INFO_BUTTON = toPage(102, 88);
const SCENE_TIMEOUT_MS = 60000;

// ---------------------------------------------------------------- server
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- picture check
// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into pixels.
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + body[9]);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How much of the picture is drawn: distinct colours (in steps of 16) and the
// share of pixels that are not near black, over a grid of samples.
function pictureFigures(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const colours = new Set();
  let lit = 0, samples = 0;
  for (let y = 0; y < height; y += 4) {
    for (let x = 0; x < width; x += 4) {
      const i = (y * width + x) * channels;
      const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
      if (r + g + b > 60) lit++;
      samples++;
    }
  }
  return { colours: colours.size, litShare: lit / samples };
}

// ---------------------------------------------------------------- the run
const failures = [];
function check(condition, what) {
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  if (!condition) failures.push(what);
  return condition;
}

function findChromium() {
  if (process.env.LUMIVARRA_CHROMIUM) return process.env.LUMIVARRA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (tools/setup.sh --web installs it; or set LUMIVARRA_CHROMIUM)');
}

// Collects the trace lines the page prints; waits for scenes and preferences.
class PageTrace {
  constructor(page) {
    this.facts = [];
    this.errors = [];
    this.warnings = new Set();
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{') && text.includes('"type"')) {
        try {
          this.add(JSON.parse(text));
        } catch {
          // not a trace line
        }
      }
    });
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
  }
  add(fact) {
    this.facts.push(fact);
    if (fact.type === 'log' && fact.level === 'error') this.errors.push('app error: ' + fact.text);
    if (fact.type === 'log' && fact.level === 'warning') this.warnings.add(fact.text);
    this.waiters = this.waiters.filter((w) => !(w.test(fact) && (w.resolve(fact), true)));
  }
  reset() {
    this.facts = [];
  }
  scenes() {
    return this.facts.filter((f) => f.type === 'scene').map((f) => f.name);
  }
  waitFor(test, what, timeoutMs = SCENE_TIMEOUT_MS) {
    const found = this.facts.find(test);
    if (found) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}; scenes so far: ${this.scenes().join(', ') || 'none'}`)), timeoutMs);
      this.waiters.push({ test, resolve: (f) => { clearTimeout(timer); resolve(f); } });
    });
  }
  waitForScene(name) {
    return this.waitFor((f) => f.type === 'scene' && f.name === name, `scene ${name}`);
  }
}

async function screenshot(page, name) {
  const file = path.join(outDir, name + '.png');
  const png = await page.screenshot({ path: file });
  const figures = pictureFigures(png);
  check(figures.colours >= 12 && figures.litShare >= 0.05,
        `${name}.png shows a drawn picture (${figures.colours} colours, ${(figures.litShare * 100).toFixed(0)}% lit)`);
  return file;
}

// The copies of the saved data to IndexedDB have all ended, at least `least` of them.
async function waitForSavedData(page, least) {
  await page.waitForFunction((n) => Module.dataSync && !Module.dataSync.busy && Module.dataSync.done >= n, least,
                             { timeout: SCENE_TIMEOUT_MS });
  return page.evaluate(() => ({ ...Module.dataSync }));
}

const started = Date.now();
const server = await serve(path.resolve(pageDir));
const url = `http://127.0.0.1:${server.address().port}/index.html?trace=1&lang=en`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivarra-web-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    viewport: VIEW,
    hasTouch: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const page = context.pages()[0] || (await context.newPage());
  const trace = new PageTrace(page);

  // First visit: nothing saved yet, so the first-start information follows the splash.
  await page.goto(url);
  await trace.waitForScene('Splash');
  await trace.waitForScene('Info_Quarvelini_PrimoAvvio');
  await page.waitForTimeout(1500);  // its entrance animation
  await screenshot(page, '01_first_start');
  await page.touchscreen.tap(START_BUTTON.x, START_BUTTON.y);
  await trace.waitForScene('Main_Scene');
  const pref = await trace.waitFor((f) => f.type === 'pref' && f.key === 'primo_avvio', 'the first-start preference');
  check(pref.value === '1', `the start button stored primo_avvio = 1 (found ${pref.value})`);
  const sync = await waitForSavedData(page, 1);
  check(sync.failed === 0, `the preferences were copied to IndexedDB (${sync.done} copies, ${sync.failed} failed)`);
  const audio = trace.facts.find((f) => f.type === 'log' && /^AudioDevice: /.test(f.text));
  check(audio && /opened/.test(audio.text), `the sound plays through the browser (${audio ? audio.text : 'no audio line'})`);
  // The buffers queued on Emscripten's OpenAL hold the mixer's output (the
  // home screen's music), not silence.
  const heard = await page.evaluate(() => {
    const peaks = [];
    for (const id in AL.buffers) {
      const buffer = AL.buffers[id];
      if (!buffer || !buffer.audioBuf) continue;
      let peak = 0;
      for (const v of buffer.audioBuf.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
      peaks.push(peak);
    }
    return { state: AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none', peak: Math.max(0, ...peaks), buffers: peaks.length };
  });
  check(heard.state === 'running' && heard.peak > 0.01,
        `the queued sound is not silence (audio ${heard.state}, ${heard.buffers} buffers, peak ${heard.peak.toFixed(3)})`);
  await page.waitForTimeout(4000);  // the home screen's intro
  await screenshot(page, '02_main');
  check(trace.scenes().join(' ') === 'Splash Info_Quarvelini_PrimoAvvio Main_Scene',
        `first visit: splash, first start, home screen (${trace.scenes().join(', ')})`);

  // Second visit: the saved preference comes back from IndexedDB.
  trace.reset();
  await page.reload();
  await trace.waitForScene('Splash');
  await trace.waitForScene('Main_Scene');
  await page.waitForTimeout(4000);
  await screenshot(page, '03_main_after_reload');
  check(!trace.scenes().includes('Info_Quarvelini_PrimoAvvio'),
        `after the reload the first start is not shown again (${trace.scenes().join(', ')})`);

  // The back key: the browser's Back button, then Escape, each from the
  // information scene back to the home screen (the page stays open). The
  // information button is touched the first time and clicked with the mouse
  // the second.
  for (const [how, press, open] of [
    ['the browser\'s Back button', () => page.goBack(), () => page.touchscreen.tap(INFO_BUTTON.x, INFO_BUTTON.y)],
    ['Escape', () => page.keyboard.press('Escape'), () => page.mouse.click(INFO_BUTTON.x, INFO_BUTTON.y)]]) {
    trace.reset();
    await page.waitForTimeout(1000);
    await open();
    await trace.waitForScene('Info_Quarvelini');
    await page.waitForTimeout(1500);
    await press();
    await trace.waitForScene('Main_Scene');
    check(trace.scenes().join(' ') === 'Info_Quarvelini Main_Scene' && page.url() === url,
          `${how} goes from the information (opened by ${how === 'Escape' ? 'a mouse click' : 'a touch'}) back home, on the same page (${trace.scenes().join(', ')})`);
  }

  // A hidden page pauses the sound; shown again, it plays. A source whose
  // queue ran dry just before (a slow frame) is stopped rather than paused:
  // silent too, and the pump leaves it so while the page is hidden.
  const AL_PLAYING = 0x1012, AL_PAUSED = 0x1013, AL_STOPPED = 0x1014;
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const sourceStates = () => page.evaluate(() => Object.values(AL.currentCtx.sources).map((s) => s.state));
  await setHidden(true);
  await page.waitForTimeout(300);
  const hiddenStates = await sourceStates();
  await setHidden(false);
  await page.waitForTimeout(300);
  const shownStates = await sourceStates();
  check(hiddenStates.length === 1 && [AL_PAUSED, AL_STOPPED].includes(hiddenStates[0]) && shownStates[0] === AL_PLAYING,
        `the sound pauses while the page is hidden and plays when shown (${hiddenStates} then ${shownStates})`);

  // A wider window: the canvas follows it in pixels and is drawn across.
  await page.setViewportSize({ width: 1680, height: 720 });
  await page.waitForTimeout(1500);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === 1680 && canvas[1] === 720, `the canvas follows a 21:9 window (${canvas.join('x')})`);
  await screenshot(page, '04_main_21x9');
  check(trace.errors.length === 0, 'no errors from the page or the app' + (trace.errors.length ? ':\n  ' + trace.errors.join('\n  ') : ''));
  for (const warning of trace.warnings) console.log('app warning: ' + warning);
} catch (error) {
  check(false, error.message);
} finally {
  if (context) await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`web test: ${failures.length ? 'FAILED' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${outDir}`);
process.exit(failures.length ? 1 : 0);
