// analytics_queue.json, the events an earlier launch kept while offline: read, then delivered.
#include "FuzzFolders.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/local/EventOutbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData("fuzz_queue.json", data, size);
    Files::Delete(DataFolder::File("fuzz_delivered.jsonl"));
    EventOutbox outbox("fuzz_delivered.jsonl", "fuzz_queue.json");
    outbox.Waiting();
    outbox.Flush();
    return 0;
}
