// The datafile's list of objects, walked by the game itself in the file's bytes read once into
// memory: checked whole at start-up, and read and walked again for each object it loads, so that
// every object comes from one read of the file and is checked in the bytes the library then gets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The file at path opened for reading, when it is a regular file: a FIFO would block the game
// for ever, a folder or a device fail it in other ways. -1 when it is not, or cannot be opened.
int open_regular_file(const char *path);

// The datafile at path, read once, as the library would read it: its list of objects from the
// datafile's own magic on, unpacked when the file is packed as a whole (its stream must unpack
// the same way each time, data/packed_stream_check.h). False when it is missing, no regular
// file, larger than LARGEST_DATAFILE (or LARGEST_UNPACKED_DATAFILE unpacked), or no datafile.
bool read_datafile(const char *path, std::vector<uint8_t> &list);

// The same, of a datafile's bytes already read.
bool datafile_list_of(std::vector<uint8_t> file, std::vector<uint8_t> &list);

// Whether a list read so is sound, walked to its end: a name property longer than 511 bytes (the
// library's lookup reads names into 512 bytes), a negative size, more properties before one
// object than MOST_PROPERTIES or MOST_PROPERTY_BYTES, or a property of the kind that ends the
// library's lists, damage it. A list cut short is fine: the objects past its end are missing.
bool datafile_list_is_sound(const std::vector<uint8_t> &list);

// read_datafile and datafile_list_is_sound of the datafile at path.
bool datafile_index_is_sound(const char *path);

// The bytes of the object `name` (matched as Allegro matches it, letter case aside) in the list,
// as the library unpacks them (data/memory_chunk.h). The list is walked with the checks above up
// to the object. False when anything is amiss.
bool find_object(const std::vector<uint8_t> &list, const char *name, std::vector<uint8_t> &bytes);

// "FILE#name", the object `name` of the datafile FILE, read once (read_datafile, find_object);
// or FILE itself, when path holds no '#', read whole (up to LARGEST_OBJECT bytes).
bool read_object(const char *path, std::vector<uint8_t> &bytes);
