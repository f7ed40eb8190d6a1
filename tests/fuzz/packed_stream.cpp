// Fuzzes the packed-stream check against a model of the library's unpacker: the first two bytes
// say how many bytes to unpack, the rest is the stream. The check must pass exactly the streams
// whose unpacked bytes the model finds all set, and a stream it passes must unpack in the library
// (through the game's chunk reader) to the model's bytes.
#include "data/memory_chunk.h"
#include "data/packed_stream_check.h"

#include "datafile_bytes.h"
#include "lzss_model.h"

#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "packed_stream: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t unpacked = 1 + (data[0] | data[1] << 8);
    const uint8_t *stream = data + 2;
    const size_t stream_size = size - 2;
    const std::vector<int> model = model_unpack(stream, stream_size, unpacked);
    const bool determinate = model_is_determinate(model);
    check(packed_stream_is_determinate(stream, stream_size, unpacked) == determinate, "the check and the model differ");

    std::vector<uint8_t> chunk;
    put_long(chunk, uint32_t(stream_size));
    put_long(chunk, uint32_t(-unpacked));
    chunk.insert(chunk.end(), stream, stream + stream_size);
    size_t at = 0;
    std::vector<uint8_t> read;
    const bool whole = read_memory_chunk(chunk.data(), chunk.size(), at, read);
    check(whole == (determinate && int32_t(model.size()) == unpacked), "the chunk reader and the model differ");
    if (whole)
        check(std::vector<int>(read.begin(), read.end()) == model, "the library unpacked other bytes than the model");
    return 0;
}
