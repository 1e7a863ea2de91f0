#pragma once
// What every fuzz target shares: a data folder and a content folder of its own in memory (/dev/shm
// where there is one), a quiet log, a device online, and a way to put the fuzzer's bytes into a file.
#include <cstddef>
#include <cstdint>
#include <string>

class FuzzFolders {
public:
    // Once per process: makes the folders and points the game at them.
    static void Init();
    // Writes the bytes to a file of the data folder or of the content folder (made with its folders) and
    // returns its full path. No fsync: the loader is under test here, not the disk.
    static std::string WriteData(const std::string& name, const uint8_t* data, size_t size);
    static std::string WriteContent(const std::string& relative, const uint8_t* data, size_t size);
    // The shipped content (for checks that look up sounds, looks and sprites).
    static std::string ShippedContent();
};
