// The map rules of the level compiler, built to WebAssembly: the same code as levelcheck, run on
// the painted map at every stroke.

// The module, loaded from the names the page was given (the site names its files by content).
export async function loadRules(files) {
  const { default: WorkshopRules } = await import(`./${files.rulesJs.name}`);
  const module = await WorkshopRules({ locateFile: () => files.rulesWasm.name });
  return new Rules(module);
}

class Rules {
  constructor(module) {
    this.module = module;
  }

  // The game's legend: [{ symbol, code, colour: '#rrggbb' }], in the game's order.
  legend() {
    return this.module.ccall('workshop_legend', 'string', [], []).trim().split('\n').map((line) => {
      const [symbol, code, colour] = line.split(' ');
      return { symbol, code: Number(code), colour: `#${colour}` };
    });
  }

  // The faults and warnings of `rows` as level `levelNumber` of its pack: [{ kind: 'fault' or
  // 'warning', row, col (from 0; -1 when the fault has no one place), message }].
  check(rows, levelNumber) {
    const answer = this.module.ccall('workshop_check', 'string', ['string', 'number'], [rows.join('\n') + '\n', levelNumber]);
    return answer.split('\n').filter(Boolean).map((line) => {
      const m = /^(fault|warning) (\d+) (\d+) (.*)$/.exec(line);
      const row = Number(m[2]) - 1, col = Number(m[3]) - 1;
      const placed = row >= 0 && row < rows.length && col >= 0;
      return { kind: m[1], row: placed ? row : -1, col: placed ? col : -1, message: m[4] };
    });
  }
}
