#include "platform/Files.h"

#include "platform/Log.h"
#include "platform/web/BrowserStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {
std::string Reason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The rename itself must reach the disk too, or a power cut could bring back the old name.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string Files::TempPathFor(const std::string& path) {
    return path + ".tmp";
}

bool Files::WriteTemp(const std::string& path, const std::string& text) {
    std::string temp = TempPathFor(path);
    // A temporary file left by a crash may be anything, even read-only: start from nothing.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Info("Could not write " + path + ": " + Reason());
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : Reason();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = Reason();
    }
    if (!ok) {
        Log::Info("Could not write " + path + ": " + reason);
        ::unlink(temp.c_str());
    }
    return ok;
}

bool Files::CommitTemp(const std::string& path) {
    std::string temp = TempPathFor(path);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Info("Could not replace " + path + ": " + Reason());
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path);
    // In a browser the disk is IndexedDB.
    BrowserStorage::Persist();
    return true;
}

bool Files::WriteAtomic(const std::string& path, const std::string& text) {
    return WriteTemp(path, text) && CommitTemp(path);
}

bool Files::Delete(const std::string& path) {
    if (std::remove(path.c_str()) == 0) return true;
    if (errno != ENOENT) Log::Info("Could not delete " + path + ": " + Reason());
    return false;
}

void Files::KeepAsCorrupt(const std::string& path) {
    std::string kept = path + ".corrupt";
    if (std::rename(path.c_str(), kept.c_str()) != 0)
        Log::Info("Could not keep " + path + " as " + kept + ": " + Reason());
}
