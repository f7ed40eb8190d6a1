// The web version's figures in headless chromium: bench.js SITE_URL RUNS
// Per run: the time from the page's start to the title's first frame; then level 1 opened by keys
// with the whole flock in view, and over 10 s there the frames shown per second and the browser
// main thread's busy time per frame (DevTools' TaskDuration, which counts the game's WebAssembly,
// the canvas and Web Audio), and of it the game's own turns (from the browser's frame that resumes
// the game to its next yield: its ticks and drawing, the RGBA conversion, putting the frame on the
// canvas and queueing sound). Prints each run and the medians.
const { launch, press, sleep } = require('../../tests/web/chromium');

const [site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function oneRun(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 660 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(site);
  await page.waitForFunction(() => performance.getEntriesByName('first frame').length > 0, { timeout: 30000 });
  const title = await page.evaluate(() => performance.getEntriesByName('first frame')[0].startTime);
  await page.click('#cover');
  await page.waitForFunction(() => /Menu\./.test(document.getElementById('log').textContent), { timeout: 30000 });
  await press(page, 'Enter');
  await sleep(1000);
  await press(page, 'Enter');
  await page.waitForFunction(() => /Loading tiles\./.test(document.getElementById('log').textContent), { timeout: 30000 });
  await sleep(500);
  const seconds = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const value = (name) => metrics.find((m) => m.name === name).value;
    return { busy: value('TaskDuration'), game: (await page.evaluate(() => Module.webPort.gameMs)) / 1000 };
  };
  const frames0 = await page.evaluate(() => Module.webPort.frames), s0 = await seconds(), t0 = Date.now();
  await sleep(10000);
  const frames1 = await page.evaluate(() => Module.webPort.frames), s1 = await seconds(), t1 = Date.now();
  await page.close();
  const frames = frames1 - frames0;
  return {
    title,
    fps: frames / ((t1 - t0) / 1000),
    msPerFrame: (1000 * (s1.busy - s0.busy)) / frames,
    gameMsPerFrame: (1000 * (s1.game - s0.game)) / frames,
  };
}

async function main() {
  const browser = await launch();
  const results = [];
  try {
    for (let i = 0; i < runs; i++) {
      const r = await oneRun(browser);
      results.push(r);
      console.log(`run ${i + 1}: title after ${r.title.toFixed(0)} ms, ${r.fps.toFixed(1)} frames/s, ` +
        `main thread ${r.msPerFrame.toFixed(2)} ms per frame, the game's turn ${r.gameMsPerFrame.toFixed(2)} ms`);
    }
  } finally {
    await browser.close();
  }
  console.log(`median of ${runs}: title after ${median(results.map((r) => r.title)).toFixed(0)} ms, ` +
    `${median(results.map((r) => r.fps)).toFixed(1)} frames/s, ` +
    `main thread ${median(results.map((r) => r.msPerFrame)).toFixed(2)} ms per frame, ` +
    `the game's turn ${median(results.map((r) => r.gameMsPerFrame)).toFixed(2)} ms`);
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
