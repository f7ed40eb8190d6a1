// A packed stream reaches the library's unpacker only when it unpacks the same way every time:
// the unpacker leaves 18 bytes of its ring unset until the stream writes them.
#include "data/datafile_index.h"
#include "data/memory_chunk.h"
#include "data/packed_stream_check.h"

#include "datafile_bytes.h"
#include "folders.h"
#include "lzss_model.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

using ::operator+;  // the bytes' own, beside the items' below
std::vector<packed_item> operator+(std::vector<packed_item> a, const std::vector<packed_item> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes of "path#name" as the loaders read them, or "refused".
std::string object_at(const std::string &path, const char *name)
{
    bytes read;
    return read_object((path + "#" + name).c_str(), read) ? std::string(read.begin(), read.end()) : "refused";
}

// The same chunk read from memory, as the nested datafile check reads it.
std::string chunk_in_memory(const bytes &stream, int32_t unpacked)
{
    bytes chunk;
    put_long(chunk, uint32_t(stream.size()));
    put_long(chunk, uint32_t(-unpacked));
    chunk = chunk + stream;
    size_t at = 0;
    bytes read;
    if (!read_memory_chunk(chunk.data(), chunk.size(), at, read))
        return "refused";
    return std::string(read.begin(), read.end());
}

TEST(PackedStream, OnlyAStreamThatReadsARingByteBeforeSettingItIsRefused)
{
    const bytes eighteen = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r'};
    const struct {
        const char *what;
        std::vector<packed_item> items;
        int32_t unpacked;
        const char *unpacks_to;  // nullptr: refused
    } cases[] = {
        {"literals only", literals({'a', 'b', 'c'}), 3, "abc"},
        {"a copy overlapping the bytes it writes", literals({'a', 'b'}) + std::vector{copy_from(4078, 6)}, 8,
         "abababab"},
        {"a copy from the cleared part", literals({'z'}) + std::vector{copy_from(100, 4)}, 5, "z\0\0\0\0"},
        {"a copy from the cleared part on into bytes it writes", {copy_from(4076, 5)}, 5, "\0\0\0\0\0"},
        {"a copy of ring bytes set by then", literals(eighteen) + std::vector{copy_from(4090, 3)}, 21,
         "abcdefghijklmnopqrmno"},
        {"a copy of an unset byte past the bytes asked for", literals({'a'}) + std::vector{copy_from(4090, 3)}, 1, "a"},
        {"a copy of a byte not yet written", literals({'a'}) + std::vector{copy_from(4079, 3)}, 4, nullptr},
        {"a copy of the ring's last byte, first", {copy_from(4095, 3)}, 3, nullptr},
        {"a copy from ahead of the bytes written", literals({'a', 'b', 'c', 'd', 'e'}) + std::vector{copy_from(4090, 3)}, 8,
         nullptr},
    };
    const scratch_folder folder;
    const std::string path = folder.file("packed.dat");
    for (const auto &c : cases) {
        const bytes stream = packed_stream(c.items);
        const std::string expected = c.unpacks_to ? std::string(c.unpacks_to, size_t(c.unpacked)) : "refused";
        EXPECT_EQ(packed_stream_is_determinate(stream.data(), stream.size(), c.unpacked), c.unpacks_to != nullptr)
            << c.what;
        ASSERT_TRUE(write_bytes(path, datafile_holding_packed("o", "DATA", stream, c.unpacked)));
        EXPECT_EQ(object_at(path, "o"), expected) << c.what;
        EXPECT_EQ(chunk_in_memory(stream, c.unpacked), expected) << c.what;
    }
}

// What the model says the stream unpacks to: its bytes, or "refused" when one of them comes from
// an unset ring byte.
std::string model_says(const bytes &stream, int32_t unpacked)
{
    const std::vector<int> out = model_unpack(stream.data(), stream.size(), unpacked);
    if (!model_is_determinate(out))
        return "refused";
    return int32_t(out.size()) == unpacked ? std::string(out.begin(), out.end()) : "cut short";
}

// The 18th byte is the last that can read an unset ring byte, and the raw bytes a stream takes to
// reach it depend on its items: 17 literals and their three flag bytes come first, then a copy
// that needs two more. Every copy that straddles or starts at the 18th byte, from every ring
// position the stream may not have set yet and from the cleared part, is judged as the model of
// the unpacker judges it, and a stream passed unpacks in the library as the model says.
TEST(PackedStream, AgreesWithAModelOfTheUnpackerOnEveryCopyReachingTheEighteenthByte)
{
    std::vector<int> froms = {0, 100, 4077};
    for (int from = 4078; from < 4096; from++)
        froms.push_back(from);
    int refused = 0, passed = 0;
    for (int before = 0; before <= 17; before++)
        for (int length = 3; length <= 18; length++) {
            if (before + length < 18)
                continue;
            for (const int from : froms) {
                bytes lead(size_t(before), 0);
                for (int i = 0; i < before; i++)
                    lead[size_t(i)] = uint8_t('a' + i);
                const bytes stream = packed_stream(literals(lead) + std::vector{copy_from(from, length)} + literals({'z', 'y'}));
                const int32_t unpacked = before + length + 2;
                const std::string expected = model_says(stream, unpacked);
                const std::string what = std::to_string(before) + " literals, then " + std::to_string(length) +
                                         " bytes from " + std::to_string(from);
                ASSERT_NE(expected, "cut short") << what;
                EXPECT_EQ(packed_stream_is_determinate(stream.data(), stream.size(), unpacked), expected != "refused")
                    << what;
                EXPECT_EQ(chunk_in_memory(stream, unpacked), expected) << what;
                (expected == "refused" ? refused : passed)++;
            }
        }
    // Both verdicts are reached: a copy from 4095 after 17 literals is refused, one from 4078 passes.
    EXPECT_GT(refused, 100);
    EXPECT_GT(passed, 100);
}

// The stream that the fixed count of raw bytes let through: 17 literals, then a copy of the ring's
// last byte, which the 22nd raw byte names. In a datafile's list, the object is refused.
TEST(PackedStream, SeventeenLiteralsThenACopyOfTheLastRingByteIsRefusedInADatafile)
{
    const scratch_folder folder;
    const std::string path = folder.file("packed.dat");
    const bytes seventeen(17, 'q');
    for (int from = 4078; from < 4096; from++) {
        const bytes stream = packed_stream(literals(seventeen) + std::vector{copy_from(from, 3)});
        ASSERT_EQ(stream.size(), 22u);
        ASSERT_TRUE(write_bytes(path, datafile_holding_packed("font.dat", "FILE", stream, 20)));
        EXPECT_EQ(object_at(path, "font.dat"), model_says(stream, 20)) << "from " << from;
    }
    const bytes last = packed_stream(literals(seventeen) + std::vector{copy_from(4095, 3)});
    EXPECT_EQ(model_says(last, 20), "refused");
}

TEST(PackedStream, AFilePackedWholeIsRefusedWhenItsStreamReadsARingByteBeforeSettingIt)
{
    const bytes plain = datafile_holding("o", "DATA", {'o', 'k'});
    const bytes body(plain.begin() + 4, plain.end());  // from the datafile's own magic on
    const bytes magic = {'s', 'l', 'h', '!'};
    // The object count, which a lookup skips, copied from the ring's unset end.
    const bytes count_unset = packed_stream(literals(bytes(body.begin(), body.begin() + 4)) +
                                            std::vector{copy_from(4090, 4)} + literals(bytes(body.begin() + 8, body.end())));
    const struct {
        const char *what;
        bytes file;
        bool sound;
        const char *object;
    } cases[] = {
        {"every byte a literal", magic + packed_stream(literals(body)), true, "ok"},
        {"the object count read from unset ring bytes", magic + count_unset, false, "refused"},
    };
    const scratch_folder folder;
    const std::string path = folder.file("whole.dat");
    for (const auto &c : cases) {
        ASSERT_TRUE(write_bytes(path, c.file));
        EXPECT_EQ(datafile_index_is_sound(path.c_str()), c.sound) << c.what;
        EXPECT_EQ(object_at(path, "o"), c.object) << c.what;
    }
}

}  // namespace
