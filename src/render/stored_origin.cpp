// Where a picture stored tight lies in its full frame, as the datafile records it.
#include "render/tiles.h"

#include <cstdlib>

namespace {

// Both records hold at most 16 bits; a garbled property is kept to the same range, so that
// the renderer's sums stay far from overflow.
constexpr long MAX_ORIGIN = 65535;

int32_t origin_property(const DATAFILE *object, int id)
{
    const long v = std::strtol(get_datafile_property(object, id), nullptr, 10);
    return int32_t(v < 0 ? 0 : v > MAX_ORIGIN ? MAX_ORIGIN : v);
}

}  // namespace

void tga_origin(const char *path, int32_t &x, int32_t &y)
{
    x = y = 0;
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return;
    unsigned char head[12];
    if (pack_fread(head, sizeof head, f) == sizeof head) {
        x = head[8] | head[9] << 8;
        y = head[10] | head[11] << 8;
    }
    pack_fclose(f);
}

void frame_origin(const DATAFILE *frame, int32_t &x, int32_t &y)
{
    x = origin_property(frame, DAT_ID('X', 'O', 'F', 'F'));
    y = origin_property(frame, DAT_ID('Y', 'O', 'F', 'F'));
}
