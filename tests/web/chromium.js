// Debian's chromium, headless, as the browser tests and the web benchmark drive it, and the ways
// they wait on the game: by frames it has presented, never by the clock, so that a busy machine
// only makes them slower. The page shows what the game in its worker has done (frames, keys
// taken, ...) in window.marrowdale.
const puppeteer = require('puppeteer-core');

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 600000,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--no-first-run', '--mute-audio',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows'],
  });
}

// Until the game has presented n more frames (each after its ticks had their turn).
async function framesPass(page, n) {
  const start = await page.evaluate(() => marrowdale.frames);
  await page.waitForFunction((start, n) => marrowdale.frames >= start + n, { timeout: 120000, polling: 10 },
    start, n).catch(async () => {
    const now = await page.evaluate(() => [marrowdale.frames, document.body.dataset.state]);
    throw new Error(`the game presented ${now[0] - start} of ${n} frames in 120 s (the page: ${now[1]})`);
  });
}

// Until the game has taken every key event the page sent it, or has ended (a key that ends it
// may reach its worker before the key's release, which then finds no game to take it).
function keysTaken(page) {
  return page.waitForFunction(() => marrowdale.keysTaken === marrowdale.keysSent || document.body.dataset.state === 'ended',
    { timeout: 120000, polling: 10 })
    .catch(async () => {
      const now = await page.evaluate(() => [marrowdale.keysTaken, marrowdale.keysSent, document.body.dataset.state]);
      throw new Error(`the game took ${now[0]} of ${now[1]} key events in 120 s (the page: ${now[2]})`);
    });
}

// The page's worker that runs the game, where its canvas is (self.surface).
async function gameWorker(page) {
  for (;;) {
    const [worker] = page.workers();
    if (worker) return worker;
    await new Promise((created) => page.once('workercreated', created));
  }
}

// A key pressed and let go; then until the game has taken both (or the first ended it). The
// keys the game reads from its buffer (Enter, Space, Esc) go down and up at once, as a quick
// finger does.
async function press(page, key) {
  await page.keyboard.down(key);
  await page.keyboard.up(key);
  await keysTaken(page);
}

module.exports = { launch, framesPass, keysTaken, press, gameWorker };
