// The web version's figures in headless chromium: bench.js SITE_URL RUNS [NATIVE_MS]
// Once, over a network slowed to 200 kB/s with 150 ms of latency: the time from the page's start
// to the first progress on its bar, and to "Click to play". Per run: the time from the page's
// start to the title's first frame; then level 1 opened by keys
// with the whole flock in view, and over 10 s there the frames shown per second and, per frame:
// - the page's main thread's busy time (DevTools' TaskDuration: the page's input, the worker's
//   messages, Web Audio, Chromium's own frame work, and any wait for another thread or for a
//   processor on a busy machine) and its processor time (ThreadTime, which such waits do not
//   count);
// - the game's own turns in its worker (from the worker's frame that resumes the game to its next
//   yield: its ticks and drawing, the RGBA conversion, putting the rows on the canvas, mixing
//   sound), by the worker's clock;
// - the processor time of Chromium's renderer processes (the page's main thread, the game's
//   worker, the compositor and the rest) and of all of Chromium's processes (the GPU process
//   that composites the frames among them), from /proc: moving work off the main thread moves it,
//   it does not remove it;
// and the rows that changed and went to the canvas. Prints each run and the medians, and, given
// the native frame's time, each figure as a multiple of it.
const fs = require('fs');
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

// Processor seconds used so far by the process `pid` and by all its descendants, split into
// Chromium's renderers (--type=renderer) and all of them.
function processorSeconds(pid) {
  const ticks = 100;  // USER_HZ
  const children = {};
  const info = {};
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      (children[parent] = children[parent] || []).push(Number(entry));
      info[entry] = { cpu: (Number(fields[11]) + Number(fields[12])) / ticks,
        renderer: fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer') };
    } catch (e) {
      // The process ended while it was read.
    }
  }
  const total = { renderers: 0, all: 0 };
  const visit = (p) => {
    if (info[p]) {
      total.all += info[p].cpu;
      if (info[p].renderer) total.renderers += info[p].cpu;
    }
    (children[p] || []).forEach(visit);
  };
  visit(pid);
  return total;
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
  await page.waitForFunction(() => marrowdale.frames > 0);
  await sleep(1000);
  await press(page, 'Enter');
  await page.waitForFunction(() => /Loading tiles\./.test(document.getElementById('log').textContent), { timeout: 30000 });
  await sleep(500);
  const seconds = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const value = (name) => metrics.find((m) => m.name === name).value;
    const port = await page.evaluate(() => [marrowdale.gameMs, marrowdale.rowsShown]);
    const processes = processorSeconds(browser.process().pid);
    return { busy: value('TaskDuration'), cpu: value('ThreadTime'), game: port[0] / 1000, rows: port[1],
      renderers: processes.renderers, chromium: processes.all };
  };
  const frames0 = await page.evaluate(() => marrowdale.frames), s0 = await seconds(), t0 = Date.now();
  await sleep(10000);
  const frames1 = await page.evaluate(() => marrowdale.frames), s1 = await seconds(), t1 = Date.now();
  await page.close();
  const frames = frames1 - frames0;
  return {
    title,
    fps: frames / ((t1 - t0) / 1000),
    msPerFrame: (1000 * (s1.busy - s0.busy)) / frames,
    cpuMsPerFrame: (1000 * (s1.cpu - s0.cpu)) / frames,
    gameMsPerFrame: (1000 * (s1.game - s0.game)) / frames,
    rendererMsPerFrame: (1000 * (s1.renderers - s0.renderers)) / frames,
    chromiumMsPerFrame: (1000 * (s1.chromium - s0.chromium)) / frames,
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
        `main thread ${r.msPerFrame.toFixed(2)} ms per frame (processor ${r.cpuMsPerFrame.toFixed(2)} ms), ` +
        `the game's turn in its worker ${r.gameMsPerFrame.toFixed(2)} ms, renderer processes ${r.rendererMsPerFrame.toFixed(2)} ms, ` +
        `all of Chromium ${r.chromiumMsPerFrame.toFixed(2)} ms, ${r.rowsPerFrame.toFixed(0)} rows to the canvas per frame`);
    }
  } finally {
    await browser.close();
  }
  const main = median(results.map((r) => r.msPerFrame)), game = median(results.map((r) => r.gameMsPerFrame));
  const cpu = median(results.map((r) => r.cpuMsPerFrame));
  const renderers = median(results.map((r) => r.rendererMsPerFrame)), chromium = median(results.map((r) => r.chromiumMsPerFrame));
  console.log(`median of ${runs}: title after ${median(results.map((r) => r.title)).toFixed(0)} ms, ` +
    `${median(results.map((r) => r.fps)).toFixed(1)} frames/s, ` +
    `main thread ${main.toFixed(2)} ms per frame${times(main)}, its processor time ${cpu.toFixed(2)} ms${times(cpu)}, ` +
    `the game's turn in its worker ${game.toFixed(2)} ms${times(game)}, ` +
    `renderer processes ${renderers.toFixed(2)} ms${times(renderers)}, all of Chromium ${chromium.toFixed(2)} ms${times(chromium)}`);
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
