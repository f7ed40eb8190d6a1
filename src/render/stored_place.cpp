// Where a gnome frame stored tight lies in its full frame, as the datafile records it.
#include "render/tiles.h"

#include <cstring>

picture_place frame_place(const DATAFILE *frame)
{
    const BITMAP *b = static_cast<const BITMAP *>(frame->dat);
    const char *record = get_datafile_property(frame, DAT_ID(PICTURE_PLACE_PROPERTY[0], PICTURE_PLACE_PROPERTY[1],
                                                             PICTURE_PLACE_PROPERTY[2], PICTURE_PLACE_PROPERTY[3]));
    return read_picture_place(record, std::strlen(record), b->w, b->h);
}
