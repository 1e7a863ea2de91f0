#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <fstream>
#include <mutex>
#include <set>

namespace {

std::mutex writeMutex;
std::set<std::string> reportedFailures;

} // namespace

void JsonLines::Append(const std::string& fileName, const nlohmann::ordered_json& record) {
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(writeMutex);
    std::ofstream out(DataFolder::File(fileName), std::ios::app | std::ios::binary);
    if (out) out << line;
    if (out) out.flush();
    if (!out && reportedFailures.insert(fileName).second)
        Log::Info("Could not append to " + DataFolder::File(fileName));
}
