// Level sources: parsing the text maps and writing them as colour-mapped TGA pictures.
#include "levelsrc.h"

#include "textfile.h"

#include "world/level_legend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(char *err, std::size_t size, const char *name, int line, int col, const char *what)
{
    std::snprintf(err, size, "%s:%d:%d: %s", name, line, col, what);
    return false;
}

}  // namespace

bool parse_level_source(const char *name, const char *text, std::size_t len, level_map *map,
                        char *err, std::size_t err_size)
{
    char what[160];
    int rows = 0, line = 0;
    int start_line = 0, start_text_col = 0;  // where the designer sees the start, for messages
    map->start_col = map->start_row = -1;
    std::size_t pos = 0;
    while (pos < len) {
        const std::size_t begin = pos;
        while (pos < len && text[pos] != '\n')
            pos++;
        std::size_t end = pos;
        if (pos < len)
            pos++;  // the newline
        line++;
        if (end > begin && text[end - 1] == '\r')
            end--;  // sources edited on Windows
        const std::size_t width = end - begin;
        if (width > 0 && text[begin] == ';')
            continue;  // comment
        if (rows == MAP_PICTURE_SIDE) {
            std::snprintf(what, sizeof what, "more than %d map lines", MAP_PICTURE_SIDE);
            return fail(err, err_size, name, line, 1, what);
        }
        for (std::size_t i = 0; i < width && i < std::size_t(MAP_PICTURE_SIDE); i++) {
            const char c = text[begin + i];
            const int v = legend_code(c);
            const int col = int(i) + 1;
            if (v < 0) {
                if (c >= 32 && c < 127)
                    std::snprintf(what, sizeof what, "unknown character '%c'", c);
                else
                    std::snprintf(what, sizeof what, "unknown character 0x%02x", unsigned(c) & 255u);
                return fail(err, err_size, name, line, col, what);
            }
            if (v == PIX_START) {
                if (start_line) {
                    std::snprintf(what, sizeof what, "second start 'S' (the first is at line %d, column %d)",
                                  start_line, start_text_col);
                    return fail(err, err_size, name, line, col, what);
                }
                start_line = line;
                start_text_col = col;
                map->start_col = int(i);
                map->start_row = rows;
            }
            map->pix[rows][i] = (unsigned char)v;
        }
        map->row_line[rows] = line;
        if (width != std::size_t(MAP_PICTURE_SIDE)) {
            std::snprintf(what, sizeof what, "line is %zu characters long, not %d", width, MAP_PICTURE_SIDE);
            const int col = width < std::size_t(MAP_PICTURE_SIDE) ? int(width) + 1 : MAP_PICTURE_SIDE + 1;
            return fail(err, err_size, name, line, col, what);
        }
        rows++;
    }
    if (rows < MAP_PICTURE_SIDE) {
        std::snprintf(what, sizeof what, "%d map lines, not %d", rows, MAP_PICTURE_SIDE);
        return fail(err, err_size, name, line + 1, 1, what);
    }
    if (!start_line)
        return fail(err, err_size, name, line + 1, 1, "no start 'S' in the map");
    return true;
}

bool read_level_source(const char *path, level_map *map, char *err, std::size_t err_size)
{
    // The whole text at once, however long its lines, so that the parser names the line that
    // is wrong; a source is 64 lines of 64 characters plus comments, far below the limit.
    std::string text;
    if (!read_small_text(path, MAX_SOURCE_BYTES, "a level source", text, err, err_size))
        return false;
    return parse_level_source(path, text.data(), text.size(), map, err, err_size);
}

bool start_square_blocked(const level_map &map, int *col, int *row)
{
    for (int r = map.start_row - 2; r <= map.start_row + 1; r++)
        for (int c = map.start_col - 2; c <= map.start_col + 1; c++) {
            const int v = map.pix[r & (MAP_PICTURE_SIDE - 1)][c & (MAP_PICTURE_SIDE - 1)];
            if (v == PIX_WATER || v == PIX_BLOCK || v == PIX_TRAP) {
                *col = c & (MAP_PICTURE_SIDE - 1);
                *row = r & (MAP_PICTURE_SIDE - 1);
                return true;
            }
        }
    return false;
}

unsigned level_colour(int index)
{
    switch (index) {
    case PIX_START: return 0xe8d070;  // sand: where the flock stands
    case PIX_GRASS: return 0x58a040;
    case PIX_WATER: return 0x3070c8;
    case PIX_BLOCK: return 0x807868;
    case PIX_EXIT: return 0xf0f0f0;
    case PIX_VOID: return 0x181818;
    case PIX_TRAP: return 0xc83028;
    default: return 0xff00ff;
    }
}

namespace {

bool write_failed(char *err, std::size_t size, const char *path, const char *why)
{
    std::snprintf(err, size, "%s: cannot write: %s", path, why);
    return false;
}

bool write_map_rows(std::FILE *f, const level_map &map, int scale)
{
    const int side = MAP_PICTURE_SIDE * scale;
    unsigned char header[18] = {};
    header[1] = 1;   // has a colour map
    header[2] = 1;   // uncompressed, colour-mapped
    header[5] = 0;   // colour map: 256 entries of 24 bits from index 0
    header[6] = 1;
    header[7] = 24;
    header[12] = (unsigned char)(side & 255);
    header[13] = (unsigned char)(side >> 8);
    header[14] = (unsigned char)(side & 255);
    header[15] = (unsigned char)(side >> 8);
    header[16] = 8;  // bits per pixel
    header[17] = 0;  // rows stored bottom-up, the form every reader takes
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    for (int i = 0; i < 256; i++) {
        const unsigned c = level_colour(i);
        const unsigned char bgr[3] = {(unsigned char)c, (unsigned char)(c >> 8), (unsigned char)(c >> 16)};
        ok = ok && std::fwrite(bgr, 1, 3, f) == 3;
    }
    static unsigned char row[MAP_PICTURE_SIDE * 16];
    for (int y = side - 1; y >= 0 && ok; y--) {
        for (int x = 0; x < side; x++)
            row[x] = map.pix[y / scale][x / scale];
        ok = std::fwrite(row, 1, side, f) == std::size_t(side);
    }
    return ok;
}

}  // namespace

bool write_level_tga(const char *path, const level_map &map, int scale, char *err, std::size_t err_size)
{
    // Only a picture is replaced: never a folder, a device or a pipe that happens to bear the name.
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode))
        return write_failed(err, err_size, path, "not a regular file");
    // Written beside the target, then renamed over it: a failed write leaves the old picture as
    // it was and removes only the file it made itself.
    const std::string part = std::string(path) + "." + std::to_string(getpid()) + ".part";
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return write_failed(err, err_size, path, std::strerror(errno));
    std::FILE *f = fdopen(fd, "wb");
    if (!f) {
        const int error = errno;
        close(fd);
        std::remove(part.c_str());
        return write_failed(err, err_size, path, std::strerror(error));
    }
    bool ok = write_map_rows(f, map, scale);
    int error = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;  // the last buffered rows met a full disk or a size limit
    }
    if (ok && std::rename(part.c_str(), path) != 0) {
        ok = false;
        error = errno;
    }
    if (ok)
        return true;
    std::remove(part.c_str());
    return write_failed(err, err_size, path, std::strerror(error));
}
