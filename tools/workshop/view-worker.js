// The game's own view of the painted level, away from the page: the level started as the game
// opens it, and a frame drawn by the game's code wherever the page scrolls. The page starts a
// new worker for every new map and ends the old one.
//
// The page posts { files, rows, slot, compiled } once (compiled: the game's WebAssembly), then { x, y } (the plane point at the frame's
// top-left pixel) as it scrolls; the worker posts { x, y, width, height, rgba } for the first
// frame (where the game opens the level) and for each place asked, or { error }.
import { startGame } from './game-worker.js';

let game = null;
let wanted = null;  // the place asked for last, drawn once the game has started

function draw({ x, y }) {
  const width = game.ccall('view_width', 'number', [], []), height = game.ccall('view_height', 'number', [], []);
  const at = game.ccall('view_draw', 'number', ['number', 'number'], [x, y]);
  const rgba = game.HEAPU8.slice(at, at + width * height * 4);
  postMessage({ x, y, width, height, rgba }, [rgba.buffer]);
}

async function open({ files, rows, slot, compiled }) {
  game = await startGame(files, rows, slot, compiled);
  if (!game.ccall('view_open', 'number', ['number'], [slot + 1]))
    throw new Error(`no level ${slot + 1} in the game`);
  draw(wanted || { x: game.ccall('view_x_now', 'number', [], []), y: game.ccall('view_y_now', 'number', [], []) });
}

onmessage = ({ data }) => {
  if (data.files) {
    open(data).catch((error) => postMessage({ error: error.message }));
  } else {
    wanted = data;
    if (game) draw(data);
  }
};
