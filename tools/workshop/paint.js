// Painting on a level's map: the map is 64 rows of 64 legend characters, as in a level source.
// Every tool returns new rows and leaves the old ones alone, so that the history keeps them.

export const SIDE = 64;

function inside(c, r) {
  return c >= 0 && c < SIDE && r >= 0 && r < SIDE;
}

function toGrid(rows) {
  return rows.map((row) => row.split(''));
}

function fromGrid(grid) {
  return grid.map((row) => row.join(''));
}

// The pixels of a straight stroke from a to b (both ends included), so that a quick drag leaves
// no gaps.
export function linePixels(a, b) {
  const n = Math.max(Math.abs(b.c - a.c), Math.abs(b.r - a.r));
  const out = [];
  for (let i = 0; i <= n; i++) {
    const t = n === 0 ? 0 : i / n;
    out.push({ c: Math.round(a.c + (b.c - a.c) * t), r: Math.round(a.r + (b.r - a.r) * t) });
  }
  return out;
}

export function paintPixels(rows, pixels, symbol) {
  const grid = toGrid(rows);
  for (const { c, r } of pixels) if (inside(c, r)) grid[r][c] = symbol;
  return fromGrid(grid);
}

// The rectangle with corners a and b, filled.
export function rectangle(rows, a, b, symbol) {
  const grid = toGrid(rows);
  const [c0, c1] = [Math.min(a.c, b.c), Math.max(a.c, b.c)];
  const [r0, r1] = [Math.min(a.r, b.r), Math.max(a.r, b.r)];
  for (let r = Math.max(r0, 0); r <= Math.min(r1, SIDE - 1); r++)
    for (let c = Math.max(c0, 0); c <= Math.min(c1, SIDE - 1); c++) grid[r][c] = symbol;
  return fromGrid(grid);
}

// The area of one kind joined side by side to `at`, painted over. It stays within the picture:
// the map wraps in play, but a painter fills what the picture shows.
export function floodFill(rows, at, symbol) {
  if (!inside(at.c, at.r)) return rows;
  const grid = toGrid(rows);
  const old = grid[at.r][at.c];
  if (old === symbol) return rows;
  const todo = [at];
  grid[at.r][at.c] = symbol;
  while (todo.length) {
    const { c, r } = todo.pop();
    for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const n = { c: c + dc, r: r + dr };
      if (inside(n.c, n.r) && grid[n.r][n.c] === old) {
        grid[n.r][n.c] = symbol;
        todo.push(n);
      }
    }
  }
  return fromGrid(grid);
}

// Undo and redo over whole maps: a 64x64 map is 4 kB, and a long session keeps the last LIMIT.
export class History {
  constructor(rows, limit = 500) {
    this.past = [];
    this.future = [];
    this.now = rows;
    this.limit = limit;
  }

  // A finished stroke; a stroke that changed nothing leaves no step.
  push(rows) {
    if (rows.every((row, r) => row === this.now[r])) return false;
    this.past.push(this.now);
    if (this.past.length > this.limit) this.past.shift();
    this.future = [];
    this.now = rows;
    return true;
  }

  undo() {
    if (!this.past.length) return false;
    this.future.push(this.now);
    this.now = this.past.pop();
    return true;
  }

  redo() {
    if (!this.future.length) return false;
    this.past.push(this.now);
    this.now = this.future.pop();
    return true;
  }
}
