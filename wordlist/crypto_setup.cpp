#include "wordlist/crypto_setup.h"

#include "wordlist/CallbackLockSSL.h"
#include "wordlist/memory.h"

#include <cstring>
#include <openssl/crypto.h>

const EVP_CIPHER* const g_dictionaryCipher = EVP_aes_128_ofb();
bool g_cryptoInitialised = false;

namespace {

void* CryptoAlloc(std::size_t n, const char*, int)
{
    return MemAlloc(n);
}

// The library expects realloc's contract: the block may move, and a null block means a
// fresh allocation. MemRealloc never moves, so when the block cannot grow where it
// stands, it is moved here: allocate, copy, release.
void* CryptoRealloc(void* block, std::size_t n, const char*, int)
{
    if (block == nullptr)
        return MemAlloc(n);
    if (n == 0) {
        MemFree(block);
        return nullptr;
    }
    if (void* same = MemRealloc(block, n))
        return same;
    void* moved = MemAlloc(n);
    if (moved == nullptr)
        return nullptr;
    const std::size_t old = MemSize(block);
    std::memcpy(moved, block, old < n ? old : n);
    MemFree(block);
    return moved;
}

void CryptoFree(void* block, const char*, int)
{
    MemFree(block);
}

} // namespace

void EnsureCryptoInitialised()
{
    if (g_cryptoInitialised)
        return;
    // Accepted only while the library has allocated nothing; the answer is not acted upon.
    CRYPTO_set_mem_functions(CryptoAlloc, CryptoRealloc, CryptoFree);
    InitCryptoLocks();
    // The program reads nothing from disk: no openssl.cnf, whatever OPENSSL_CONF says.
    // Nor does it need the library's error texts or its tables of cipher and digest
    // names (the cipher is taken by reference): leaving them out saves thousands of
    // allocations on the first search.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS
                            | OPENSSL_INIT_NO_ADD_ALL_CIPHERS | OPENSSL_INIT_NO_ADD_ALL_DIGESTS,
                        nullptr);
    g_cryptoInitialised = true;
}
