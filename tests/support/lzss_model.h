// A model of Allegro 4's LZSS unpacker, written from how the library unpacks, for checking the
// game's packed-stream check and the library's unpacking against it: every ring byte it reads
// is known to be set or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A byte the stream unpacked, or UNSET_BYTE for one copied from a ring byte the stream had not
// set (whatever the heap held there when the library unpacks it).
constexpr int UNSET_BYTE = -1;

// The first `wanted` bytes that raw[0, size) unpacks to: fewer when the stream ends first. The
// ring of 4096 is cleared below 4078 and unset from there; the stream writes from 4078 on. A
// flag byte comes before every eight items, its bit set for a literal; a copy is two bytes, a
// 12-bit ring position (its low eight bits, then four more in the second byte's high half) and
// a length of 3 to 18 (the low half, plus 3); each byte copied is written to the ring at once.
std::vector<int> model_unpack(const uint8_t *raw, size_t size, int64_t wanted);

// True when none of the bytes model_unpack gives is UNSET_BYTE.
bool model_is_determinate(const std::vector<int> &unpacked);
