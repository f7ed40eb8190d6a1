// The level workshop in headless chromium: workshop.js SITE_URL DIR
// A small level painted with the mouse over the map, a trap corner that leaks marked where it is
// and then fixed, undo and redo; the players' figures come for the level without faults, stop
// while it has one and come again once it is fixed; a pack with a fault is neither played nor
// shared; the level seen as the game shows it. Then the pack's share link, its Play, the workshop opened from the link, and the two
// downloads: every one holds the painted map. DIR receives the page as PNGs and the downloads.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch } = require('./chromium');

const [site, dir] = process.argv.slice(2);

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// The page's view of the pack and the faults of the level shown.
function faults(page) {
  return page.$$eval('#faults li.fault', (items) => items.map((li) => ({
    row: Number(li.dataset.row), col: Number(li.dataset.col), text: li.textContent,
  })));
}

function slotNotes(page) {
  return page.$$eval('#slots small', (notes) => notes.map((n) => n.textContent));
}

// Until the faults shown satisfy `pass`.
async function waitForFaults(page, pass, what) {
  const until = Date.now() + 30000;
  for (;;) {
    const now = await faults(page);
    if (pass(now)) return now;
    if (Date.now() > until) throw new Error(`${what}: the faults shown are ${JSON.stringify(now)}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The middle of map pixel (c, r) on the page, the map scrolled to show it.
async function pixelPoint(page, c, r) {
  return page.evaluate((c, r) => {
    const canvas = document.getElementById('map');
    const z = canvas.width / 64;
    const board = document.getElementById('board');
    board.scrollTo({ left: c * z - board.clientWidth / 2, top: r * z - board.clientHeight / 2, behavior: 'instant' });
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (c + 0.5) * z, y: box.top + (r + 0.5) * z };
  }, c, r);
}

// A stroke with the chosen tool and kind from pixel a to pixel b.
async function stroke(page, kind, tool, a, b = a) {
  await page.click(`[data-symbol="${kind}"]`);
  await page.click(`[data-tool="${tool}"]`);
  const from = await pixelPoint(page, a.c, a.r);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  const to = await pixelPoint(page, b.c, b.r);
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
}

// Until the players' figures for the map as it stands have come: at least one game of each.
async function waitForFigures(page, what) {
  await page.waitForFunction(() => Number(document.body.dataset.played) > 0 ||
    /could not/.test(document.getElementById('difficulty-note').textContent), { timeout: 120000 })
    .catch(() => { throw new Error(`${what}: no figures in 120 s`); });
  const cells = await page.$$eval('#difficulty td[id]', (tds) => Object.fromEntries(tds.map((td) => [td.id, td.textContent])));
  const note = await page.$eval('#difficulty-note', (n) => n.textContent);
  for (const id of ['newcomer-first', 'newcomer-three', 'population-first', 'population-three'])
    check(/^\d+ %$/.test(cells[id]), `${what}: ${id} shows "${cells[id]}" (${note})`);
  return cells;
}

// The colour of the canvas at map pixel (c, r) shifted by (dx, dy) screen pixels.
function canvasColour(page, c, r, dx = 0, dy = 0) {
  return page.evaluate((c, r, dx, dy) => {
    const canvas = document.getElementById('map');
    const z = canvas.width / 64;
    const x = Math.floor(c * z + z / 2 + dx), y = Math.floor(r * z + z / 2 + dy);
    return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  }, c, r, dx, dy);
}

// The game's view of the painted level: a frame of the game's own drawing where the level opens,
// and another after a drag.
async function gameView(page) {
  const look = () => page.$eval('#game-view', (c) => {
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      sum = (sum * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) % 1000000007;
    }
    return { frames: Number(c.dataset.frames || 0), colours: colours.size, sum };
  });
  await page.click('[data-view="game"]');
  await page.waitForFunction(() => Number(document.getElementById('game-view').dataset.frames) >= 1, { timeout: 60000 });
  const first = await look();
  check(first.colours > 100 && await page.$eval('#map', (m) => m.hidden), `the game's view: ${JSON.stringify(first)}`);
  await page.screenshot({ path: path.join(dir, 'workshop-game-view.png') });
  const box = await (await page.$('#game-view')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 4, box.y + box.height / 4, { steps: 5 });
  await page.mouse.up();
  await page.waitForFunction((n) => Number(document.getElementById('game-view').dataset.frames) > n, { timeout: 60000 }, first.frames);
  check((await look()).sum !== first.sum, "a drag did not scroll the game's view");
  await page.click('[data-view="flat"]');
}

// Until DIR/NAME exists and has stopped growing.
async function downloaded(name) {
  const file = path.join(dir, name);
  let size = -1;
  for (const until = Date.now() + 30000; !fs.existsSync(file) || fs.statSync(file).size !== size;) {
    check(Date.now() < until, `${name} was not downloaded`);
    size = fs.existsSync(file) ? fs.statSync(file).size : -1;
    await new Promise((r) => setTimeout(r, 200));
  }
  return file;
}

// The painted pack leaves the workshop four ways; each holds the same maps, the painted one first.
async function packOut(browser, page) {
  const packs = await import(path.join(__dirname, '../../tools/workshop/pack.js'));
  await page.click('#pack-name', { clickCount: 3 });
  await page.keyboard.type('Corner test');
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('share-link').hidden, { timeout: 30000 });
  const link = await page.$eval('#share-link', (i) => i.value);
  check(link.startsWith(`${site}/#`), `the share link is ${link}`);
  const pack = await packs.decodePackLink(link.slice(link.indexOf('#') + 1));
  const maps = JSON.stringify(pack.levels.map((l) => l.rows));
  check(pack.name === 'Corner test' && pack.levels[0].rows[14][14] === 'S' && pack.levels[0].rows[12][22] === '~' &&
    pack.levels[0].rows[13][23] === '^', "the link does not hold the painted map");

  // A reload brings the work back: the page keeps the pack in its own address.
  await page.waitForFunction((fragment) => location.hash === `#${fragment}`, { timeout: 30000 }, link.slice(link.indexOf('#') + 1))
    .catch(() => { throw new Error('the workshop does not keep the pack in its address'); });
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('share-link').hidden, { timeout: 30000 });
  check(await page.$eval('#share-link', (i) => i.value) === link, 'the reloaded workshop makes another link');

  // Play opens the game page with the pack, as the link does: the tab it opens, not whatever
  // else the browser started meanwhile (a service worker, on a busy machine).
  const opened = browser.waitForTarget((t) => t.type() === 'page' && t.opener() === page.target(), { timeout: 60000 });
  await page.click('#play');
  const game = await (await opened).page();
  await game.waitForFunction(() => document.getElementById('pack-note')?.dataset.pack, { timeout: 60000 });
  const said = await game.$eval('#pack-note', (n) => n.textContent);
  check(/Playing the level pack Corner test/.test(said), `the game page says "${said}"`);
  await game.close();

  // The workshop opened from the link holds the same pack: its own link is the same.
  const again = await browser.newPage();
  await again.setViewport({ width: 1280, height: 720 });
  await again.goto(`${site}/workshop.html#${link.slice(link.indexOf('#') + 1)}`);
  await again.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
  await again.click('#share');
  await again.waitForFunction(() => !document.getElementById('share-link').hidden, { timeout: 30000 });
  check(await again.$eval('#share-link', (i) => i.value) === link, 'the workshop opened from the link makes another link');
  await again.close();

  // A link damaged on the way is told, and our own levels are there to paint.
  const damaged = await browser.newPage();
  await damaged.goto(`${site}/workshop.html#${link.slice(link.indexOf('#') + 1, -8)}`);
  await damaged.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
  const told = await damaged.$eval('#pack-note', (n) => n.textContent);
  check(/could not be opened/.test(told) && await damaged.$eval('#pack-name', (i) => i.value) === 'Marrowdale',
    `a damaged link: "${told}"`);
  await damaged.close();

  // The downloads: the datafile's maps and the level sources' are the link's.
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: path.resolve(dir) });
  await page.click('#download-datafile');
  const datafile = new Uint8Array(fs.readFileSync(await downloaded('marrowdale.dat')));
  check(JSON.stringify(packs.datafileRows(datafile)) === maps, "the datafile's maps are not the pack's");
  await page.click('#download-sources');
  const zip = await downloaded('Corner-test.zip');
  const unpacked = path.join(dir, 'sources');
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, unpacked]);
  const sources = [1, 2, 3, 4, 5, 6, 7].map((n) => packs.parseLevelSource(
    fs.readFileSync(path.join(unpacked, 'Corner-test', `level${n}.txt`), 'utf8')));
  check(JSON.stringify(sources.map((l) => l.rows)) === maps, "the sources' maps are not the pack's");
  check(sources[0].name === pack.levels[0].name && sources[1].idea === pack.levels[1].idea, "the sources' names and ideas");
  console.log('workshop: the link, Play, the workshop from the link, the datafile and the sources hold the painted pack');
}

async function main() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(`${site}/workshop.html`);
    await page.waitForFunction(() => document.body.dataset.state !== 'loading', { timeout: 60000 });
    check(await page.evaluate(() => document.body.dataset.state) === 'ready',
      `the workshop did not start: ${await page.$eval('#status', (s) => s.textContent)}`);

    // Our seven levels keep every rule, as levelcheck says of their sources.
    const notes = await slotNotes(page);
    check(notes.length === 7 && notes.every((n) => n === 'no faults'), `our levels' slots say ${JSON.stringify(notes)}`);
    check(await page.$eval('#level-name', (i) => i.value) === 'the beacon', "level 1's name is not read from its source");

    // A small level on level 1's map: all water, a field of grass, the start and an exit beside it.
    await stroke(page, '~', 'rectangle', { c: 0, r: 0 }, { c: 63, r: 63 });
    let now = await waitForFaults(page, (f) => f.some((x) => /no start/.test(x.text)), 'a map with no start');
    check(now.every((f) => f.row === -1), 'the missing start is marked at a place');
    await stroke(page, '.', 'rectangle', { c: 10, r: 10 }, { c: 30, r: 30 });
    await stroke(page, 'S', 'pencil', { c: 14, r: 14 });
    await stroke(page, 'E', 'pencil', { c: 14, r: 19 }, { c: 15, r: 19 });
    // A trap field behind water, walled in on every side.
    await stroke(page, '~', 'rectangle', { c: 22, r: 12 }, { c: 27, r: 17 });
    await stroke(page, '^', 'rectangle', { c: 23, r: 13 }, { c: 26, r: 16 });
    await waitForFaults(page, (f) => f.length === 0, 'the small level');
    // The exit lies beside the start: every newcomer wins at once, with the time to spare.
    await page.waitForFunction(() => Number(document.body.dataset.played) >= 3, { timeout: 120000 });
    const figures = await waitForFigures(page, 'the small level');
    check(figures['newcomer-first'] === '100 %' && /^\d:\d\d of 5:00$/.test(figures['time-left']),
      `the small level's figures: ${JSON.stringify(figures)}`);
    await page.screenshot({ path: path.join(dir, 'workshop-painted.png') });

    // Grass diagonal to the field's corner: the fault is listed and ringed there.
    await stroke(page, '.', 'pencil', { c: 22, r: 12 });
    now = await waitForFaults(page, (f) => f.length === 1, 'grass at the trap field\'s corner');
    check(now[0].row === 12 && now[0].col === 22 && /corner/.test(now[0].text), `the corner fault: ${JSON.stringify(now)}`);
    check(await page.$eval('#fault-count', (s) => s.textContent) === '(1)', 'the fault is not counted');
    check((await slotNotes(page))[0] === '1 fault', 'the slot does not say its level has a fault');
    const ring = await canvasColour(page, 22, 12, -(await page.$eval('#map', (m) => m.width / 64)) / 2 - 2, 0);
    check(ring[0] > 200 && ring[1] < 80 && ring[2] > 100, `no ring beside the fault's pixel: ${ring}`);
    check(await page.$eval('#play', (b) => b.disabled) && await page.$eval('#share', (b) => b.disabled) &&
      /Level 1 has faults/.test(await page.$eval('#pack-note', (n) => n.textContent)), 'a pack with a fault can be played or shared');
    await page.waitForFunction(() => /faults are fixed/.test(document.getElementById('difficulty-note').textContent),
      { timeout: 30000 }).catch(() => { throw new Error('the players go on with a level that has a fault'); });
    check(await page.evaluate(() => document.body.dataset.played) === '0', 'figures shown for a level with a fault');
    await page.screenshot({ path: path.join(dir, 'workshop-fault.png') });

    // Water there instead: fixed. Undo brings the fault back, redo takes it away again.
    await stroke(page, '~', 'pencil', { c: 22, r: 12 });
    await waitForFaults(page, (f) => f.length === 0, 'the corner made water');
    await waitForFigures(page, 'the corner made water');
    await page.click('#undo');
    await waitForFaults(page, (f) => f.length === 1 && f[0].row === 12 && f[0].col === 22, 'undo');
    await page.click('#redo');
    await waitForFaults(page, (f) => f.length === 0, 'redo');
    check(JSON.stringify(await canvasColour(page, 22, 12)) === JSON.stringify(await canvasColour(page, 27, 17)),
      'the corner is not painted as the water beside it');

    // A flood fill of the grass with blocks stops at the water and leaves the start and the exit.
    const water = JSON.stringify(await canvasColour(page, 31, 31));
    const start = JSON.stringify(await canvasColour(page, 14, 14));
    const grass = JSON.stringify(await canvasColour(page, 30, 30));
    await stroke(page, '#', 'fill', { c: 11, r: 11 });
    let block;
    for (const until = Date.now() + 30000; (block = JSON.stringify(await canvasColour(page, 30, 30))) === grass;)
      check(Date.now() < until, 'the fill never showed');
    check(block !== water && JSON.stringify(await canvasColour(page, 11, 11)) === block &&
      JSON.stringify(await canvasColour(page, 31, 31)) === water && JSON.stringify(await canvasColour(page, 14, 14)) === start,
    'the fill did not stop at the water, or painted over the start');

    await gameView(page);

    check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
    console.log('workshop: a small level painted, a trap corner marked and fixed, seen as in the game');
    await packOut(browser, page);
    check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
