// A player's first level on a phone: taps alone (touch events, no mouse) through the gem
// tutorial, the coin tutorial and level 1 to the bonus choice; the progress is in the
// browser's storage after a reload and after the browser closes and opens again. The phone
// is taller than 9 : 16 and draws at pixel ratio 2, so every tap crosses the letterbox and
// the ratio.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { drawnNow, launchBrowser, openGame, playFirstLevel, savedPrefs, serveSite, tap, tempDir,
  waitFor, waitForFirstFrame } from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

const phone = { width: 400, height: 800, ratio: 2 };

async function reopen(browser) {
  const game = await openGame(browser, server.url, { args: ['--print-interface'], ...phone });
  await waitForFirstFrame(game);
  await waitFor('the main menu', () => game.lines.some((line) => line.includes('MainMenu/PlayButton')));
  return game;
}

test('taps play the first level and the progress outlives reloads and restarts', { timeout: 300000 }, async () => {
  const profile = tempDir('profile');
  let browser = await launchBrowser(profile);
  try {
    const game = await openGame(browser, server.url, { args: ['--print-interface'], ...phone });
    await waitForFirstFrame(game);
    // No mouse event may reach the page: a tap counts once, as a touch.
    await game.page.evaluate(() => {
      window.mouseEvents = 0;
      for (const type of ['mousedown', 'mouseup', 'click'])
        document.addEventListener(type, () => window.mouseEvents++, true);
    });

    await playFirstLevel(game);
    assert.equal(await game.page.evaluate(() => window.mouseEvents), 0, 'mouse events reached the page');

    const shown = (await drawnNow(game)).filter((e) => e.kind === 'text' && e.path.endsWith('HC/Amount'));
    assert.equal(shown.length, 1, 'one gem counter on screen');
    const saved = await savedPrefs(game);
    assert.equal(saved.Level, 2);
    assert.equal(String(saved.HardCurrency), shown[0].words);
    assert.deepEqual(game.errors, []);

    // Reloaded, the page starts from what the browser kept.
    await game.page.close();
    const reloaded = await reopen(browser);
    assert.equal((await savedPrefs(reloaded)).Level, 2);
    assert.equal((await savedPrefs(reloaded)).HardCurrency, saved.HardCurrency);

    // A change tapped right before the browser closes is kept: the sound switch, which
    // is there whatever the level left to spend (gems differ from run to run in real time).
    assert.equal(await tap(reloaded, 'MainMenu/SoundButton'), 'SOUND ON');
    await waitFor('the switch to be saved in the page',
      async () => (await savedPrefs(reloaded)).SoundMuted === 1);
    await browser.close();

    browser = await launchBrowser(profile);
    const reopened = await reopen(browser);
    const kept = await savedPrefs(reopened);
    assert.equal(kept.Level, 2);
    assert.equal(kept.HardCurrency, saved.HardCurrency);
    assert.equal(kept.SoundMuted, 1, 'the last change before the browser closed was lost');
    assert.deepEqual(reopened.errors, []);
  } finally {
    await browser.close();
  }
});
