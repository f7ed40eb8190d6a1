// Datafiles made byte by byte: the unpacked magic, one name property, one object chunk; packed streams item by item.
#include "datafile_bytes.h"

#include <cstdio>

// Builds small datafiles in memory and saves them. A caller makes an object's bytes, or a packed
// stream from literal and copy items, wraps them in a one-object datafile and hands the result to
// write_bytes. The joining, changing and cutting helpers take their first vector by value, so the
// caller's bytes stay intact and one good file can yield many damaged ones.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> with(std::vector<uint8_t> b, size_t at, uint8_t value)
{
    b.at(at) = value;
    return b;
}

std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t n)
{
    // n must not exceed b.size(): the subtraction is unsigned and would wrap.
    b.resize(b.size() - n);
    return b;
}

void put_long(std::vector<uint8_t> &out, uint32_t value)
{
    // High byte first: 0x01020304 appends 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

namespace {

// The magic, one name property, then the object's type and its chunk: two sizes, then bytes.
std::vector<uint8_t> datafile_with_chunk(const std::string &name, const char *type, int32_t unpacked,
                                         const std::vector<uint8_t> &stored)
{
    std::vector<uint8_t> out;
    for (const char *tag : {"slh.", "ALL."})  // an unpacked file, then the datafile's own magic
        out.insert(out.end(), tag, tag + 4);
    put_long(out, 1);
    for (const char *tag : {"prop", "NAME"})
        out.insert(out.end(), tag, tag + 4);
    put_long(out, uint32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), type, type + 4);
    put_long(out, uint32_t(stored.size()));
    put_long(out, uint32_t(unpacked));
    out.insert(out.end(), stored.begin(), stored.end());
    return out;
}

}  // namespace

std::vector<uint8_t> datafile_holding(const std::string &name, const char *type, const std::vector<uint8_t> &object)
{
    return datafile_with_chunk(name, type, int32_t(object.size()), object);
}

std::vector<uint8_t> datafile_holding_packed(const std::string &name, const char *type, const std::vector<uint8_t> &packed,
                                             int32_t unpacked)
{
    // The negative sign marks the chunk as packed: 100 unpacked bytes are stored as -100, while
    // the size before it stays the stream's own length.
    return datafile_with_chunk(name, type, -unpacked, packed);
}

packed_item literal(uint8_t byte) { return {false, byte, 1}; }
packed_item copy_from(int from, int length) { return {true, from, length}; }

std::vector<uint8_t> packed_stream(const std::vector<packed_item> &items)
{
    std::vector<uint8_t> out;
    size_t flags_at = 0;
    for (size_t i = 0; i < items.size(); i++) {
        if (i % 8 == 0) {
            // Kept as an index because later push_backs may move the buffer.
            flags_at = out.size();
            out.push_back(0);
        }
        const packed_item &item = items[i];
        if (!item.copy) {
            out[flags_at] |= uint8_t(1 << i % 8);
            out.push_back(uint8_t(item.value));
            continue;
        }
        out.push_back(uint8_t(item.value));
        // Position 0xabc with length 5 becomes the bytes bc a2. A length outside 3 to 18 would
        // spill out of the low half.
        out.push_back(uint8_t((item.value >> 4 & 0xf0) | (item.length - 3)));
    }
    return out;
}

std::vector<packed_item> literals(const std::vector<uint8_t> &bytes)
{
    std::vector<packed_item> items;
    for (const uint8_t b : bytes)
        items.push_back(literal(b));
    return items;
}

bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only here.
    return std::fclose(f) == 0 && written;
}
