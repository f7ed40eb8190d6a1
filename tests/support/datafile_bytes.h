// Datafiles made byte by byte, for the tests and fuzzers that feed damaged objects to the loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Byte strings for damaging: joined, one byte changed, the last n bytes dropped.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b);
std::vector<uint8_t> with(std::vector<uint8_t> b, size_t at, uint8_t value);
std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t n);

// Appends a big-endian 32-bit value, as datafiles store their counts, types and sizes.
void put_long(std::vector<uint8_t> &out, uint32_t value);

// An uncompressed datafile of one object, named `name` (so that "FILE#name" finds it), of the
// four-letter `type` ("DATA", "FILE", ...), holding `object` as its bytes.
std::vector<uint8_t> datafile_holding(const std::string &name, const char *type, const std::vector<uint8_t> &object);

// The same, its object stored as a packed chunk: the stream `packed`, which unpacks to
// `unpacked` bytes.
std::vector<uint8_t> datafile_holding_packed(const std::string &name, const char *type, const std::vector<uint8_t> &packed,
                                             int32_t unpacked);

// One item of a packed stream as the library's unpacker reads it: a literal byte, or a copy of
// `length` bytes (3 to 18) from position `from` (0 to 4095) of its ring.
struct packed_item {
    bool copy;
    int value, length;
};
packed_item literal(uint8_t byte);
packed_item copy_from(int from, int length);

// The items as a packed stream: a flag byte before every eight, its bit set for each literal.
std::vector<uint8_t> packed_stream(const std::vector<packed_item> &items);
std::vector<packed_item> literals(const std::vector<uint8_t> &bytes);  // every byte a literal

// Writes bytes to path; false when it cannot.
bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);
