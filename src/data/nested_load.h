// Making the library's DATAFILE of a nested datafile from its bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>

struct DATAFILE;

// The nested datafile data[0, size) (its object count, then properties and objects), which
// nested_datafile_is_sound passed, as the library's datafile reader would make it: each object
// by the library's reader of its type, from the object's bytes in memory (never from a file),
// any type without one kept as plain bytes, a datafile nested in it made the same way, and the
// properties before each object as its list. Freed with unload_datafile; null when a reader fails.
DATAFILE *make_nested_datafile(const uint8_t *data, size_t size);
