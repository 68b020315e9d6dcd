#pragma once
// One-time preparation of the crypto library, and the cipher of the word list.
#include <openssl/evp.h>

// AES-128 in OFB mode, set during static initialisation and only read afterwards.
extern const EVP_CIPHER* const g_dictionaryCipher;
extern bool g_cryptoInitialised;

// On the first call: hands MemAlloc / MemRealloc / MemFree to the crypto library (before
// the library allocates anything), tells it not to read a configuration file, and builds
// the lock table. Later calls cost one test of a flag.
void EnsureCryptoInitialised();
