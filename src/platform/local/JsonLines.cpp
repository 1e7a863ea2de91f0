#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace {

std::mutex writeMutex;
// Guarded by writeMutex, which both callers of Write hold.
std::set<std::string> reportedFailures;

std::string Line(const nlohmann::ordered_json& record) {
    // Without indentation, dump escapes line breaks inside strings, so a record stays on one line.
    // Invalid UTF-8 is replaced instead of throwing.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A full log moves to NAME.old (replacing the one before), so each log keeps its newest records and takes
// at most about twice MAX_BYTES of the device's storage (a browser's quota is shared with the saved games).
// Only a regular file is measured: anything else in the log's place is moved aside by the append.
void RotateWhenFull(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uintmax_t>(st.st_size) < JsonLines::MAX_BYTES)
        return;
    const std::string older = JsonLines::OlderPath(path);
    if (std::rename(path.c_str(), older.c_str()) == 0) return;
    // A folder in the older half's place: it goes aside, and the log with it if it still cannot move.
    Files::MoveAside(older);
    if (std::rename(path.c_str(), older.c_str()) != 0) Files::MoveAside(path);
}

void AddIds(const std::string& path, std::set<std::string>& ids) {
    // The newest lines are at the end: a log longer than a read may take is read from its end.
    auto text = Files::ReadOwnTail(path);
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        auto record = JsonText::ParseOrDiscarded(line);
        if (record.is_object() && record.contains("id") && record["id"].is_string())
            ids.insert(record["id"].get<std::string>());
    }
}

bool Write(const std::string& fileName, const std::string& text) {
    const std::string path = DataFolder::File(fileName);
    RotateWhenFull(path);
    std::string problem;
    const bool ok = Files::AppendOwn(path, text, &problem);
    if (!ok && reportedFailures.insert(fileName).second) Log::Info("Could not append to " + path + ": " + problem);
    return ok;
}

} // namespace

void JsonLines::Append(const std::string& fileName, const nlohmann::ordered_json& record) {
    const std::string line = Line(record);
    std::lock_guard<std::mutex> lock(writeMutex);
    Write(fileName, line);
}

bool JsonLines::AppendAll(const std::string& fileName, const std::vector<nlohmann::ordered_json>& records) {
    std::string text;
    // The whole batch becomes one text written under one lock, so another thread's records cannot
    // land inside it.
    for (const auto& record : records)
        text += Line(record);
    std::lock_guard<std::mutex> lock(writeMutex);
    return Write(fileName, text);
}

std::string JsonLines::OlderPath(const std::string& path) {
    return path + ".old";
}

std::set<std::string> JsonLines::Ids(const std::string& fileName) {
    std::set<std::string> ids;
    std::lock_guard<std::mutex> lock(writeMutex);
    const std::string path = DataFolder::File(fileName);
    AddIds(OlderPath(path), ids);
    AddIds(path, ids);
    return ids;
}
