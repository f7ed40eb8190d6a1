// The workshop's map rules: the level compiler's parser and levelcheck's rules, called from the
// page on every stroke. Each answer is text the page reads line by line:
//   fault LINE COLUMN what       a fault of the map; the level can be neither played nor shared
//   warning LINE COLUMN what     worth fixing, but the game plays it
// LINE is the source line (the map's row + 1 when the page sends bare rows), COLUMN from 1.
#include "maprules.h"

#include "world/level_legend.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string answer;

// "NAME:LINE:COLUMN: what" lines as the rules write them, each turned into "KIND LINE COLUMN what".
void add_located(const char *kind, const char *report)
{
    for (const char *line = report; *line;) {
        const char *end = std::strchr(line, '\n');
        const std::string text(line, end ? std::size_t(end - line) : std::strlen(line));
        line = end ? end + 1 : line + text.size();
        // The name is ours ("level") and holds no colon.
        const std::size_t at = text.find(':');
        char *rest = nullptr;
        const long row = at == std::string::npos ? 0 : std::strtol(text.c_str() + at + 1, &rest, 10);
        const long col = rest && *rest == ':' ? std::strtol(rest + 1, &rest, 10) : 0;
        const char *what = rest && std::strncmp(rest, ": ", 2) == 0 ? rest + 2 : text.c_str();
        answer += kind;
        answer += ' ' + std::to_string(row) + ' ' + std::to_string(col) + ' ' + what + '\n';
    }
}

}  // namespace

extern "C" {

// Checks the map of `source` (a level source: rows of legend characters, comment lines allowed)
// as level `level_number` (1..7). The answer lives until the next call.
EMSCRIPTEN_KEEPALIVE const char *workshop_check(const char *source, int level_number)
{
    static level_map map;
    static char report[16384];
    answer.clear();
    if (!parse_level_source("level", source, std::strlen(source), &map, report, sizeof report)) {
        add_located("fault", report);
        return answer.c_str();
    }
    check_map_rules("level", map, level_number, report, sizeof report);
    add_located("fault", report);
    int c, r;
    if (start_square_blocked(map, &c, &r)) {
        std::snprintf(report, sizeof report,
                      "level:%d:%d: water, a block or a trap where the flock starts: keep the 4x4 square around "
                      "the start grass\n",
                      map.row_line[r], c + 1);
        add_located("warning", report);
    }
    return answer.c_str();
}

// The game's legend, one kind a line: "SYMBOL CODE RRGGBB", as the level compiler reads it and
// the previews colour it.
EMSCRIPTEN_KEEPALIVE const char *workshop_legend()
{
    answer.clear();
    for (const legend_entry &e : LEVEL_LEGEND) {
        char line[32];
        std::snprintf(line, sizeof line, "%c %d %06x\n", e.symbol, int(e.code), level_colour(e.code));
        answer += line;
    }
    return answer.c_str();
}

}  // extern "C"
