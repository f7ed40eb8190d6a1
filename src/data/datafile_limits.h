// How much of a datafile the game takes in: far more than ours holds, far less than would let a
// damaged file cost the game much memory or time.
#pragma once

#include <cstddef>
#include <cstdint>

// The datafile as stored (ours is 2.5 MB, its objects packed one by one). A datafile packed as a
// whole is unpacked again at every load, at about 10 ns a byte: ours would unpack to 3.3 MB.
constexpr size_t LARGEST_DATAFILE = 16 << 20;
constexpr size_t LARGEST_UNPACKED_DATAFILE = 4 << 20;

// One object's bytes, unpacked (a packed stream gives about nine bytes for each it stores): the
// largest picture any kind allows, 1280x960 at 4 bytes a pixel, is 4.7 MB. A nested datafile's
// objects at every depth, unpacked, add up to no more either.
constexpr int64_t LARGEST_OBJECT = 8 << 20;

// The properties before one object (its name, our picture place): ours have two at most. The
// library adds each to its list by walking the list first, so that its time grows with their
// square; and a property of the kind that ends a list (DAT_END) would cut the list short and
// leave the properties after it unfreed.
constexpr int MOST_PROPERTIES = 64;
constexpr int64_t MOST_PROPERTY_BYTES = 4096;
