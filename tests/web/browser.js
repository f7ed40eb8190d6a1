// The web version in headless chromium, over the DevTools protocol: browser.js BASE_URL DIR
// BASE_URL serves site/ (the built site), no-datafile/ (the same without its datafile),
// short-datafile/ (with only the datafile's first kilobyte) and
// linux/*.rgb (the Linux build's title, menu, level card and level 1, raw 640x480 RGB). The canvas of each
// step is saved in DIR as a PNG.
const fs = require('fs');
const path = require('path');
const { launch, press, sleep } = require('./chromium');

const [base, dir] = process.argv.slice(2);
const W = 640, H = 480;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Runs in the page: how many pixels inside rect {x, y, w, h} differ between the canvas and the
// Linux build's frame `name`. 'exact' compares colours; 'green' only where pure green is (the
// saved count's text, drawn in no other colour).
async function differFromLinux(page, name, rect, how) {
  return page.evaluate(async (url, rect, how, W) => {
    const linux = new Uint8Array(await (await fetch(url)).arrayBuffer());
    const ours = document.getElementById('screen').getContext('2d').getImageData(0, 0, W, 480).data;
    const green = (r, g, b) => g > 229 && r < 26 && b < 26;
    let n = 0;
    for (let y = rect.y; y < rect.y + rect.h; y++) {
      for (let x = rect.x; x < rect.x + rect.w; x++) {
        const i = y * W + x;
        const [r, g, b] = [ours[4 * i], ours[4 * i + 1], ours[4 * i + 2]];
        const [R, G, B] = [linux[3 * i], linux[3 * i + 1], linux[3 * i + 2]];
        if (how === 'exact' ? r !== R || g !== G || b !== B : green(r, g, b) !== green(R, G, B)) n++;
      }
    }
    return n;
  }, `${base}/linux/${name}.rgb`, rect, how, W);
}

// The whole canvas a second after `name` came, to the pixel as the Linux build's frame `name`.
async function expectLinuxFrame(page, name) {
  await sleep(1000);
  await frame(page, name);
  const apart = await differFromLinux(page, name, { x: 0, y: 0, w: W, h: H }, 'exact');
  console.log(`${name}: ${apart} pixels apart from the Linux build's`);
  check(apart === 0, `${name}: ${apart} pixels apart from the Linux build's`);
}

// The canvas now, as RGBA bytes, and saved as DIR/NAME.png.
async function frame(page, name) {
  const [rgba, png] = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return [Array.from(data), canvas.toDataURL('image/png')];
  });
  fs.writeFileSync(path.join(dir, `${name}.png`), Buffer.from(png.split(',')[1], 'base64'));
  return rgba;
}

// What a pixel of a level shows, as far as the water's ripple leaves it alone: grass, water or
// something else (gnomes, the beacon, barriers, buildings).
const groundKind = (f, i) => (f[i + 1] > f[i] && f[i + 1] > f[i + 2] ? 1 : f[i + 2] > f[i] && f[i + 2] > f[i + 1] ? 2 : 0);

// The level's stone (blocks, the exits' paving): its grey pixels. Gnomes, few grey pixels each,
// change few of them as they walk in front; a scrolled view moves them all.
const isStone = (f, i) => f[i] > 60 && Math.abs(f[i] - f[i + 1]) < 12 && Math.abs(f[i + 1] - f[i + 2]) < 12;

function stoneCount(f) {
  let n = 0;
  for (let i = 0; i < f.length; i += 4) n += isStone(f, i);
  return n;
}

// Pixels that are stone on one frame and not on the other.
function stoneChanged(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) n += isStone(a, i) !== isStone(b, i);
  return n;
}

// The centre of a 60x60 square of grass (its flowers aside) in the lower part of frame f, at least
// `away` from the point `not` (when given): a place where a click lays barriers or sets the beacon.
function grassAt(f, not, away = 90) {
  for (let y = 200; y + 60 <= H; y += 20)
    for (let x = 0; x + 60 <= W; x += 20) {
      const c = { x: x + 30, y: y + 30 };
      if (not && Math.hypot(c.x - not.x, c.y - not.y) < away) continue;
      let other = 0;
      for (let yy = y; yy < y + 60; yy += 2)
        for (let xx = x; xx < x + 60; xx += 2)
          if (groundKind(f, 4 * (yy * W + xx)) !== 1) other++;
      if (other <= 30) return c;
    }
  throw new Error('no square of grass in view to click on');
}

// Pixels inside rect whose kind differs between frames a and b.
function changed(a, b, rect) {
  let n = 0;
  for (let y = rect.y; y < rect.y + rect.h; y++)
    for (let x = rect.x; x < rect.x + rect.w; x++) {
      const i = 4 * (y * W + x);
      if (groundKind(a, i) !== groundKind(b, i)) n++;
    }
  return n;
}

const logText = (page) => page.evaluate(() => document.getElementById('log').textContent);
async function waitForLine(page, line, times = 1, seconds = 20) {
  await page.waitForFunction((line, times) =>
    document.getElementById('log').textContent.split('\n').filter((l) => l === line).length >= times,
    { timeout: seconds * 1000 }, line, times).catch(async () => {
    throw new Error(`no line '${line}' (${times}x) within ${seconds} s; the log:\n${await logText(page)}`);
  });
}
async function waitForState(page, state, seconds = 20) {
  await page.waitForFunction((s) => document.body.dataset.state === s, { timeout: seconds * 1000 }, state)
    .catch(() => { throw new Error(`the page never reached the state '${state}'`); });
}
// Grass under the status line: a level's map is on the canvas.
async function waitForMap(page) {
  await page.waitForFunction(() => {
    const d = document.getElementById('screen').getContext('2d').getImageData(0, 40, 640, 440).data;
    let grass = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 1] > d[i] && d[i + 1] > d[i + 2]) grass++;
    return grass >= 100000;
  }, { timeout: 20000, polling: 100 });
}
// A button pressed and released at screen pixel (x, y), through the canvas's scale on the page.
async function click(page, button, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const px = r.left + (x + 0.5) * r.width / W, py = r.top + (y + 0.5) * r.height / H;
  await page.mouse.move(px, py);
  await page.mouse.down({ button });
  await sleep(200);
  await page.mouse.up({ button });
  await sleep(300);
}

async function main() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 800, height: 660 });
    await page.goto(`${base}/site/`);

    // The title, as the Linux build draws it.
    await waitForLine(page, 'Intro.');
    await waitForState(page, 'playing');
    await expectLinuxFrame(page, 'title');

    // The cover goes with the first click, which also starts the sound.
    await page.click('#cover');
    check(await page.$eval('#cover', (c) => c.hidden), 'the cover is still there after a click');

    await press(page, 'Enter');
    await waitForLine(page, 'Menu.');
    await expectLinuxFrame(page, 'menu');

    await press(page, 'Enter');
    await expectLinuxFrame(page, 'card');

    // Level 1 in its first moments: the saved count and the ground below the flock where the Linux
    // build draws them. The gnomes themselves walk by other random draws here (another C
    // library's rand), and the water ripples with the clock.
    await press(page, 'Enter');
    await waitForLine(page, 'Loading tiles.');
    await waitForMap(page);
    await frame(page, 'level1');
    const savedApart = await differFromLinux(page, 'level1', { x: 0, y: 0, w: W, h: 30 }, 'green');
    const groundApart = await differFromLinux(page, 'level1', { x: 0, y: 240, w: W, h: 240 }, 'exact');
    console.log(`level 1: saved count ${savedApart}, lower half ${groundApart} pixels apart`);
    check(savedApart === 0, `level 1: saved count ${savedApart} pixels apart`);
    // A few gnomes that wandered off the flock differ there; another view or other colours
    // would differ in tens of thousands of pixels.
    check(groundApart <= 3000, `level 1: the lower half ${groundApart} pixels apart`);
    const lines = (await logText(page)).split('\n');
    const head = fs.readFileSync(path.join(__dirname, '../support/first_progress_lines.txt'), 'utf8')
      .split('\n').slice(0, -1);
    check(JSON.stringify(lines.slice(0, head.length)) === JSON.stringify(head),
      `progress lines: ${lines.slice(0, head.length)}`);

    // A window of another shape: the canvas keeps its own and the pointer still maps. A right
    // click puts the beacon under it, a left click lays barriers; elsewhere the ground stays.
    await page.setViewport({ width: 1000, height: 560 });
    await sleep(300);
    const size = await page.$eval('#screen', (c) => [c.clientWidth, c.clientHeight]);
    check(Math.abs(size[0] * 3 - size[1] * 4) <= 4 && size[1] > 480, `canvas on the page: ${size}`);
    const before = await frame(page, 'before_clicks');
    const beaconAt = grassAt(before), barrierAt = grassAt(before, beaconAt);
    await click(page, 'right', beaconAt.x, beaconAt.y);
    await click(page, 'left', barrierAt.x, barrierAt.y);
    const after = await frame(page, 'after_clicks');
    const beacon = changed(before, after, { x: beaconAt.x - 30, y: beaconAt.y - 30, w: 60, h: 60 });
    const barrier = changed(before, after, { x: barrierAt.x - 30, y: barrierAt.y - 30, w: 60, h: 60 });
    console.log(`clicks: ${beacon} pixels changed at the beacon, ${barrier} at the barriers`);
    check(beacon >= 100, `right click: ${beacon} pixels changed where the beacon goes`);
    check(barrier >= 100, `left click: ${barrier} pixels changed where the barriers go`);

    // A voice of the gnomes reaches Web Audio.
    await page.waitForFunction(() => Module.webPort.soundSamples > 0, { timeout: 30000 })
      .catch(() => { throw new Error('no sound reached Web Audio within 30 s'); });
    const sound = await page.evaluate(() => [Module.webPort.soundBlocks, Module.webPort.soundSamples]);
    console.log(`sound: ${sound[0]} blocks to Web Audio, ${sound[1]} samples not silent`);

    // Focus lost with an arrow key held: the key comes up and the view stops, the stone staying
    // where it is (a few hundred of its pixels change as gnomes walk in front of it). Held on, the
    // key would slide the map by hundreds of pixels in the 0.8 s watched.
    await page.keyboard.down('ArrowRight');
    await sleep(300);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await sleep(200);
    const blur1 = await frame(page, 'blur1');
    await sleep(800);
    const blur2 = await frame(page, 'blur2');
    await page.keyboard.up('ArrowRight');
    const inView = stoneCount(blur1), stillChanged = stoneChanged(blur1, blur2);
    console.log(`focus lost with a key held: ${inView} pixels of stone in view, ${stillChanged} of them changed`);
    check(inView >= 5000, `too little stone in view to watch (${inView} pixels)`);
    check(stillChanged <= 5000, 'the view went on scrolling after the focus was lost');

    // The pointer pushed on past the right edge scrolls the view: the stone moves left.
    const edge = await page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { x: b.right - 2, y: b.top + b.height / 2 };
    });
    for (let step = 0; step < 20; step++) {
      await page.mouse.move(edge.x + 5 * step, edge.y);
      await sleep(30);
    }
    await sleep(200);
    const pushedChanged = stoneChanged(blur2, await frame(page, 'edge'));
    console.log(`pointer pushed past the right edge: ${pushedChanged} pixels of stone changed`);
    check(pushedChanged >= 20000, 'the pointer pushed past the right edge did not scroll the view');

    // Esc, Esc, Esc: out of the level, the level card and the game; the page says so.
    await press(page, 'Escape');
    await sleep(1500);
    await press(page, 'Escape');
    await waitForLine(page, 'Menu.', 2);
    await press(page, 'Escape');
    await waitForState(page, 'ended');
    const told = await page.$eval('#message', (m) => m.textContent);
    check(/Thanks for playing/.test(told) && /Play again/.test(told), `the end: "${told}"`);
    check(errors.length === 0, `console errors: ${errors.join(' | ')}`);

    // Without its datafile the page says what is missing.
    const bare = await browser.newPage();
    await bare.goto(`${base}/no-datafile/`);
    await waitForState(bare, 'failed');
    const missing = await bare.$eval('#message', (m) => m.textContent);
    check(/dat\/marrowdale\.dat.*could not be loaded/.test(missing), `no datafile: "${missing}"`);

    // A datafile cut short: the game ends with an error status, and the page says so.
    const short = await browser.newPage();
    await short.goto(`${base}/short-datafile/`);
    await waitForState(short, 'ended');
    const stopped = await short.$eval('#message', (m) => m.textContent);
    console.log(`a datafile cut short: "${stopped}"`);
    check(/stopped with an error \(exit status -?[1-9]\d*\)/.test(stopped), `a datafile cut short: "${stopped}"`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
