// The datafile's top level is checked before any object is looked up by name: the lookup reads
// each name into a 512-byte buffer on its stack and skips chunks by their stored sizes.
#include "data/datafile_index_check.h"

#include "datafile_bytes.h"
#include "folders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

// The name property's size sits at bytes 20..23 of datafile_holding's file, the object's two
// sizes right after the name and the object's type.
bytes with_long(bytes b, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        b.at(at + i) = uint8_t(value >> (24 - 8 * i));
    return b;
}

TEST(DatafileIndexCheck, RefusesNamesTooLongForTheLookupAndNegativeSizes)
{
    const bytes object = {1, 2, 3, 4};
    const bytes good = datafile_holding("map1.tga", "DATA", object);
    const size_t object_size_at = 24 + 8 + 4;
    const struct {
        const char *what;
        bytes file;
        bool sound;
    } cases[] = {
        {"one object", good, true},
        {"a name of 511 bytes", datafile_holding(std::string(511, 'n'), "DATA", object), true},
        {"cut inside the object", cut(good, 2), true},
        {"cut inside the object's header", cut(good, object.size() + 6), true},
        {"a name of 512 bytes", datafile_holding(std::string(512, 'n'), "DATA", object), false},
        {"a name's size changed to 4096", with_long(good, 20, 4096), false},
        {"a name's size changed to -1", with_long(good, 20, 0xffffffff), false},
        {"a name's size of 4096 where the file ends", cut(with_long(good, 20, 4096), good.size() - 24), false},
        {"an object's stored size of -8", with_long(good, object_size_at, 0xfffffff8), false},
        {"an object's stored size at the int limit", with_long(good, object_size_at, 0x7fffffff), false},
        {"not a datafile", with(good, 4, 'X'), false},
    };
    const scratch_folder folder;
    const std::string path = folder.file("index.dat");
    EXPECT_FALSE(datafile_index_is_sound(path.c_str())) << "no file at all";
    for (const auto &c : cases) {
        ASSERT_TRUE(write_bytes(path, c.file));
        EXPECT_EQ(datafile_index_is_sound(path.c_str()), c.sound) << c.what;
    }
}

}  // namespace
