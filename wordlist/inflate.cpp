#include "wordlist/inflate.h"

#include "wordlist/memory.h"

#include <zlib.h>

int InflateBuffer(unsigned char* destination, std::uint32_t* destinationLength,
                  const unsigned char* source, std::uint32_t sourceLength)
{
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = sourceLength;
    stream.next_out = destination;
    stream.avail_out = *destinationLength;
    stream.zalloc = ZlibAlloc;
    stream.zfree = ZlibFree;
    stream.opaque = Z_NULL;

    int result = inflateInit_(&stream, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
    if (result != Z_OK)
        return result;
    result = inflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) {
        *destinationLength = static_cast<std::uint32_t>(stream.total_out);
        return inflateEnd(&stream);
    }
    inflateEnd(&stream);
    return result == Z_OK ? Z_BUF_ERROR : result;
}
