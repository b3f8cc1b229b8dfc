/*
 * Feeds ad lists to ZelvoCrossAds through a local server and checks what comes out: the parsed
 * units, the pictures fetched, the lines logged and the lookups by name. Most inputs are rows of
 * one table run through a single parameterised test; the rest need more set-up, such as a file
 * laid on disk beforehand or very large text. Each test readies its server answers and log capture
 * first, then launches, and calls settle() wherever picture downloads or view reports have to
 * finish before the checks.
 */
#include "CrossAdsFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <ostream>

using crossads::CrossAdsTest;
using crossads::kPackage;
using crossads::recordsOf;

namespace {

struct Unit {
    // 0 when the list gives no usable id.
    int id;
    std::string name;
    std::string url;  // "@" stands for the server base
};

struct ListCase {
    // Also the name of the generated test, so it must be unique and hold only letters and digits.
    const char* label;
    std::string list;  // "@" stands for the server base
    // What adsVector must hold afterwards, in the order of the list.
    std::vector<Unit> units;
    // Picture paths the server must have been asked for, once each.
    std::vector<std::string> pictures;
    // A fragment of the log line that explains why nothing was added; empty when units parse.
    std::string logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.label; }

std::string withBase(std::string text, const std::string& base) {
    // The search goes on behind the inserted base, so an "@" inside the base could not be replaced
    // again without end.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + base.size()))
        text.replace(at, 1, base);
    return text;
}

const std::vector<ListCase> kListCases = {
    {"EmptyAds", R"({"ads": []})", {}, {}, ""},
    {"MissingMembers",
     R"({"ads": [{"name_unit": "a"}, {"id_unit": 7}, {}, {"id_unit": 8, "name_unit": "b"}]})",
     {{0, "a", ""}, {7, "", ""}, {0, "", ""}, {8, "b", ""}},
     {},
     ""},
    {"WrongTypesCountAsAbsent",
     R"({"ads": [{"id_unit": "5", "name_unit": 12, "url_image": true},
                 {"id_unit": 1.5, "name_unit": null, "url_image": ["@/p/x.png"]},
                 {"id_unit": 4294967296, "name_unit": {"text": "n"}, "url_image": 3}]})",
     {{0, "", ""}, {0, "", ""}, {0, "", ""}},
     {},
     ""},
    {"ElementsThatAreNotObjectsAreSkipped",
     R"({"ads": [1, "icon_ads1", null, true, [], {"id_unit": 3, "name_unit": "b", "url_image": "@/p/b.png"}]})",
     {{3, "b", "@/p/b.png"}},
     {"/p/b.png"},
     ""},
    {"OtherMembersAreIgnored",
     R"({"version": 2, "ads": [{"id_unit": -4, "name_unit": "c", "url_image": "@/p/c.png", "extra": {"ads": []}}],
         "more": [1, 2]})",
     {{-4, "c", "@/p/c.png"}},
     {"/p/c.png"},
     ""},
    {"NamesEndAtTheirFirstNul",
     R"({"ads": [{"id_unit": 1, "name_unit": "ic\u0000on", "url_image": "@/p/n.png\u0000junk"}]})",
     {{1, "ic", "@/p/n.png"}},
     {"/p/n.png"},
     ""},
    {"DuplicateNamesBothDownloaded",
     R"({"ads": [{"id_unit": 1, "name_unit": "dup", "url_image": "@/p/dup1.png"},
                 {"id_unit": 2, "name_unit": "dup", "url_image": "@/p/dup2.png"}]})",
     {{1, "dup", "@/p/dup1.png"}, {2, "dup", "@/p/dup2.png"}},
     {"/p/dup1.png", "/p/dup2.png"},
     ""},
    {"NameWithSlashGetsNoDownload",
     R"({"ads": [{"id_unit": 4, "name_unit": "../a/b", "url_image": "@/p/s.png"}]})",
     {{4, "../a/b", "@/p/s.png"}},
     {},
     "cannot stand in a file name"},
    {"RootNotAnObject", R"([{"ads": [{"id_unit": 1, "name_unit": "a"}]}])", {}, {}, "not a JSON object"},
    {"NoAdsMember", R"({"units": [{"id_unit": 1, "name_unit": "a"}]})", {}, {}, "no \"ads\" array"},
    {"AdsNotAnArray", R"({"ads": {"id_unit": 1, "name_unit": "a"}})", {}, {}, "no \"ads\" array"},
    {"TextThatDoesNotParse", R"({"ads": [{"id_unit": 1, "name_unit": "a"})", {}, {}, "does not parse"},
    {"TextAfterTheValue", R"({"ads": [{"id_unit": 1, "name_unit": "a"}]} {"ads": []})", {}, {}, "does not parse"},
    {"EmptyText", "", {}, {}, "does not parse"},
    {"CommentsAreNotJson", R"({"ads": [] /* none */})", {}, {}, "does not parse"},
};

class CrossAdsList : public CrossAdsTest, public ::testing::WithParamInterface<ListCase> {};

// Each transfer leaves two "download" records, one at its start and one at its end. A row with two
// pictures therefore expects 2 * (1 + 2) = 6 records, and a list that does not parse expects 2,
// for the list alone.
TEST_P(CrossAdsList, ParsesTheServersListAsTheTableSays) {
    const ListCase& c = GetParam();
    for (const std::string& path : c.pictures) server.answer(path, crossads::pngOf(2, 2));
    // Answered for every row though no row lists it as fetched: the row whose name holds a slash
    // points here, and must leave its request count at 0.
    server.answer("/p/s.png", crossads::pngOf(2, 2));
    engine::LogCapture log;

    launchWith(withBase(c.list, base()));
    settle();

    // Stops the test on a wrong count, as the loop below indexes adsVector by the row's units.
    ASSERT_EQ(ZelvoCrossAds::adsVector.size(), c.units.size());
    for (std::size_t i = 0; i < c.units.size(); ++i) {
        EXPECT_EQ(ZelvoCrossAds::adsVector[i].idUnit, c.units[i].id) << i;
        EXPECT_EQ(ZelvoCrossAds::adsVector[i].nameUnit, c.units[i].name) << i;
        EXPECT_EQ(ZelvoCrossAds::adsVector[i].urlImage, withBase(c.units[i].url, base())) << i;
    }
    for (const std::string& path : c.pictures) EXPECT_EQ(server.requests(path), 1u) << path;
    // The list plus one download per picture, and nothing else.
    EXPECT_EQ(engine::Recorder::ofKind("download").size(), 2 * (1 + c.pictures.size()));
    EXPECT_EQ(server.requests("/p/s.png"), 0u);
    // An empty fragment makes no claim about the log.
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    // An unknown name gives 0, the same value as a unit without an id, whether or not the list had
    // units.
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("nobody"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CrossAdsList, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The last unit of a name decides its id, so "dup" gives 9 and not 1. That last unit has no
// picture address, yet isLoaded("dup") holds because the picture fetched for the first one counts
// for the name. Names match whole and by case: "dupe", "Dup" and "du" are not "dup".
TEST_F(CrossAdsTest, DuplicateNamesGiveTheLaterIdAndShareOnePicture) {
    server.answer("/p/dup1.png", crossads::pngOf(3, 3));
    server.answer("/p/dup2.png", crossads::pngOf(3, 3));
    launchWith(withBase(R"({"ads": [{"id_unit": 1, "name_unit": "dup", "url_image": "@/p/dup1.png"},
                                     {"id_unit": 2, "name_unit": "dupe", "url_image": "@/p/dup2.png"},
                                     {"id_unit": 9, "name_unit": "dup"}]})",
                        base()));
    settle();

    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("dup"), 9);
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("dupe"), 2);
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("Dup"), 0);
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("du"), 0);
    EXPECT_TRUE(ZelvoCrossAds::isLoaded("dup"));
}

TEST_F(CrossAdsTest, NameWithSlashIsNeverAPathAndStillReportsItsView) {
    server.answer("/p/s.png", crossads::pngOf(2, 2));
    // A picture where the name would lead if it were used as a path.
    ASSERT_TRUE(engine::Files::makeFolder(folder.file("internal/unit_x")));
    // The name "x/y" set between "unit_" and "_ads.png" would lead to exactly this file, so a
    // sprite with a texture would show that the name was used as a path.
    ASSERT_TRUE(engine::Files::writeText(crossads::pngOf(2, 2), folder.file("internal/unit_x/y_ads.png")));
    launchWith(withBase(R"({"ads": [{"id_unit": 4, "name_unit": "x/y", "url_image": "@/p/s.png"}]})", base()));
    settle();

    EXPECT_EQ(server.requests("/p/s.png"), 0u);
    EXPECT_FALSE(ZelvoCrossAds::isLoaded("x/y"));
    engine::Sprite* sprite = ZelvoCrossAds::getSprite("x/y");
    // The caller still gets a sprite, only without texture or size, and the view is reported under
    // id 4.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(recordsOf("http", "GET " + base() + "/cross/v2/ads_view/4/" + kPackage + "/android"), 1u);
}

// The 200000 nested arrays are one element of "ads" that is no object, so they are skipped and the
// unit behind them is still read. A parser that called itself once per level would risk running
// out of stack here.
TEST_F(CrossAdsTest, DeeplyNestedListParsesWithoutExhaustingTheStack) {
    const int depth = 200000;
    std::string list = R"({"ads": [)" + std::string(depth, '[') + std::string(depth, ']') +
                       R"(, {"id_unit": 5, "name_unit": "deep"}]})";
    // Keeps the list below the size limit; above it the text would be turned away before its
    // nesting mattered.
    ASSERT_LT(list.size(), ZelvoCrossAds::kMaxListBytes);
    launchWith(list);

    ASSERT_EQ(ZelvoCrossAds::adsVector.size(), 1u);
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("deep"), 5);
}

// None of the 300000 brackets is closed, so the parser has to give up at full depth with an
// ordinary failure.
TEST_F(CrossAdsTest, DeeplyNestedBrokenListIsRefused) {
    engine::LogCapture log;
    launchWith(R"({"ads": )" + std::string(300000, '['));
    EXPECT_TRUE(ZelvoCrossAds::adsVector.empty());
    EXPECT_TRUE(log.contains("does not parse"));
}

TEST_F(CrossAdsTest, OversizedListIsNotParsed) {
    engine::LogCapture log;
    // The padding alone fills the limit, so the whole text exceeds it. The JSON is otherwise valid
    // with one good unit, which means only the size can leave adsVector empty.
    std::string list = R"({"pad": ")" + std::string(ZelvoCrossAds::kMaxListBytes, 'x') +
                       R"(", "ads": [{"id_unit": 1, "name_unit": "a"}]})";
    launchWith(list);

    EXPECT_TRUE(ZelvoCrossAds::adsVector.empty());
    EXPECT_TRUE(log.contains("more than"));
    // The list itself is kept on disk exactly as sent.
    EXPECT_EQ(crossads::readFile(folder.file("internal/ZELAds.json")), list);
}

}  // namespace
