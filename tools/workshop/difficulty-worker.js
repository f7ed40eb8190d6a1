// The level's difficulty, away from the page: the playtest's newcomer and its population play the
// painted level, in the real game's code built to WebAssembly, and the figures are posted after
// every game. The page starts a new worker for every new map and ends the old one, so a worker
// plays one map only.
//
// The page posts { files, rows, slot, games, compiled }: the site's file names, the map to play,
// its slot (its number in the pack is slot + 1: the game times and the players read a level by
// it), how many games of each, and the game's WebAssembly compiled. The worker posts after each round, one game of each,
//   { played, games, levelSeconds, newcomer: { first, three, median200 }, population: { first, three } }
// (first, three: games won at the first attempt and within three; median200: the newcomer's
// median seconds to the 200th save over its won games, null before one is won), or { error }.
// The newcomer plays seeds 1, 2, ...; the population members 1, 2, ... The game's draws come from
// the browser's C library, so the games are others than the playtest's on the desktop with the
// same numbers: the shares agree as samples do, not game for game.
import { startGame } from './game-worker.js';

function median(values) {
  if (!values.length) return null;
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// A moment for the page's message to end this worker before the next round.
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

async function play({ files, rows, slot, games, compiled }) {
  const game = await startGame(files, rows, slot, compiled);
  const level = slot + 1;
  const newcomer = { first: 0, three: 0, median200: null }, population = { first: 0, three: 0 };
  const wins = [];
  let levelSeconds = 0;
  for (let n = 1; n <= games; n++) {
    const answer = game.ccall('difficulty_newcomer', 'string', ['number', 'number'], [level, n]);
    const [attempt, seconds200, seconds] = answer.split(' ').map(Number);
    newcomer.first += attempt === 1;
    newcomer.three += attempt !== 0;
    if (attempt) wins.push(seconds200);
    newcomer.median200 = median(wins);
    levelSeconds = seconds;
    const member = game.ccall('difficulty_member', 'number', ['number', 'number'], [level, n]);
    population.first += member === 1;
    population.three += member !== 0;
    postMessage({ played: n, games, levelSeconds, newcomer, population });
    await pause();
  }
}

onmessage = (event) => {
  play(event.data).catch((error) => postMessage({ error: error.message }));
};
