// The page's side of the game's browser port (platform/web/allegro): the canvas, the keys, the
// mouse and the touch screen queued for the game's next yield, and Web Audio. emcc puts this file
// at the top of the game's module; the page passes canvas, surface and datafile in when it starts
// a game.
Module.webPort = (function () {
  var canvas = Module.canvas;    // the element on the page: where the pointer and fingers are
  var surface = Module.surface;  // what the game draws into, which the canvas shows
  var context = null, image = null, frameAt = 0, frameW = 0, frameH = 0;
  var keyOf = {};    // KeyboardEvent.code -> Allegro scancode
  var held = {};     // scancodes down now
  // Screen pixels; dx, dy not yet taken; `pressed`, buttons that went down since the game last
  // looked, so that a click or a tap shorter than a frame still counts once.
  var mouse = { x: 0, y: 0, buttons: 0, pressed: 0, dx: 0, dy: 0 };
  var exact = { x: 0, y: 0 };  // the pointer's position with the fractions the canvas's scale leaves
  // Scrolling asked for without a mouse pushed against an edge: by a pointer or a finger held
  // beyond or at an edge (push, each -1, 0 or 1), by two fingers dragged (owed, screen pixels).
  var push = { x: 0, y: 0 };
  var owed = { x: 0, y: 0 };
  var audio = null, nextStart = 0, lastPump = 0, owedFrames = 0, audible = false;
  var port = {
    keys: [],        // {scancode, character, down} for the game's next yield
    frames: 0,       // frames presented
    rowsShown: 0,    // rows that changed and went to the canvas
    soundBlocks: 0,  // blocks of mixed sound handed to Web Audio
    soundSamples: 0, // of their samples, those that were not silent
    gameMs: 0,       // time the game had its turn, from a frame that resumed it to its next yield
  };
  var resumedAt = 0;

  // How far a pointer or finger held at an edge scrolls each frame, in screen pixels (the game
  // takes at most 16 sideways and 8 up or down a tick).
  var EDGE_STEP = { x: 8, y: 4 };
  var MOST_STEP = { x: 16, y: 8 };
  // A finger that lands this close to an edge (screen pixels) scrolls that way while it stays.
  var EDGE_BAND = { x: 40, y: 30 };
  var HOLD_MS = 500;   // a finger held still this long is the right button
  var SLOP_PX = 10;    // a finger that moves less than this (page pixels) is still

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
    push.x = push.y = 0;
  }

  // In full screen the browser keeps Esc for itself: it leaves full screen and frees the
  // pointer. Should one reach the page then, it is not the game's either, so that the key that
  // gets the mouse back never also leaves a level.
  function browserKeepsEsc() {
    return !!(document.fullscreenElement || document.pointerLockElement);
  }

  function onKeyDown(e) {
    var scancode = keyOf[e.code];
    if (!scancode) return;
    // The browser keeps its shortcuts (reload, developer tools, ...); F11 is the page's.
    if (!e.ctrlKey && !e.metaKey && !/^F\d+$/.test(e.code)) e.preventDefault();
    if (e.code === 'Escape' && browserKeepsEsc()) return;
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

  // A point on the page in screen pixels, unclamped, and the scale from page to screen pixels.
  function toScreen(clientX, clientY) {
    var r = canvas.getBoundingClientRect();
    if (!r.width || !r.height) return null;
    var sx = surface.width / r.width, sy = surface.height / r.height;
    return { x: (clientX - r.left) * sx, y: (clientY - r.top) * sy, sx: sx, sy: sy };
  }

  function placeAt(p) {
    exact.x = clamp(p.x, surface.width - 1);
    exact.y = clamp(p.y, surface.height - 1);
    mouse.x = Math.floor(exact.x);
    mouse.y = Math.floor(exact.y);
  }

  // -1, 0 or 1: which side of [0, size) v lies beyond.
  function beyond(v, size) {
    return v < 0 ? -1 : v >= size ? 1 : 0;
  }

  // The pointer in screen pixels, mapped back through the canvas's scale and held at its edges.
  // Locked to the canvas (in full screen only) it moves by its movement alone and can be pushed
  // against an edge for as long as the player likes, as on the desktop. Unlocked, a pointer that
  // leaves the canvas across an edge into the margins around it scrolls that way until it comes
  // back or leaves the game's area.
  function onMouseMove(e) {
    var p = toScreen(e.clientX, e.clientY);
    if (!p) return;
    var dx = e.movementX * p.sx, dy = e.movementY * p.sy;
    if (document.pointerLockElement === canvas) {
      placeAt({ x: exact.x + dx, y: exact.y + dy });
      push.x = push.y = 0;
    } else {
      placeAt(p);
      var inStage = canvas.parentNode.contains(e.target);
      push.x = inStage ? beyond(p.x, surface.width) : 0;
      push.y = inStage ? beyond(p.y, surface.height) : 0;
    }
    mouse.dx += dx;
    mouse.dy += dy;
  }

  function onMouseOut(e) {
    if (!e.relatedTarget) push.x = push.y = 0;  // out of the window
  }

  function lockPointer() {
    if (!document.fullscreenElement || document.pointerLockElement === canvas || !canvas.requestPointerLock) return;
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

  // Touch: a tap is the left button, a finger held still for half a second the right one (the
  // beacon), a finger dragged holds the left button down (a wall). A second finger makes it a
  // scroll: the view follows two fingers dragged, and two fingers lifted without moving are a
  // right click where the first one touched. A finger that lands at an edge of the canvas
  // scrolls that way while it stays there.
  var touch = { mode: 'none', id: null, start: null, timer: 0, moved: false, mid: null };

  function fingers(e) {
    var list = [];
    for (var i = 0; i < e.touches.length; i++) list.push(e.touches[i]);
    return list;
  }

  function midpoint(list) {
    return { x: (list[0].clientX + list[1].clientX) / 2, y: (list[0].clientY + list[1].clientY) / 2 };
  }

  function edgePush(p) {
    return {
      x: p.x < EDGE_BAND.x ? -1 : p.x >= surface.width - EDGE_BAND.x ? 1 : 0,
      y: p.y < EDGE_BAND.y ? -1 : p.y >= surface.height - EDGE_BAND.y ? 1 : 0,
    };
  }

  function endTouch() {
    clearTimeout(touch.timer);
    touch.mode = 'none';
    touch.id = null;
    mouse.buttons = 0;
    push.x = push.y = 0;
  }

  function onTouchStart(e) {
    e.preventDefault();
    var list = fingers(e);
    if (list.length >= 2) {
      // A second finger: a scroll or a right click, never a wall or the beacon of the first.
      // Two that land at once: the click goes where the first one touched, as when it came first.
      var first = touch.mode === 'none' && toScreen(list[0].clientX, list[0].clientY);
      if (first) placeAt(first);
      clearTimeout(touch.timer);
      mouse.buttons = 0;
      push.x = push.y = 0;
      if (touch.mode !== 'two') touch.moved = false;
      touch.mode = 'two';
      touch.mid = midpoint(list);
      return;
    }
    var t = list[0], p = toScreen(t.clientX, t.clientY);
    if (!p) return;
    placeAt(p);
    touch.id = t.identifier;
    touch.start = { x: t.clientX, y: t.clientY };
    var side = edgePush(p);
    if (side.x || side.y) {
      touch.mode = 'edge';
      push.x = side.x;
      push.y = side.y;
      return;
    }
    touch.mode = 'pending';
    touch.timer = setTimeout(function () {
      if (touch.mode !== 'pending') return;
      touch.mode = 'held';
      mouse.buttons |= 2;
      mouse.pressed |= 2;
      if (navigator.vibrate) navigator.vibrate(20);
    }, HOLD_MS);
  }

  function onTouchMove(e) {
    e.preventDefault();
    var list = fingers(e);
    if (touch.mode === 'two' && list.length >= 2) {
      var m = midpoint(list), p = toScreen(m.x, m.y);
      if (!p) return;
      if (Math.hypot(m.x - touch.mid.x, m.y - touch.mid.y) > 0) {
        // The map follows the fingers: the view moves the other way.
        owed.x -= (m.x - touch.mid.x) * p.sx;
        owed.y -= (m.y - touch.mid.y) * p.sy;
      }
      if (Math.abs(owed.x) + Math.abs(owed.y) > SLOP_PX) touch.moved = true;
      touch.mid = m;
      return;
    }
    var t = null;
    for (var i = 0; i < list.length; i++) if (list[i].identifier === touch.id) t = list[i];
    if (!t) return;
    var q = toScreen(t.clientX, t.clientY);
    if (!q) return;
    if (touch.mode === 'edge') {
      var side = edgePush(q);
      push.x = side.x;
      push.y = side.y;
      placeAt(q);
      return;
    }
    if (touch.mode === 'pending' && Math.hypot(t.clientX - touch.start.x, t.clientY - touch.start.y) > SLOP_PX) {
      clearTimeout(touch.timer);
      touch.mode = 'wall';
      mouse.buttons |= 1;
      mouse.pressed |= 1;
    }
    placeAt(q);
  }

  function onTouchEnd(e) {
    e.preventDefault();
    if (e.touches.length > 0) return;  // the gesture ends with its last finger
    if (touch.mode === 'pending') mouse.pressed |= 1;       // a tap
    if (touch.mode === 'two' && !touch.moved) mouse.pressed |= 2;  // a two-finger tap
    endTouch();
  }

  function onTouchCancel() {
    mouse.pressed = 0;
    endTouch();
  }

  function listen(target, events, on) {
    Object.keys(events).forEach(function (name) {
      if (on) target.addEventListener(name, events[name], { passive: false });
      else target.removeEventListener(name, events[name], { passive: false });
    });
  }

  port.nameKey = function (code, scancode) {
    keyOf[code] = scancode;
  };

  // A key pressed and let go at once, as the page's buttons give them (KeyboardEvent.code).
  port.tapKey = function (code) {
    var scancode = keyOf[code];
    if (!scancode) return;
    port.keys.push({ scancode: scancode, character: code === 'Space' ? 32 : -1, down: 1 });
    port.keys.push({ scancode: scancode, character: -1, down: 0 });
  };

  port.listenToKeys = function (on) {
    listen(window, { keydown: onKeyDown, keyup: onKeyUp, blur: releaseKeys }, on);
    listen(document, { visibilitychange: onVisibility }, on);
  };

  port.listenToMouse = function (on) {
    listen(window, { mousemove: onMouseMove, mouseup: onMouseUp, blur: releaseButtons }, on);
    listen(document, { mouseout: onMouseOut }, on);
    listen(canvas, {
      mousedown: onMouseDown, contextmenu: noMenu,
      touchstart: onTouchStart, touchmove: onTouchMove, touchend: onTouchEnd, touchcancel: onTouchCancel,
    }, on);
    if (!on) {
      endTouch();
      if (document.pointerLockElement === canvas) document.exitPointerLock();
    }
  };

  port.placeMouse = function (x, y) {
    mouse.x = exact.x = x;
    mouse.y = exact.y = y;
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

  // The RGBA frame lives in the WebAssembly memory at `pixels`; the canvas draws from a view of
  // it, made again only when the memory grows (which replaces its buffer).
  port.openCanvas = function (pixels, w, h) {
    surface.width = w;
    surface.height = h;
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
    port.rowsShown += n;
  };

  port.frameDone = function () {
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

  // Browsers start audio only after the player's first key, click or touch: the page calls this
  // then.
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

// The datafile, fetched by the page, where the game opens it: dat/marrowdale.dat.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/dat');
  FS.writeFile('/dat/marrowdale.dat', Module.datafile);
});
