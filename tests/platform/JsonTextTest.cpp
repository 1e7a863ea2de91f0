// Text from outside is parsed within bounds: a file under the size cap cannot become gigabytes of
// parsed values, whatever its lists hold.
#include "platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Repeated(const std::string& item, size_t n) {
    std::string text;
    text.reserve((item.size() + 1) * n);
    for (size_t i = 0; i < n; ++i)
        text += (i ? "," : "") + item;
    return text;
}
} // namespace

TEST(JsonText, ListsAndObjectsKeepTheirFirstEntriesAndTheRestGoesUnread) {
    const size_t kept = JsonText::MAX_ENTRIES + 1;
    std::string keys;
    for (size_t i = 0; i < 3 * kept; ++i)
        keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"a\":[1]}";
    struct Case {
        const char* name;
        std::string text;
        const char* pointer; // the list that is cut
        const char* after;   // a value beyond the cut list, still read
    };
    const Case cases[] = {
        {"5,000,000 empty animations", "{\"animations\":[" + Repeated("{}", 5000000) + "],\"name\":\"blob\"}",
         "/animations", "/name"},
        {"an object of 30,003 sprites", "{\"sprites\":{" + keys + "},\"width\":8}", "/sprites", "/width"},
        {"a cut list inside a list", "[[" + Repeated("[1,[2]]", 3 * kept) + "],7]", "/0", "/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto json = JsonText::Parse(c.text);
        ASSERT_TRUE(json.has_value());
        EXPECT_EQ(json->at(nlohmann::json::json_pointer(c.pointer)).size(), kept);
        EXPECT_TRUE(json->contains(nlohmann::json::json_pointer(c.after)));
    }
    // Text well inside the caps reads exactly as it stands.
    const std::string small = R"({"a":[1,2,{"b":null}],"c":"[,:{"})";
    EXPECT_EQ(JsonText::Parse(small), nlohmann::json::parse(small));
}

TEST(JsonText, TextThatWouldKeepMoreThanAMillionValuesIsRefused) {
    // 200 lists of 10,000 each stay under the cap of one list but not under the cap of all.
    const std::string list = "[" + Repeated("0", JsonText::MAX_ENTRIES) + "]";
    EXPECT_FALSE(JsonText::Parse("[" + Repeated(list, 200) + "]").has_value());
    EXPECT_TRUE(JsonText::Parse("[" + Repeated(list, 50) + "]").has_value());
}
