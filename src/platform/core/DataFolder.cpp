/*
 * Settles where the game keeps its data and where it finds its content. Each Init takes the given
 * path, else an environment variable, else a default, and stores the result in a static string
 * that Path returns; an empty string means not settled yet, and Path then runs Init itself. The
 * data folder is also created, while content names are checked before they are joined to their
 * folder.
 */
#include "platform/DataFolder.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#endif

#ifndef ZW_DEFAULT_CONTENT_DIR
// A relative path, so it is looked up from the working folder.
#define ZW_DEFAULT_CONTENT_DIR "content"
#endif

namespace {
// A static inside a function is made on first use, so this also works from another static's
// constructor.
std::string& DataPath() {
    static std::string path;
    return path;
}

std::string& ContentPath() {
    static std::string path;
    return path;
}

std::string WithoutTrailingSlash(std::string path) {
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable is null, which a string cannot be built from; unset and empty look the
    // same to the callers.
    return value ? value : "";
}

bool Absolute(const char* path) {
    return path && path[0] == '/';
}

// SDL builds a desktop's folder from XDG_DATA_HOME or HOME as they stand, so an empty or relative value
// would put it under the root folder (HOME="" as root: /.local/share) or the working folder. Then the
// account's own home from the user database stands in for HOME; empty when there is none either.
std::string HomeWhereTheEnvironmentMisleads() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Empty tells the caller to let SDL choose. An XDG_DATA_HOME that is set but not absolute
    // fails here even when HOME is good.
    if (Absolute(xdg) || (!xdg && Absolute(home))) return "";
    const passwd* account = ::getpwuid(::getuid());
    if (account && Absolute(account->pw_dir) && std::string(account->pw_dir) != "/") return account->pw_dir;
    // A lone slash stands for no usable home, and PlatformDataPath falls back to the working
    // folder.
    return "/";
#else
    return "";
#endif
}

std::string PlatformDataPath() {
    std::string home = HomeWhereTheEnvironmentMisleads();
    if (home == "/") {
        Log::Info("No home folder (HOME and XDG_DATA_HOME are empty or relative), using ./zapwell-data");
        return "zapwell-data";
    }
    if (!home.empty()) return home + "/.local/share/Zapwell/Zapwell/";
    char* pref = SDL_GetPrefPath("Zapwell", "Zapwell");
    if (!pref) {
        Log::Info(std::string("No data folder from the platform (") + SDL_GetError() +
                  "), using ./zapwell-data");
        return "zapwell-data";
    }
    // The text is copied before SDL's buffer is freed.
    std::string path = pref;
    SDL_free(pref);
    return path;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // With an error code, a path that cannot be looked at counts as no folder instead of throwing.
    return std::filesystem::is_directory(path, ec);
}

std::string BesideBinary(const std::string& name) {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string path = std::string(base) + name;
    SDL_free(base);
    return path;
}

std::string DefaultContentPath() {
    if (IsFolder(ZW_DEFAULT_CONTENT_DIR)) return ZW_DEFAULT_CONTENT_DIR;
    std::string beside = BesideBinary("content");
    if (!beside.empty() && IsFolder(beside)) return beside;
    // Neither folder exists: the default is returned all the same, so the path is not left empty.
    return ZW_DEFAULT_CONTENT_DIR;
}
} // namespace

void DataFolder::Init(const std::string& overridePath) {
    std::string path = overridePath;
    if (path.empty()) path = FromEnvironment("ZAPWELL_DATA_DIR");
    if (path.empty()) path = PlatformDataPath();
    path = WithoutTrailingSlash(path);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is logged and the path kept, so later writes there may fail.
    if (ec) Log::Info("Could not create the data folder " + path + ": " + ec.message());
    DataPath() = path;
    Files::RemoveStaleTemps(path);
}

const std::string& DataFolder::Path() {
    // An Init with its own path has to come before the first use, or the default folder is created
    // first.
    if (DataPath().empty()) Init();
    return DataPath();
}

std::string DataFolder::File(const std::string& name) {
    return Path() + "/" + name;
}

void ContentFolder::Init(const std::string& overridePath) {
    std::string path = overridePath;
    if (path.empty()) path = FromEnvironment("ZAPWELL_CONTENT_DIR");
    if (path.empty()) path = DefaultContentPath();
    ContentPath() = WithoutTrailingSlash(path);
}

const std::string& ContentFolder::Path() {
    if (ContentPath().empty()) Init();
    return ContentPath();
}

std::string ContentFolder::File(const std::string& relative) {
    // A refused name comes back as an empty string, which callers have to expect.
    if (!StaysInside(relative)) {
        Log::Info("Content name \"" + relative.substr(0, 80) + "\" leads outside the content folder: refused");
        return "";
    }
    return Path() + "/" + relative;
}

bool ContentFolder::StaysInside(const std::string& relative) {
    // A zero byte would end the name early for C file functions, so the file opened would not be
    // the one checked.
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        // Whole segments are compared: "a/../b" is refused at its second segment, while "a/..b"
        // passes.
        if (relative.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}
