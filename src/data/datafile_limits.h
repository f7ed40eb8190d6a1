// How much of a datafile the game takes in: far more than ours holds, far less than would let a
// damaged file cost the game much memory or time.
#pragma once

#include <cstddef>
#include <cstdint>

// The datafile as stored (ours is under 3 MB), and unpacked when it is packed as a whole.
constexpr size_t LARGEST_DATAFILE = 32 << 20;
constexpr size_t LARGEST_UNPACKED_DATAFILE = 64 << 20;

// One object's bytes, unpacked: a packed stream can give about nine bytes for every one stored.
constexpr int64_t LARGEST_OBJECT = 64 << 20;

// The properties before one object (its name, our picture place): ours have two at most. The
// library adds each to its list by walking the list first, so that its time grows with their
// square; and a property of the kind that ends a list (DAT_END) would cut the list short and
// leave the properties after it unfreed.
constexpr int MOST_PROPERTIES = 64;
constexpr int64_t MOST_PROPERTY_BYTES = 4096;
