/*
 * Checks the addresses ZelvoCrossAds sends out and the sprites it builds from downloaded pictures.
 * A launch fetches the list for one package; after that a unit's name is looked up for the id that
 * goes into its view and click addresses, with 0 when none is found. Reports and downloads are
 * counted in the recorder's journal, while the loopback server confirms what arrived. Failed
 * downloads, unusable package names and a second launch must leave the earlier state as it was or
 * send nothing.
 */
#include "CrossAdsFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Platform.h"

#include <map>
#include <ostream>

using crossads::CrossAdsTest;
using crossads::kListPath;
using crossads::kPackage;
using crossads::recordsOf;

namespace {

std::string viewPath(int id) { return "/cross/v2/ads_view/" + std::to_string(id) + "/" + kPackage + "/android"; }
std::string clickPath(int id) { return "/cross/v2/ads_click/" + std::to_string(id) + "/" + kPackage + "/android"; }

TEST_F(CrossAdsTest, RequestViewAndClickAddressesCarryTheUnitIdAndPackage) {
    // No unit here has a picture address, so the list is the only download. The second unit lacks
    // an id, and the third has a negative one, which is sent as it stands.
    launchWith(R"({"ads": [{"id_unit": 12, "name_unit": "icon_ads1"}, {"name_unit": "noid"},
                           {"id_unit": -3, "name_unit": "exit_ads_en"}]})");
    EXPECT_EQ(recordsOf("download", "start " + base() + "/cross/v2/ads_request/com.example.book/android" +
                                        " -> internal/ZELAds.json"),
              1u);
    EXPECT_EQ(server.requests(kListPath), 1u);

    struct Case {
        const char* name;
        int id;
    } cases[] = {{"icon_ads1", 12}, {"noid", 0}, {"exit_ads_en", -3}, {"not_listed", 0}, {"ICON_ADS1", 0}, {"", 0}};
    // Counted by id and not by name, since several cases share id 0: its address is expected once
    // after noid, twice after not_listed and three times after ICON_ADS1, which differs from a
    // listed name only in case.
    std::map<int, std::size_t> views;
    for (const Case& c : cases) {
        ++views[c.id];
        ZelvoCrossAds::registerImpression(c.name);
        EXPECT_EQ(recordsOf("http", "GET " + server.url(viewPath(c.id))), views[c.id]) << c.name;
        EXPECT_TRUE(server.waitForRequests(viewPath(c.id), views[c.id], 30)) << c.name;

        ZelvoCrossAds::open(c.name);
        ASSERT_FALSE(engine::urlsOpened().empty());
        EXPECT_EQ(engine::urlsOpened().back(), server.url(clickPath(c.id))) << c.name;
    }
    // Opening a click page reports no view, and a view report downloads nothing.
    EXPECT_EQ(engine::Recorder::ofKind("http").size(), std::size(cases));
    EXPECT_EQ(engine::Recorder::ofKind("download").size(), 2u);
}

TEST_F(CrossAdsTest, EverySpriteReportsOneViewWhetherOrNotItHasAPicture) {
    server.answer("/p/shown.png", crossads::pngOf(3, 2));
    launchWith(R"({"ads": [{"id_unit": 1, "name_unit": "shown", "url_image": ")" + server.url("/p/shown.png") +
               R"("}, {"id_unit": 2, "name_unit": "blank"}]})");
    settle();
    // An empty file stands where the picture would be, while "absent" has no file at all; both
    // must give a sprite without a texture, not null.
    ASSERT_TRUE(engine::Files::writeText("", picturePath("blank")));

    struct Case {
        const char* name;
        int id;
        bool hasPicture;
    } cases[] = {{"shown", 1, true}, {"blank", 2, false}, {"absent", 0, false}, {"shown", 1, true}};
    std::map<int, std::size_t> views;
    for (const Case& c : cases) {
        engine::Sprite* sprite = ZelvoCrossAds::getSprite(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getTexture() != nullptr, c.hasPicture) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.hasPicture ? engine::Size(3, 2) : engine::Size(0, 0)) << c.name;
        // The counter goes up before the comparison, so the second "shown" case expects two
        // reports: a repeated sprite is a new view.
        EXPECT_EQ(recordsOf("http", "GET " + server.url(viewPath(c.id))), ++views[c.id]) << c.name;
    }
    EXPECT_TRUE(server.waitForRequests(viewPath(1), 2, 30));
}

TEST_F(CrossAdsTest, EmptyPictureIsNotLoadedAndANewDownloadIsShownAfresh) {
    server.answer("/p/small.png", crossads::pngOf(4, 3));
    server.answer("/p/large.png", crossads::pngOf(6, 5));
    launchWith(R"({"ads": [{"id_unit": 7, "name_unit": "icon_ads2"}]})");
    ASSERT_TRUE(engine::Files::makeFolder(folder.file("internal")));
    ASSERT_TRUE(engine::Files::writeText("", picturePath("icon_ads2")));

    EXPECT_FALSE(ZelvoCrossAds::isLoaded("icon_ads2"));
    engine::Sprite* empty = ZelvoCrossAds::getSprite("icon_ads2");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(recordsOf("http", "GET " + server.url(viewPath(7))), 1u);

    struct Step {
        const char* path;
        engine::Size size;
    } steps[] = {{"/p/small.png", {4, 3}}, {"/p/large.png", {6, 5}}, {"/p/small.png", {4, 3}}};
    // All three downloads go to the same file, and the last brings back the first picture. A
    // texture still cached under that path would show as a wrong size, such as 6 x 5 in place of 4
    // x 3.
    for (const Step& step : steps) {
        ZelvoCrossAds::downloadImage("icon_ads2", server.url(step.path));
        settle();
        EXPECT_TRUE(ZelvoCrossAds::isLoaded("icon_ads2")) << step.path;
        // The earlier sprite holds on to the old texture; the new one must read the new file.
        engine::RefPtr<engine::Sprite> sprite = ZelvoCrossAds::getSprite("icon_ads2");
        ASSERT_NE(sprite.get(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), step.size) << step.path;
    }
    // One report from the sprite of the empty file and three from the loop; downloadImage() and
    // isLoaded() add none.
    EXPECT_EQ(recordsOf("http", "GET " + server.url(viewPath(7))), 4u);
}

// One way for a download to go wrong: script sets what the server answers at the given path. The
// label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FailedDownload {
    const char* label;
    std::function<void(support::LoopbackServer&, const std::string& path)> script;
};
// GoogleTest finds this by argument type; without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const FailedDownload& c, std::ostream* out) { *out << c.label; }

class CrossAdsRedownload : public CrossAdsTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(CrossAdsRedownload, FailedDownloadKeepsTheEarlierPictureByteForByte) {
    const std::string picture = crossads::pngOf(5, 4);
    server.answer("/p/good.png", picture);
    launchWith(R"({"ads": [{"id_unit": 3, "name_unit": "icon_ads3", "url_image": ")" + server.url("/p/good.png") +
               R"("}]})");
    settle();
    // The good picture must be on disk before the bad download starts, or the comparison below
    // would prove nothing.
    ASSERT_EQ(crossads::readFile(picturePath("icon_ads3")), picture);

    GetParam().script(server, "/p/bad.png");
    ZelvoCrossAds::downloadImage("icon_ads3", server.url("/p/bad.png"));
    settle();

    // The failure is recorded once, under the address that was asked for, even when a redirect led
    // elsewhere.
    EXPECT_EQ(failuresOf(server.url("/p/bad.png")), 1u);
    EXPECT_EQ(crossads::readFile(picturePath("icon_ads3")), picture);
    EXPECT_TRUE(ZelvoCrossAds::isLoaded("icon_ads3"));
    EXPECT_EQ(ZelvoCrossAds::getSprite("icon_ads3")->getContentSize(), engine::Size(5, 4));
    // The slot is free again after the failure.
    EXPECT_EQ(ZelvoCrossAds::getIdleDownloader(), 0);
}

// BrokenBody starts like a PNG and then breaks off, which would spoil the earlier picture if a
// transfer wrote straight into its file. The error answers carry a body too, and it must not be
// taken for the picture.
const FailedDownload kFailedDownloads[] = {
    {"NotFound", [](support::LoopbackServer& s, const std::string& p) { s.answer(p, "gone", 404); }},
    {"ServerError", [](support::LoopbackServer& s, const std::string& p) { s.answer(p, "oops", 500); }},
    {"RedirectWithoutLocation", [](support::LoopbackServer& s, const std::string& p) { s.answer(p, "moved", 301); }},
    {"BrokenBody", [](support::LoopbackServer& s, const std::string& p) { s.breakAfter(p, "\x89PNG", 4000); }},
    {"RedirectToAnotherScheme",
     [](support::LoopbackServer& s, const std::string& p) { s.redirect(p, "file:///etc/passwd"); }},
    {"RedirectToAMissingPicture",
     [](support::LoopbackServer& s, const std::string& p) { s.redirect(p, s.url("/p/nowhere.png")); }},
};

INSTANTIATE_TEST_SUITE_P(Answers, CrossAdsRedownload, ::testing::ValuesIn(kFailedDownloads),
                         [](const auto& info) { return std::string(info.param.label); });

struct PackageCase {
    const char* label;
    std::string name;
    bool usable;
};
void PrintTo(const PackageCase& c, std::ostream* out) { *out << c.label; }

class CrossAdsPackage : public CrossAdsTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(CrossAdsPackage, OnlyANameFitForAUrlPathIsSent) {
    const PackageCase& c = GetParam();
    const std::string requestPath = "/cross/v2/ads_request/" + c.name + "/android";
    if (c.usable) server.answer(requestPath, R"({"ads": [{"id_unit": 6, "name_unit": "icon_ads1"}]})");
    engine::LogCapture log;

    ZelvoCrossAds::initWithPackageName(c.name);
    // The name is stored even when it is unusable; what it blocks is the sending.
    EXPECT_EQ(ZelvoCrossAds::_packageName, c.name);
    EXPECT_EQ(ZelvoCrossAds::_platform, "android");
    if (c.usable) {
        // The id comes from the list, so the calls below must wait for it; before that icon_ads1
        // would go out with id 0.
        ASSERT_TRUE(support::pumpUntil([&] { return !ZelvoCrossAds::adsVector.empty(); }));
        EXPECT_EQ(server.requests(requestPath), 1u);
    }
    ZelvoCrossAds::registerImpression("icon_ads1");
    ZelvoCrossAds::open("icon_ads1");
    ZelvoCrossAds::getSprite("icon_ads1");

    const int id = c.usable ? 6 : 0;
    const std::string tail = std::to_string(id) + "/" + c.name + "/android";
    // A usable name gives two download records, the start and end of the list's transfer, and two
    // view reports, one from registerImpression() and one from getSprite(). An unusable name gives
    // none, and each of the three calls logs its refusal instead.
    EXPECT_EQ(engine::Recorder::ofKind("download").size(), c.usable ? 2u : 0u);
    EXPECT_EQ(engine::Recorder::ofKind("http").size(), c.usable ? 2u : 0u);
    EXPECT_EQ(recordsOf("http", "GET " + base() + "/cross/v2/ads_view/" + tail), c.usable ? 2u : 0u);
    EXPECT_EQ(engine::urlsOpened(),
              c.usable ? std::vector<std::string>{base() + "/cross/v2/ads_click/" + tail} : std::vector<std::string>{});
    EXPECT_EQ(log.contains("cannot stand in a URL path"), !c.usable);
    EXPECT_EQ(log.count("no usable package name"), c.usable ? 0u : 3u);
}

// DotDot is made only of permitted characters, so a check of single characters would not be enough
// to refuse it. In NonAscii the second hex escape ends at the "m"; a hex digit in that place would
// be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, CrossAdsPackage,
    ::testing::Values(PackageCase{"Ordinary", "com.example.book", true},
                      PackageCase{"EveryUnreservedCharacter", "Com.ex_ample-2~b", true},
                      PackageCase{"Empty", "", false}, PackageCase{"Slash", "com.example/../admin", false},
                      PackageCase{"DotDot", "..", false}, PackageCase{"Space", "com.example book", false},
                      PackageCase{"Query", "com.example?debug=1", false},
                      PackageCase{"Fragment", "com.example#x", false}, PackageCase{"Percent", "com%2Fexample", false},
                      PackageCase{"Newline", "com.example\nHost: evil", false},
                      PackageCase{"NonAscii", "com.ex\xc3\xa4mple", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CrossAdsTest, SecondLaunchIsIgnored) {
    engine::LogCapture log;
    launchWith(R"({"ads": [{"id_unit": 1, "name_unit": "a"}]})");
    ZelvoCrossAds::initWithPackageName("com.other.book");
    // Frames run after the second call, so that a second list request would have time to show in
    // the counts below.
    settle();

    EXPECT_EQ(ZelvoCrossAds::_packageName, kPackage);
    EXPECT_EQ(server.requests(kListPath), 1u);
    EXPECT_EQ(engine::Recorder::ofKind("download").size(), 2u);
    EXPECT_TRUE(log.contains("already started"));
}

}  // namespace
