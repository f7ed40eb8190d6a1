// Where a gnome frame stored tight lies in its full frame, as the datafile records it.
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

void frame_origin(const DATAFILE *frame, int32_t &x, int32_t &y)
{
    x = origin_property(frame, DAT_ID('X', 'O', 'F', 'F'));
    y = origin_property(frame, DAT_ID('Y', 'O', 'F', 'F'));
}
