// The game's side of its browser port (platform/web/allegro), in the page's Web Worker: the
// canvas the page handed over, the keys, the pointer and the fingers that the page sends (taken
// at the game's next yield), and the sound blocks that go back to the page for Web Audio. emcc
// puts this file at the top of the game's module; the worker (worker.js) passes in the surface,
// the datafile, the audio's sample rate and `toPage` when it starts a game.
Module.webPort = (function () {
  var surface = Module.surface;  // the page's canvas, drawn from this worker
  var context = null, image = null, frameAt = 0, frameW = 0, frameH = 0;
  var keyOf = {};    // KeyboardEvent.code -> Allegro scancode, for the page
  var keys = [];     // {scancode, character, down} for the game's next yield
  // Screen pixels as the page last placed them; `pressed`, buttons that went down since the game
  // last looked, so that a click or a tap shorter than a frame still counts once; dx, dy not yet
  // taken.
  var mouse = { x: 0, y: 0, buttons: 0, pressed: 0, dx: 0, dy: 0 };
  // Scrolling asked for without a mouse pushed against an edge: by a pointer or a finger held
  // beyond or at an edge (push, each -1, 0 or 1), by two fingers dragged (owed, screen pixels).
  var push = { x: 0, y: 0 };
  var owed = { x: 0, y: 0 };
  var lastPump = 0, owedFrames = 0;
  var sound = [];    // blocks mixed since the last yield, on their way to the page
  // What the page mirrors for itself, its tests and its benchmark, sent at every yield.
  var counters = {
    frames: 0,     // frames presented
    rowsShown: 0,  // rows that changed and went to the canvas
    gameMs: 0,     // time the game had its turn, from a frame that resumed it to its next yield
    keysTaken: 0,  // key events the game has taken of those the page sent
  };
  var resumedAt = 0;
  var port = { counters: counters };

  // How far a pointer or finger held at an edge scrolls each frame, in screen pixels (the game
  // takes at most 16 sideways and 8 up or down a tick).
  var EDGE_STEP = { x: 8, y: 4 };
  var MOST_STEP = { x: 16, y: 8 };

  // The worker's rate of frames where it has its own, else the display's usual one.
  var nextFrame = self.requestAnimationFrame ? self.requestAnimationFrame.bind(self) :
    function (resume) { setTimeout(resume, 1000 / 60); };

  // What the page sends: a key event, or the pointer as it is now with what it added up since.
  port.input = function (m) {
    if (m.key) keys.push(m.key);
    if (!m.mouse) return;
    var p = m.mouse;
    mouse.x = p.x;
    mouse.y = p.y;
    mouse.buttons = p.buttons;
    if (p.unpress) mouse.pressed = 0;
    mouse.pressed |= p.pressed;
    mouse.dx += p.dx;
    mouse.dy += p.dy;
    push.x = p.push.x;
    push.y = p.push.y;
    owed.x += p.owed.x;
    owed.y += p.owed.y;
  };

  port.nameKey = function (code, scancode) {
    keyOf[code] = scancode;
  };

  port.nextKey = function () {
    var e = keys.shift();
    if (e) counters.keysTaken++;
    return e;
  };

  port.listenToKeys = function (on) {
    Module.toPage({ listenToKeys: on, keyOf: keyOf });
  };

  port.listenToMouse = function (on) {
    Module.toPage({ listenToMouse: on });
  };

  // position_mouse(): the page's pointer jumps there too, until the next real movement.
  port.placeMouse = function (x, y) {
    mouse.x = x;
    mouse.y = y;
    Module.toPage({ placeMouse: { x: x, y: y } });
  };

  // What the scroll asked for this frame: owed two-finger movement first, else a held edge.
  function scrollStep(axis) {
    var step = Math.max(-MOST_STEP[axis], Math.min(MOST_STEP[axis], Math.trunc(owed[axis])));
    owed[axis] -= step;
    return step || push[axis] * EDGE_STEP[axis];
  }

  // Whole pixels of movement go to the game; the fractions wait for more. A scroll puts the
  // pointer on the edge it scrolls towards for that frame, pushed outwards, which is how the
  // game scrolls by the mouse.
  port.takeMouse = function () {
    var dx = Math.trunc(mouse.dx), dy = Math.trunc(mouse.dy);
    mouse.dx -= dx;
    mouse.dy -= dy;
    var x = mouse.x, y = mouse.y;
    var sx = scrollStep('x'), sy = scrollStep('y');
    if (sx) { x = sx > 0 ? surface.width - 1 : 0; dx = sx; }
    if (sy) { y = sy > 0 ? surface.height - 1 : 0; dy = sy; }
    var buttons = mouse.buttons | mouse.pressed;
    mouse.pressed = 0;
    return { x: x, y: y, buttons: buttons, dx: dx, dy: dy };
  };

  // The game's yield: the page hears what the game has done and gets the sound mixed since the
  // last one; the game resumes at the worker's next animation frame.
  port.waitForFrame = function () {
    if (resumedAt) counters.gameMs += performance.now() - resumedAt;
    Module.toPage({ counters: counters, sound: sound }, sound.map(function (block) { return block.buffer; }));
    sound = [];
    return new Promise(function (resume) {
      nextFrame(function () {
        resumedAt = performance.now();
        resume();
      });
    });
  };

  // The RGBA frame lives in the WebAssembly memory at `pixels`; the canvas draws from a view of
  // it, made again only when the memory grows (which replaces its buffer). The page's earlier
  // games drew into the same canvas: it is resized only if it has to be, which would clear it.
  port.openCanvas = function (pixels, w, h) {
    if (surface.width !== w) surface.width = w;
    if (surface.height !== h) surface.height = h;
    context = surface.getContext('2d', { alpha: false });
    frameAt = pixels;
    frameW = w;
    frameH = h;
    image = null;
  };

  port.showRows = function (first, n) {
    if (!image || image.data.buffer !== HEAPU8.buffer)
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, frameAt, frameW * frameH * 4), frameW, frameH);
    context.putImageData(image, 0, 0, 0, first, frameW, n);
    counters.rowsShown += n;
  };

  port.frameDone = function () {
    counters.frames++;
  };

  // The page's Web Audio rate, 0 where it has none.
  port.openSound = function () {
    lastPump = performance.now();
    return Module.sampleRate;
  };

  // How many blocks to mix now: as many as the wall clock says have played since the last time
  // (the page keeps them a little ahead of what plays), at most eight after a long pause. Before
  // the player's first click or key, when the page's audio has not started, the voices still
  // play on in time with the game, and the page lets their blocks go.
  port.soundBlocksWanted = function (frames) {
    var now = performance.now();
    owedFrames = Math.min(owedFrames + (now - lastPump) / 1000 * Module.sampleRate, 8 * frames);
    lastPump = now;
    var n = Math.floor(owedFrames / frames);
    owedFrames -= n * frames;
    return n;
  };

  // Signed 16-bit stereo, interleaved: a copy goes to the page.
  port.queueSound = function (samples) {
    sound.push(samples.slice());
  };

  return port;
})();

// The datafile, fetched by the page, where the game opens it: dat/marrowdale.dat.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/dat');
  FS.writeFile('/dat/marrowdale.dat', Module.datafile);
});
