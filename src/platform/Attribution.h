#pragma once
// The install-attribution SDK: in-app events with string maps, and ad-revenue reports.
#include <map>
#include <optional>
#include <string>

using AttributionValues = std::map<std::string, std::string>;

// The mediation platforms the SDK knows for ad-revenue reports.
enum class MediationNetwork { IronSource, ApplovinMax, GoogleAdMob, Custom };

const char* MediationNetworkName(MediationNetwork network);

class Attribution {
public:
    virtual ~Attribution() = default;

    // The SDK in use: the one installed, else the local stand-in.
    static Attribution& Get();
    // nullptr goes back to the local stand-in. Not owned.
    static void Install(Attribution* attribution);

    virtual void SetHost(const std::string& prefix, const std::string& domain) = 0;
    virtual void SendEvent(const std::string& name, const std::optional<AttributionValues>& values) = 0;
    virtual void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                              const std::string& currency, const AttributionValues& extra) = 0;
};
