// The pack module under Node: level sources, share links, and the datafiles it writes, read back
// by the game's own checks (datafile_maps). MARROWDALE_DAT is the built datafile, DATAFILE_MAPS
// the checking tool.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  LEGEND, LIMITS, PackError, checkPack, crc32, datafileRows, decodePackLink, encodePackLink,
  formatLevelSource, packDatafile, parseLevelSource, shippedPack,
} from '../../tools/workshop/pack.js';

const root = new URL('../../', import.meta.url).pathname;
const shipped = new Uint8Array(readFileSync(process.env.MARROWDALE_DAT));
const sources = datafileRows(shipped).map((rows, i) => readFileSync(join(root, `assets/levels/level${i + 1}.txt`), 'utf8'));

// A map of water with `put` painted on it: [row, column, character] triples.
function level(name, put, fill = '~') {
  const rows = Array.from({ length: 64 }, () => [...fill.repeat(64)]);
  for (const [r, c, ch] of put)
    rows[r][c] = ch;
  return { name, idea: `${name}, to test`, rows: rows.map((row) => row.join('')) };
}

// Levels at the edges of what a map may hold.
const EDGE_LEVELS = [
  level('start in the first corner', [[0, 0, 'S']]),
  level('start in the last corner', [[63, 63, 'S'], [0, 0, 'E']], '.'),
  level('every kind', [[5, 5, 'S'], [6, 6, 'E'], [7, 7, '#'], [8, 8, '^'], [9, 9, '_'], [10, 10, '.']]),
  level('void all round', [[32, 32, 'S']], '_'),
  level('traps all round', [[1, 62, 'S']], '^'),
  level('blocks all round', [[62, 1, 'S']], '#'),
  level('exits all round', [[31, 31, 'S']], 'E'),
];

async function failure(promise) {
  try {
    await promise;
  } catch (e) {
    assert.ok(e instanceof PackError, `not a PackError: ${e}`);
    return e;
  }
  assert.fail('no PackError');
}

test('the legend is the game\'s one legend', () => {
  const codes = Object.fromEntries([...readFileSync(join(root, 'src/world/map_format.h'), 'utf8')
    .matchAll(/(PIX_[A-Z]+) = (\d+)/g)].map((m) => [m[1], Number(m[2])]));
  const legend = Object.fromEntries([...readFileSync(join(root, 'src/world/level_legend.h'), 'utf8')
    .matchAll(/\{'(.)', (PIX_[A-Z]+),/g)].map((m) => [m[1], codes[m[2]]]));
  assert.equal(Object.keys(legend).length, 7);
  assert.deepEqual({ ...LEGEND }, legend);
});

test('our seven sources come back byte for byte, with their names and ideas', () => {
  sources.forEach((text, i) => {
    const parsed = parseLevelSource(text);
    assert.equal(formatLevelSource(parsed, i + 1), text);
    assert.deepEqual(parsed.rows, text.split('\n').filter((line) => line && !line.startsWith(';')));
    assert.match(text, new RegExp(`^; Level ${i + 1}: ${parsed.name}: `));
    assert.ok(parsed.idea.length > 20);
  });
  assert.equal(parseLevelSource(sources[0]).name, 'the beacon');
});

test('made levels round-trip through their sources, ideas wrapped and unwrapped', () => {
  const long = { ...EDGE_LEVELS[2], name: 'Ünïcode — “quoted”', idea: 'word '.repeat(110).trim() };
  for (const made of [...EDGE_LEVELS, long, { ...EDGE_LEVELS[0], name: '', idea: '' }]) {
    const text = formatLevelSource(made, 3);
    assert.ok(text.split('\n').every((line) => line.length <= 95), text);
    assert.deepEqual(parseLevelSource(text), made);
  }
});

test('a source is refused as the level compiler refuses it, at the same place', () => {
  const good = sources[0];
  const lines = good.split('\n');
  const withLine = (i, text) => lines.map((line, k) => (k === i ? text : line)).join('\n');
  const cases = [
    [withLine(3, lines[3].slice(0, 60)), 'line 4, column 61: line is 60 characters long, not 64'],
    [withLine(3, lines[3] + '~'), 'line 4, column 65: line is 65 characters long, not 64'],
    [withLine(5, 'x' + lines[5].slice(1)), "line 6, column 1: unknown character 'x'"],
    [withLine(5, '\t' + lines[5].slice(1)), 'line 6, column 1: unknown character 0x09'],
    [withLine(60, 'S' + lines[60].slice(1)), "line 61, column 1: second start 'S' (the first is at line 11, column 23)"],
    [good.replace('S', '.'), "line 67, column 1: no start 'S' in the map"],
    [good + lines[5] + '\n', 'line 67, column 1: more than 64 map lines'],
    [lines.slice(0, 60).join('\n') + '\n', 'line 61, column 1: 58 map lines, not 64'],
    [withLine(5, ''), 'line 6, column 1: line is 0 characters long, not 64'],
  ];
  for (const [text, message] of cases) {
    assert.throws(() => parseLevelSource(text), (e) => e instanceof PackError && e.message === message, message);
  }
  // Windows line ends are read as the compiler reads them.
  assert.deepEqual(parseLevelSource(good.replace(/\n/g, '\r\n')), parseLevelSource(good));
});

// The same draws on every machine.
function draws(seed) {
  let x = seed;
  return (n) => {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    return (x >>> 8) % n;
  };
}

test('a mangled source is refused or taken exactly as the level compiler refuses or takes it', () => {
  const scratch = mkdtempSync(join(tmpdir(), 'marrowdale-sources-'));
  try {
    const draw = draws(29);
    const characters = [...'S.~#E_^x\r ;'];
    for (let i = 0; i < 60; i++) {
      const lines = sources[draw(sources.length)].split('\n');
      for (let k = 1 + draw(2); k > 0; k--) {
        const at = draw(lines.length);
        switch (draw(4)) {
        case 0: lines[at] = lines[at].slice(0, draw(66)) + characters[draw(characters.length)] + lines[at].slice(draw(66)); break;
        case 1: lines.splice(at, 1); break;
        case 2: lines.splice(at, 0, lines[draw(lines.length)]); break;
        default: lines[at] = lines[at].replace(/[^S]/, 'S'); break;
        }
      }
      const text = lines.join('\n'), file = join(scratch, 'level.txt');
      writeFileSync(file, text);
      let compiler = '';
      try {
        execFileSync(process.env.LEVELC, [file, join(scratch, 'map.tga')], { stdio: 'pipe' });
      } catch (e) {
        compiler = e.stderr.toString().trim().replace(/^(?:levelc: )?.*?level\.txt:(\d+):(\d+): /, 'line $1, column $2: ');
      }
      let ours = '';
      try {
        const level = parseLevelSource(text);
        assert.deepEqual(parseLevelSource(formatLevelSource(level, 1)).rows, level.rows);
      } catch (e) {
        assert.ok(e instanceof PackError, e.stack);
        ours = e.message;
      }
      assert.equal(ours, compiler, text);
    }
  } finally {
    rmSync(scratch, { recursive: true });
  }
});

test('a pack comes back from its link as it went', async () => {
  const ours = await shippedPack(shipped, sources);
  const packs = [
    ours,
    { name: 'Edges', levels: EDGE_LEVELS },
    { name: 'x'.repeat(LIMITS.packName), levels: [{ ...EDGE_LEVELS[1], name: 'n'.repeat(LIMITS.levelName), idea: 'i'.repeat(LIMITS.idea) }] },
  ];
  for (const pack of packs) {
    const link = await encodePackLink(pack);
    assert.match(link, /^pack1\.[A-Za-z0-9_-]+$/);
    assert.deepEqual(await decodePackLink(link), checkPack(pack));
    assert.deepEqual(await decodePackLink('#' + link), checkPack(pack));
  }
  assert.ok((await encodePackLink(ours)).length < 2000);
});

// The link's body with its length and checksum made to fit `packed`, as a hostile page would.
function forged(packed, length = packed.length) {
  const body = new Uint8Array(8 + packed.length);
  new DataView(body.buffer).setUint32(0, length);
  new DataView(body.buffer).setUint32(4, crc32(packed));
  body.set(packed, 8);
  return 'pack1.' + Buffer.from(body).toString('base64url');
}

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

test('a cut, altered or hostile link is told apart and refused', async () => {
  const link = await encodePackLink(await shippedPack(shipped, sources));
  const json = (value) => new TextEncoder().encode(JSON.stringify(value));
  const flip = (text, at) => text.slice(0, at) + (text[at] === 'A' ? 'B' : 'A') + text.slice(at + 1);
  const cases = [
    ['cut in the body', link.slice(0, link.length - 100), 'cut'],
    ['cut by a character', link.slice(0, -1), 'cut'],
    ['cut one character into a group of four', link.slice(0, 'pack1.'.length + 401), 'cut'],
    ['cut in the header', link.slice(0, 12), 'cut'],
    ['altered in the body', flip(link, 300), 'altered'],
    ['altered in the checksum', flip(link, 14), 'altered'],
    ['with something after it', link + 'AAAA', 'altered'],
    ['with a character no link has', link.slice(0, 50) + '%' + link.slice(51), 'altered'],
    ['of another page', 'section-2', 'foreign'],
    ['empty', '', 'foreign'],
    ['of a later version', 'pack2.' + link.slice(6), 'version'],
    ['no deflate stream', forged(new Uint8Array([0xff, 0xfe, 0xfd, 0xfc])), 'foreign'],
    ['no JSON', forged(await deflate(new TextEncoder().encode('not json'))), 'foreign'],
    ['JSON but no pack', forged(await deflate(json({ hello: 1 }))), 'foreign'],
    ['a pack with a bad map', forged(await deflate(json({ name: 'Bad', levels: [{ ...EDGE_LEVELS[0], rows: ['S'] }] }))), 'foreign'],
    ['a pack name that turns the text after it', forged(await deflate(json({ name: 'evil\u202e', levels: [EDGE_LEVELS[0]] }))), 'foreign'],
    ['a pack name far too long', forged(await deflate(json({ name: 'n'.repeat(5000), levels: [EDGE_LEVELS[0]] }))), 'foreign'],
    ['a thousand levels', forged(await deflate(json({ name: 'Many', levels: Array(1000).fill(EDGE_LEVELS[0]) }))), 'foreign'],
    ['a bomb of zeros', forged(await deflate(new Uint8Array(64 << 20))), 'foreign'],
    ['a claim of a huge pack', forged(new Uint8Array(10), 1 << 30), 'foreign'],
    ['far too long', 'pack1.' + 'A'.repeat(LIMITS.link), 'foreign'],
  ];
  for (const [what, fragment, kind] of cases) {
    const e = await failure(decodePackLink(fragment));
    assert.equal(e.kind, kind, `${what}: ${e.message}`);
    assert.ok(e.message.length > 10, what);
  }
});

test('a mangled link is refused with a PackError, never anything else', async () => {
  const link = await encodePackLink({ name: 'Edges', levels: EDGE_LEVELS });
  const draw = draws(7);
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.%#';
  for (let i = 0; i < 300; i++) {
    let text = link;
    for (let k = 1 + draw(3); k > 0; k--) {
      const at = draw(text.length);
      switch (draw(3)) {
      case 0: text = text.slice(0, at) + alphabet[draw(alphabet.length)] + text.slice(at + 1); break;
      case 1: text = text.slice(0, at) + text.slice(at + 1 + draw(8)); break;
      default: text = text.slice(0, at) + alphabet[draw(alphabet.length)] + text.slice(at); break;
      }
    }
    if (text !== link)
      await failure(decodePackLink(text));
  }
});

test('every datafile written passes the game\'s own checks and holds the pack\'s maps', async () => {
  const ours = await shippedPack(shipped, sources);
  const packs = [ours, { name: 'Edges', levels: [...EDGE_LEVELS, ...ours.levels].slice(0, ours.levels.length) }];
  // Each level first in turn, as the workshop's "put this level first" makes.
  packs.push({ name: 'Reordered', levels: [ours.levels[6], ...ours.levels.slice(0, 6)] });
  const scratch = mkdtempSync(join(tmpdir(), 'marrowdale-packs-'));
  try {
    const files = [];
    for (const [i, pack] of packs.entries()) {
      const written = await packDatafile(pack, shipped);
      assert.deepEqual(datafileRows(written), pack.levels.map((l) => l.rows));
      files.push(join(scratch, `pack${i}.dat`));
      writeFileSync(files.at(-1), written);
    }
    const shown = execFileSync(process.env.DATAFILE_MAPS, files, { encoding: 'utf8' });
    assert.equal(shown, packs.flatMap((pack) => pack.levels.flatMap((l) => l.rows)).join('\n') + '\n');
  } finally {
    rmSync(scratch, { recursive: true });
  }
  // Our own pack gives our own maps, and the names of the sources.
  assert.deepEqual(ours.levels.map((l) => [l.name, l.rows]), sources.map((t) => [parseLevelSource(t).name, parseLevelSource(t).rows]));
  assert.equal((await shippedPack(shipped)).levels[2].name, 'Level 3');
});

test('a datafile is not written for a pack of the wrong size or from a damaged datafile', async () => {
  const ours = await shippedPack(shipped);
  const cases = [
    [{ ...ours, levels: ours.levels.slice(1) }, shipped, 'pack'],
    [{ ...ours, name: '' }, shipped, 'pack'],
    [ours, shipped.subarray(0, 1000), 'datafile'],
    [ours, new Uint8Array(0), 'datafile'],
    [ours, null, 'datafile'],
  ];
  for (const [pack, datafile, kind] of cases)
    assert.equal((await failure(packDatafile(pack, datafile))).kind, kind);
});
