// The level workshop: our levels, or the pack of a link, as slots, each painted on its 64x64 map
// with the game's legend, its faults found by the level compiler's own rules at every stroke, the
// players' figures coming from a worker; the pack played, shared and downloaded.
import { History, SIDE, floodFill, linePixels, paintPixels, rectangle } from './paint.js';
import { loadRules } from './rules.js';
import { datafileRows, decodePackLink, encodePackLink, formatLevelSource, packDatafile, shippedPack } from './pack.js';
import { storedZip } from './zip.js';

const files = JSON.parse(document.getElementById('files').textContent);
const canvas = document.getElementById('map');
const board = document.getElementById('board');
const ZOOMS = [4, 6, 8, 10, 12, 16, 24];

const state = {
  pack: null,        // { name, levels }: each level's rows are its history's
  histories: [],     // one per slot
  faults: [],        // per slot: what the rules said of its map as it stands
  slot: 0,
  tool: 'pencil',
  symbol: '~',
  zoom: 10,
  view: 'flat',      // 'flat' or 'game'
  stroke: null,      // the stroke being drawn: { tool, from, last, base, rows }
  pointer: null,     // the map pixel under the pointer
  flash: null,       // a fault's pixel picked in the list, shown for a moment
};
let rules = null;
let legend = [];     // [{ symbol, code, colour }] from the game's legend
let shipped = null;  // the game's datafile as shipped
let gameCode = null; // the game's WebAssembly for the workers, compiled once: a worker only instantiates it

const KIND_NAMES = { '.': 'grass', S: 'start', '~': 'water', '#': 'block', E: 'exit', _: 'void', '^': 'trap' };

function level() {
  return state.pack.levels[state.slot];
}

function rows() {
  return state.stroke ? state.stroke.rows : state.histories[state.slot].now;
}

function tell(text) {
  document.getElementById('status').textContent = text;
}

// ---- Faults ----

function check(slot) {
  const map = slot === state.slot && state.stroke ? state.stroke.rows : state.histories[slot].now;
  state.faults[slot] = rules.check(map, slot + 1);
}

function faultsOf(slot) {
  return state.faults[slot].filter((f) => f.kind === 'fault');
}

function showFaults() {
  const list = document.getElementById('faults');
  const all = state.faults[state.slot];
  list.replaceChildren(...all.map((f) => {
    const item = document.createElement('li');
    item.className = f.kind;
    item.dataset.row = f.row;
    item.dataset.col = f.col;
    const where = f.row >= 0 ? `row ${f.row + 1}, column ${f.col + 1}: ` : '';
    item.textContent = `${f.kind === 'warning' ? 'warning: ' : ''}${where}${f.message}`;
    if (f.row >= 0) item.addEventListener('click', () => showPixel(f.row, f.col));
    return item;
  }));
  if (!all.length) {
    const item = document.createElement('li');
    item.className = 'none';
    item.textContent = 'None: the map keeps every rule.';
    list.append(item);
  }
  const n = faultsOf(state.slot).length;
  document.getElementById('fault-count').textContent = n ? `(${n})` : '';
  document.body.dataset.faults = n;
  showSlots();
}

// Scrolls the map to a fault's pixel and rings it for a moment.
function showPixel(row, col) {
  const z = state.zoom;
  board.scrollTo({ left: col * z - board.clientWidth / 2, top: row * z - board.clientHeight / 2 });
  state.flash = { row, col };
  draw();
  setTimeout(() => { state.flash = null; draw(); }, 1200);
}

// ---- Drawing the map ----

const picture = document.createElement('canvas');
picture.width = picture.height = SIDE;

function draw() {
  const colour = Object.fromEntries(legend.map((k) => [k.symbol, k.colour]));
  const pc = picture.getContext('2d');
  const image = pc.createImageData(SIDE, SIDE);
  rows().forEach((row, r) => {
    for (let c = 0; c < SIDE; c++) {
      const hex = parseInt((colour[row[c]] || '#ff00ff').slice(1), 16);
      const at = (r * SIDE + c) * 4;
      image.data.set([hex >> 16, (hex >> 8) & 255, hex & 255, 255], at);
    }
  });
  pc.putImageData(image, 0, 0);

  const z = state.zoom;
  if (canvas.width !== SIDE * z) canvas.width = canvas.height = SIDE * z;
  const g = canvas.getContext('2d');
  g.imageSmoothingEnabled = false;
  g.drawImage(picture, 0, 0, SIDE * z, SIDE * z);
  if (z >= 8) {
    g.strokeStyle = 'rgba(0, 0, 0, 0.18)';
    g.lineWidth = 1;
    g.beginPath();
    for (let i = 1; i < SIDE; i++) {
      g.moveTo(i * z + 0.5, 0);
      g.lineTo(i * z + 0.5, SIDE * z);
      g.moveTo(0, i * z + 0.5);
      g.lineTo(SIDE * z, i * z + 0.5);
    }
    g.stroke();
  }
  // Each fault ringed where it is; a warning in amber.
  for (const f of state.faults[state.slot]) {
    if (f.row < 0) continue;
    g.lineWidth = 2;
    g.strokeStyle = f.kind === 'fault' ? '#ff2a8a' : '#ffc020';
    g.strokeRect(f.col * z - 2, f.row * z - 2, z + 4, z + 4);
    g.beginPath();
    g.arc(f.col * z + z / 2, f.row * z + z / 2, z * 1.6, 0, 2 * Math.PI);
    g.stroke();
  }
  if (state.flash) {
    g.lineWidth = 3;
    g.strokeStyle = '#ffffff';
    g.strokeRect(state.flash.col * z - 4, state.flash.row * z - 4, z + 8, z + 8);
  }
  if (state.pointer && !state.stroke) {
    g.lineWidth = 1;
    g.strokeStyle = '#ffffff';
    g.strokeRect(state.pointer.c * z + 0.5, state.pointer.r * z + 0.5, z - 1, z - 1);
  }
}

// ---- Painting ----

function pixelAt(event) {
  const box = canvas.getBoundingClientRect();
  return {
    c: Math.floor((event.clientX - box.left) / (box.width / SIDE)),
    r: Math.floor((event.clientY - box.top) / (box.height / SIDE)),
  };
}

// What the stroke has made so far, from the map as it was when the stroke began.
function strokeRows(stroke, at) {
  if (stroke.tool === 'rectangle') return rectangle(stroke.base, stroke.from, at, state.symbol);
  if (stroke.tool === 'fill') return floodFill(stroke.base, at, state.symbol);
  return paintPixels(stroke.rows, linePixels(stroke.last, at), state.symbol);
}

// A change of the map checks it and shows it at the next frame, however many came before it.
let pending = false;
function changed() {
  if (pending) return;
  pending = true;
  requestAnimationFrame(() => {
    pending = false;
    check(state.slot);
    showFaults();
    draw();
  });
}

canvas.addEventListener('pointerdown', (event) => {
  if (event.button !== 0 || !rules) return;
  event.preventDefault();
  canvas.setPointerCapture(event.pointerId);
  const at = pixelAt(event);
  const base = state.histories[state.slot].now;
  state.stroke = { tool: state.tool, from: at, last: at, base, rows: base };
  state.stroke.rows = strokeRows(state.stroke, at);
  if (state.tool === 'fill') endStroke();
  else changed();
});

canvas.addEventListener('pointermove', (event) => {
  const at = pixelAt(event);
  state.pointer = at;
  showUnderPointer();
  if (!state.stroke) {
    draw();
    return;
  }
  state.stroke.rows = strokeRows(state.stroke, at);
  state.stroke.last = at;
  changed();
});

canvas.addEventListener('pointerup', () => { if (state.stroke) endStroke(); });
canvas.addEventListener('pointercancel', () => { if (state.stroke) endStroke(); });
canvas.addEventListener('pointerleave', () => { state.pointer = null; showUnderPointer(); draw(); });

function endStroke() {
  state.histories[state.slot].push(state.stroke.rows);
  state.stroke = null;
  mapChanged();
}

// The level's map is another now (a stroke, an undo, a redo, another slot): its faults at once,
// and the newcomer starts anew on it.
function mapChanged() {
  level().rows = state.histories[state.slot].now;
  check(state.slot);
  showFaults();
  draw();
  showHistory();
  restartWorkers();
  remember();
}

// The pack is kept in the page's own address as its link, a moment after each change, so that a
// reload (or the address bookmarked) brings the work back. A pack that cannot make a link yet (a
// level with no start, a name with a colon) leaves the last one there.
const REMEMBER_MS = 500;
let rememberTimer = null;
function remember() {
  clearTimeout(rememberTimer);
  rememberTimer = setTimeout(() => {
    encodePackLink(currentPack()).then((fragment) => history.replaceState(null, '', `#${fragment}`), () => {});
  }, REMEMBER_MS);
}

// The workers' games and frames of the map before are stale at once, and are ended and started
// anew on this map once the stroke has been shown and the painter has paused a moment: ending a
// busy worker and starting one is costly, and a quick run of strokes then costs one start.
const RESTART_MS = 250;
let restartTimer = null;
const staleWorkers = [];
function restartWorkers() {
  staleWorkers.push(...[worker, view.worker].filter(Boolean));
  worker = view.worker = null;
  showDifficulty('The players start again on the map as it is now…');
  clearTimeout(restartTimer);
  restartTimer = setTimeout(() => {
    for (const w of staleWorkers.splice(0)) w.terminate();
    startDifficulty();
    if (state.view === 'game') startView();
  }, RESTART_MS);
}

// ---- Difficulty ----

// Games of the newcomer and of the population on each map, as many as make test plays of the
// newcomer; the first figures come after one of each.
const GAMES = 100;
let worker = null;

function clock(seconds) {
  const s = Math.round(seconds);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

function showDifficulty(note, figures = null) {
  document.getElementById('difficulty-note').textContent = note;
  const share = (n) => (figures ? `${Math.round((100 * n) / figures.played)} %` : '');
  const median = figures?.newcomer.median200;
  const shown = {
    'newcomer-first': share(figures?.newcomer.first),
    'newcomer-three': share(figures?.newcomer.three),
    'population-first': share(figures?.population.first),
    'population-three': share(figures?.population.three),
    'median-200': !figures ? '' : median === null ? 'none won' : clock(median),
    'time-left': figures && median !== null ? `${clock(figures.levelSeconds - median)} of ${clock(figures.levelSeconds)}` : '',
  };
  for (const [id, text] of Object.entries(shown)) document.getElementById(id).textContent = text;
  document.body.dataset.played = figures ? figures.played : 0;
}

// Ends the games on the map before and, if this one has no fault, starts them on it.
function startDifficulty() {
  if (worker) worker.terminate();
  worker = null;
  if (faultsOf(state.slot).length) {
    showDifficulty('The players try the level once its faults are fixed.');
    return;
  }
  const mine = new Worker('difficulty-worker.js', { type: 'module' });
  worker = mine;
  showDifficulty(`The newcomer and the population start playing the level: ${GAMES} games each…`);
  mine.onmessage = ({ data }) => {
    if (worker !== mine) return;
    if (data.error) {
      showDifficulty(`The players could not play: ${data.error}`);
      return;
    }
    const note = data.played < data.games ? `Played ${data.played} of ${data.games} games each, and playing on…`
      : `Played ${data.games} games each (a learner tries up to three times).`;
    showDifficulty(note, data);
  };
  mine.onerror = (event) => {
    if (worker === mine) showDifficulty(`The players could not play: ${event.message || 'the worker failed'}`);
  };
  mine.postMessage({ files, rows: state.histories[state.slot].now, slot: state.slot, games: GAMES, compiled: gameCode });
}

function showUnderPointer() {
  const p = state.pointer;
  const line = document.getElementById('under-pointer');
  if (!p || p.c < 0 || p.c >= SIDE || p.r < 0 || p.r >= SIDE) {
    line.textContent = '';
    return;
  }
  const here = state.faults[state.slot].find((f) => f.row === p.r && f.col === p.c);
  line.textContent = `row ${p.r + 1}, column ${p.c + 1}: ${KIND_NAMES[rows()[p.r][p.c]]}` + (here ? ` (${here.kind})` : '');
}

// ---- The game's own view ----

// Shown instead of the flat map when chosen: the game's frame of the level as painted, drawn in a
// worker of its own; a drag or the arrow keys scroll it. One frame is asked for at a time.
const gameView = document.getElementById('game-view');
const view = { worker: null, place: null, asking: false, next: null, drag: null };

function showView(kind) {
  state.view = kind;
  choose('data-view', kind);
  canvas.hidden = kind !== 'flat';
  gameView.hidden = kind !== 'game';
  if (kind === 'game') startView();
  else stopView();
}

function stopView() {
  if (view.worker) view.worker.terminate();
  view.worker = null;
}

function startView() {
  stopView();
  if (faultsOf(state.slot).some((f) => f.row === -1 || /start/.test(f.message))) {
    tell('The game shows a level with one start only: fix the map first.');
    return;
  }
  const mine = new Worker('view-worker.js', { type: 'module' });
  view.worker = mine;
  view.asking = true;
  view.next = null;
  mine.onmessage = ({ data }) => {
    if (view.worker !== mine) return;
    view.asking = false;
    if (data.error) {
      tell(`The game's view could not be drawn: ${data.error}`);
      return;
    }
    gameView.width = data.width;
    gameView.height = data.height;
    gameView.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(data.rgba.buffer), data.width, data.height), 0, 0);
    tell('');
    view.place = { x: data.x, y: data.y };
    gameView.dataset.frames = Number(gameView.dataset.frames || 0) + 1;
    if (view.next) ask(view.next);
  };
  mine.postMessage({ files, rows: state.histories[state.slot].now, slot: state.slot, compiled: gameCode });
  if (view.place) mine.postMessage(view.place);
}

function ask(place) {
  if (view.asking || !view.worker) {
    view.next = place;
    return;
  }
  view.next = null;
  view.asking = true;
  view.worker.postMessage(place);
}

function scrollView(dx, dy) {
  const from = view.next || view.place;
  if (from) ask({ x: Math.round(from.x + dx), y: Math.round(from.y + dy) });
}

gameView.addEventListener('pointerdown', (event) => {
  gameView.setPointerCapture(event.pointerId);
  view.drag = { x: event.clientX, y: event.clientY };
});
gameView.addEventListener('pointermove', (event) => {
  if (!view.drag) return;
  const scale = gameView.width / gameView.getBoundingClientRect().width;
  scrollView((view.drag.x - event.clientX) * scale, (view.drag.y - event.clientY) * scale);
  view.drag = { x: event.clientX, y: event.clientY };
});
gameView.addEventListener('pointerup', () => { view.drag = null; });
gameView.addEventListener('pointercancel', () => { view.drag = null; });

// ---- Tools, history, zoom ----

function choose(attribute, value) {
  for (const b of document.querySelectorAll(`[${attribute}]`))
    b.setAttribute('aria-checked', String(b.getAttribute(attribute) === value));
}

function setTool(tool) {
  state.tool = tool;
  choose('data-tool', tool);
}

function setKind(symbol) {
  state.symbol = symbol;
  choose('data-symbol', symbol);
}

function showHistory() {
  document.getElementById('undo').disabled = !state.histories[state.slot].past.length;
  document.getElementById('redo').disabled = !state.histories[state.slot].future.length;
}

function undo() {
  if (!state.stroke && state.histories[state.slot].undo()) mapChanged();
}

function redo() {
  if (!state.stroke && state.histories[state.slot].redo()) mapChanged();
}

function zoom(step) {
  const i = Math.max(0, Math.min(ZOOMS.length - 1, ZOOMS.indexOf(state.zoom) + step));
  state.zoom = ZOOMS[i];
  document.getElementById('zoom-level').textContent = `${state.zoom}x`;
  draw();
}

function buildKinds() {
  const box = document.getElementById('kinds');
  box.replaceChildren(...legend.map((k) => {
    const b = document.createElement('button');
    b.dataset.symbol = k.symbol;
    b.setAttribute('role', 'radio');
    b.title = `${KIND_NAMES[k.symbol]} (${k.symbol})`;
    const swatch = document.createElement('i');
    swatch.style.background = k.colour;
    b.append(swatch, KIND_NAMES[k.symbol] || k.symbol);
    b.addEventListener('click', () => setKind(k.symbol));
    return b;
  }));
}

document.querySelectorAll('[data-tool]').forEach((b) => b.addEventListener('click', () => setTool(b.dataset.tool)));
document.querySelectorAll('[data-view]').forEach((b) => b.addEventListener('click', () => showView(b.dataset.view)));
document.getElementById('undo').addEventListener('click', undo);
document.getElementById('redo').addEventListener('click', redo);
document.getElementById('zoom-in').addEventListener('click', () => zoom(1));
document.getElementById('zoom-out').addEventListener('click', () => zoom(-1));

document.addEventListener('keydown', (event) => {
  if (event.target.closest('input, textarea')) return;
  const key = event.key.toLowerCase();
  if ((event.ctrlKey || event.metaKey) && key === 'z') event.shiftKey ? redo() : undo();
  else if ((event.ctrlKey || event.metaKey) && key === 'y') redo();
  else if (event.ctrlKey || event.metaKey || event.altKey) return;
  else if (state.view === 'game' && event.key.startsWith('Arrow')) {
    const step = 64;
    scrollView({ ArrowLeft: -step, ArrowRight: step }[event.key] || 0, { ArrowUp: -step, ArrowDown: step }[event.key] || 0);
  } else if (key === 'v') showView(state.view === 'flat' ? 'game' : 'flat');
  else if (key === 'p') setTool('pencil');
  else if (key === 'r') setTool('rectangle');
  else if (key === 'f') setTool('fill');
  else if (key === '+' || key === '=') zoom(1);
  else if (key === '-') zoom(-1);
  else if (legend.some((k) => k.symbol === event.key)) setKind(event.key);
  else return;
  event.preventDefault();
});

// ---- The pack's slots and the level's text ----

function showSlots() {
  const box = document.getElementById('slots');
  box.replaceChildren(...state.pack.levels.map((l, i) => {
    const b = document.createElement('button');
    b.setAttribute('aria-current', String(i === state.slot));
    const faults = faultsOf(i).length;
    b.classList.toggle('faulty', faults > 0);
    const title = document.createElement('span');
    title.textContent = `${i + 1}. ${l.name || 'no name'}`;
    const note = document.createElement('small');
    note.textContent = faults ? `${faults} fault${faults > 1 ? 's' : ''}` : 'no faults';
    b.append(title, note);
    b.addEventListener('click', () => openSlot(i));
    return b;
  }));
  showPackState();
}

function openSlot(i) {
  if (i !== state.slot) view.place = null;
  state.slot = i;
  document.getElementById('level-name').value = level().name;
  document.getElementById('level-idea').value = level().idea;
  mapChanged();
}

document.getElementById('level-name').addEventListener('input', (event) => {
  level().name = event.target.value;
  showSlots();
  remember();
});
document.getElementById('level-idea').addEventListener('input', (event) => {
  level().idea = event.target.value;
  remember();
});
document.getElementById('pack-name').addEventListener('input', (event) => {
  state.pack.name = event.target.value;
  remember();
});

// The level being made becomes the pack's first, the others keep their order after it: the
// game then opens with it. Its rules are those of a first level.
document.getElementById('first').addEventListener('click', () => {
  const move = (list) => list.unshift(...list.splice(state.slot, 1));
  move(state.pack.levels);
  move(state.histories);
  state.faults = state.pack.levels.map(() => []);
  state.pack.levels.forEach((_, i) => check(i));
  openSlot(0);
});

// ---- The pack: play, share, download ----

// The pack as it stands, each level's map from its history.
function currentPack() {
  return {
    name: state.pack.name,
    levels: state.pack.levels.map((l, i) => ({ name: l.name, idea: l.idea, rows: state.histories[i].now })),
  };
}

function notePack(text) {
  document.getElementById('pack-note').textContent = text;
}

// A pack with a faulty level is neither played nor shared, nor taken to the desktop.
function showPackState() {
  const faulty = state.pack.levels.map((_, i) => i + 1).filter((n) => faultsOf(n - 1).length);
  for (const id of ['play', 'share', 'download-datafile']) document.getElementById(id).disabled = faulty.length > 0;
  notePack(faulty.length ? `Level${faulty.length > 1 ? 's' : ''} ${faulty.join(', ')} ${faulty.length > 1 ? 'have' : 'has'} ` +
    'faults: fix them to play, share or download the pack.' : '');
  document.getElementById('share-link').hidden = true;
}

// The game page's address with the pack in its fragment: a share link, and the way Play goes in.
async function packLink() {
  return new URL(`./#${await encodePackLink(currentPack())}`, location.href).href;
}

function save(bytes, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

// A file name from the pack's name: letters, digits, '-' and '_' only.
function fileStem() {
  return state.pack.name.replace(/[^A-Za-z0-9_-]+/g, '-').replace(/^-+|-+$/g, '') || 'pack';
}

// Runs a button's work; what goes wrong (a name the pack cannot hold, say) is told beside them.
function packButton(id, work) {
  document.getElementById(id).addEventListener('click', () => {
    notePack('');
    work().catch((error) => notePack(`${error.message}.`));
  });
}

// Play opens the game page in a tab of its own, so that the workshop keeps its work; the tab is
// opened at the click, before the link is made, as browsers let only a click open one.
packButton('play', async () => {
  const tab = window.open('', '_blank');
  try {
    tab.location.href = await packLink();
  } catch (error) {
    tab.close();
    throw error;
  }
});

packButton('share', async () => {
  const link = await packLink();
  const field = document.getElementById('share-link');
  field.value = link;
  field.hidden = false;
  field.select();
  const copied = await navigator.clipboard?.writeText(link).then(() => true, () => false);
  notePack(copied ? 'The link is copied: it holds the whole pack.' : 'Copy the link below: it holds the whole pack.');
});

// The datafile is read back before it is handed over: the maps in it are the pack's, in order.
packButton('download-datafile', async () => {
  const pack = currentPack();
  const datafile = await packDatafile(pack, shipped);
  if (JSON.stringify(datafileRows(datafile)) !== JSON.stringify(pack.levels.map((l) => l.rows)))
    throw new Error("the pack's maps did not come out of the datafile as they went in");
  save(datafile, 'marrowdale.dat');
  notePack('Put marrowdale.dat in place of the game\'s own (the README says where).');
});

// The sources in a folder named after the pack: `make datafile LEVELS=FOLDER` packs them.
packButton('download-sources', async () => {
  const pack = currentPack();
  const stem = fileStem();
  save(storedZip(pack.levels.map((l, i) => ({ name: `${stem}/level${i + 1}.txt`, text: formatLevelSource(l, i + 1) }))),
    `${stem}.zip`);
});

// ---- Start ----

async function fetchBytes(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

async function fetchText(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return response.text();
}

async function start() {
  const [loaded, datafile, sources, code] = await Promise.all([
    loadRules(files),
    fetchBytes(files.dat.name),
    Promise.all(files.levels.map(fetchText)),
    fetchBytes(files.gameWasm.name).then((bytes) => WebAssembly.compile(bytes)),
  ]);
  gameCode = code;
  rules = loaded;
  legend = rules.legend();
  shipped = datafile;
  state.pack = await shippedPack(datafile, sources);
  // A pack's link (the game page's "open it in the workshop") opens that pack; one that cannot
  // be opened is told, and our own levels are there to paint.
  let refused = '';
  const fragment = location.hash.replace(/^#/, '');
  if (fragment) {
    try {
      const linked = await decodePackLink(fragment);
      if (linked.levels.length !== state.pack.levels.length)
        throw new Error(`it holds ${linked.levels.length} levels; the game plays ${state.pack.levels.length}`);
      state.pack = linked;
    } catch (error) {
      refused = `This link could not be opened: ${error.message}. Here are Marrowdale's own levels.`;
    }
  }
  state.histories = state.pack.levels.map((l) => new History(l.rows));
  state.faults = state.pack.levels.map(() => []);
  state.pack.levels.forEach((_, i) => check(i));
  document.getElementById('pack-name').value = state.pack.name;
  buildKinds();
  setKind(state.symbol);
  setTool(state.tool);
  choose('data-view', state.view);
  zoom(0);
  openSlot(0);
  if (refused) notePack(refused);
  document.body.dataset.state = 'ready';
}

start().catch((error) => {
  console.error(error);
  tell(`The workshop could not start: ${error.message}`);
  document.body.dataset.state = 'failed';
});
