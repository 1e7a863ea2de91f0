#pragma once
// File access with atomic writes: a temporary file beside the target, flushed, then renamed over it.
#include <cstddef>
#include <optional>
#include <string>

class Files {
public:
    // No file the game reads comes near this; anything larger is refused rather than read.
    static constexpr size_t MAX_READ_BYTES = size_t(16) << 20;

    // Anything by that name, a dangling link included.
    static bool Exists(const std::string& path);
    // The whole file. None when it is missing, is no regular file (a folder, a FIFO, a device behind a
    // link: never opened in a way that could block) or is larger than MAX_READ_BYTES; then problem (when
    // given) says why in a few words ("is missing", "is not a regular file", ...). Logs nothing.
    static std::optional<std::string> ReadText(const std::string& path, std::string* problem = nullptr);
    // A file the game keeps in its data folder (saved files, settings, event logs, queues, caches): as
    // ReadText, and a link in the file's place is refused too ("is a link"), so nothing outside the folder
    // is ever read as the game's own. With setAside, whatever is refused for what it is (a link, no
    // regular file, too large) is moved aside (MoveAside) before anything can write in its place, and
    // problem names where it went.
    static std::optional<std::string> ReadOwn(const std::string& path, std::string* problem = nullptr,
                                              bool setAside = false);
    // The last bytes of a file of the data folder (at most MAX_READ_BYTES, cut at a line's start), with
    // ReadOwn's guards but any size: for an event log, whose newest lines are at its end.
    static std::optional<std::string> ReadOwnTail(const std::string& path, std::string* problem = nullptr);
    // Appends to a file of the data folder, creating it: never through a link, never into anything but a
    // regular file, never waiting on a FIFO. Whatever else has the name is moved aside first (one line).
    // A last line left without its end (a crash mid-append) is ended first, so the text starts a line.
    // False (with errno's reason in problem) when the bytes could not be written.
    static bool AppendOwn(const std::string& path, const std::string& text, std::string* problem = nullptr);
    // Moves whatever has the name (a file, a link, a FIFO, a folder) to NAME.corrupt, NAME.corrupt.2, ...,
    // never over anything already there, without reading it. The new path, or empty when nothing could be
    // moved (errno says why).
    static std::string MoveAside(const std::string& path);
    // Atomic: after a crash at any point the old or the new file is whole. Logs and returns false on failure.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    // Keeps bytes that could not be used beside their file for a person to look at: NAME.corrupt, or
    // NAME.corrupt.2, .3, ... when that name is taken by anything (an earlier copy is never replaced; the
    // same bytes are not kept twice). With removeOriginal the file itself goes once its bytes are safe.
    // The copy's path, or empty (and one line logged) when no copy could be made.
    static std::string KeepAsCorrupt(const std::string& path, const std::string& bytes, bool removeOriginal);
    // Removes temporary files of writers that are no longer running (a crash mid-write leaves one).
    static void RemoveStaleTemps(const std::string& folder);
    // For drills: every write fails with this error number from now on, as on a read-only or full disk
    // (0: writes work again). Root ignores a folder's permissions, so a test cannot make one read-only.
    static void FailWritesWith(int error);

    // The two halves of WriteAtomic, so a test can stop between them. Each process writes through its
    // own temporary name, so two game windows on one data folder never write into each other's file.
    static std::string TempPathFor(const std::string& path);
    static bool WriteTemp(const std::string& path, const std::string& text);
    static bool CommitTemp(const std::string& path);
};
