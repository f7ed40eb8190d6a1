// The game's code for the workshop's workers (difficulty-worker.js, view-worker.js): started
// headless on the game's datafile with one slot's map painted in; the other maps are ours as
// shipped, since a worker looks at one level only.
import { packDatafile, shippedPack } from './pack.js';

// files: the site's file names the page was given; rows: the map; slot: its place in the pack;
// compiled: the game's WebAssembly as the page compiled it once for all its workers.
export async function startGame(files, rows, slot, compiled) {
  const shipped = new Uint8Array(await (await fetch(files.dat.name)).arrayBuffer());
  const pack = await shippedPack(shipped);
  pack.levels[slot].rows = rows;
  const datafile = await packDatafile(pack, shipped);
  const { default: WorkshopGame } = await import(`./${files.gameJs.name}`);
  // The game's progress lines and the hand's misses are for the playtest's terminal, not here.
  const game = await WorkshopGame({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
    print: () => {},
    printErr: () => {},
  });
  game.FS.mkdir('/dat');
  game.FS.writeFile('/dat/marrowdale.dat', datafile);
  game.FS.chdir('/');
  if (!game.ccall('game_start', 'number', [], []))
    throw new Error('the game could not start without a display');
  return game;
}
