// The datafile's list of objects is walked by the game itself, with every name and size checked:
// a damaged list, checked whole at start-up or met again by any later load, is never trusted.
#include "data/datafile_index.h"

#include "datafile_bytes.h"
#include "folders.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

// `count` properties of `kind` and `size` bytes each put before the name property of
// datafile_holding's file.
bytes with_properties(const bytes &b, int count, uint32_t kind, uint32_t size)
{
    bytes out(b.begin(), b.begin() + 12);
    for (int i = 0; i < count; i++) {
        out = out + bytes{'p', 'r', 'o', 'p'};
        put_long(out, kind);
        put_long(out, size);
        out.insert(out.end(), size, 'x');
    }
    return out + bytes(b.begin() + 12, b.end());
}

// The bytes of "path#name" as the loaders read them, or "missing" when they are not all there.
std::string object_at(const std::string &path, const char *name)
{
    std::vector<uint8_t> read;
    return read_object((path + "#" + name).c_str(), read) ? std::string(read.begin(), read.end()) : "missing";
}

TEST(DatafileIndex, RefusesNamesTooLongAndNegativeSizesWhereverTheListIsWalked)
{
    const bytes object = {'t', 'g', 'a', '!'};
    const bytes good = datafile_holding("map1.tga", "DATA", object);
    const size_t object_size_at = 24 + 8 + 4;
    const struct {
        const char *what;
        bytes file;
        bool sound;
        const char *map1;  // what a load of "map1.tga" reads
    } cases[] = {
        {"one object", good, true, "tga!"},
        {"a name of 511 bytes", datafile_holding(std::string(511, 'n'), "DATA", object), true, "missing"},
        {"cut inside the object", cut(good, 2), true, "missing"},
        {"cut inside the object's header", cut(good, object.size() + 6), true, "missing"},
        {"a name of 512 bytes", datafile_holding(std::string(512, 'n'), "DATA", object), false, "missing"},
        {"a name's size changed to 4096", with_long(good, 20, 4096), false, "missing"},
        {"a name's size changed to -1", with_long(good, 20, 0xffffffff), false, "missing"},
        {"a name's size of 4096 where the file ends", cut(with_long(good, 20, 4096), good.size() - 24), false, "missing"},
        // The object found is read by its unpacked size; its stored size only serves to skip it.
        {"an object's stored size of -12", with_long(good, object_size_at, 0xfffffff4), false, "tga!"},
        {"an object's stored size at the int limit", with_long(good, object_size_at, 0x7fffffff), false, "tga!"},
        {"not a datafile", with(good, 4, 'X'), false, "missing"},
        {"64 properties before the object", with_properties(good, 63, DAT_ID('X', 'T', 'R', 'A'), 8), true, "tga!"},
        {"65 properties before the object", with_properties(good, 64, DAT_ID('X', 'T', 'R', 'A'), 8), false, "missing"},
        {"properties of more than 4 kB", with_properties(good, 1, DAT_ID('X', 'T', 'R', 'A'), 4090), false, "missing"},
        {"a property of the kind that ends a list", with_properties(good, 1, uint32_t(DAT_END), 1), false, "missing"},
    };
    const scratch_folder folder;
    const std::string path = folder.file("index.dat");
    EXPECT_FALSE(datafile_index_is_sound(path.c_str())) << "no file at all";
    for (const auto &c : cases) {
        ASSERT_TRUE(write_bytes(path, c.file));
        EXPECT_EQ(datafile_index_is_sound(path.c_str()), c.sound) << c.what;
        // A later load walks the list again: the file may have changed since start-up. Looking
        // for an object that is not there skips every one (Allegro's own lookup would loop for
        // ever on the size -12, and smash its stack on the name of 4096 bytes).
        EXPECT_EQ(object_at(path, "map1.tga"), c.map1) << c.what;
        EXPECT_EQ(object_at(path, "map2.tga"), "missing") << c.what;
    }
}

TEST(DatafileIndex, FindsAnObjectByItsNameAsTheLibraryMatchesIt)
{
    const scratch_folder folder;
    const std::string path = folder.file("index.dat");
    ASSERT_TRUE(write_bytes(path, datafile_holding("Grass.TGA", "DATA", {'o', 'k'})));
    EXPECT_EQ(object_at(path, "grass.tga"), "ok");
    EXPECT_EQ(object_at(path, "grass.tg"), "missing");
    EXPECT_EQ(object_at(path, "grass.tgaa"), "missing");
}

#ifndef _WIN32  // Windows has no FIFOs, and a folder does not open as a file there
TEST(DatafileIndex, OpensRegularFilesOnly)
{
    const scratch_folder folder;
    const std::string fifo = folder.file("fifo.dat"), sub = folder.file("folder.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    // A FIFO with no writer would block the open for ever; it is refused at once.
    for (const std::string &path : {fifo, sub}) {
        EXPECT_EQ(open_regular_file(path.c_str()), -1) << path;
        EXPECT_FALSE(datafile_index_is_sound(path.c_str())) << path;
        EXPECT_EQ(object_at(path, "map1.tga"), "missing") << path;
    }
}
#endif

}  // namespace
