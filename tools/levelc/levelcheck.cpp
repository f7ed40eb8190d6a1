// levelcheck: checks a level source against the rules that keep it fair at a first attempt.
//   levelcheck LEVEL SOURCE    prints each fault as SOURCE:LINE:COLUMN: what; status 1 if any
#include "maprules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    char *end = nullptr;
    const long level_number = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || level_number < 1 || level_number > 7) {
        std::fprintf(stderr, "usage: levelcheck LEVEL(1..7) SOURCE\n");
        return 2;
    }
    static level_map map;
    static char report[8192];
    if (!read_level_source(argv[2], &map, report, sizeof report)) {
        std::fprintf(stderr, "levelcheck: %s\n", report);
        return 1;
    }
    const int faults = check_map_rules(argv[2], map, int(level_number), report, sizeof report);
    std::fputs(report, stderr);
    return faults == 0 ? 0 : 1;
}
