#pragma once
// The crypto library's lock table: one platform mutex per lock the library declares,
// and the callback through which the library takes and gives them back.
#include "platform/mutex.h"

#include <cstddef>

// The table, allocated through the crypto library's allocator; null until InitCryptoLocks.
extern platform::Mutex** g_cryptoLocks;
extern std::size_t g_cryptoLockCount;

// Builds the table (one unowned mutex per lock) and installs CryptoLockingCallback.
void InitCryptoLocks();

// Mode bit 1 (CRYPTO_LOCK) set: wait for the lock's mutex without time limit; clear:
// release it. Read and write requests take the same mutex. File and line are ignored, as
// is the outcome of the wait or release; an unknown lock number does nothing.
void CryptoLockingCallback(int mode, int lockNumber, const char* file, int line);
