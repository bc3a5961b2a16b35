// What the browser tests share: the built site served from a local port, Debian's chromium
// with a phone's viewport and touch, the game's printed interface, PNG pictures and the
// native program for comparison.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.LT_WEB_SITE || path.join(root, 'build-web/site');
export const program = process.env.LT_PROGRAM || path.join(root, 'build/app/legiontrail');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the site on a free local port; `stop()` ends it.
export async function serveSite() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

export function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `legiontrail-${name}-`));
}

// Debian's chromium, headless, drawing WebGL 2 in software (other GL choices crash here).
export function launchBrowser(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--no-first-run', '--no-default-browser-check', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.LT_CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args, protocolTimeout: 60000,
  });
}

// A page of the game in a phone's shape: `lines` collects the console, `errors` whatever
// reached the page uncaught.
export async function openGame(browser, url, { args = [], width = 360, height = 640, ratio = 1,
  beforeLoad } = {}) {
  const page = await browser.newPage();
  const game = { page, lines: [], errors: [], seen: 0 };
  page.on('console', (message) => game.lines.push(message.text()));
  page.on('pageerror', (error) => game.errors.push(String(error)));
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  if (beforeLoad)
    await page.evaluateOnNewDocument(beforeLoad);
  const query = args.map((arg) => 'arg=' + encodeURIComponent(arg)).join('&');
  await page.goto(url + (query ? '?' + query : ''), { waitUntil: 'load' });
  Object.assign(game, { ratio, width, height });
  return game;
}

export async function waitFor(what, condition, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await condition();
    if (value)
      return value;
    if (Date.now() > deadline)
      throw new Error(`timed out after ${timeout / 1000} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export function waitForFirstFrame(game, timeout = 30000) {
  return waitFor('the first drawn frame',
    () => game.page.evaluate(() => window.legionTrail && window.legionTrail.firstFrameAt), timeout);
}

// Waits for a console line containing `words` after the last one waited for.
export async function sawLine(game, words, timeout = 60000) {
  await waitFor(`a console line with "${words}" (last lines: ${game.lines.slice(-5).join(' | ')})`, () => {
    const at = game.lines.findIndex((line, index) => index >= game.seen && line.includes(words));
    if (at < 0)
      return false;
    game.seen = at + 1;
    return true;
  }, timeout);
}

// One --print-interface line: kind, path, rectangle in game-view pixels, words.
export function parseElement(line) {
  const match = /^(tappable|untappable|text|image|clip) (\S+)(?: (-?\d+) (-?\d+) (\d+) (\d+))?(?: "(.*)")?/.exec(line);
  if (!match)
    return null;
  const [, kind, elementPath, x, y, width, height, words] = match;
  return { kind, path: elementPath, x: +x, y: +y, width: +width, height: +height, words: words ?? '' };
}

// The buttons tappable now, as the game last printed them.
export function tappable(lines) {
  const now = new Map();
  for (const line of lines) {
    const element = parseElement(line);
    if (element && element.kind === 'tappable')
      now.set(element.path, element);
    else if (element && element.kind === 'untappable')
      now.delete(element.path);
  }
  return now;
}

// Where the 9 : 16 game view lies in a canvas of this many pixels (bars around it).
function gameViewport(width, height) {
  const wide = width * 16 > height * 9;
  const viewWidth = Math.min(width, wide ? Math.round(height * 9 / 16) : width);
  const viewHeight = Math.min(height, wide ? height : Math.round(width * 16 / 9));
  return { x: Math.floor((width - viewWidth) / 2), y: Math.floor((height - viewHeight) / 2) };
}

// Taps the centre of the first button whose path contains `part` with a finger (touch
// events only); returns its label.
export async function tap(game, part, timeout = 60000) {
  await new Promise((resolve) => setTimeout(resolve, 300));
  const button = await waitFor(`a tappable button "${part}"`, () => {
    for (const [name, element] of tappable(game.lines)) {
      if (name.includes(part))
        return element;
    }
    return null;
  }, timeout);
  const view = gameViewport(Math.round(game.width * game.ratio), Math.round(game.height * game.ratio));
  const x = (view.x + button.x + button.width / 2) / game.ratio;
  const y = (view.y + button.y + button.height / 2) / game.ratio;
  await game.page.touchscreen.tap(x, y);
  return button.words;
}

// A new player's first level by taps alone: the gem tutorial, the coin tutorial, level 1,
// the bonus choice and back to the main menu.
export async function playFirstLevel(game) {
  const bought = [await tap(game, 'Upgrades/Buttons/IncrementalButton[0]'),
    await tap(game, 'Upgrades/Buttons/IncrementalButton[1]')];
  if (String(bought) !== 'DINOS,ARCHERS')
    throw new Error(`the gem tutorial offered ${bought}, expected DINOS and ARCHERS`);
  await sawLine(game, 'gem tutorial done');
  await sawLine(game, 'phase MAIN_MENU -> GAME');
  await sawLine(game, 'coin tutorial started');
  await tap(game, 'Upgrades/Buttons/IncrementalButton');
  await sawLine(game, 'coin tutorial done');
  await sawLine(game, 'phase WAIT_TO_SUCCESS -> BONUS', 120000);
  await tap(game, 'Bonus/LeftChoice');
  await sawLine(game, 'phase BONUS -> SUCCESS');
  await tap(game, 'Success/ContinueButton');
  await sawLine(game, 'phase MAIN_MENU -> MAIN_MENU');
  // The next level's menu, once it has faded in.
  await waitFor('the main menu\'s Play button', () =>
    [...tappable(game.lines).keys()].some((name) => name.includes('MainMenu/PlayButton')));
  await new Promise((resolve) => setTimeout(resolve, 500));
}

// The interface drawn now, as the game prints it on request.
export async function drawnNow(game) {
  const before = game.lines.length;
  const end = `printed at ${Date.now()}`;
  // Console lines reach the test after the call returns: the page marks where they end.
  await game.page.evaluate((mark) => { Module._PrintDrawnInterface(); console.log(mark); }, end);
  await waitFor('the printed interface', () => game.lines.indexOf(end, before) >= 0);
  return game.lines.slice(before, game.lines.indexOf(end, before)).map(parseElement)
    .filter((element) => element && element.kind !== 'tappable' && element.kind !== 'untappable');
}

// The saved preferences of the page's save folder, read from its file with sqlite.
export async function savedPrefs(game) {
  const bytes = await game.page.evaluate(() => Array.from(FS.readFile('/save/prefs.sqlite')));
  return readPrefs(Buffer.from(bytes));
}

export function readPrefs(bytes) {
  const file = path.join(tempDir('prefs'), 'prefs.sqlite');
  fs.writeFileSync(file, bytes);
  const script = 'import sqlite3, sys, json\n' +
    'rows = sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs").fetchall()\n' +
    'print(json.dumps(dict(rows)))\n';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file]).toString());
}

// A PNG's pixels as RGBA rows (8-bit RGB or RGBA, not interlaced: what the game and
// chromium write).
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error('unsupported PNG (bit depth, colour type or interlace)');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let c = 0; c < 4; c++)
        pixels[(y * width + x) * 4 + c] = c < channels ? line[x * channels + c] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// The share of pixels (within `area`, a rectangle from the top-left, or everywhere) whose
// every colour channel is within `tolerance` of the other picture's.
export function sameShare(a, b, tolerance = 8, area = null) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const left = Math.max(0, area ? area.x : 0), top = Math.max(0, area ? area.y : 0);
  const right = Math.min(a.width, area ? area.x + area.width : a.width);
  const bottom = Math.min(a.height, area ? area.y + area.height : a.height);
  let same = 0, all = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = y * a.width + x;
      let close = true;
      for (let c = 0; c < 3; c++)
        close &&= Math.abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]) <= tolerance;
      same += close ? 1 : 0;
      all++;
    }
  }
  return all ? same / all : 1;
}

// Runs the native program in a window of its own X server (scripts/with_display).
export function runNative(args, timeout = 120000) {
  return execFileSync(path.join(root, 'scripts/with_display'), [program, ...args],
    { timeout, stdio: ['ignore', 'pipe', 'pipe'] }).toString();
}
