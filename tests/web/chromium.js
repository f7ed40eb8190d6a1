// Debian's chromium, headless, as the browser tests and the web benchmark drive it.
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--no-first-run', '--mute-audio'],
  });
}

// A key held as long as a player would, so that the game's 60 Hz polling sees it.
async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(120);
  await page.keyboard.up(key);
  await sleep(120);
}

module.exports = { launch, press, sleep };
