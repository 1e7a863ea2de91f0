#pragma once
// Links GL programs, keeping each program's binary in the data folder where the driver can hand one
// back (GL program binaries; WebGL has none), so a later start skips compiling and linking. A cached
// binary is keyed by the driver (vendor, renderer, version) and a hash of the sources and attribute
// names; it is read through the guarded file read, and one that is stale, damaged or refused by the
// driver is dropped and the program compiled as without a cache.
#include <cstdint>
#include <string>
#include <vector>

class ProgramCache {
public:
    // A linked program, or 0 (logged with the compiler's message). Attributes get locations 0, 1, ... in
    // the order given, before linking.
    static uint32_t Link(const char* vertexSource, const char* fragmentSource,
                         const std::vector<const char*>& attributes, const char* nameForLog);
    // The cache file of a program of this name (in the data folder).
    static std::string FileFor(const char* name);

    // What a cache file holds around the driver's bytes: the key it was made for and the binary's format.
    struct Entry {
        uint64_t key = 0;
        uint32_t format = 0;
        std::string binary;
    };
    static std::string Encode(const Entry& entry);
    // False for a file that is not a whole entry of this key.
    static bool Decode(const std::string& bytes, uint64_t key, Entry& entry);
    static uint64_t Hash(const std::string& text, uint64_t seed = 1469598103934665603ull);
};
