// Level packs in the game's page, in Debian's chromium: packs.js BASE DIR, as browser.js is run
// (BASE/with-workshop/ is the whole site, BASE/site/ the game alone as the portal's zip holds it,
// DIR/levels our level sources). A pack shared by its link plays: the page names the pack and
// offers it to the workshop, the game gets the datafile with the pack's maps, byte for byte, and
// the pack's first level (a short walk) is won with the beacon put on its exit, after which level
// 2 starts. The zip's page plays the same link without offering the workshop it lacks. A cut, an
// altered and a hostile link each give the message, and our own levels play.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, framesPass, press } = require('./chromium');

const [base, dir] = process.argv.slice(2);
const W = 640, H = 480;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The game page of `site` opened on `fragment`, once the game shows its first frame.
async function openGame(browser, fragment, site = 'site') {
  const page = await (await browser.createBrowserContext()).newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width: 800, height: 660 });
  await page.goto(`${base}/${site}/#${fragment}`);
  await page.waitForFunction(() => document.body.dataset.state === 'playing', { timeout: 60000 }).catch(async () => {
    throw new Error(`#${fragment.slice(0, 40)}...: the game did not start: ${await page.evaluate(() => document.body.innerText)}`);
  });
  return page;
}

// What the page says of the pack, and the hash of the datafile it gave the game.
function pageState(page) {
  return page.evaluate(async () => {
    const note = document.getElementById('pack-note');
    const workshop = note.querySelector('a[href^="workshop.html"]');
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', marrowdale.datafile));
    return {
      shown: !note.hidden, pack: note.dataset.pack, kind: note.dataset.kind, text: note.textContent,
      workshop: workshop && workshop.getAttribute('href'),
      datafile: Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join(''),
    };
  });
}

async function waitForLine(page, line, seconds) {
  await page.waitForFunction((line) => document.getElementById('log').textContent.split('\n').includes(line),
    { timeout: seconds * 1000 }, line).catch(async () => {
    throw new Error(`no line '${line}' within ${seconds} s; the log:\n${await page.$eval('#log', (l) => l.textContent)}`);
  });
}

// The right button at screen pixel (x, y), through the canvas's scale, held a few frames.
async function beaconAt(page, x, y) {
  const r = await page.$eval('#screen', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  await page.mouse.move(r[0] + (x + 0.5) * r[2] / W, r[1] + (y + 0.5) * r[3] / H);
  await page.mouse.down({ button: 'right' });
  await framesPass(page, 3);
  await page.mouse.up({ button: 'right' });
}

// Where the middle of a level's first exit (2x2 map pixels) shows on the opening view, whose
// top-left corner is the start cell: cell (x, y) from the start at 16 (dx + dy) + 16, 8 (dy - dx).
function exitOnScreen(rows) {
  const find = (ch) => { const r = rows.findIndex((row) => row.includes(ch)); return { x: 4 * rows[r].indexOf(ch), y: 4 * r }; };
  const start = find('S'), exit = find('E');
  const dx = exit.x + 4 - start.x, dy = exit.y + 4 - start.y;
  return { x: 16 * (dx + dy) + 16, y: 8 * (dy - dx) };
}

async function main() {
  const packs = await import(pathToFileURL(path.join(__dirname, '../../tools/workshop/pack.js')));
  const site = path.join(dir, 'served/site');
  const shipped = new Uint8Array(fs.readFileSync(path.join(site, fs.readdirSync(site).find((f) => /^marrowdale\..*\.dat$/.test(f)))));
  const count = packs.datafileRows(shipped).length;
  const sources = Array.from({ length: count }, (_, i) => fs.readFileSync(path.join(dir, `levels/level${i + 1}.txt`), 'utf8'));
  const ours = await packs.shippedPack(shipped, sources);
  const walk = packs.parseLevelSource(fs.readFileSync(path.join(__dirname, '../packs/short_walk.txt'), 'utf8'));
  const pack = { name: 'Ada’s <b>short</b> walks', levels: [walk, ...ours.levels.slice(1)] };
  const link = await packs.encodePackLink(pack);
  const expected = sha256(await packs.packDatafile(pack, shipped));

  const browser = await launch();
  try {
    // The shared pack: named (as text, never as markup), offered to the workshop by the same
    // fragment, its datafile the one the module writes.
    const page = await openGame(browser, link, 'with-workshop');
    const state = await pageState(page);
    check(state.shown && state.pack === 'playing', `the page does not say a pack is playing: ${state.text}`);
    check(state.text.includes(`Playing the level pack ${pack.name}`), `the pack's name is not shown: ${state.text}`);
    check(state.workshop === `workshop.html#${link}`, `the workshop link is ${state.workshop}`);
    check(state.datafile === expected, 'the game got another datafile than the pack\'s');
    // The game's checks that the page ran, over the pack's datafile, one with map 3 made 0 pixels
    // wide (its picture lies plain after its name, type and sizes) and one cut short inside the
    // font (a list cut short is sound to the game; the objects past its end are missing).
    const faults = await page.evaluate(async (levels) => {
      const files = JSON.parse(document.getElementById('files').textContent);
      const check = await (await import(`./${files.checkJs.name}`)).default({ locateFile: () => files.checkWasm.name });
      const run = (bytes) => {
        const at = check._malloc(bytes.length);
        check.HEAPU8.set(bytes, at);
        const fault = check._datafile_check(at, bytes.length, levels);
        check._free(at);
        return fault;
      };
      const dat = marrowdale.datafile, narrow = dat.slice();
      const name = new TextDecoder('latin1').decode(dat).indexOf('map3.tga');
      narrow.fill(0, name + 8 + 12 + 12, name + 8 + 12 + 14);
      return [run(dat), run(narrow), run(dat.subarray(0, 1000))];
    }, pack.levels.length);
    check(JSON.stringify(faults) === '[0,5,2]', `the game's checks in the page gave ${faults}, not 0, 5 and 2`);
    await page.screenshot({ path: path.join(dir, 'packs-playing.png') });
    console.log(`packs: the link of ${link.length} characters plays the pack, its datafile byte for byte`);

    // Its first level won: the beacon on the exit, and level 2 follows by itself.
    await page.click('#cover');
    await waitForLine(page, 'Menu.', 30);
    await press(page, 'Enter');
    await framesPass(page, 5);
    await press(page, 'Enter');
    await waitForLine(page, 'Game: Map "dat/marrowdale.dat#map1.tga".', 30);
    await waitForLine(page, 'Loading tiles.', 30);
    await framesPass(page, 10);
    const exit = exitOnScreen(walk.rows);
    await beaconAt(page, exit.x, exit.y);
    await waitForLine(page, 'Game: Map "dat/marrowdale.dat#map2.tga".', 150);
    check(page.errors.length === 0, `page errors: ${page.errors.join(' | ')}`);
    console.log('packs: the pack\'s level 1 won, level 2 started');
    await page.browserContext().close();

    // The zip's page: the same pack plays, and no link leads to the workshop that is not there.
    const portal = await openGame(browser, link);
    const alone = await pageState(portal);
    check(alone.pack === 'playing' && alone.text.includes(pack.name), `the zip's page: ${alone.text}`);
    check(alone.datafile === expected, 'the zip\'s page gave the game another datafile than the pack\'s');
    check(!/workshop/i.test(alone.text) && alone.workshop === null, `the zip's page offers the workshop: ${alone.text}`);
    const missing = await portal.evaluate(async () => (await fetch('workshop.html')).status);
    check(missing === 404, `the zip's site answers ${missing} for workshop.html`);
    check(portal.errors.length === 0, `the zip's page: page errors: ${portal.errors.join(' | ')}`);
    console.log(`packs: the zip's page plays the pack and says "${alone.text}"`);
    await portal.browserContext().close();

    // Bad links: the message, and our own datafile as shipped.
    const body = link.slice('pack1.'.length);
    const flipped = body.slice(0, 40) + (body[40] === 'A' ? 'B' : 'A') + body.slice(41);
    // Length and checksum made to fit four bytes that are no deflate stream, as a forger would.
    const junk = Buffer.from([1, 2, 3, 4]), header = Buffer.alloc(8);
    header.writeUInt32BE(junk.length, 0);
    header.writeUInt32BE(packs.crc32(junk), 4);
    const hostile = 'pack1.' + Buffer.concat([header, junk]).toString('base64url');
    for (const [what, fragment, kind] of [
      ['a link cut short', link.slice(0, link.length >> 1), 'cut'],
      ['an altered link', 'pack1.' + flipped, 'altered'],
      ['a hostile link', hostile, 'foreign'],
    ]) {
      const bad = await openGame(browser, fragment);
      const s = await pageState(bad);
      check(s.shown && s.pack === 'refused' && s.kind === kind, `${what}: ${s.pack} ${s.kind}: ${s.text}`);
      check(/could not be opened: .+ Playing Marrowdale's own levels instead\./.test(s.text), `${what}: ${s.text}`);
      check(s.datafile === sha256(shipped), `${what}: the game did not get our own datafile`);
      check(bad.errors.length === 0, `${what}: page errors: ${bad.errors.join(' | ')}`);
      await bad.screenshot({ path: path.join(dir, `packs-${kind}.png`) });
      console.log(`packs: ${what}: "${s.text}"`);
      await bad.browserContext().close();
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
