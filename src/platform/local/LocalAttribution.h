#pragma once
// The desktop install-attribution SDK: every event and revenue report becomes one line of
// "attribution.jsonl" in the data folder; while the device is offline they wait in
// "attribution_queue.json" and follow once it is back.
#include "platform/Attribution.h"
#include "platform/local/EventOutbox.h"

class LocalAttribution : public Attribution {
public:
    static constexpr const char* FILE_NAME = "attribution.jsonl";
    static constexpr const char* QUEUE_FILE_NAME = "attribution_queue.json";

    void SetHost(const std::string& prefix, const std::string& domain) override;
    void SendEvent(const std::string& name, const std::optional<AttributionValues>& values) override;
    void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                      const std::string& currency, const AttributionValues& extra) override;

    // Where the reports would go: prefix and domain joined as the SDK's own host would be.
    const std::string& Host() const { return _host; }
    EventOutbox& Outbox() { return _outbox; }

private:
    std::string _host;
    EventOutbox _outbox{FILE_NAME, QUEUE_FILE_NAME};
};
