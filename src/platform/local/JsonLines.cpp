#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

namespace {

std::mutex writeMutex;
std::set<std::string> reportedFailures;

// A full log moves to NAME.old (replacing the one before), so each log keeps its newest records and takes
// at most twice this much of the device's storage (a browser's quota is shared with the saved games).
void RotateWhenFull(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < JsonLines::MAX_BYTES) return;
    std::filesystem::rename(path, path + ".old", ec);
    if (ec) std::filesystem::remove(path, ec);
}

} // namespace

void JsonLines::Append(const std::string& fileName, const nlohmann::ordered_json& record) {
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(writeMutex);
    const std::string path = DataFolder::File(fileName);
    RotateWhenFull(path);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line;
    if (out) out.flush();
    if (!out && reportedFailures.insert(fileName).second) Log::Info("Could not append to " + path);
}
