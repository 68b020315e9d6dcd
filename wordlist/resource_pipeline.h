#pragma once
// Turns a FICHIERS resource of the executable into a plain buffer of the memory
// functions: copy, then optionally decipher (dictionary cipher key), then optionally
// inflate (into 30 times the inflation's input).
#include <cstdint>
#include <string_view>

inline constexpr const char* kResourceType = "FICHIERS";
inline constexpr std::uint32_t kInflateFactor = 30;

// A MemAlloc copy of the resource with one 0 byte after it, or null when there is no
// such resource or no memory. *size (if not null) receives the resource's size on success
// and is left alone on failure.
unsigned char* CopyResourceData(std::string_view name, std::uint32_t* size);

// Copy, decipher (if decipher), inflate (if inflate). On success returns a block that the
// caller releases with MemFree and writes the content's length to *length; on any failure
// returns null, writes 0 and has released every block it held.
unsigned char* LoadEmbeddedFile(std::uint32_t* length, std::string_view name, bool inflate, bool decipher,
                                std::string_view keyString, std::string_view ivString);
