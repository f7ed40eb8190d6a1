// Level packs: the levels as the workshop and the game page hold them, their text sources, the
// share link that carries a whole pack in an address's fragment, and the game's datafile with a
// pack's maps in place of ours. One module for the page, a Worker and Node; no dependencies.
//
// A level: { name, idea, rows }, rows being 64 strings of 64 legend characters (the level source
// format of assets/levels/README.md). A pack: { name, levels }, as many levels as the game has.

// The legend of the level sources: the character a designer types and the map pixel code the
// game reads (src/world/level_legend.h; a test reads that header and compares).
export const LEGEND = Object.freeze({ 'S': 0, '.': 1, '~': 2, '#': 3, 'E': 4, '_': 5, '^': 7 });
export const MAP_SIDE = 64;

// Bounds on everything a pack holds, so that a hostile link costs the page little.
export const LIMITS = Object.freeze({
  packName: 40,        // characters
  levelName: 60,
  idea: 600,
  levels: 32,          // the game plays as many as it has (packDatafile checks that)
  link: 200000,        // characters of the fragment
  packed: 150000,      // bytes of the compressed pack
  unpacked: 400000,    // bytes of the pack's JSON once inflated
});

export class PackError extends Error {
  // kind: 'source' (a level source), 'pack' (a pack's contents), 'cut' (a link cut short),
  // 'altered' (a link changed on the way), 'foreign' (no pack link, or one that is not sound),
  // 'version' (a link of a later version), 'datafile' (the shipped datafile).
  constructor(kind, message) {
    super(message);
    this.name = 'PackError';
    this.kind = kind;
  }
}

// ---- Level sources ----

const HEADER = /^; Level (\d+): ([^:]*): ?(.*)$/;
const SOURCE_WIDTH = 95;  // the header's comment lines are wrapped to fit this width

// Text on one line: every run of white space (new lines too) made one space, trimmed; no other
// control characters, and none that turns the direction of the text after it (a name shown on
// the game page could otherwise reorder the page's own words); at most `most` characters.
function cleanText(text, most, what) {
  if (typeof text !== 'string')
    throw new PackError('pack', `${what} is not text`);
  const clean = text.replace(/\s+/g, ' ').trim();
  if ([...clean].length > most)
    throw new PackError('pack', `${what} is longer than ${most} characters`);
  if (/[\u0000-\u001f\u007f-\u009f\u200e\u200f\u2028-\u202e\u2066-\u2069]/.test(clean))
    throw new PackError('pack', `${what} holds a control character`);
  return clean;
}

// The rows of a level as the level compiler reads them: 64 rows of 64 legend characters, one
// start; the first fault in reading order is the one told. `where(row, column)` names the place.
function checkRows(rows, where) {
  if (!Array.isArray(rows))
    throw new PackError('source', `${where(0, 0)}: the map is not a list of rows`);
  let start = null;
  rows.forEach((row, r) => {
    if (r === MAP_SIDE)
      throw new PackError('source', `${where(r, 0)}: more than ${MAP_SIDE} map lines`);
    if (typeof row !== 'string')
      throw new PackError('source', `${where(r, 0)}: a map line is not text`);
    for (let c = 0; c < Math.min(row.length, MAP_SIDE); c++) {
      const ch = row[c];
      if (!(ch in LEGEND)) {
        const shown = ch >= ' ' && ch < '\u007f' ? `'${ch}'` : `0x${ch.charCodeAt(0).toString(16).padStart(2, '0')}`;
        throw new PackError('source', `${where(r, c)}: unknown character ${shown}`);
      }
      if (ch === 'S') {
        if (start)
          throw new PackError('source', `${where(r, c)}: second start 'S' (the first is at ${start})`);
        start = where(r, c);
      }
    }
    if (row.length !== MAP_SIDE)
      throw new PackError('source', `${where(r, Math.min(row.length, MAP_SIDE))}: line is ${row.length} characters long, not ${MAP_SIDE}`);
  });
  if (rows.length < MAP_SIDE)
    throw new PackError('source', `${where(rows.length, 0)}: ${rows.length} map lines, not ${MAP_SIDE}`);
  if (!start)
    throw new PackError('source', `${where(MAP_SIDE, 0)}: no start 'S' in the map`);
}

// A level source's text: comment lines start with ';', every other line is a map row (a
// trailing '\r' dropped). The first comment lines, "; Level N: NAME: IDEA" wrapped over several
// "; " lines, give the name and the idea; a source without them has neither.
export function parseLevelSource(text) {
  if (typeof text !== 'string')
    throw new PackError('source', 'a level source is text');
  if (text.length > 1 << 20)
    throw new PackError('source', 'a level source is far longer than any level');
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '')
    lines.pop();  // the newline that ends the last line
  const rows = [], rowLine = [];
  const header = [];
  lines.forEach((raw, i) => {
    const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
    if (line.startsWith(';')) {
      if (rows.length === 0 && (header.length > 0 || HEADER.test(line)) && header.length === i)
        header.push(line);
      return;
    }
    rows.push(line);
    rowLine.push(i + 1);
  });
  checkRows(rows, (r, c) => `line ${r < rowLine.length ? rowLine[r] : lines.length + 1}, column ${c + 1}`);
  let name = '', idea = '';
  if (header.length) {
    const joined = [header[0], ...header.slice(1).map((l) => l.replace(/^; ?/, ''))].join(' ');
    const m = HEADER.exec(joined);
    name = m[2];
    idea = m[3];
  }
  return { name: cleanText(name, LIMITS.levelName, 'the level name'), idea: cleanText(idea, LIMITS.idea, 'the idea'), rows };
}

// Words laid greedily on lines of at most SOURCE_WIDTH characters, the first after `first`, the
// others after "; ".
function wrapComment(first, words) {
  const lines = [];
  let line = first;
  for (const word of words) {
    if (line.length + 1 + word.length > SOURCE_WIDTH) {
      lines.push(line);
      line = '; ' + word;
    } else {
      line += ' ' + word;
    }
  }
  lines.push(line);
  return lines;
}

// The level as a source that the level compiler compiles, level `number` of its pack.
export function formatLevelSource(level, number) {
  const checked = checkLevel(level, `level ${number}`);
  const words = checked.idea.split(/\s+/).filter(Boolean);
  const first = `; Level ${number}: ${checked.name}:`;
  const header = checked.name || words.length ? wrapComment(first, words) : [];
  return [...header, ...checked.rows].join('\n') + '\n';
}

// ---- Packs ----

function checkLevel(level, what) {
  if (typeof level !== 'object' || level === null)
    throw new PackError('pack', `${what} is not a level`);
  const name = cleanText(level.name, LIMITS.levelName, `the name of ${what}`);
  if (name.includes(':'))
    throw new PackError('pack', `the name of ${what} holds a colon, which ends a name in a level source`);
  const idea = cleanText(level.idea, LIMITS.idea, `the idea of ${what}`);
  checkRows(level.rows, (r, c) => `${what}, row ${r + 1}, column ${c + 1}`);
  return { name, idea, rows: [...level.rows] };
}

// The pack checked and copied with only the fields a pack has; throws PackError.
export function checkPack(pack) {
  if (typeof pack !== 'object' || pack === null)
    throw new PackError('pack', 'not a pack');
  const name = cleanText(pack.name, LIMITS.packName, "the pack's name");
  if (!name)
    throw new PackError('pack', 'the pack has no name');
  if (!Array.isArray(pack.levels) || pack.levels.length < 1 || pack.levels.length > LIMITS.levels)
    throw new PackError('pack', `a pack holds 1 to ${LIMITS.levels} levels`);
  return { name, levels: pack.levels.map((level, i) => checkLevel(level, `level ${i + 1}`)) };
}

// ---- The share link ----
//
// "pack1." then, in base64url without padding: the length of the compressed pack (4 bytes, big
// endian), its CRC-32 (4 bytes), and the pack as JSON compressed by raw deflate. The length tells
// a link cut short, the checksum one altered on the way; what passes both yet is no sound pack
// was made to harm, and is refused as foreign.

const LINK_PREFIX = 'pack1.';
const LINK_FORM = /^pack(\d+)\./;

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++)
      c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

// The byte arrays `pieces`, one after another, in one array.
export function joinBytes(pieces) {
  const all = new Uint8Array(pieces.reduce((n, piece) => n + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    all.set(piece, at);
    at += piece.length;
  }
  return all;
}

export function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes)
    c = CRC_TABLE[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function toBase64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
    return null;
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - text.length % 4) % 4));
  return Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
}

// All of a stream's bytes; more than `most` (a bomb) throws as soon as it shows.
async function readAll(stream, most) {
  const reader = stream.getReader();
  const pieces = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    total += value.length;
    if (total > most) {
      reader.cancel().catch(() => {});
      throw new PackError('foreign', 'this link unpacks to far more than any pack');
    }
    pieces.push(value);
  }
  return joinBytes(pieces);
}

function through(bytes, transform) {
  return new Blob([bytes]).stream().pipeThrough(transform);
}

export async function encodePackLink(pack) {
  const json = new TextEncoder().encode(JSON.stringify(checkPack(pack)));
  const packed = await readAll(through(json, new CompressionStream('deflate-raw')), LIMITS.packed);
  const body = new Uint8Array(8 + packed.length);
  const view = new DataView(body.buffer);
  view.setUint32(0, packed.length);
  view.setUint32(4, crc32(packed));
  body.set(packed, 8);
  return LINK_PREFIX + toBase64url(body);
}

export async function decodePackLink(fragment) {
  const text = typeof fragment === 'string' ? fragment.replace(/^#/, '') : '';
  const form = LINK_FORM.exec(text);
  if (!form)
    throw new PackError('foreign', 'this link holds no level pack');
  if (!text.startsWith(LINK_PREFIX))
    throw new PackError('version', 'this link was made by a later version of the workshop');
  if (text.length > LIMITS.link)
    throw new PackError('foreign', 'this link is longer than any pack');
  // A link cut one character into a group of four ends in a character that stands alone, which
  // no whole link does: it is told as cut, as a cut anywhere else is.
  const encoded = text.slice(LINK_PREFIX.length);
  const body = fromBase64url(encoded.length % 4 === 1 ? encoded.slice(0, -1) : encoded);
  if (!body)
    throw new PackError('altered', 'this link was changed on the way: it holds characters a pack link never has');
  if (body.length < 8)
    throw new PackError('cut', 'this link is cut short: copy the whole of it');
  const view = new DataView(body.buffer, body.byteOffset, body.byteLength);
  const length = view.getUint32(0), sum = view.getUint32(4);
  const packed = body.subarray(8);
  if (length > LIMITS.packed)
    throw new PackError('foreign', 'this link claims a pack larger than any');
  if (packed.length < length)
    throw new PackError('cut', 'this link is cut short: copy the whole of it');
  if (packed.length > length || crc32(packed) !== sum)
    throw new PackError('altered', 'this link was changed on the way: its checksum does not match');
  let json;
  try {
    json = new TextDecoder('utf-8', { fatal: true }).decode(
      await readAll(through(packed, new DecompressionStream('deflate-raw')), LIMITS.unpacked));
  } catch (e) {
    if (e instanceof PackError)
      throw e;
    throw new PackError('foreign', 'this link holds no level pack: it does not unpack');
  }
  let pack;
  try {
    pack = JSON.parse(json);
  } catch (e) {
    throw new PackError('foreign', 'this link holds no level pack: it does not read as one');
  }
  try {
    return checkPack(pack);
  } catch (e) {
    throw new PackError('foreign', `this link holds no playable pack: ${e.message}`);
  }
}

// ---- The datafile ----
//
// Ours is an Allegro datafile whose objects are packed one by one: "slh." then "ALL.", the count,
// and each object as its properties ("prop", kind, size, bytes), its type, its stored size, its
// size unpacked (negative when packed, LZSS) and its bytes. The maps are "map1.tga" on: 64x64
// colour-mapped TGA pictures whose pixels are the legend's codes, rows stored bottom-up.

const tag = (text) => (text.charCodeAt(0) << 24 | text.charCodeAt(1) << 16 | text.charCodeAt(2) << 8 | text.charCodeAt(3)) >>> 0;
const PLAIN_FILE = tag('slh.'), LIST = tag('ALL.'), PROPERTY = tag('prop'), NAME = tag('NAME');
const MAP_NAME = /^map([1-9][0-9]?)\.tga$/i;
const TGA_HEAD = 18 + 256 * 3;  // the header and a map of 256 colours of 24 bits
const MAP_BYTES = TGA_HEAD + MAP_SIDE * MAP_SIDE;

// The objects of the list: { name, at (its chunk), end (past the chunk) }.
function walkDatafile(bytes) {
  const fail = (why) => { throw new PackError('datafile', `the game's datafile is damaged: ${why}`); };
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 12 || view.getUint32(0) !== PLAIN_FILE || view.getUint32(4) !== LIST)
    fail('it is not a datafile packed object by object');
  const objects = [];
  let at = 12, name = '';
  while (at < bytes.length) {
    if (bytes.length - at < 12)
      fail('it ends inside an object');
    const type = view.getUint32(at);
    if (type === PROPERTY) {
      const kind = view.getUint32(at + 4), size = view.getInt32(at + 8);
      if (size < 0 || size > bytes.length - at - 12)
        fail('a property runs past its end');
      if (kind === NAME)
        name = new TextDecoder('latin1').decode(bytes.subarray(at + 12, at + 12 + size));
      at += 12 + size;
      continue;
    }
    const stored = view.getInt32(at + 4);
    if (stored < 0 || stored > bytes.length - at - 12)
      fail('an object runs past its end');
    objects.push({ name, at: at + 4, end: at + 12 + stored });
    at += 12 + stored;
    name = '';
  }
  return objects;
}

// A chunk's bytes: plain, or unpacked from the library's LZSS (a flag byte before every eight
// items, each a literal or a copy of 3 to 18 bytes from a ring of 4096 written from 4078 on).
function chunkBytes(bytes, object, most) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const size = view.getInt32(object.at + 4);
  const raw = bytes.subarray(object.at + 8, object.end);
  if (size >= 0)
    return size <= raw.length && size <= most ? raw.slice(0, size) : null;
  const wanted = -size;
  if (wanted > most)
    return null;
  const ring = new Uint8Array(4096), out = new Uint8Array(wanted);
  let r = 4078, got = 0, at = 0;
  const put = (b) => { out[got++] = b; ring[r] = b; r = (r + 1) & 4095; };
  while (got < wanted && at < raw.length) {
    const flags = raw[at++];
    for (let bit = 0; bit < 8 && got < wanted; bit++) {
      if (flags >> bit & 1) {
        if (at >= raw.length)
          return null;
        put(raw[at++]);
        continue;
      }
      if (raw.length - at < 2)
        return null;
      const from = raw[at] | (raw[at + 1] & 0xf0) << 4, length = (raw[at + 1] & 0x0f) + 3;
      at += 2;
      for (let k = 0; k < length && got < wanted; k++)
        put(ring[(from + k) & 4095]);
    }
  }
  return got === wanted ? out : null;
}

// The map objects of the shipped datafile, in level order, each with its picture.
function shippedMaps(datafile) {
  if (!(datafile instanceof Uint8Array))
    throw new PackError('datafile', "the game's datafile is missing");
  const objects = walkDatafile(datafile);
  const maps = [];
  for (const object of objects) {
    const m = MAP_NAME.exec(object.name);
    if (m)
      maps[Number(m[1]) - 1] = object;
  }
  if (maps.length === 0 || maps.includes(undefined) || Object.keys(maps).length !== maps.length)
    throw new PackError('datafile', "the game's datafile holds no maps numbered from 1");
  return maps.map((object) => {
    const picture = chunkBytes(datafile, object, MAP_BYTES);
    // A colour-mapped 64x64 8-bit picture, bottom-up, no ID: the form the level compiler writes.
    if (!picture || picture.length !== MAP_BYTES || picture[0] !== 0 || picture[1] !== 1 || picture[2] !== 1 ||
        picture[12] !== MAP_SIDE || picture[13] !== 0 || picture[14] !== MAP_SIDE || picture[15] !== 0 ||
        picture[16] !== 8 || picture[17] !== 0 || picture[5] !== 0 || picture[6] !== 1 || picture[7] !== 24)
      throw new PackError('datafile', `the game's datafile has a map (${object.name}) of an unknown form`);
    return { object, picture };
  });
}

function mapPicture(head, rows) {
  const picture = new Uint8Array(MAP_BYTES);
  picture.set(head.subarray(0, TGA_HEAD));
  for (let r = 0; r < MAP_SIDE; r++)
    for (let c = 0; c < MAP_SIDE; c++)
      picture[TGA_HEAD + (MAP_SIDE - 1 - r) * MAP_SIDE + c] = LEGEND[rows[r][c]];
  return picture;
}

const SYMBOL = Object.fromEntries(Object.entries(LEGEND).map(([symbol, code]) => [code, symbol]));

// The rows a picture shows the game: a code without a meaning is void, and a start after the
// first an exit.
function pictureRows(picture) {
  const rows = [];
  let started = false;
  for (let r = 0; r < MAP_SIDE; r++) {
    let row = '';
    for (let c = 0; c < MAP_SIDE; c++) {
      let symbol = SYMBOL[picture[TGA_HEAD + (MAP_SIDE - 1 - r) * MAP_SIDE + c]] ?? '_';
      if (symbol === 'S')
        [symbol, started] = [started ? 'E' : 'S', true];
      row += symbol;
    }
    rows.push(row);
  }
  return rows;
}

// The shipped datafile with the pack's maps in place of ours, stored plain; every other byte as
// shipped. The pack must hold as many levels as the game has.
export async function packDatafile(pack, shippedDatafile) {
  const checked = checkPack(pack);
  const maps = shippedMaps(shippedDatafile);
  if (checked.levels.length !== maps.length)
    throw new PackError('pack', `the pack holds ${checked.levels.length} levels; the game plays ${maps.length}`);
  const pieces = [];
  let from = 0;
  maps.forEach(({ object, picture }, i) => {
    pieces.push(shippedDatafile.subarray(from, object.at));
    const chunk = new Uint8Array(8 + MAP_BYTES);
    new DataView(chunk.buffer).setInt32(0, MAP_BYTES);
    new DataView(chunk.buffer).setInt32(4, MAP_BYTES);
    chunk.set(mapPicture(picture, checked.levels[i].rows), 8);
    pieces.push(chunk);
    from = object.end;
  });
  pieces.push(shippedDatafile.subarray(from));
  return joinBytes(pieces);
}

// The maps of a datafile as level rows, level by level (those of packDatafile's or the shipped one).
export function datafileRows(datafile) {
  return shippedMaps(datafile).map(({ picture }) => pictureRows(picture));
}

// Our own levels as a pack: the maps from the shipped datafile; each level's name and idea from
// its source text when `sources` holds it (sources[0] for level 1), else "Level N".
export async function shippedPack(shippedDatafile, sources = []) {
  const levels = datafileRows(shippedDatafile).map((rows, i) => {
    const source = sources[i] ? parseLevelSource(sources[i]) : null;
    return { name: source?.name || `Level ${i + 1}`, idea: source?.idea ?? '', rows };
  });
  return { name: 'Marrowdale', levels };
}
