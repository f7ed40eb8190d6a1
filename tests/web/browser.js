// The web version in headless chromium, over the DevTools protocol: browser.js BASE_URL DIR
// BASE_URL serves site/ (the built site), no-datafile/ (the same without its datafile),
// short-datafile/ (with only the datafile's first kilobyte), linux/*.rgb (the Linux build's
// title, menu, level card and level 1, raw 640x480 RGB) and levels/ (the level sources and
// plans). DIR receives the canvas of each step as a PNG, and is where file:// opens the site.
// Every step waits on what the page shows (progress lines, pixels, the frames the game presented,
// the page's state), never on the clock.
const fs = require('fs');
const path = require('path');
const { launch, framesPass, keysTaken, press, gameWorker } = require('./chromium');

// Further arguments name the groups of tests to run (desktop, failures, layouts, slowThenOffline,
// touchWin); all of them when none is named.
const [base, dir, ...only] = process.argv.slice(2);
const W = 640, H = 480;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// --- The canvas and what it shows ---------------------------------------------------------

// The game's frame now (what it drew into the surface the canvas shows, read in its worker), as
// RGBA bytes (handed over as base64, far quicker than a list of numbers), and saved as
// DIR/web-NAME.png when a name is given.
async function frame(page, name) {
  const [rgba, png] = await (await gameWorker(page)).evaluate(async (withPng) => {
    const data = surface.getContext('2d').getImageData(0, 0, surface.width, surface.height).data;
    const base64 = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const blob = withPng ? await surface.convertToBlob({ type: 'image/png' }) : null;
    return [base64(data), blob ? base64(new Uint8Array(await blob.arrayBuffer())) : ''];
  }, !!name);
  if (name) fs.writeFileSync(path.join(dir, `web-${name}.png`), Buffer.from(png, 'base64'));
  return new Uint8Array(Buffer.from(rgba, 'base64'));
}

// Until pass(frame) holds for the canvas, looked at once a frame or so (or every `every` frames).
async function waitForCanvas(page, pass, what, seconds = 30, every = 1) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const f = await frame(page);
    if (pass(f)) return f;
    if (Date.now() > until) throw new Error(`${what}: not within ${seconds} s`);
    await framesPass(page, every).catch(() => {});
  }
}

// Runs in the page: how many pixels inside rect {x, y, w, h} differ between the game's frame and
// the Linux build's frame `name`. 'exact' compares colours; 'green' only where pure green is (the
// saved count's text, drawn in no other colour). Given `shown`, a PNG of the page where the
// canvas is (at one device pixel per game pixel), that is compared instead of the game's frame.
async function differFromLinux(page, name, rect, how, shown = '') {
  return (await gameWorker(page)).evaluate(async (url, rect, how, W, shown) => {
    const linux = new Uint8Array(await (await fetch(url)).arrayBuffer());
    let ours = surface.getContext('2d').getImageData(0, 0, W, 480).data;
    if (shown) {
      const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${shown}`)).blob(),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const copy = new OffscreenCanvas(W, 480).getContext('2d');
      copy.drawImage(picture, 0, 0);
      ours = copy.getImageData(0, 0, W, 480).data;
    }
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
  }, `${base}/linux/${name}.rgb`, rect, how, W, shown);
}

// What the page shows where the canvas is, as a PNG (base64), the canvas being drawn at one
// device pixel per game pixel.
async function shownOnPage(page) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, ratio: devicePixelRatio };
  });
  check(box.width * box.ratio === W && box.height * box.ratio === H, `the canvas is drawn at ${box.width}x${box.height}`);
  return page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height }, encoding: 'base64' });
}

// The game's whole frame comes to equal the Linux build's frame `name`, to the pixel, and so does
// what the page shows of it, unless the cover is over it.
async function expectLinuxFrame(page, name, covered = false) {
  const whole = { x: 0, y: 0, w: W, h: H };
  const until = Date.now() + 30000;
  let apart;
  while ((apart = await differFromLinux(page, name, whole, 'exact')) !== 0) {
    if (Date.now() > until) break;
    await framesPass(page, 1);
  }
  await frame(page, name);
  console.log(`${name}: ${apart} pixels apart from the Linux build's`);
  if (apart) console.log(JSON.stringify(await page.evaluate(() => window.__trace)));
  check(apart === 0, `${name}: ${apart} pixels apart from the Linux build's`);
  if (covered) return;
  let shown, shownApart;
  while ((shownApart = await differFromLinux(page, name, whole, 'exact', shown = await shownOnPage(page))) !== 0) {
    if (Date.now() > until) break;
    await framesPass(page, 1);
  }
  fs.writeFileSync(path.join(dir, `shown-${name}.png`), Buffer.from(shown, 'base64'));
  check(shownApart === 0, `${name}: the page shows it ${shownApart} pixels apart from the Linux build's`);
}

// What a pixel of a level shows, as far as the water's ripple leaves it alone: grass, water or
// something else (gnomes, the beacon, barriers, buildings).
const groundKind = (f, i) => (f[i + 1] > f[i] && f[i + 1] > f[i + 2] ? 1 : f[i + 2] > f[i] && f[i + 2] > f[i + 1] ? 2 : 0);
const grassCount = (f) => { let n = 0; for (let i = 4 * 40 * W; i < f.length; i += 4) n += groundKind(f, i) === 1; return n; };
const showsMap = (f) => grassCount(f) >= 100000;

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

// How far the view moved from frame a to frame b along 'x' or 'y', in screen pixels: the offset
// d for which b's stone lies where a's stone lay d pixels further on (positive: the view moved
// right or down), below the status line.
function shiftOf(a, b, axis) {
  const most = axis === 'x' ? 200 : 120;
  let best = 0, bestMiss = Infinity;
  for (let d = -most; d <= most; d += 2) {
    let miss = 0, seen = 0;
    for (let y = 40; y < H; y += 3)
      for (let x = 0; x < W; x += 3) {
        const ax = axis === 'x' ? x + d : x, ay = axis === 'y' ? y + d : y;
        if (ax < 0 || ax >= W || ay < 40 || ay >= H) continue;
        const sa = isStone(a, 4 * (ay * W + ax)), sb = isStone(b, 4 * (y * W + x));
        if (sa || sb) { seen++; miss += sa !== sb; }
      }
    if (seen > 500 && miss / seen < bestMiss) { bestMiss = miss / seen; best = d; }
  }
  return best;
}

// The centres of the 60x60 squares of grass (their flowers aside) in frame f below the status
// line, in reading order, each at least 90 pixels from each point in `not`: places where a click
// lays barriers or sets the beacon. None lies within 50 pixels of the sides or 40 of the bottom:
// a finger that lands there (within 40 and 30) scrolls instead.
function grassSquares(f, not) {
  const squares = [];
  for (let y = 40; y + 60 <= H; y += 20)
    for (let x = 0; x + 60 <= W; x += 20) {
      const c = { x: x + 30, y: y + 30 };
      if (c.x < 50 || c.x > W - 50 || c.y > H - 40) continue;
      if (not.some((p) => Math.hypot(c.x - p.x, c.y - p.y) < 90)) continue;
      let other = 0;
      for (let yy = y; yy < y + 60; yy += 2)
        for (let xx = x; xx < x + 60; xx += 2)
          if (groundKind(f, 4 * (yy * W + xx)) !== 1) other++;
      if (other <= 30) squares.push(c);
    }
  return squares;
}

// The first square of grass in view, away from each point in `not`.
function grassAt(f, not = []) {
  const [first] = grassSquares(f, not);
  if (!first) throw new Error('no square of grass in view to click on');
  return first;
}

// A square of grass as far as the view allows from the way between the top-left corner (where
// the flock starts) and `exit`, and from each point in `not`: marks there leave the flock's way
// open.
function grassAside(f, exit, not) {
  const along = (p) => {
    const t = Math.max(0, Math.min(1, (p.x * exit.x + p.y * exit.y) / (exit.x * exit.x + exit.y * exit.y)));
    return Math.hypot(p.x - t * exit.x, p.y - t * exit.y);
  };
  let best = null;
  for (const c of grassSquares(f, not)) if (!best || along(c) > along(best)) best = c;
  if (!best) throw new Error('no square of grass aside from the flock\'s way');
  return best;
}

// Pixels inside the 60x60 square around p whose kind differs between frames a and b.
function changedAround(a, b, p) {
  let n = 0;
  for (let y = Math.max(0, p.y - 30); y < Math.min(H, p.y + 30); y++)
    for (let x = Math.max(0, p.x - 30); x < Math.min(W, p.x + 30); x++) {
      const i = 4 * (y * W + x);
      if (groundKind(a, i) !== groundKind(b, i)) n++;
    }
  return n;
}

// --- The page ----------------------------------------------------------------------------

const logText = (page) => page.evaluate(() => document.getElementById('log').textContent);
async function waitForLine(page, line, times = 1, seconds = 30) {
  await page.waitForFunction((line, times) =>
    document.getElementById('log').textContent.split('\n').filter((l) => l === line).length >= times,
  { timeout: seconds * 1000 }, line, times).catch(async () => {
    throw new Error(`no line '${line}' (${times}x) within ${seconds} s; the log:\n${await logText(page)}`);
  });
}
async function waitForState(page, state, seconds = 30) {
  await page.waitForFunction((s) => document.body.dataset.state === s, { timeout: seconds * 1000 }, state)
    .catch(async () => {
      const now = await page.evaluate(() => [document.body.dataset.state, document.body.innerText]);
      throw new Error(`the page never reached the state '${state}' (it is '${now[0]}': ${now[1]})`);
    });
}
const messageText = (page) => page.$eval('#message', (m) => m.textContent);

// A screen pixel (x, y) as a point on the page, through the canvas's scale.
async function onPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x + 0.5) * r.width / W, y: r.top + (y + 0.5) * r.height / H };
}

// A mouse button pressed at screen pixel (x, y) and held for a few frames.
async function click(page, button, x, y) {
  const p = await onPage(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down({ button });
  await framesPass(page, 3);
  await page.mouse.up({ button });
}

// Until the square around p changed by `least` pixels from frame `before`.
function waitForChange(page, before, p, what, least = 100) {
  return waitForCanvas(page, (f) => changedAround(before, f, p) >= least, what);
}

// Until the view moved along `axis` the way `sign` says, by at least `least` pixels: the moves
// between successive looks added up, each small enough to tell from the map's rows of stones.
async function waitForScroll(page, before, axis, sign, what, least) {
  let moved = 0, last = before;
  await waitForCanvas(page, (f) => {
    moved += shiftOf(last, f, axis);
    last = f;
    return Math.sign(moved) === sign && Math.abs(moved) >= least;
  }, what).catch(async (e) => {
    await frame(page, `${what}-after`);
    throw new Error(`${e.message} (the view moved ${moved} pixels along ${axis})`);
  });
  console.log(`${what}: the view moved ${moved} pixels along ${axis}`);
}

// Until the view has moved from where it was along `axis`, the way `sign` says, by at least
// `least` pixels: `hold` starts a scroll (a key down, a pointer or a finger at an edge) and
// `letGo` ends it two frames later, again and again. On a busy machine a frame may hold many of
// the game's ticks, so a scroll left on would run far from the stone that tells how far it moved.
async function scrollInSteps(page, axis, sign, least, what, hold, letGo) {
  const before = await frame(page);
  let moved = 0;
  for (let step = 0; step < 30 && !(Math.sign(moved) === sign && Math.abs(moved) >= least); step++) {
    await hold();
    await framesPass(page, 2);
    await letGo();
    await framesPass(page, 2);
    moved = shiftOf(before, await frame(page), axis);
  }
  console.log(`${what}: the view moved ${moved} pixels along ${axis}`);
  if (!(Math.sign(moved) === sign && Math.abs(moved) >= least)) await frame(page, `${what}-after`);
  check(Math.sign(moved) === sign && Math.abs(moved) >= least, `${what}: the view moved ${moved} pixels along ${axis}`);
}

// Fingers on the touch screen: each step [type, points], the points {x, y} in screen pixels (none
// lifts them all). The steps go to the browser together, without waiting on the page between
// them: on a busy machine that wait alone can outlast the half second after which a finger
// counts as held, turning a tap into the beacon.
async function fingers(page, cdp, ...steps) {
  const events = [];
  for (const [type, points] of steps) {
    const touchPoints = [];
    for (let i = 0; i < points.length; i++) {
      const p = await onPage(page, points[i].x, points[i].y);
      touchPoints.push({ x: p.x, y: p.y, id: i });
    }
    events.push({ type, touchPoints });
  }
  await Promise.all(events.map((e) => cdp.send('Input.dispatchTouchEvent', e)));
}

// What lies outside the window or over another part of the page: each visible part of the
// page (the screen, the key line, every button) inside the window, the key line showing all
// its text, and the screen clear of the rest.
function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const w = innerWidth, h = innerHeight;
    const parts = [document.getElementById('screen'), document.getElementById('keys'),
      ...document.querySelectorAll('#buttons button')].filter((e) => e.offsetParent !== null);
    for (const e of parts) {
      const r = e.getBoundingClientRect();
      if (r.left < -0.5 || r.top < -0.5 || r.right > w + 0.5 || r.bottom > h + 0.5)
        faults.push(`${e.id || e.textContent} at ${r.left},${r.top} to ${r.right},${r.bottom}`);
    }
    const keys = document.getElementById('keys');
    if (keys.scrollWidth > keys.clientWidth + 1 || keys.scrollHeight > keys.clientHeight + 1) faults.push('the key line is cut');
    const side = document.getElementById('side').getBoundingClientRect();
    const s = document.getElementById('screen').getBoundingClientRect();
    if (s.right > side.left + 0.5 && s.bottom > side.top + 0.5 && s.left < side.right - 0.5 && s.top < side.bottom - 0.5)
      faults.push('the screen lies under the buttons');
    return faults;
  });
}

function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

// --- The tests ---------------------------------------------------------------------------

// Keys and the mouse, beside the Linux build's frames; full screen; the end, and playing again.
async function desktop(browser) {
  const page = await (await browser.createBrowserContext()).newPage();
  const errors = watchErrors(page);
  await page.setViewport({ width: 800, height: 660 });
  // What the page saw, and when, told when a frame does not come as the Linux build's did.
  await page.evaluateOnNewDocument(() => {
    window.__trace = [];
    for (const t of ['keydown', 'keyup', 'mousedown', 'click', 'touchstart'])
      window.addEventListener(t, (e) => window.__trace.push([t, e.code || e.target.id, performance.now() | 0]), true);
    const log = console.log;
    console.log = function (l) {
      if (!/^Trimmed/.test(l)) window.__trace.push(['line', l, performance.now() | 0]);
      log.apply(console, arguments);
    };
  });
  await page.goto(`${base}/site/`);

  // The title, as the Linux build draws it, under the cover that asks for a click.
  await waitForLine(page, 'Intro.');
  await waitForState(page, 'playing');
  check(/Click to play/.test(await page.$eval('#cover', (c) => c.textContent)), 'no "Click to play" once the title shows');
  await expectLinuxFrame(page, 'title', true);

  // The cover goes with the first click, which also starts the sound.
  await page.click('#cover');
  check(await page.$eval('#cover', (c) => c.hidden), 'the cover is still there after a click');

  // The title gives way to the menu by itself (an Enter pressed while it might already have gone
  // would land in the menu). Space: the card of level 1. Esc: the menu again. Enter, Enter:
  // level 1.
  await waitForLine(page, 'Menu.');
  await expectLinuxFrame(page, 'menu');
  await press(page, 'Space');
  await expectLinuxFrame(page, 'card');
  await press(page, 'Escape');
  await waitForLine(page, 'Menu.', 2);
  await press(page, 'Enter');
  await expectLinuxFrame(page, 'card');
  await press(page, 'Enter');
  await waitForLine(page, 'Loading tiles.');
  await waitForCanvas(page, showsMap, 'level 1 on the canvas');

  // Level 1 in its first moments: the saved count and the ground below the flock where the Linux
  // build draws them. The gnomes themselves walk by other random draws here (another C
  // library's rand), and the water ripples with the clock.
  await frame(page, 'level1');
  const savedApart = await differFromLinux(page, 'level1', { x: 0, y: 0, w: W, h: 30 }, 'green');
  const groundApart = await differFromLinux(page, 'level1', { x: 0, y: 240, w: W, h: 240 }, 'exact');
  console.log(`level 1: saved count ${savedApart}, lower half ${groundApart} pixels apart`);
  check(savedApart === 0, `level 1: saved count ${savedApart} pixels apart`);
  // A few gnomes that wandered off the flock differ there; another view or other colours
  // would differ in tens of thousands of pixels.
  check(groundApart <= 3000, `level 1: the lower half ${groundApart} pixels apart`);
  const lines = (await logText(page)).split('\n');
  // The first lines of every run, with the menu's twice (Space, then Esc back to it).
  const head = fs.readFileSync(path.join(__dirname, '../support/first_progress_lines.txt'), 'utf8')
    .split('\n').slice(0, -1).flatMap((l) => (l === 'Menu.' ? [l, l] : [l]));
  check(JSON.stringify(lines.slice(0, head.length)) === JSON.stringify(head),
    `progress lines: ${lines.slice(0, head.length)}`);

  // Each arrow key scrolls the view its way while it is held.
  for (const [key, axis, sign] of [['ArrowRight', 'x', 1], ['ArrowLeft', 'x', -1], ['ArrowDown', 'y', 1], ['ArrowUp', 'y', -1]]) {
    await scrollInSteps(page, axis, sign, axis === 'x' ? 8 : 4, key,
      async () => { await page.keyboard.down(key); await keysTaken(page); },
      async () => { await page.keyboard.up(key); await keysTaken(page); });
  }

  // A window of another shape: the canvas keeps its own and the pointer still maps. A right
  // click puts the beacon under it, a left click lays barriers; no click locks the pointer
  // outside full screen.
  await page.setViewport({ width: 1000, height: 560 });
  await framesPass(page, 2);
  const size = await page.$eval('#screen', (c) => [c.clientWidth, c.clientHeight]);
  check(Math.abs(size[0] * 3 - size[1] * 4) <= 4 && size[1] >= 480, `canvas on the page: ${size}`);
  const before = await frame(page, 'before_clicks');
  const beaconAt = grassAt(before), barrierAt = grassAt(before, [beaconAt]);
  await click(page, 'right', beaconAt.x, beaconAt.y);
  await waitForChange(page, before, beaconAt, 'right click: the beacon');
  await click(page, 'left', barrierAt.x, barrierAt.y);
  await waitForChange(page, before, barrierAt, 'left click: barriers');
  await frame(page, 'after_clicks');
  check(!(await page.evaluate(() => document.pointerLockElement)), 'the pointer was locked outside full screen');

  // A voice of the gnomes reaches Web Audio.
  await page.waitForFunction(() => marrowdale.soundSamples > 0, { timeout: 60000 })
    .catch(() => { throw new Error('no sound reached Web Audio within 60 s'); });
  const sound = await page.evaluate(() => [marrowdale.soundBlocks, marrowdale.soundSamples]);
  console.log(`sound: ${sound[0]} blocks to Web Audio, ${sound[1]} samples not silent`);

  // Focus lost with an arrow key held: the key comes up and the view stops, the stone staying
  // where it is over the next 50 frames (a few hundred of its pixels change as gnomes walk in
  // front of it). Held on, the key would slide the map by hundreds of pixels.
  await page.keyboard.down('ArrowRight');
  await framesPass(page, 10);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await framesPass(page, 5);
  const blur1 = await frame(page, 'blur1');
  await framesPass(page, 50);
  const blur2 = await frame(page, 'blur2');
  await page.keyboard.up('ArrowRight');
  const inView = stoneCount(blur1), stillChanged = stoneChanged(blur1, blur2);
  console.log(`focus lost with a key held: ${inView} pixels of stone in view, ${stillChanged} of them changed`);
  check(inView >= 5000, `too little stone in view to watch (${inView} pixels)`);
  check(stillChanged <= 5000, 'the view went on scrolling after the focus was lost');

  // The pointer out of the canvas past its right edge, in the margin, scrolls the view right;
  // back over the canvas, it stops.
  const right = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { x: b.right + 20, y: b.top + b.height / 2, inside: b.right - 100 };
  });
  await scrollInSteps(page, 'x', 1, 16, 'the pointer past the right edge',
    () => page.mouse.move(right.x, right.y, { steps: 4 }), () => page.mouse.move(right.inside, right.y, { steps: 4 }));
  await framesPass(page, 3);
  const back1 = await frame(page);
  await framesPass(page, 30);
  check(stoneCount(back1) >= 5000, `too little stone in view to watch (${stoneCount(back1)} pixels)`);
  check(stoneChanged(back1, await frame(page)) <= 5000, 'the view went on scrolling with the pointer back on the canvas');

  // Full screen by its button: a whole number of device pixels per game pixel, drawn crisp, or
  // else a smooth fit. There Esc is the browser's (it leaves full screen): the level goes on.
  await page.click('#full');
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 10000 })
    .catch(() => { throw new Error('the button did not go full screen'); });
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width > 0);
  const scaled = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return { scale: c.getBoundingClientRect().width * devicePixelRatio / c.width, crisp: c.classList.contains('crisp') };
  });
  console.log(`full screen: ${scaled.scale.toFixed(3)} device pixels per game pixel, ${scaled.crisp ? 'crisp' : 'smooth'}`);
  check(!scaled.crisp || Math.abs(scaled.scale - Math.round(scaled.scale)) < 1e-6, `crisp at a scale of ${scaled.scale}`);
  const grassBefore = grassCount(await frame(page));
  await press(page, 'Escape');
  await framesPass(page, 20);
  check(showsMap(await frame(page)), 'an Esc in full screen left the level');
  await page.evaluate(() => { if (document.fullscreenElement) document.exitFullscreen(); });
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 10000 });
  console.log(`full screen: Esc kept by the browser, the level went on (${grassBefore} pixels of grass)`);

  // Out of full screen Esc, Esc, Esc: out of the level, the level card and the game.
  await press(page, 'Escape');
  await waitForCanvas(page, (f) => !showsMap(f), 'Esc out of the level');
  await press(page, 'Escape');
  await waitForLine(page, 'Menu.', 3);
  await press(page, 'Escape');
  await waitForState(page, 'ended');
  const told = await messageText(page);
  check(/Thanks for playing/.test(told) && /Play again/.test(told), `the end: "${told}"`);

  // Play again: the title again, without a reload. The Esc that ended the last game is no longer
  // held, however soon after the end it was let go: this game's Esc ends it too.
  await page.evaluate(() => { window.notReloaded = true; });
  await page.click('#again');
  await waitForLine(page, 'Intro.');
  await waitForState(page, 'playing');
  await expectLinuxFrame(page, 'title');
  await press(page, 'Enter');
  await waitForLine(page, 'Menu.');
  await press(page, 'Escape');
  await waitForState(page, 'ended');
  check(await page.evaluate(() => window.notReloaded === true), 'play again reloaded the page');
  check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  await page.close();
}

// The page's messages when the game cannot run: no datafile, a datafile cut short, the page
// opened from a file.
async function failures(browser) {
  const context = await browser.createBrowserContext();
  const bare = await context.newPage();
  await bare.goto(`${base}/no-datafile/`);
  await waitForState(bare, 'failed');
  const missing = await messageText(bare);
  check(/marrowdale\.[0-9a-f]+\.dat could not be loaded: HTTP 404/.test(missing), `no datafile: "${missing}"`);

  const short = await context.newPage();
  await short.goto(`${base}/short-datafile/`);
  await waitForState(short, 'ended');
  const stopped = await messageText(short);
  console.log(`a datafile cut short: "${stopped}"`);
  check(/stopped with an error \(exit status -?[1-9]\d*\)/.test(stopped), `a datafile cut short: "${stopped}"`);

  const local = await context.newPage();
  await local.goto(`file://${dir}/file-site/index.html`);
  await waitForState(local, 'failed');
  const server = await messageText(local);
  check(/needs a web server/.test(server) && /python3 -m http\.server/.test(server), `opened from a file: "${server}"`);
  await context.close();
}

// Over a slow network the bar counts the bytes as they come, and "Click to play" waits for the
// game. Then the page installs, and plays again with the network gone.
async function slowThenOffline(browser) {
  // The browser's own profile: an incognito one installs nothing. No other test visits it.
  const page = await browser.defaultBrowserContext().newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 200 * 1024, uploadThroughput: 200 * 1024 });
  const start = Date.now();
  await page.goto(`${base}/offline/`, { waitUntil: 'domcontentloaded' });
  // Seen at least three times while the files come in, each time more, never "Click to play".
  const seen = [];
  let firstAt = 0;
  while (seen.length < 3) {
    const s = await page.evaluate(() => {
      const bar = document.getElementById('progress');
      return { value: bar.value, max: bar.max, text: document.getElementById('cover-text').textContent };
    });
    check(!/Click to play/.test(s.text) || s.value === s.max, `"Click to play" with ${s.value} of ${s.max} bytes in`);
    if (s.value > 0 && s.value < s.max && (!seen.length || s.value > seen[seen.length - 1].value)) {
      if (!firstAt) firstAt = Date.now() - start;
      seen.push(s);
    }
    check(s.value < s.max || seen.length >= 3, `the files came in without the bar showing it (${seen.length} steps)`);
    await new Promise((next) => setTimeout(next, 50));
  }
  console.log(`slow network: first progress after ${firstAt} ms ("${seen[0].text}"), then "${seen[2].text}"`);
  check(/Loading \d+\.\d of \d+\.\d MB/.test(seen[0].text), `the cover while loading: "${seen[0].text}"`);
  await waitForState(page, 'playing', 120);
  check(/Click to play/.test(await page.$eval('#cover', (c) => c.textContent)), 'no "Click to play" after the load');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // Installable, by chromium's own checks; then offline, from the service worker.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const install = await cdp.send('Page.getInstallabilityErrors');
  check(install.installabilityErrors.length === 0,
    `not installable: ${install.installabilityErrors.map((e) => e.errorId).join(', ')}`);
  // The site's own files gone from the server too, so that only the worker can serve them.
  fs.rmSync(path.join(dir, 'served/offline'), { recursive: true });
  // Offline through the page's own session: puppeteer's setOfflineMode would ask the game's
  // worker too, whose DevTools agent cannot emulate a network.
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  await waitForLine(page, 'Intro.');
  await waitForState(page, 'playing');
  console.log('offline: the page and the game came from the service worker');
  await page.close();
}

// A phone in both orientations and a small or zoomed window: nothing cut off, nothing over the
// screen. On a touch screen the Enter, Space and Esc buttons are there.
async function layouts(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  for (const v of [{ width: 390, height: 844, touch: true }, { width: 844, height: 390, touch: true },
    { width: 800, height: 600 }, { width: 400, height: 300, deviceScaleFactor: 2 }]) {
    await page.setViewport({ width: v.width, height: v.height, deviceScaleFactor: v.deviceScaleFactor || 1,
      isMobile: !!v.touch, hasTouch: !!v.touch });
    await page.goto(`${base}/site/`);
    await waitForState(page, 'playing');
    if (v.touch) await page.touchscreen.tap(5, 5);
    const faults = await layoutFaults(page);
    const keys = await page.$$eval('#buttons .key', (bs) => bs.filter((b) => b.offsetParent !== null).length);
    console.log(`layout ${v.width}x${v.height}${v.touch ? ' touch' : ''}: ${faults.length} faults, ${keys} key buttons`);
    check(faults.length === 0, `layout ${v.width}x${v.height}: ${faults.join('; ')}`);
    check(keys === (v.touch ? 3 : 0), `layout ${v.width}x${v.height}: ${keys} key buttons shown`);
    await page.screenshot({ path: path.join(dir, `layout-${v.width}x${v.height}.png`) });
  }
  await context.close();
}

// The beacon that level 1's plan puts first: where it lies on the opening view, from the level's
// start cell (its first S) and the map's diamonds of 32x16 pixels.
function planBeacon() {
  const source = fs.readFileSync(path.join(dir, 'levels/level1.txt'), 'utf8').split('\n').filter((l) => !l.startsWith(';'));
  const row = source.findIndex((l) => l.includes('S'));
  const start = { x: 4 * source[row].indexOf('S'), y: 4 * row };
  const plan = fs.readFileSync(path.join(dir, 'levels/level1.plan'), 'utf8');
  const [, bx, by] = plan.match(/^(?:idea )?beacon (\d+) (\d+)/m).map(Number);
  const p = { x: 16 * ((bx - start.x) + (by - start.y)) + 16, y: 8 * ((by - start.y) - (bx - start.x)) };
  check(p.x >= 0 && p.x < W && p.y >= 30 && p.y < H, `level 1's beacon (${bx}, ${by}) is not in the opening view`);
  return p;
}

// Level 1 won by touch alone, on a phone on its side: taps on the page's buttons for the keys,
// a finger held for the beacon and two fingers tapped to put it on the exit, a tap for barriers,
// a drag for a wall, two fingers dragged and a finger at an edge to scroll; then the flock finds
// its way, and level 2 starts.
async function touchWin(browser) {
  const page = await (await browser.createBrowserContext()).newPage();
  const errors = watchErrors(page);
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await page.goto(`${base}/site/`);
  await waitForState(page, 'playing');
  await page.touchscreen.tap(...Object.values(await page.$eval('#cover', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  })));
  const tapKey = async (key) => {
    const b = await page.$(`#buttons [data-key="${key}"]`);
    const r = await b.boundingBox();
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  };
  await tapKey('Enter');
  await waitForLine(page, 'Menu.');
  await tapKey('Enter');
  await framesPass(page, 5);
  await tapKey('Enter');
  await waitForLine(page, 'Game: Map "dat/marrowdale.dat#map1.tga".');
  const opening = await waitForCanvas(page, showsMap, 'level 1 on the canvas');
  const exit = planBeacon();

  // A finger held still: the beacon under it, aside from the flock's way. At once after it, two
  // fingers tapped on the exit: the beacon under the first, where the plan puts it, so that the
  // flock is drawn away from the exit no longer than that, however busy the machine.
  const beaconAt = grassAside(opening, exit, [exit]);
  await fingers(page, cdp, ['touchStart', [beaconAt]]);
  await waitForChange(page, opening, beaconAt, 'a finger held: the beacon');
  await fingers(page, cdp, ['touchEnd', []]);
  const held = await frame(page);
  await fingers(page, cdp, ['touchStart', [exit, { x: exit.x - 40, y: exit.y }]], ['touchEnd', []]);
  await waitForChange(page, held, exit, 'a two-finger tap on the exit: the beacon', 40);
  await frame(page, 'touch_beacon');
  // A tap: barriers.
  const barrierAt = grassAside(opening, exit, [exit, beaconAt]);
  await fingers(page, cdp, ['touchStart', [barrierAt]], ['touchEnd', []]);
  await waitForChange(page, opening, barrierAt, 'a tap: barriers');
  // A drag: a wall along it.
  const from = grassAside(opening, exit, [exit, beaconAt, barrierAt]), to = { x: from.x, y: Math.min(H - 1, from.y + 40) };
  // It starts with a move past the few pixels a still finger may stray, as the drag's first steps.
  const along = (step) => ['touchMove', [{ x: from.x, y: from.y + (to.y - from.y) * step / 8 }]];
  await fingers(page, cdp, ['touchStart', [from]], along(1), along(2), along(3));
  for (let step = 4; step <= 8; step++) {
    await framesPass(page, 1);
    await fingers(page, cdp, along(step));
  }
  await fingers(page, cdp, ['touchEnd', []]);
  await waitForChange(page, opening, to, 'a drag: the end of the wall');
  // None of it scrolled the view: the marks lie where the fingers were.
  const marks = await frame(page, 'touch_marks');
  check(shiftOf(opening, marks, 'x') === 0 && shiftOf(opening, marks, 'y') === 0, 'the view moved while the marks were laid');

  // Two fingers dragged left: the map follows them, the view moves right; a finger at the
  // bottom edge: the view moves down.
  const before = await frame(page);
  await fingers(page, cdp, ['touchStart', [{ x: 400, y: 250 }, { x: 460, y: 250 }]]);
  for (let step = 1; step <= 10; step++) {
    await fingers(page, cdp, ['touchMove', [{ x: 400 - 12 * step, y: 250 }, { x: 460 - 12 * step, y: 250 }]]);
    await framesPass(page, 1);
  }
  await fingers(page, cdp, ['touchEnd', []]);
  await waitForScroll(page, before, 'x', 1, 'two fingers dragged left', 60);
  await scrollInSteps(page, 'y', 1, 8, 'a finger at the bottom edge',
    () => fingers(page, cdp, ['touchStart', [{ x: 320, y: H - 3 }]]), () => fingers(page, cdp, ['touchEnd', []]));

  // The flock on its way: the level ends (the level screen comes), and Enter starts level 2,
  // which only a won level 1 leads to.
  await waitForCanvas(page, (f) => !showsMap(f), 'level 1 ending', 400, 30);
  await frame(page, 'touch_end');
  await tapKey('Enter');
  await waitForLine(page, 'Game: Map "dat/marrowdale.dat#map2.tga".').catch(async (e) => {
    throw new Error(`level 1 was not won by touch: ${e.message}`);
  });
  console.log('touch: level 1 won, level 2 started');
  check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
}

async function main() {
  const browser = await launch();
  try {
    // The long touch game runs beside the others.
    const wanted = (group) => only.length === 0 || only.includes(group.name);
    const touch = wanted(touchWin) ? touchWin(browser).then(() => null, (e) => e) : null;
    for (const group of [desktop, failures, layouts, slowThenOffline])
      if (wanted(group)) await group(browser);
    const touchFault = await touch;
    if (touchFault) throw touchFault;
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
