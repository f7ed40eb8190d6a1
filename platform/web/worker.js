// The game's Web Worker: marrowdale.js, whose end this is, is the script the page starts it with.
// The page sends the canvas (transferred once, as an OffscreenCanvas), the game's WebAssembly and
// datafile, then `start` for each game, and the player's input while one runs; the worker sends
// back the game's progress lines, what the game has done at each of its yields (port.js) and its
// end. Every game of the page is a new instance of the module over the same files and canvas.
var game = null;  // the module of the game running
var files = null; // { wasm, dat } as the page fetched them

// The canvas the game draws into; the browser tests read the game's frames from it.
self.surface = null;

function toPage(message, transfer) {
  postMessage(message, transfer || []);
}

// The game ends by exit(), which Emscripten carries out by throwing its ExitStatus up through
// the animation frame that resumed the game. The page has been told already (onExit): that
// throw is no error.
function isExit(e) {
  return !!e && e.name === 'ExitStatus';
}
self.addEventListener('error', function (e) { if (isExit(e.error)) e.preventDefault(); });
self.addEventListener('unhandledrejection', function (e) { if (isExit(e.reason)) e.preventDefault(); });

function startGame(sampleRate) {
  var settings = {
    surface: self.surface,
    datafile: files.dat,
    wasmBinary: files.wasm,
    sampleRate: sampleRate,
    toPage: toPage,
    print: function (line) { toPage({ print: line }); },
    printErr: function (line) { toPage({ printErr: line }); },
    // The end, with what the game did since its last yield (the keys it took last, say).
    onExit: function (status) {
      game = null;
      toPage({ counters: settings.webPort.counters, sound: [], exit: status });
    },
    onAbort: function (what) {
      game = null;
      toPage({ abort: String(what) });
    },
  };
  game = settings;
  Marrowdale(settings);
}

self.onmessage = function (e) {
  var m = e.data;
  if (m.surface) {
    self.surface = m.surface;
    files = { wasm: m.wasm, dat: m.dat };
  }
  if (m.start) startGame(m.start.sampleRate);
  // Input for a game that has ended, or whose port is not up yet, has no one to go to.
  if (m.input && game && game.webPort) game.webPort.input(m.input);
};
