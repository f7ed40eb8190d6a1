// Checking that a packed stream unpacks to the same bytes every time it is read.
#pragma once

#include <cstddef>
#include <cstdint>

// The library's unpacker (LZSS: a flag byte before every eight items, each item a literal byte
// or a copy of 3 to 18 bytes from a 12-bit position in a ring of 4096) clears only the first
// 4078 bytes of its ring, and writes from 4078 on. A copy that reads one of the last 18 before
// the stream has written it copies whatever the heap held there, so that two reads of the same
// bytes can differ. Only the first 18 bytes unpacked can do that: by then the ring is all set.
// How many raw bytes a stream takes to unpack them depends on its items (a copy straddling the
// 18th byte may come after 17 literals and three flag bytes): the check walks the stream itself.

// True when the stream at raw[0, size) reads no ring byte that it has not set while it unpacks
// its first `unpacked` bytes (the reader asks for no more). raw holds every byte there is from
// the stream's start on (it may run on past the stream): a stream that ends before its 18th byte
// unpacks no further, and the reader finds it cut short.
bool packed_stream_is_determinate(const uint8_t *raw, size_t size, int64_t unpacked);
