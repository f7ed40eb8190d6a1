// The page's side of the game's browser port (platform/web/allegro): the canvas, the keys and
// the pointer queued for the game's next yield, and Web Audio. emcc puts this file at the top of
// marrowdale.js; the page sets Module.canvas and Module.datafile before it loads.
Module.webPort = (function () {
  var canvas = Module.canvas;
  var context = null, image = null;
  var keyOf = {};    // KeyboardEvent.code -> Allegro scancode
  var held = {};     // scancodes down now
  // Screen pixels; dx, dy not yet taken; `pressed`, buttons that went down since the game last
  // looked, so that a click shorter than a frame still counts once.
  var mouse = { x: 0, y: 0, buttons: 0, pressed: 0, dx: 0, dy: 0 };
  var exact = { x: 0, y: 0 };  // the pointer's position with the fractions the canvas's scale leaves
  var audio = null, nextStart = 0, lastPump = 0, owedFrames = 0, audible = false;
  var port = {
    keys: [],        // {scancode, character, down} for the game's next yield
    frames: 0,       // frames shown on the canvas
    soundBlocks: 0,  // blocks of mixed sound handed to Web Audio
    soundSamples: 0, // of their samples, those that were not silent
    gameMs: 0,       // time the game had its turn, from a frame that resumed it to its next yield
  };
  var resumedAt = 0;

  // DOM mouse buttons 0, 1, 2 (left, middle, right) as Allegro's bits 1, 4, 2.
  var buttonBit = [1, 4, 2];

  function released(scancode) {
    delete held[scancode];
    port.keys.push({ scancode: scancode, character: -1, down: 0 });
  }

  // Focus went elsewhere: whatever was held comes up, so nothing scrolls or builds on its own.
  function releaseKeys() {
    Object.keys(held).forEach(function (s) { released(Number(s)); });
  }

  function releaseButtons() {
    mouse.buttons = mouse.pressed = 0;
  }

  function onKeyDown(e) {
    var scancode = keyOf[e.code];
    if (!scancode) return;
    // The browser keeps its shortcuts (reload, developer tools, ...).
    if (!e.ctrlKey && !e.metaKey && !/^F\d+$/.test(e.code)) e.preventDefault();
    if (e.repeat || held[scancode]) return;
    held[scancode] = true;
    var character = e.key.length === 1 ? e.key.charCodeAt(0) : -1;
    port.keys.push({ scancode: scancode, character: character, down: 1 });
  }

  function onKeyUp(e) {
    var scancode = keyOf[e.code];
    if (scancode && held[scancode]) released(scancode);
  }

  function onVisibility() {
    if (document.hidden) {
      releaseKeys();
      releaseButtons();
    }
  }

  function clamp(v, high) {
    return Math.min(high, Math.max(0, v));
  }

  // The pointer in screen pixels, mapped back through the canvas's scale and held at its edges,
  // so that a pointer pushed past an edge stays on it and its movement still scrolls. Once a
  // click has locked the pointer to the canvas (Pointer Lock; the game draws its own), it moves by
  // its movement alone and can be pushed against an edge for as long as the player likes, as on
  // the desktop; without the lock, the page's margins give it room.
  function onMouseMove(e) {
    var r = canvas.getBoundingClientRect();
    if (!r.width || !r.height) return;
    var sx = canvas.width / r.width, sy = canvas.height / r.height;
    var dx = e.movementX * sx, dy = e.movementY * sy;
    if (document.pointerLockElement === canvas) {
      exact.x = clamp(exact.x + dx, canvas.width - 1);
      exact.y = clamp(exact.y + dy, canvas.height - 1);
    } else {
      exact.x = clamp((e.clientX - r.left) * sx, canvas.width - 1);
      exact.y = clamp((e.clientY - r.top) * sy, canvas.height - 1);
    }
    mouse.x = Math.floor(exact.x);
    mouse.y = Math.floor(exact.y);
    mouse.dx += dx;
    mouse.dy += dy;
  }

  function lockPointer() {
    if (document.pointerLockElement === canvas || !canvas.requestPointerLock) return;
    var asked = canvas.requestPointerLock();
    // Refused (another window has the focus, or the browser allows none): the margins still serve.
    if (asked && asked.catch) asked.catch(function () {});
  }

  function onMouseDown(e) {
    onMouseMove(e);
    mouse.buttons |= buttonBit[e.button] || 0;
    mouse.pressed |= buttonBit[e.button] || 0;
    lockPointer();
    e.preventDefault();
  }

  function onMouseUp(e) {
    mouse.buttons &= ~(buttonBit[e.button] || 0);
  }

  function noMenu(e) {
    e.preventDefault();
  }

  function listen(target, events, on) {
    Object.keys(events).forEach(function (name) {
      if (on) target.addEventListener(name, events[name]);
      else target.removeEventListener(name, events[name]);
    });
  }

  port.nameKey = function (code, scancode) {
    keyOf[code] = scancode;
  };

  port.listenToKeys = function (on) {
    listen(window, { keydown: onKeyDown, keyup: onKeyUp, blur: releaseKeys }, on);
    listen(document, { visibilitychange: onVisibility }, on);
  };

  port.listenToMouse = function (on) {
    listen(window, { mousemove: onMouseMove, mouseup: onMouseUp, blur: releaseButtons }, on);
    listen(canvas, { mousedown: onMouseDown, contextmenu: noMenu }, on);
    if (!on && document.pointerLockElement === canvas) document.exitPointerLock();
  };

  port.placeMouse = function (x, y) {
    mouse.x = exact.x = x;
    mouse.y = exact.y = y;
  };

  // Whole pixels of movement go to the game; the fractions wait for more.
  port.takeMouse = function () {
    var dx = Math.trunc(mouse.dx), dy = Math.trunc(mouse.dy);
    mouse.dx -= dx;
    mouse.dy -= dy;
    var buttons = mouse.buttons | mouse.pressed;
    mouse.pressed = 0;
    return { x: mouse.x, y: mouse.y, buttons: buttons, dx: dx, dy: dy };
  };

  // The game's yield: it resumes at the browser's next animation frame.
  port.waitForFrame = function () {
    if (resumedAt) port.gameMs += performance.now() - resumedAt;
    return new Promise(function (resume) {
      requestAnimationFrame(function () {
        resumedAt = performance.now();
        resume();
      });
    });
  };

  port.openCanvas = function (w, h) {
    canvas.width = w;
    canvas.height = h;
    context = canvas.getContext('2d', { alpha: false });
    image = context.createImageData(w, h);
  };

  port.showFrame = function (rgba, w, h) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    if (port.frames++ === 0 && Module.onFirstFrame) Module.onFirstFrame();
  };

  port.openSound = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    audio = new Context();
    lastPump = performance.now();
    return audio.sampleRate;
  };

  port.closeSound = function () {
    if (audio) audio.close();
    audio = null;
  };

  // Browsers start audio only after the player's first key or click: the page calls this then.
  port.startSound = function () {
    if (audio && audio.state !== 'running') audio.resume();
  };

  // How many blocks to mix now. While the audio runs, enough to stay a tenth of a second ahead of
  // what plays. Before it starts the voices still play on in time with the game, into nothing.
  port.soundBlocksWanted = function (frames) {
    var now = performance.now();
    var seconds = (now - lastPump) / 1000;
    lastPump = now;
    audible = audio.state === 'running';
    if (!audible) {
      owedFrames = Math.min(owedFrames + seconds * audio.sampleRate, 8 * frames);
      var n = Math.floor(owedFrames / frames);
      owedFrames -= n * frames;
      return n;
    }
    var blockSeconds = frames / audio.sampleRate;
    if (nextStart < audio.currentTime) nextStart = audio.currentTime + blockSeconds;
    return Math.max(0, Math.ceil((0.1 - (nextStart - audio.currentTime)) / blockSeconds));
  };

  // Signed 16-bit stereo, interleaved.
  port.queueSound = function (samples, frames) {
    if (!audible) return;
    var buffer = audio.createBuffer(2, frames, audio.sampleRate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var loud = 0;
    for (var i = 0; i < frames; i++) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
      if (samples[2 * i] || samples[2 * i + 1]) loud++;
    }
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(nextStart);
    nextStart += frames / audio.sampleRate;
    port.soundBlocks++;
    port.soundSamples += loud;
  };

  return port;
})();

// The game ends by exit(), which Emscripten carries out by throwing ExitStatus up through the
// browser callback that resumed the game. The page has been told already (Module.onExit): that
// throw is no error.
(function () {
  function isExit(e) {
    return e instanceof ExitStatus;
  }
  window.addEventListener('error', function (e) { if (isExit(e.error)) e.preventDefault(); });
  window.addEventListener('unhandledrejection', function (e) { if (isExit(e.reason)) e.preventDefault(); });
})();

// The datafile, fetched by the page, where the game opens it: dat/marrowdale.dat.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/dat');
  FS.writeFile('/dat/marrowdale.dat', Module.datafile);
});
