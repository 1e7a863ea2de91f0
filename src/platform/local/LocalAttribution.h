#pragma once
// The desktop install-attribution SDK: every event and revenue report becomes one line of
// "attribution.jsonl" in the data folder.
#include "platform/Attribution.h"

class LocalAttribution : public Attribution {
public:
    static constexpr const char* FILE_NAME = "attribution.jsonl";

    void SetHost(const std::string& prefix, const std::string& domain) override;
    void SendEvent(const std::string& name, const std::optional<AttributionValues>& values) override;
    void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                      const std::string& currency, const AttributionValues& extra) override;

    // Where the reports would go: prefix and domain joined as the SDK's own host would be.
    const std::string& Host() const { return _host; }

private:
    std::string _host;
};
