// The page draws what the desktop program draws: the main menu of a fresh save, frame for
// frame, at the device pixel ratios phones have.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { decodePng, launchBrowser, openGame, parseElement, runNative, sameShare, serveSite, tempDir, waitFor,
  waitForFirstFrame } from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

// The game's own picture of frame 90, the main menu (a fixed 1/60 s step, so the same
// frame everywhere).
const frames = 90;

async function browserPicture(ratio) {
  const browser = await launchBrowser(tempDir('profile'));
  try {
    const game = await openGame(browser, server.url, {
      ratio, args: ['--frames', String(frames), '--screenshot', '/menu.png'],
    });
    await waitFor('the picture of the last frame',
      () => game.lines.some((line) => line.includes('the game is over')), 120000);
    assert.deepEqual(game.errors, []);
    const bytes = await game.page.evaluate(() => Array.from(FS.readFile('/menu.png')));
    if (process.env.LT_WEB_KEEP)
      fs.writeFileSync(process.env.LT_WEB_KEEP + ratio + '.png', Buffer.from(bytes));
    return decodePng(Buffer.from(bytes));
  } finally {
    await browser.close();
  }
}

// The desktop program's picture of the same frame, and where it says it drew each label
// and picture.
function nativePicture(width, height, frame = frames) {
  const dir = tempDir('native');
  const file = path.join(dir, 'menu.png');
  const printed = runNative(['--size', `${width}x${height}`, '--frames', String(frame),
    '--screenshot', file, '--print-interface', '--save-dir', path.join(dir, 'save')]);
  const drawn = printed.split('\n').map(parseElement)
    .filter((e) => e && (e.kind === 'text' || e.kind === 'image') && e.width > 0 && e.height > 0);
  return { picture: decodePng(fs.readFileSync(file)), drawn };
}

for (const ratio of [1, 2, 3]) {
  test(`the main menu at pixel ratio ${ratio} is the desktop's picture`, { timeout: 240000 }, async () => {
    const page = await browserPicture(ratio);
    assert.equal(page.width, 360 * ratio);
    assert.equal(page.height, 640 * ratio);
    const native = nativePicture(360 * ratio, 640 * ratio);
    const share = sameShare(page, native.picture);
    assert.ok(share >= 0.99, `only ${(share * 100).toFixed(2)} % of the pixels match the desktop's`);
    // Every label and picture is where the program says, as the desktop draws it.
    assert.ok(native.drawn.some((e) => e.kind === 'text' && e.words === 'DINOS'), 'the menu is up');
    for (const element of native.drawn) {
      const inside = sameShare(page, native.picture, 8, element);
      assert.ok(inside >= 0.9, `${element.kind} ${element.path} "${element.words}": only ` +
        `${(inside * 100).toFixed(1)} % of its pixels match the desktop's`);
    }
  });
}

test('the page shows the main menu the game drew', { timeout: 180000 }, async () => {
  const browser = await launchBrowser(tempDir('profile'));
  try {
    const game = await openGame(browser, server.url, { args: ['--print-interface'] });
    await waitForFirstFrame(game);
    await waitFor('the main menu', () => game.lines.some((line) => line.includes('"DINOS"')));
    // The camera and the menu stand still once their first moments are over; the units'
    // idle motion is all that differs from the desktop's frame.
    await new Promise((resolve) => setTimeout(resolve, 2500));
    const png = await game.page.screenshot({ type: 'png' });
    if (process.env.LT_WEB_SCREENSHOT)
      fs.writeFileSync(process.env.LT_WEB_SCREENSHOT, png);
    assert.deepEqual(game.errors, []);
    const share = sameShare(decodePng(Buffer.from(png)), nativePicture(360, 640, 240).picture);
    assert.ok(share >= 0.97, `only ${(share * 100).toFixed(2)} % of the pixels match the desktop's`);
  } finally {
    await browser.close();
  }
});

test('the page follows rotation and keeps drawing the whole interface', { timeout: 240000 }, async () => {
  const browser = await launchBrowser(tempDir('profile'));
  try {
    const game = await openGame(browser, server.url, { args: ['--print-interface'], ratio: 3 });
    await waitForFirstFrame(game);
    await waitFor('the main menu', () => game.lines.some((line) => line.includes('"DINOS"')));
    const canvasSize = () => game.page.evaluate(() => [canvas.width, canvas.height]);
    for (const [width, height] of [[640, 360], [360, 640]]) {
      await game.page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await waitFor(`a canvas of ${width * 3} x ${height * 3}`,
        async () => String(await canvasSize()) === String([width * 3, height * 3]));
    }
    await new Promise((resolve) => setTimeout(resolve, 2500));
    const shot = decodePng(Buffer.from(await game.page.screenshot({ type: 'png' })));
    const native = nativePicture(1080, 1920, 240);
    assert.deepEqual(game.errors, []);
    for (const element of native.drawn.filter((e) => e.kind === 'text' && e.path.includes('Buttons'))) {
      const inside = sameShare(shot, native.picture, 8, element);
      assert.ok(inside >= 0.8, `${element.path} "${element.words}": only ${(inside * 100).toFixed(1)} % ` +
        'of its pixels match the desktop\'s after turning the phone');
    }
  } finally {
    await browser.close();
  }
});
