#pragma once
// One complete zlib stream (RFC 1950) inflated in a single call, with zlib allocating
// through the process-wide memory functions. The contract is that of zlib's uncompress().
#include <cstdint>

// Returns Z_OK (0) when the whole stream fitted into the destination, and then replaces
// *destinationLength (the capacity on entry) by the number of bytes produced.
// Z_BUF_ERROR when the stream does not end within the input or the output does not fit;
// otherwise zlib's own code (Z_DATA_ERROR for a damaged stream, ...). On failure
// *destinationLength is left as it was and the destination must not be used.
int InflateBuffer(unsigned char* destination, std::uint32_t* destinationLength,
                  const unsigned char* source, std::uint32_t sourceLength);
