/*
 * Gives a fuzzing process its own temporary folder tree and writes each input to a file inside it.
 * Init comes first, since it points the data and content folders at that tree, and both write
 * methods resolve their paths through them. The tree is deleted at normal exit.
 */
#include "FuzzFolders.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Network.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Empty until Init has run, which is how repeated calls return at once.
std::string root;

std::string Write(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Mode "wb" truncates, so nothing of a longer earlier input remains. The path is returned even
    // if opening fails.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

} // namespace

void FuzzFolders::Init() {
    if (!root.empty()) return;
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zapwell-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place; if it fails, a fixed name is used.
    root = mkdtemp(pattern.data()) ? pattern : base + "/zapwell-fuzz";
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/content");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    Log::SetQuiet(true);
    DataFolder::Init(root + "/data");
    ContentFolder::Init(root + "/content");
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

std::string FuzzFolders::WriteData(const std::string& name, const uint8_t* data, size_t size) {
    return Write(DataFolder::File(name), data, size);
}

std::string FuzzFolders::WriteContent(const std::string& relative, const uint8_t* data, size_t size) {
    return Write(ContentFolder::File(relative), data, size);
}

std::string FuzzFolders::ShippedContent() {
    return ZW_FUZZ_SHIPPED_CONTENT;
}
