// The datafile's top level, walked as the lookup by name walks it: properties, then chunks skipped.
#include "data/datafile_index_check.h"

#include <allegro.h>
#include <cstdint>

namespace {

constexpr int32_t LONGEST_NAME = 511;  // the lookup's buffer, less the terminating zero

int32_t take_long(PACKFILE *f) { return int32_t(uint32_t(pack_mgetl(f))); }

bool walk_index(PACKFILE *f)
{
    take_long(f);  // the object count, which the lookup ignores
    while (!pack_feof(f)) {
        const bool property = take_long(f) == DAT_PROPERTY;
        const int32_t kind = property ? take_long(f) : 0;
        const int32_t size = take_long(f);  // a chunk's stored size; its unpacked size follows
        // A name is read whole (and ended with a zero at its size) even at the end of the file.
        if (property && kind == DAT_NAME && (size < 0 || size > LONGEST_NAME))
            return false;
        if (pack_feof(f))
            return true;  // cut short inside a header: the lookup ends here as well
        if (size < 0 || size > INT32_MAX - 4)
            return false;
        pack_fseek(f, property ? size : size + 4);
    }
    return true;
}

}  // namespace

bool datafile_index_is_sound(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f)
        return false;
    const bool sound = take_long(f) == int32_t(DAT_MAGIC) && walk_index(f);
    pack_fclose(f);
    return sound;
}
