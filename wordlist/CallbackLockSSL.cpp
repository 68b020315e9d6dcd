#include "wordlist/CallbackLockSSL.h"

#include <new>
#include <openssl/crypto.h>

platform::Mutex** g_cryptoLocks = nullptr;
std::size_t g_cryptoLockCount = 0;

void InitCryptoLocks()
{
    // Both hooks are no-ops since OpenSSL 1.1, which does its own locking; the table is
    // kept so that the library's lock numbers keep their mutexes should it ask for them.
    const int declared = CRYPTO_num_locks();
    // OpenSSL 3 declares a single lock; the table holds at least that one.
    const std::size_t n = declared > 0 ? static_cast<std::size_t>(declared) : 1;
    auto** table = static_cast<platform::Mutex**>(OPENSSL_malloc(n * sizeof(platform::Mutex*)));
    if (table == nullptr)
        return; // No table, no callback: the library keeps its own locking.
    for (std::size_t i = 0; i < n; ++i)
        table[i] = new (std::nothrow) platform::Mutex;
    g_cryptoLocks = table;
    g_cryptoLockCount = n;
    CRYPTO_set_locking_callback(CryptoLockingCallback);
}

void CryptoLockingCallback(int mode, int lockNumber, const char*, int)
{
    if (g_cryptoLocks == nullptr || lockNumber < 0 || static_cast<std::size_t>(lockNumber) >= g_cryptoLockCount)
        return;
    platform::Mutex* mutex = g_cryptoLocks[lockNumber];
    if (mutex == nullptr)
        return;
    if (mode & CRYPTO_LOCK)
        mutex->Wait();
    else
        mutex->Release();
}
