/*
 * Keeps records as lines of JSON text and reads their ids back. Append and AppendAll build the
 * text before taking writeMutex; Write then rotates a full log, closes an unfinished last line and
 * appends. Ids takes the same mutex, so it cannot run between a rotation and the append after it.
 */
#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace {

std::mutex writeMutex;
// Guarded by writeMutex, which both callers of Write hold.
std::set<std::string> reportedFailures;

std::string Line(const nlohmann::ordered_json& record) {
    // Without indentation, dump escapes line breaks inside strings, so a record stays on one line.
    // Invalid UTF-8 is replaced instead of throwing.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool EndsOpen(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file opens at its end, so tellg gives its size; a missing or empty file has no open
    // line.
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}

// A full log moves to NAME.old (replacing the one before), so each log keeps its newest records and takes
// at most about twice MAX_BYTES of the device's storage (a browser's quota is shared with the saved games).
void RotateWhenFull(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and needs no rotation. The size is tested before the append, so a log
    // can pass MAX_BYTES by its last write.
    if (ec || size < JsonLines::MAX_BYTES) return;
    std::filesystem::rename(path, JsonLines::OlderPath(path), ec);
    // When the move fails, the full log is deleted, which keeps the storage bound at the cost of
    // its records.
    if (ec) std::filesystem::remove(path, ec);
}

void AddIds(const std::string& path, std::set<std::string>& ids) {
    auto text = Files::ReadText(path);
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
    // Checked after the rotation, because a log that has just moved away leaves no line to close.
    const bool open = EndsOpen(path);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out && open) out << '\n';
    if (out) out << text;
    if (out) out.flush();
    if (!out && reportedFailures.insert(fileName).second) Log::Info("Could not append to " + path);
    return static_cast<bool>(out);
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
