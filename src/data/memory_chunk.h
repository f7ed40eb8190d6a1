// Reading a chunk of a datafile held in memory, as the library's chunk reader reads it from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The chunk at data[at]: its stored size (which the reader ignores), its size unpacked (negative
// when packed), then its bytes, or the packed stream that the library's unpacker unpacks to
// them; a packed chunk ends where its stream has given that many. Appends the chunk's bytes to
// `contents` and moves `at` past the chunk. False when the chunk is cut short, larger than
// LARGEST_OBJECT (data/datafile_limits.h), or its stream reads a ring byte it has not set
// (data/packed_stream_check.h).
bool read_memory_chunk(const uint8_t *data, size_t size, size_t &at, std::vector<uint8_t> &contents);

// The whole packed stream raw[0, size) unpacked onto `contents`, to its end: false when it
// would unpack to more than `most` bytes, or reads a ring byte it has not set.
bool unpack_whole_stream(const uint8_t *raw, size_t size, size_t most, std::vector<uint8_t> &contents);
