// Reading a small text file (a level source, a plan) whole, however long its lines.
#pragma once

#include <cstddef>
#include <string>

// Reads path into text, refusing it once it passes max_bytes (a device such as /dev/zero never
// ends). On failure writes "PATH: cannot open: why", "PATH: cannot read: why" or "PATH: more
// than MAX bytes, too large for WHAT" into err and returns false.
bool read_small_text(const char *path, std::size_t max_bytes, const char *what, std::string &text, char *err,
                     std::size_t err_size);
