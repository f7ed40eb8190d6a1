// Checking the datafile's list of objects before Allegro looks anything up in it by name.
#pragma once

// Walks the top level of the datafile at path as Allegro's lookup of "path#name" does, and is
// false when that lookup would go wrong on it: a name property longer than the lookup's
// 512-byte buffer (it reads the whole name onto the stack), or a negative size (it skips by
// it, backwards through its own buffer). A file cut short is fine: the lookup stops at its end,
// and the objects past it are missing.
bool datafile_index_is_sound(const char *path);
