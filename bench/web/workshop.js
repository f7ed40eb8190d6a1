// The level workshop's figures in headless chromium: workshop.js SITE_URL SITE_DIR RUNS
// - what the workshop loads beyond the game's own files, each file gzipped at -9 as a server
//   would send it (the files the page and its workers ask for, found in SITE_DIR);
// - a stroke's faults: from the pointer let go to the frame that shows the map checked, ringed
//   and listed, over 40 strokes on level 7 that change its faults each time (the pointer events
//   sent inside the page, so that the DevTools round trip is not counted);
// - the first difficulty figure: from the stroke to the first games' figures, per run on
//   level 1 and level 7 (the quickest and the slowest of our levels to play).
// Prints each run and the medians.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('../../tests/web/chromium');

const [site, siteDir, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The workshop opened fresh, the files it asked for recorded.
async function open(browser, asked) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 1280, height: 720 });
  page.on('request', (r) => asked.add(new URL(r.url()).pathname.split('/').pop()));
  await page.goto(`${site}workshop.html`);
  await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
  return page;
}

// Runs in the page: `count` pencil strokes at pixel (c, r) of the open level, by turns of
// `kinds`; for each, the milliseconds from the pointer let go to the next frame.
function strokes(c, r, kinds, count) {
  const map = document.getElementById('map');
  const box = map.getBoundingClientRect();
  const z = box.width / 64;
  const at = { clientX: box.left + (c + 0.5) * z, clientY: box.top + (r + 0.5) * z, pointerId: 1, button: 0, bubbles: true };
  const times = [];
  const one = (i) => new Promise((done) => {
    document.querySelector(`[data-symbol="${kinds[i % kinds.length]}"]`).click();
    map.dispatchEvent(new PointerEvent('pointerdown', at));
    const start = performance.now();
    map.dispatchEvent(new PointerEvent('pointerup', at));
    requestAnimationFrame(() => setTimeout(() => done(performance.now() - start)));
  });
  return (async () => {
    for (let i = 0; i < count; i++) times.push(await one(i));
    return times;
  })();
}

async function firstFigure(page, slot, c, r) {
  await page.click(`#slots button:nth-child(${slot})`);
  await page.click('[data-tool="pencil"]');
  // A block painted and taken away again: the map as it was, with the players started anew.
  return page.evaluate(async (c, r) => {
    const map = document.getElementById('map');
    const box = map.getBoundingClientRect();
    const z = box.width / 64;
    const at = { clientX: box.left + (c + 0.5) * z, clientY: box.top + (r + 0.5) * z, pointerId: 1, button: 0, bubbles: true };
    document.querySelector('[data-symbol="#"]').click();
    map.dispatchEvent(new PointerEvent('pointerdown', at));
    map.dispatchEvent(new PointerEvent('pointerup', at));
    document.getElementById('undo').click();
    const start = performance.now();
    await new Promise((done) => {
      const look = () => (Number(document.body.dataset.played) > 0 ? done() : setTimeout(look, 5));
      look();
    });
    return performance.now() - start;
  }, c, r);
}

async function main() {
  const browser = await launch();
  try {
    const asked = new Set();
    const game = new Set(JSON.parse(/var FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8'))[1]));
    const stroke = [], first1 = [], first7 = [];
    for (let run = 1; run <= runs; run++) {
      const page = await open(browser, asked);
      // Level 7: a pixel in the open grass at (12, 6), by turns a trap that grass touches all round
      // (a fault) and grass again.
      await page.click('#slots button:nth-child(7)');
      const times = await page.evaluate(strokes, 12, 6, ['^', '.'], 40);
      stroke.push(median(times));
      const one = await firstFigure(page, 1, 30, 30);
      const seven = await firstFigure(page, 7, 30, 30);
      first1.push(one);
      first7.push(seven);
      console.log(`run ${run}: a stroke's faults shown in ${median(times).toFixed(1)} ms (median of 40, the most ` +
        `${Math.max(...times).toFixed(1)} ms); the first difficulty figure in ${(one / 1000).toFixed(2)} s on level 1, ` +
        `${(seven / 1000).toFixed(2)} s on level 7`);
      await page.close();
    }
    let extra = 0;
    for (const name of [...asked].sort()) {
      const file = path.join(siteDir, name);
      if (!name || game.has(name) || !fs.existsSync(file)) continue;
      const packed = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
      extra += packed;
      console.log(`  ${name.padEnd(40)} ${String(packed).padStart(8)} bytes gzipped`);
    }
    console.log(`the workshop beyond the game's files: ${(extra / 1000).toFixed(0)} kB gzipped`);
    console.log(`medians: a stroke's faults ${median(stroke).toFixed(1)} ms; the first difficulty figure ` +
      `${(median(first1) / 1000).toFixed(2)} s on level 1, ${(median(first7) / 1000).toFixed(2)} s on level 7`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
