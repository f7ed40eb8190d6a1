// Reading a small text file whole, in chunks, up to a cap.
#include "textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool read_small_text(const char *path, std::size_t max_bytes, const char *what, std::string &text, char *err,
                     std::size_t err_size)
{
    text.clear();
    std::FILE *f = std::fopen(path, "rb");
    if (!f) {
        std::snprintf(err, err_size, "%s: cannot open: %s", path, std::strerror(errno));
        return false;
    }
    char chunk[1 << 16];
    std::size_t n;
    // The size is tested before each read, so text passes the cap by one chunk at most: with
    // max_bytes 100000, two full chunks make 131072 and end the loop. A file of exactly max_bytes
    // is accepted.
    while (text.size() <= max_bytes && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    // errno is kept before fclose, which may overwrite it.
    const int read_error = std::ferror(f) ? errno : 0;  // a folder opens, then fails to read
    std::fclose(f);
    if (read_error) {
        std::snprintf(err, err_size, "%s: cannot read: %s", path, std::strerror(read_error));
        return false;
    }
    if (text.size() > max_bytes) {
        std::snprintf(err, err_size, "%s: more than %zu bytes, too large for %s", path, max_bytes, what);
        return false;
    }
    return true;
}
