// write_pack.mjs SHIPPED.dat LEVEL_DIR FIRST.txt OUT_DIR: the pack of our levels (from LEVEL_DIR)
// with FIRST.txt's level in place of level 1, written as the workshop downloads it: the datafile
// (OUT_DIR/marrowdale.dat) and the level sources (OUT_DIR/levels/levelN.txt).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { datafileRows, formatLevelSource, packDatafile, parseLevelSource, shippedPack } from '../../tools/workshop/pack.js';

const [shippedPath, levelDir, firstPath, out] = process.argv.slice(2);
const shipped = new Uint8Array(readFileSync(shippedPath));
const numbers = datafileRows(shipped).map((rows, i) => i + 1);
const ours = await shippedPack(shipped, numbers.map((n) => readFileSync(join(levelDir, `level${n}.txt`), 'utf8')));
const pack = { name: 'A short walk first', levels: [parseLevelSource(readFileSync(firstPath, 'utf8')), ...ours.levels.slice(1)] };
mkdirSync(join(out, 'levels'), { recursive: true });
writeFileSync(join(out, 'marrowdale.dat'), await packDatafile(pack, shipped));
pack.levels.forEach((level, i) => writeFileSync(join(out, 'levels', `level${i + 1}.txt`), formatLevelSource(level, i + 1)));
