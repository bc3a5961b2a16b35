// The page in headless chromium with software WebGL: how soon the first frame is drawn
// after navigation (cold: a new profile each time, nothing cached) and the frame rate
// while a level plays. Run with `node bench/web_page.mjs` after scripts/web --build-only
// (the modules come from web/tests: scripts/web_test installs them).
import os from 'node:os';
import { launchBrowser, openGame, serveSite, tap, tempDir, waitFor, waitForFirstFrame } from
  '../web/tests/support.mjs';

const runs = Number(process.env.LT_BENCH_RUNS || 5);
const server = await serveSite();
const starts = [];
let frameRate = 0;
for (let run = 0; run < runs; run++) {
  const browser = await launchBrowser(tempDir('bench'));
  try {
    const game = await openGame(browser, server.url, { args: ['--print-interface'] });
    starts.push(await waitForFirstFrame(game));
    if (run === runs - 1) {
      await tap(game, 'Upgrades/Buttons/IncrementalButton[0]');
      await tap(game, 'Upgrades/Buttons/IncrementalButton[1]');
      await waitFor('the level', () => game.lines.some((line) => line.includes('phase MAIN_MENU -> GAME')));
      frameRate = await game.page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => {
          frames++;
          if (performance.now() - start < 5000)
            requestAnimationFrame(count);
          else
            resolve(frames / ((performance.now() - start) / 1000));
        };
        requestAnimationFrame(count);
      }));
    }
  } finally {
    await browser.close();
  }
}
await server.stop();
starts.sort((a, b) => a - b);
console.log(`cores: ${os.cpus().length}, load: ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`);
console.log(`first frame after navigation (ms, ${runs} cold starts): ` +
  `median ${starts[Math.floor(runs / 2)].toFixed(0)}, best ${starts[0].toFixed(0)}, worst ${starts[runs - 1].toFixed(0)}`);
console.log(`frames per second during level 1 at 360 x 640, ratio 1: ${frameRate.toFixed(1)}`);
