// The page's side of the game's browser port: the keys, the mouse and the touch screen, read from
// the page's events and sent to the game's worker (platform/web/port.js takes them at the game's
// next yield), and Web Audio, which a worker does not have, for the blocks of sound the game
// mixes there. index.html makes one for the page's life: makePagePort(canvas, send, counters),
// where send(message) posts to the worker and counters is what the page shows of the game.
function makePagePort(canvas, send, counters) {
  'use strict';
  var W = canvas.width, H = canvas.height;  // the game's screen, in screen pixels
  var keyOf = {};    // KeyboardEvent.code -> Allegro scancode, as the game named them
  var held = {};     // scancodes down now
  // Screen pixels; dx, dy and `pressed` (buttons that went down), added up since the last message
  // to the worker, which adds them up in turn until the game looks.
  var mouse = { x: 0, y: 0, buttons: 0, pressed: 0, dx: 0, dy: 0 };
  var unpress = false;  // buttons pressed and not yet taken by the game are to be forgotten
  var exact = { x: 0, y: 0 };  // the pointer's position with the fractions the canvas's scale leaves
  // Scrolling asked for without a mouse pushed against an edge: by a pointer or a finger held
  // beyond or at an edge (push, each -1, 0 or 1), by two fingers dragged (owed, screen pixels
  // since the last message).
  var push = { x: 0, y: 0 };
  var owed = { x: 0, y: 0 };
  var Context = window.AudioContext || window.webkitAudioContext;
  var audio = Context ? new Context() : null, nextStart = 0;
  var port = { sampleRate: audio ? audio.sampleRate : 0 };

  // A finger that lands this close to an edge (screen pixels) scrolls that way while it stays.
  var EDGE_BAND = { x: 40, y: 30 };
  var HOLD_MS = 500;   // a finger held still this long is the right button
  var SLOP_PX = 10;    // a finger that moves less than this (page pixels) is still
  // Sound is queued this far ahead of what plays (seconds), and never further than the most.
  var SOUND_LEAD = 0.1, SOUND_MOST_AHEAD = 0.3;

  // DOM mouse buttons 0, 1, 2 (left, middle, right) as Allegro's bits 1, 4, 2.
  var buttonBit = [1, 4, 2];

  function sendKey(scancode, character, down) {
    counters.keysSent++;
    send({ input: { key: { scancode: scancode, character: character, down: down } } });
  }

  // The pointer as it is now, with the movement, the presses and the scrolling added up since
  // the last time.
  function sendMouse() {
    send({ input: { mouse: { x: mouse.x, y: mouse.y, buttons: mouse.buttons, pressed: mouse.pressed,
      unpress: unpress, dx: mouse.dx, dy: mouse.dy, push: { x: push.x, y: push.y }, owed: { x: owed.x, y: owed.y } } } });
    mouse.pressed = mouse.dx = mouse.dy = 0;
    owed.x = owed.y = 0;
    unpress = false;
  }

  function released(scancode) {
    delete held[scancode];
    sendKey(scancode, -1, 0);
  }

  // Focus went elsewhere: whatever was held comes up, so nothing scrolls or builds on its own.
  function releaseKeys() {
    Object.keys(held).forEach(function (s) { released(Number(s)); });
  }

  function releaseButtons() {
    mouse.buttons = mouse.pressed = 0;
    unpress = true;
    push.x = push.y = 0;
    sendMouse();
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
    sendKey(scancode, e.key.length === 1 ? e.key.charCodeAt(0) : -1, 1);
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
    var sx = W / r.width, sy = H / r.height;
    return { x: (clientX - r.left) * sx, y: (clientY - r.top) * sy, sx: sx, sy: sy };
  }

  function placeAt(p) {
    exact.x = clamp(p.x, W - 1);
    exact.y = clamp(p.y, H - 1);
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
  function movedTo(e) {
    var p = toScreen(e.clientX, e.clientY);
    if (!p) return;
    var dx = e.movementX * p.sx, dy = e.movementY * p.sy;
    if (document.pointerLockElement === canvas) {
      placeAt({ x: exact.x + dx, y: exact.y + dy });
      push.x = push.y = 0;
    } else {
      placeAt(p);
      var inStage = canvas.parentNode.contains(e.target);
      push.x = inStage ? beyond(p.x, W) : 0;
      push.y = inStage ? beyond(p.y, H) : 0;
    }
    mouse.dx += dx;
    mouse.dy += dy;
  }

  function onMouseMove(e) {
    movedTo(e);
    sendMouse();
  }

  function onMouseOut(e) {
    if (e.relatedTarget) return;  // still in the window
    push.x = push.y = 0;
    sendMouse();
  }

  function lockPointer() {
    if (!document.fullscreenElement || document.pointerLockElement === canvas || !canvas.requestPointerLock) return;
    var asked = canvas.requestPointerLock();
    // Refused (another window has the focus, or the browser allows none): the margins still serve.
    if (asked && asked.catch) asked.catch(function () {});
  }

  function onMouseDown(e) {
    movedTo(e);
    mouse.buttons |= buttonBit[e.button] || 0;
    mouse.pressed |= buttonBit[e.button] || 0;
    sendMouse();
    lockPointer();
    e.preventDefault();
  }

  function onMouseUp(e) {
    mouse.buttons &= ~(buttonBit[e.button] || 0);
    sendMouse();
  }

  function noMenu(e) {
    e.preventDefault();
  }

  // Touch: a tap is the left button, a finger held still for half a second the right one (the
  // beacon), a finger dragged holds the left button down (a wall). A second finger makes it a
  // scroll: the view follows two fingers dragged, and two fingers lifted without moving are a
  // right click where the first one touched. A finger that lands at an edge of the canvas
  // scrolls that way while it stays there.
  var touch = { mode: 'none', id: null, start: null, timer: 0, travel: 0, mid: null };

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
      x: p.x < EDGE_BAND.x ? -1 : p.x >= W - EDGE_BAND.x ? 1 : 0,
      y: p.y < EDGE_BAND.y ? -1 : p.y >= H - EDGE_BAND.y ? 1 : 0,
    };
  }

  function endTouch() {
    clearTimeout(touch.timer);
    touch.mode = 'none';
    touch.id = null;
    mouse.buttons = 0;
    push.x = push.y = 0;
  }

  function touchStarted(e) {
    var list = fingers(e);
    if (list.length >= 2) {
      // A second finger: a scroll or a right click, never a wall or the beacon of the first.
      // Two that land at once: the click goes where the first one touched, as when it came first.
      var first = touch.mode === 'none' && toScreen(list[0].clientX, list[0].clientY);
      if (first) placeAt(first);
      clearTimeout(touch.timer);
      mouse.buttons = 0;
      push.x = push.y = 0;
      if (touch.mode !== 'two') touch.travel = 0;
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
      sendMouse();
      if (navigator.vibrate) navigator.vibrate(20);
    }, HOLD_MS);
  }

  function touchMoved(e) {
    var list = fingers(e);
    if (touch.mode === 'two' && list.length >= 2) {
      var m = midpoint(list), p = toScreen(m.x, m.y);
      if (!p) return;
      // The map follows the fingers: the view moves the other way.
      owed.x -= (m.x - touch.mid.x) * p.sx;
      owed.y -= (m.y - touch.mid.y) * p.sy;
      touch.travel += Math.hypot((m.x - touch.mid.x) * p.sx, (m.y - touch.mid.y) * p.sy);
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

  function touchEnded(e) {
    if (e.touches.length > 0) return;  // the gesture ends with its last finger
    if (touch.mode === 'pending') mouse.pressed |= 1;       // a tap
    if (touch.mode === 'two' && touch.travel <= SLOP_PX) mouse.pressed |= 2;  // a two-finger tap
    endTouch();
  }

  // Each touch event changes the pointer, then the worker hears of it.
  function onTouch(handle) {
    return function (e) {
      e.preventDefault();
      handle(e);
      sendMouse();
    };
  }

  function onTouchCancel() {
    mouse.pressed = 0;
    unpress = true;
    endTouch();
    sendMouse();
  }

  function listen(target, events, on) {
    Object.keys(events).forEach(function (name) {
      if (on) target.addEventListener(name, events[name], { passive: false });
      else target.removeEventListener(name, events[name], { passive: false });
    });
  }

  var keyEvents = { keydown: onKeyDown, keyup: onKeyUp, blur: releaseKeys };
  var mouseEvents = { mousemove: onMouseMove, mouseup: onMouseUp, blur: releaseButtons };
  var canvasEvents = {
    mousedown: onMouseDown, contextmenu: noMenu, touchstart: onTouch(touchStarted),
    touchmove: onTouch(touchMoved), touchend: onTouch(touchEnded), touchcancel: onTouchCancel,
  };

  // The game's keyboard came up (with the keys it knows) or went. Either way no key is held for
  // it: a key that ended the last game may have been let go after its keyboard went.
  port.listenToKeys = function (on, names) {
    if (on) keyOf = names;
    held = {};
    listen(window, keyEvents, on);
    listen(document, { visibilitychange: onVisibility }, on);
  };

  port.listenToMouse = function (on) {
    listen(window, mouseEvents, on);
    listen(document, { mouseout: onMouseOut }, on);
    listen(canvas, canvasEvents, on);
    if (!on) {
      endTouch();
      if (document.pointerLockElement === canvas) document.exitPointerLock();
    }
  };

  // A key pressed and let go at once, as the page's buttons give them (KeyboardEvent.code).
  port.tapKey = function (code) {
    var scancode = keyOf[code];
    if (!scancode) return;
    sendKey(scancode, code === 'Space' ? 32 : -1, 1);
    sendKey(scancode, -1, 0);
  };

  // The game put the pointer there.
  port.placeMouse = function (x, y) {
    mouse.x = exact.x = x;
    mouse.y = exact.y = y;
  };

  // Browsers start audio only after the player's first key, click or touch: the page calls this
  // then.
  port.startSound = function () {
    if (audio && audio.state !== 'running') audio.resume();
  };

  // A block of the game's sound (signed 16-bit stereo, interleaved), queued after the last. One
  // that would start late starts a little ahead instead; one that would start too far ahead
  // (after the game caught up on a long pause) is let go. Before the audio runs, every block is.
  port.queueSound = function (samples) {
    if (!audio || audio.state !== 'running') return;
    var frames = samples.length / 2;
    if (nextStart < audio.currentTime) nextStart = audio.currentTime + SOUND_LEAD;
    if (nextStart > audio.currentTime + SOUND_MOST_AHEAD) return;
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
    counters.soundBlocks++;
    counters.soundSamples += loud;
  };

  return port;
}
