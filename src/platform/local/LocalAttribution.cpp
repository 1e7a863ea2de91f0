/*
 * Builds one JSON record per event or revenue report and passes it to the outbox. SetHost only
 * changes a string that is copied into the records made after it, so it should run before the
 * first report. Also selects the process-wide Attribution instance.
 */
#include "platform/local/LocalAttribution.h"

#include "platform/UtcTime.h"

namespace {

// Not owned; null makes Get fall back to the local instance.
Attribution* installed = nullptr;

nlohmann::ordered_json Values(const AttributionValues& values) {
    // Starts as an object so that an empty map is written as {} and not as null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object;
}

} // namespace

Attribution& Attribution::Get() {
    static LocalAttribution local;
    return installed ? *installed : local;
}

void Attribution::Install(Attribution* attribution) {
    installed = attribution;
}

const char* MediationNetworkName(MediationNetwork network) {
    switch (network) {
    case MediationNetwork::IronSource:
        return "ironsource";
    case MediationNetwork::ApplovinMax:
        return "applovinmax";
    case MediationNetwork::GoogleAdMob:
        return "googleadmob";
    case MediationNetwork::Custom:
        return "custom";
    }
    // Covers values outside the enumerators.
    return "custom";
}

void LocalAttribution::SetHost(const std::string& prefix, const std::string& domain) {
    // Prefix "a" with domain "b" gives "a.b"; an empty prefix adds no leading dot.
    _host = prefix.empty() ? domain : prefix + "." + domain;
}

void LocalAttribution::SendEvent(const std::string& name, const std::optional<AttributionValues>& values) {
    nlohmann::ordered_json record;
    record["type"] = "event";
    record["name"] = name;
    // Absent values are written as null, which keeps them distinct from a present but empty map,
    // written as {}.
    record["values"] = values ? Values(*values) : nlohmann::ordered_json();
    record["host"] = _host;
    record["time"] = UtcTime::Format(UtcTime::NowMs());
    _outbox.Send(std::move(record));
}

void LocalAttribution::LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                                    const std::string& currency, const AttributionValues& extra) {
    nlohmann::ordered_json record;
    record["type"] = "ad_revenue";
    record["network"] = network;
    record["mediation"] = MediationNetworkName(mediation);
    record["revenue"] = revenue;
    record["currency"] = currency;
    record["extra"] = Values(extra);
    record["host"] = _host;
    record["time"] = UtcTime::Format(UtcTime::NowMs());
    _outbox.Send(std::move(record));
}
