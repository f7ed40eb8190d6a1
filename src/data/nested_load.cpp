// A nested datafile made in memory, object by object, by the library's readers.
#include "data/nested_load.h"

#include "data/big_endian.h"
#include "data/memory_chunk.h"
#include "data/memory_packfile.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <algorithm>
#include <vector>

namespace {

// The library's reader of `type`, the one its datafile reader uses; null for a type it keeps as
// plain bytes. `known` tells whether the type is in its table at all.
using object_reader = void *(*)(PACKFILE *, long);
object_reader library_reader(int type, bool &known)
{
    for (int i = 0; i < MAX_DATAFILE_TYPES; i++)
        if (_datafile_type[i].type == type) {
            known = true;
            return _datafile_type[i].load;
        }
    known = false;
    return nullptr;
}

// Everything the library frees with unload_datafile comes from its own allocator.
void *library_copy(const uint8_t *bytes, size_t size, size_t extra)
{
    uint8_t *copy = static_cast<uint8_t *>(_al_malloc(size + extra));
    if (copy) {
        std::copy(bytes, bytes + size, copy);  // bytes may be null when size is 0
        std::fill(copy + size, copy + size + extra, 0);
    }
    return copy;
}

void *make_object(int32_t type, const std::vector<uint8_t> &bytes)
{
    if (type == DAT_FILE)
        return make_nested_datafile(bytes.data(), bytes.size());
    bool known = false;
    const object_reader reader = library_reader(type, known);
    if (!known)
        return library_copy(bytes.data(), bytes.size(), bytes.empty() ? 1 : 0);
    if (!reader || type == DAT_END)
        return nullptr;  // a free slot of the table, or a type that can only be destroyed
    memory_file m{bytes.data(), long(bytes.size()), 0};
    PACKFILE *f = open_memory_packfile(m);
    if (!f)
        return nullptr;
    void *object = reader(f, long(bytes.size()));
    pack_fclose(f);
    return object;
}

// The properties read since the last object, as the list the library keeps (null when none).
struct property_list {
    std::vector<DATAFILE_PROPERTY> items;
    bool add(int32_t kind, const uint8_t *text, size_t size)
    {
        char *copy = static_cast<char *>(library_copy(text, size, 1));
        if (copy)
            items.push_back({copy, kind});
        return copy != nullptr;
    }
    bool hand_over(DATAFILE_PROPERTY *&list)
    {
        list = nullptr;
        if (items.empty())
            return true;
        items.push_back({nullptr, DAT_END});
        list = static_cast<DATAFILE_PROPERTY *>(_al_malloc(items.size() * sizeof(DATAFILE_PROPERTY)));
        if (!list) {
            items.pop_back();
            return false;
        }
        std::copy(items.begin(), items.end(), list);
        items.clear();
        return true;
    }
    ~property_list()
    {
        for (const DATAFILE_PROPERTY &p : items)
            _al_free(p.dat);
    }
};

}  // namespace

DATAFILE *make_nested_datafile(const uint8_t *data, size_t size)
{
    if (size < 4)
        return nullptr;
    const int32_t count = big_endian_long(data);
    // Every object takes 12 bytes at least: its type and two sizes.
    if (count < 1 || uint64_t(count) > size / 12)
        return nullptr;
    DATAFILE *made = static_cast<DATAFILE *>(_al_malloc((size_t(count) + 1) * sizeof(DATAFILE)));
    if (!made)
        return nullptr;
    made[0] = {nullptr, DAT_END, 0, nullptr};
    property_list properties;
    size_t at = 4;
    bool whole = true;
    for (int32_t c = 0; whole && c < count;) {
        if (size - at < 4) {
            whole = false;
            break;
        }
        const int32_t type = big_endian_long(data + at);
        at += 4;
        if (type == DAT_PROPERTY) {
            const int32_t length = size - at < 8 ? -1 : big_endian_long(data + at + 4);
            whole = length >= 0 && size_t(length) <= size - at - 8 &&
                    properties.add(big_endian_long(data + at), data + at + 8, size_t(length));
            at += whole ? 8 + size_t(length) : 0;
            continue;
        }
        std::vector<uint8_t> bytes;
        void *object = read_memory_chunk(data, size, at, bytes) ? make_object(type, bytes) : nullptr;
        if (!object) {
            whole = false;
            break;
        }
        made[c] = {object, type, long(bytes.size()), nullptr};
        made[c + 1] = {nullptr, DAT_END, 0, nullptr};
        whole = properties.hand_over(made[c].prop);
        c++;
    }
    if (!whole) {
        unload_datafile(made);
        return nullptr;
    }
    return made;
}
