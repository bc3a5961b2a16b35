// What the page adds around the game: sound only after a tap and silence without a sound
// device, one tab at a time per save, the notice when the browser keeps no progress, and
// offline play from the service worker's copy.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { drawnNow, launchBrowser, openGame, playFirstLevel, sawLine, serveSite, tap, tempDir, waitFor,
  waitForFirstFrame } from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

async function withBrowser(body) {
  const browser = await launchBrowser(tempDir('profile'));
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

const silent = /no sound device/;

test('without a sound device the game plays silently after one line', { timeout: 120000 }, () =>
  withBrowser(async (browser) => {
    const game = await openGame(browser, server.url, {
      args: ['--print-interface'],
      beforeLoad: () => { delete window.AudioContext; delete window.webkitAudioContext; },
    });
    await waitForFirstFrame(game);
    assert.equal(await tap(game, 'Upgrades/Buttons/IncrementalButton[0]'), 'DINOS');
    assert.equal(await tap(game, 'Upgrades/Buttons/IncrementalButton[1]'), 'ARCHERS');
    await sawLine(game, 'gem tutorial done');
    assert.equal(game.lines.filter((line) => silent.test(line)).length, 1, game.lines.join('\n'));
    assert.deepEqual(game.errors, []);
  }));

test('sound starts at the first tap, not before', { timeout: 120000 }, () =>
  withBrowser(async (browser) => {
    const game = await openGame(browser, server.url, { args: ['--print-interface'] });
    await waitForFirstFrame(game);
    const soundBefore = () => game.page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext));
    assert.equal(await soundBefore(), false, 'the page made sound before any gesture');
    await tap(game, 'Upgrades/Buttons/IncrementalButton[0]');
    await waitFor('the sound to start', () => game.page.evaluate(
      () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'));
    assert.ok(!game.lines.some((line) => silent.test(line)), game.lines.join('\n'));
    assert.deepEqual(game.errors, []);
  }));

test('a second tab on the same save says the game is already running', { timeout: 120000 }, () =>
  withBrowser(async (browser) => {
    const first = await openGame(browser, server.url);
    await waitForFirstFrame(first);
    const second = await openGame(browser, server.url);
    await waitFor('the second tab to refuse', () =>
      second.lines.some((line) => line.includes('already running with the save')));
    const shown = await second.page.evaluate(() => document.getElementById('status').textContent);
    assert.match(shown, /already running with this save/);
    assert.equal(await second.page.evaluate(() => typeof Module.calledRun === 'undefined' || !Module.calledRun), true,
      'the second tab started the game');
    // Once the first tab is gone, a new one plays.
    await first.page.close();
    const third = await openGame(browser, server.url);
    await waitForFirstFrame(third);
    assert.deepEqual([...second.errors, ...third.errors], []);
  }));

const refusals = {
  'no IndexedDB at all': () => { delete window.indexedDB; },
  'IndexedDB refused': () => {
    IDBFactory.prototype.open = function () { throw new DOMException('storage is off', 'SecurityError'); };
  },
};
for (const [name, refuse] of Object.entries(refusals)) {
  test(`the main menu says progress cannot be saved: ${name}`, { timeout: 240000 }, () =>
    withBrowser(async (browser) => {
      const game = await openGame(browser, server.url, { args: ['--print-interface'], beforeLoad: refuse });
      await waitForFirstFrame(game);
      // The first session plays on through the tutorials; the main menu after it says so.
      await playFirstLevel(game);
      await new Promise((resolve) => setTimeout(resolve, 500));
      const texts = (await drawnNow(game)).filter((e) => e.kind === 'text').map((e) => e.words);
      assert.ok(texts.includes("PROGRESS CAN'T BE SAVED ON THIS DEVICE"), texts.join(' | '));
      assert.equal(game.lines.filter((line) => line.includes('progress cannot be saved in this browser')).length, 1);
      assert.deepEqual(game.errors, []);
    }));
}

test('after one visit the site plays offline', { timeout: 120000 }, () =>
  withBrowser(async (browser) => {
    const game = await openGame(browser, server.url);
    await waitForFirstFrame(game);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor('the service worker to keep the site', () => game.page.evaluate(
      async () => (await caches.keys()).length === 1 && (await (await caches.open((await caches.keys())[0])).keys()).length >= 8));
    await game.page.setOfflineMode(true);
    game.lines.length = 0;
    await game.page.evaluate(() => { window.legionTrail.firstFrameAt = null; });
    await game.page.reload({ waitUntil: 'load' });
    await waitForFirstFrame(game);
    assert.deepEqual(game.errors, []);
  }));
