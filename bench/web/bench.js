// The web version's figures in headless chromium: bench.js SITE_URL RUNS [NATIVE_MS]
// Once, over a network slowed to 200 kB/s with 150 ms of latency: the time from the page's start
// to the first progress on its bar, and to "Click to play". Per run: the time from the page's
// start to the title's first frame; then level 1 opened by keys
// with the whole flock in view, and over 10 s there the frames shown per second and the browser
// main thread's busy time per frame (DevTools' TaskDuration, which counts the game's WebAssembly,
// the canvas and Web Audio, and any wait for another thread or for a processor on a busy
// machine), the processor time the main thread took per frame (ThreadTime, which such waits do
// not count), and of it the game's own turns (from the browser's frame that resumes
// the game to its next yield: its ticks and drawing, the RGBA conversion, putting the frame on the
// canvas and queueing sound), and the rows that changed and went to the canvas. Prints each run
// and the medians, and, given the native frame's time, each figure as a multiple of it.
const { launch, press } = require('../../tests/web/chromium');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const [site, runsArg, nativeArg] = process.argv.slice(2);
const nativeMs = Number(nativeArg || 0);
const runs = Number(runsArg || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function slowLoad(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 200 * 1000, uploadThroughput: 200 * 1000 });
  await page.evaluateOnNewDocument(() => {
    const seen = () => {
      const bar = document.getElementById('progress');
      if (bar && bar.value > 0 && !performance.getEntriesByName('progress').length) performance.mark('progress');
      requestAnimationFrame(seen);
    };
    requestAnimationFrame(seen);
  });
  await page.goto(site, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => document.body.dataset.state === 'playing', { timeout: 120000 });
  const [progress, ready] = await page.evaluate(() =>
    [performance.getEntriesByName('progress')[0].startTime, performance.getEntriesByName('first frame')[0].startTime]);
  await context.close();
  return { progress, ready };
}

async function oneRun(browser) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 800, height: 660 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(site);
  await page.waitForFunction(() => performance.getEntriesByName('first frame').length > 0, { timeout: 30000 });
  const title = await page.evaluate(() => performance.getEntriesByName('first frame')[0].startTime);
  await page.click('#cover');
  await page.waitForFunction(() => /Menu\./.test(document.getElementById('log').textContent), { timeout: 30000 });
  await press(page, 'Enter');
  await page.waitForFunction(() => Module.webPort.frames > 0);
  await sleep(1000);
  await press(page, 'Enter');
  await page.waitForFunction(() => /Loading tiles\./.test(document.getElementById('log').textContent), { timeout: 30000 });
  await sleep(500);
  const seconds = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const value = (name) => metrics.find((m) => m.name === name).value;
    const port = await page.evaluate(() => [Module.webPort.gameMs, Module.webPort.rowsShown]);
    return { busy: value('TaskDuration'), cpu: value('ThreadTime'), game: port[0] / 1000, rows: port[1] };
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
    cpuMsPerFrame: (1000 * (s1.cpu - s0.cpu)) / frames,
    gameMsPerFrame: (1000 * (s1.game - s0.game)) / frames,
    rowsPerFrame: (s1.rows - s0.rows) / frames,
  };
}

const times = (ms) => (nativeMs ? ` (${(ms / nativeMs).toFixed(2)} times the native frame)` : '');

async function main() {
  const browser = await launch();
  const results = [];
  try {
    const slow = await slowLoad(browser);
    console.log(`200 kB/s, 150 ms latency: progress shown after ${slow.progress.toFixed(0)} ms, ` +
      `"Click to play" after ${slow.ready.toFixed(0)} ms`);
    for (let i = 0; i < runs; i++) {
      const r = await oneRun(browser);
      results.push(r);
      console.log(`run ${i + 1}: title after ${r.title.toFixed(0)} ms, ${r.fps.toFixed(1)} frames/s, ` +
        `main thread ${r.msPerFrame.toFixed(2)} ms per frame (processor ${r.cpuMsPerFrame.toFixed(2)} ms), the game's turn ${r.gameMsPerFrame.toFixed(2)} ms, ` +
        `${r.rowsPerFrame.toFixed(0)} rows to the canvas per frame`);
    }
  } finally {
    await browser.close();
  }
  const main = median(results.map((r) => r.msPerFrame)), game = median(results.map((r) => r.gameMsPerFrame));
  const cpu = median(results.map((r) => r.cpuMsPerFrame));
  console.log(`median of ${runs}: title after ${median(results.map((r) => r.title)).toFixed(0)} ms, ` +
    `${median(results.map((r) => r.fps)).toFixed(1)} frames/s, ` +
    `main thread ${main.toFixed(2)} ms per frame${times(main)}, its processor time ${cpu.toFixed(2)} ms${times(cpu)}, ` +
    `the game's turn ${game.toFixed(2)} ms${times(game)}`);
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
