#pragma once
// Plain formulations that the fuzz targets compare the program against: zlib's own
// uncompress() with its default allocator, and AES-128-OFB straight from OpenSSL's EVP
// interface.
#include <cstdint>
#include <openssl/evp.h>
#include <optional>
#include <string>
#include <string_view>
#include <zlib.h>

namespace reference {

// The text of the zlib stream at the start of `source` if it ends within `source` and
// fits in `capacity` bytes; nothing otherwise.
inline std::optional<std::string> Inflate(std::string_view source, std::size_t capacity)
{
    static std::string scratch; // grown once, not cleared for every input
    if (scratch.size() < capacity + 1)
        scratch.resize(capacity + 1);
    uLongf outLength = capacity;
    uLong inLength = source.size();
    const int result = uncompress2(reinterpret_cast<Bytef*>(scratch.data()), &outLength,
                                   reinterpret_cast<const Bytef*>(source.data()), &inLength);
    if (result != Z_OK)
        return std::nullopt;
    return scratch.substr(0, outLength);
}

// AES-128-OFB of `bytes` under the first 16 bytes of `key` and `iv` (both at least 16).
inline std::string Ofb(std::string_view bytes, std::string_view key, std::string_view iv)
{
    std::string out(bytes.size(), '\0');
    if (bytes.empty())
        return out;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    EVP_EncryptInit_ex(context, EVP_aes_128_ofb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    EVP_CIPHER_CTX_free(context);
    return out;
}

} // namespace reference
