// Datafiles made byte by byte: the unpacked magic, one name property, one object chunk.
#include "datafile_bytes.h"

#include <cstdio>

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> with(std::vector<uint8_t> b, size_t at, uint8_t value)
{
    b.at(at) = value;
    return b;
}

std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t n)
{
    b.resize(b.size() - n);
    return b;
}

void put_long(std::vector<uint8_t> &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

std::vector<uint8_t> datafile_holding(const std::string &name, const char *type, const std::vector<uint8_t> &object)
{
    std::vector<uint8_t> out;
    for (const char *tag : {"slh.", "ALL."})  // an unpacked file, then the datafile's own magic
        out.insert(out.end(), tag, tag + 4);
    put_long(out, 1);
    for (const char *tag : {"prop", "NAME"})
        out.insert(out.end(), tag, tag + 4);
    put_long(out, uint32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), type, type + 4);
    put_long(out, uint32_t(object.size()));  // stored size, then unpacked size: the same
    put_long(out, uint32_t(object.size()));
    out.insert(out.end(), object.begin(), object.end());
    return out;
}

bool write_bytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}
