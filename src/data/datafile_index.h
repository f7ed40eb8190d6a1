// The datafile's list of objects, walked by the game itself: checked whole at start-up, and
// walked again to find each object it loads, so that a file changed meanwhile is never trusted.
#pragma once

struct PACKFILE;

// The file at path opened for reading, when it is a regular file: a FIFO would block the game
// for ever, a folder or a device fail it in other ways. -1 when it is not, or cannot be opened.
int open_regular_file(const char *path);

// Walks the top level of the datafile at path, and is false when it is missing, no regular
// file, no datafile, or its list is damaged: a name property longer than 511 bytes, or a
// negative size. A file cut short is fine: the objects past its end are missing. A file packed
// as a whole must unpack the same way each time it is read (data/packed_stream_check.h).
bool datafile_index_is_sound(const char *path);

// Opens "FILE#name", the object `name` of the datafile FILE (a name matched as Allegro matches
// it, letter case aside), or FILE itself when path holds no '#': the bytes of the object as the
// library unpacks them, as a packfile whose pack_fclose closes the file too. Only a regular
// file is opened, and the list is walked with the checks above up to the object; a packed
// object must unpack the same way each time it is read. Null when anything is amiss.
PACKFILE *open_object(const char *path);

// The same, from the file open as fd (open_regular_file), read from its start; the packfile
// owns fd. Null (fd closed) when anything is amiss.
PACKFILE *open_object_in(int fd, const char *name);
