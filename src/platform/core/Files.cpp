#include "platform/Files.h"

#include "platform/HugePages.h"
#include "platform/Log.h"
#include "platform/web/BrowserStorage.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
constexpr int MAX_CORRUPT_COPIES = 100;
// When not zero, the errno that every attempt to create a file reports, as if the disk had refused
// it.
std::atomic<int> failWrites{0};

// False with errno set when writes are made to fail (a drill's read-only or full disk).
bool WritesWork() {
    if (int error = failWrites.load()) {
        errno = error;
        return false;
    }
    return true;
}

// A file opened for writing (created when missing; never through a link), or -1 with errno set.
int CreateForWriting(const std::string& path, int flags, int access = O_WRONLY) {
    if (!WritesWork()) return -1;
    return ::open(path.c_str(), access | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0644);
}
constexpr const char* TEMP_SUFFIX = ".tmp";

std::string Reason() {
    return std::strerror(errno);
}

// A single write may take just part of the data or be interrupted by a signal, so it repeats until
// nothing is left. On false, errno holds the reason.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Writing nothing sets no errno, so one is supplied for the message.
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
    // A bare name such as "save.json" has no parent, and its folder is the current one.
    return folder.empty() ? "." : folder;
}

// The rename itself must reach the disk too, or a power cut could bring back the old name.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void SetProblem(std::string* problem, const std::string& text) {
    if (problem) *problem = text;
}

constexpr const char* TOO_LARGE = "is larger than 16 MiB";

// A file opened to read, or fd -1 and problem set. refused: it is there but is no file the game reads
// (a link in one of the game's own files' place, no regular file, too large for a capped read).
struct Opened {
    int fd = -1;
    size_t size = 0;
    bool refused = false;
};

Opened OpenToRead(const std::string& path, bool own, bool capped, std::string* problem) {
    Opened opened;
    struct stat st {};
    // Checked before the open too: a file system that opens a link itself under O_NOFOLLOW (a browser's)
    // still refuses it.
    if (own && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        SetProblem(problem, "is a link");
        opened.refused = true;
        return opened;
    }
    // Non-blocking, so a FIFO in a file's place cannot hold the game; it is refused just below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (fd < 0) {
        opened.refused = errno == ELOOP || errno == ENXIO; // a link that appeared meanwhile, a socket
        SetProblem(problem, errno == ENOENT ? "is missing"
                            : errno == ELOOP ? "is a link"
                                             : "cannot be opened: " + Reason());
        return opened;
    }
    if (::fstat(fd, &st) != 0) {
        SetProblem(problem, "cannot be read: " + Reason());
    } else if (!S_ISREG(st.st_mode)) {
        SetProblem(problem, "is not a regular file");
        opened.refused = true;
    } else if (capped && static_cast<unsigned long long>(st.st_size) > Files::MAX_READ_BYTES) {
        SetProblem(problem, TOO_LARGE);
        opened.refused = true;
    } else {
        opened.fd = fd;
        opened.size = static_cast<size_t>(st.st_size);
        return opened;
    }
    ::close(fd);
    return opened;
}

// Reads an open regular file of the given size, refusing it if it grows past the limit meanwhile.
std::optional<std::string> ReadOpen(int fd, size_t size, std::string* problem) {
    std::string text;
    text.reserve(size);
    AdviseHugePages(text.data(), text.capacity());
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetProblem(problem, "cannot be read: " + Reason());
            return std::nullopt;
        }
        if (n == 0) return text;
        if (text.size() + static_cast<size_t>(n) > Files::MAX_READ_BYTES) {
            SetProblem(problem, TOO_LARGE);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

// A new file that takes nothing's place: false with EEXIST when the name is taken by anything.
bool CreateNew(const std::string& path, const std::string& bytes) {
    int fd = CreateForWriting(path, O_EXCL);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Closing and unlinking may change errno, which the caller needs in order to tell a taken name
    // from a real failure.
    int saved = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        errno = saved;
    }
    return ok;
}

bool SameBytes(const std::string& path, const std::string& bytes) {
    struct stat st {};
    // lstat does not follow a link, so a link to equal content is no match. Comparing sizes first
    // avoids most reads.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    std::optional<std::string> kept = Files::ReadText(path);
    return kept && *kept == bytes;
}

std::string CorruptName(const std::string& path, int n) {
    return n == 1 ? path + ".corrupt" : path + ".corrupt." + std::to_string(n);
}

// Gives what is at path the name candidate, never replacing anything there (false with EEXIST when the
// name is taken). A hard link claims the name at once; a file system without them (a browser's) renames
// once the name is seen free, and a folder can only be renamed.
bool ClaimName(const std::string& path, const std::string& candidate) {
    if (::link(path.c_str(), candidate.c_str()) == 0) {
        if (::unlink(path.c_str()) == 0) return true;
        int saved = errno;
        ::unlink(candidate.c_str());
        errno = saved;
        return false;
    }
    if (errno == EEXIST || errno == ENOENT) return false;
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(path.c_str(), candidate.c_str()) == 0;
}

// The process id in a temporary name "NAME.PID.tmp", or 0 when the name is no such temporary.
long TempOwner(const std::string& name) {
    // In "save.json.4321.tmp" the suffix starts at 14 and the dot before it is at 9, which leaves
    // "4321".
    size_t suffix = name.size() >= 4 ? name.size() - 4 : std::string::npos;
    if (suffix == std::string::npos || name.compare(suffix, 4, TEMP_SUFFIX) != 0) return 0;
    size_t dot = name.rfind('.', suffix - 1);
    if (dot == std::string::npos || dot + 1 >= suffix) return 0;
    std::string digits = name.substr(dot + 1, suffix - dot - 1);
    // Nine digits at most, so the number fits even a 32-bit long.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}
} // namespace

bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* problem) {
    Opened opened = OpenToRead(path, false, true, problem);
    if (opened.fd < 0) return std::nullopt;
    std::optional<std::string> text = ReadOpen(opened.fd, opened.size, problem);
    ::close(opened.fd);
    return text;
}

std::optional<std::string> Files::ReadOwn(const std::string& path, std::string* problem, bool setAside) {
    std::string why;
    Opened opened = OpenToRead(path, true, true, &why);
    std::optional<std::string> text;
    if (opened.fd >= 0) {
        text = ReadOpen(opened.fd, opened.size, &why);
        ::close(opened.fd);
        // A file that grew past the limit while it was read is refused like one that was too large.
        opened.refused = !text && why == TOO_LARGE;
    }
    if (!text && opened.refused && setAside) {
        std::string moved = MoveAside(path);
        why += moved.empty() ? ", and could not be moved aside: " + Reason() : ", moved to " + moved;
    }
    if (!text) SetProblem(problem, why);
    return text;
}

std::optional<std::string> Files::ReadOwnTail(const std::string& path, std::string* problem) {
    Opened opened = OpenToRead(path, true, false, problem);
    if (opened.fd < 0) return std::nullopt;
    size_t start = opened.size > MAX_READ_BYTES ? opened.size - MAX_READ_BYTES : 0;
    char before = '\n';
    if (start > 0 && (::pread(opened.fd, &before, 1, static_cast<off_t>(start - 1)) != 1 ||
                      ::lseek(opened.fd, static_cast<off_t>(start), SEEK_SET) < 0)) {
        SetProblem(problem, "cannot be read: " + Reason());
        ::close(opened.fd);
        return std::nullopt;
    }
    std::optional<std::string> text = ReadOpen(opened.fd, opened.size - start, problem);
    ::close(opened.fd);
    // The cut fell inside a line: that part of a line is no record.
    if (text && before != '\n') {
        size_t end = text->find('\n');
        text->erase(0, end == std::string::npos ? text->size() : end + 1);
    }
    return text;
}

bool Files::AppendOwn(const std::string& path, const std::string& text, std::string* problem) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const char* what = S_ISLNK(st.st_mode) ? "is a link" : "is not a regular file";
        std::string moved = MoveAside(path);
        Log::Info(path + " " + what + (moved.empty() ? ", and could not be moved aside: " + Reason()
                                                     : "; moved to " + moved + ", a new file begins"));
    }
    int fd = CreateForWriting(path, O_APPEND | O_NONBLOCK, O_RDWR);
    if (fd < 0) {
        SetProblem(problem, errno == ELOOP ? std::string("is a link") : Reason());
        return false;
    }
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) SetProblem(problem, "is not a regular file");
    char last = '\n';
    if (ok && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        ok = WriteAll(fd, "\n");
    ok = ok && WriteAll(fd, text);
    if (!ok && problem && problem->empty()) *problem = Reason();
    ::close(fd);
    return ok;
}

std::string Files::MoveAside(const std::string& path) {
    if (!WritesWork()) return "";
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        std::string candidate = CorruptName(path, n);
        if (!ClaimName(path, candidate)) {
            if (errno == EEXIST) continue;
            return "";
        }
        SyncFolder(path);
        BrowserStorage::Persist();
        return candidate;
    }
    errno = EEXIST;
    return "";
}

std::string Files::TempPathFor(const std::string& path) {
    // The process id keeps two running games from sharing a temporary file. Staying in the
    // target's folder keeps the rename on one file system.
    return path + "." + std::to_string(static_cast<long>(::getpid())) + TEMP_SUFFIX;
}

bool Files::WriteTemp(const std::string& path, const std::string& text) {
    std::string temp = TempPathFor(path);
    // A temporary file left by a crash may be anything, even read-only: start from nothing.
    ::unlink(temp.c_str());
    int fd = CreateForWriting(temp, O_EXCL);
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

// Expects a successful WriteTemp for the same path in this process. The rename swaps the file in
// one step, so readers see the old content or the new; if it fails, the target is untouched and
// the temporary is removed.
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
    // Bytes the file already holds are not written again: a start that changes nothing (the defaults and the
    // saved progress it stores) waits for no disk. Larger files are not read back to find out.
    constexpr size_t COMPARED_BYTES = 1 << 20;
    if (text.size() <= COMPARED_BYTES && SameBytes(path, text)) return true;
    return WriteTemp(path, text) && CommitTemp(path);
}

bool Files::Delete(const std::string& path) {
    if (std::remove(path.c_str()) == 0) {
        BrowserStorage::Persist();
        return true;
    }
    // A file that was not there gives false too, but without a message.
    if (errno != ENOENT) Log::Info("Could not delete " + path + ": " + Reason());
    return false;
}

std::string Files::KeepAsCorrupt(const std::string& path, const std::string& bytes, bool removeOriginal) {
    std::string kept;
    std::string reason = "every name up to " + CorruptName(path, MAX_CORRUPT_COPIES) + " is taken";
    for (int n = 1; n <= MAX_CORRUPT_COPIES && kept.empty(); ++n) {
        std::string candidate = CorruptName(path, n);
        // A copy with the same bytes is reused, so keeping the same damaged file again adds
        // nothing. Otherwise the first free name is taken: ".corrupt", then ".corrupt.2" and on.
        if (SameBytes(candidate, bytes) || CreateNew(candidate, bytes)) {
            kept = candidate;
        } else if (errno != EEXIST && errno != EISDIR) {
            // Anything but a taken name, such as a full disk, would most likely stop the next
            // names too.
            reason = Reason();
            break;
        }
    }
    if (kept.empty()) {
        Log::Info("Could not keep a copy of " + path + ": " + reason);
        return kept;
    }
    SyncFolder(kept);
    // The original goes last, once its copy has been written and synced.
    if (removeOriginal) ::unlink(path.c_str());
    BrowserStorage::Persist();
    return kept;
}

void Files::FailWritesWith(int error) {
    failWrites = error;
}

void Files::RemoveStaleTemps(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        long owner = TempOwner(it->path().filename().string());
        // Skips names that are no temporaries and this process's own files. Below, only ESRCH
        // proves the writer gone; a process that may not be signalled still exists, and its file
        // stays.
        if (owner <= 0 || owner == static_cast<long>(::getpid())) continue;
        // Signal 0 only asks whether the writer still runs; a running one may be mid-write.
        if (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}
