// Debian's chromium, headless, as the browser tests and the web benchmark drive it, and the ways
// they wait on the game: by frames it has presented, never by the clock, so that a busy machine
// only makes them slower.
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
  const start = await page.evaluate(() => Module.webPort.frames);
  await page.waitForFunction((start, n) => Module.webPort.frames >= start + n, { timeout: 120000, polling: 10 },
    start, n).catch(async () => {
    const now = await page.evaluate(() => [Module.webPort.frames, document.body.dataset.state]);
    throw new Error(`the game presented ${now[0] - start} of ${n} frames in 120 s (the page: ${now[1]})`);
  });
}

// Until the game has taken every key event queued for it.
function keysTaken(page) {
  return page.waitForFunction(() => Module.webPort.keys.length === 0, { timeout: 120000, polling: 10 })
    .catch(async () => {
      const now = await page.evaluate(() => [JSON.stringify(Module.webPort.keys), document.body.dataset.state]);
      throw new Error(`the game did not take its keys in 120 s: ${now[0]} (the page: ${now[1]})`);
    });
}

// A key pressed and let go; then until the game has taken both (the last key may end it). The
// keys the game reads from its buffer (Enter, Space, Esc) go down and up at once, as a quick
// finger does.
async function press(page, key) {
  await page.keyboard.down(key);
  await page.keyboard.up(key);
  await keysTaken(page);
}

module.exports = { launch, framesPass, keysTaken, press };
