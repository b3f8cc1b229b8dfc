/*
 * Checks how ZelvoCrossAds shares its 25 download slots between the unit list and the pictures it
 * names, and what becomes of a transfer whose slot is taken over. Each test scripts the loopback
 * server before the launch, because the list's arrival starts the picture downloads at once. The
 * static slot arrays are read directly, and slots are freed only while frames run, so a check
 * before settle() sees a different state from one after it.
 */
#include "CrossAdsFixture.h"

#include "engine/services/Downloader.h"

using crossads::CrossAdsTest;
using crossads::kListPath;
using crossads::recordsOf;

namespace {

std::string unitName(int unit) { return "unit" + std::to_string(unit); }
std::string unitPath(int unit) { return "/p/" + unitName(unit) + ".png"; }

// Pictures start in list order, so unit n lands in slot n - 1 once the list has freed slot 0.
std::string listOf(int units, const std::string& base) {
    std::string list = R"({"ads": [)";
    for (int unit = 1; unit <= units; ++unit) {
        if (unit > 1) list += ", ";
        list += R"({"id_unit": )" + std::to_string(unit) + R"(, "name_unit": ")" + unitName(unit) +
                R"(", "url_image": ")" + base + unitPath(unit) + R"("})";
    }
    return list + "]}";
}

int busySlots() {
    int busy = 0;
    for (bool flag : ZelvoCrossAds::_isDownloading) busy += flag ? 1 : 0;
    return busy;
}

TEST_F(CrossAdsTest, ListTakesSlotZeroAndItsFirstPictureTakesSlotZeroAgain) {
    server.answer(unitPath(1), crossads::pngOf(2, 2));
    server.answer(kListPath, listOf(1, base()));
    ZelvoCrossAds::initWithPackageName(crossads::kPackage);

    EXPECT_EQ(crossads::recordsOf("download", "start " + listURL() + " -> internal/ZELAds.json"), 1u);
    EXPECT_TRUE(ZelvoCrossAds::_isDownloading[0]);
    EXPECT_NE(ZelvoCrossAds::_downloader[0], nullptr);
    EXPECT_EQ(busySlots(), 1);
    EXPECT_EQ(ZelvoCrossAds::getIdleDownloader(), 1);
    // Kept only to compare addresses; the pointer is not followed once the slot has its next
    // downloader.
    const engine::Downloader* listDownloader = ZelvoCrossAds::_downloader[0].get();

    // A slot stays busy until the frame loop hands its transfer's result over.
    ASSERT_TRUE(support::pumpUntil([&] { return listReports() == 1; }));
    // Busy again, but for the picture: the list gave up slot 0 before its first picture asked for
    // one, so slot 1 was not needed.
    EXPECT_TRUE(ZelvoCrossAds::_isDownloading[0]);
    EXPECT_NE(ZelvoCrossAds::_downloader[0].get(), listDownloader);
    EXPECT_EQ(ZelvoCrossAds::_downloader[1], nullptr);
    EXPECT_EQ(busySlots(), 1);
    EXPECT_EQ(ZelvoCrossAds::getIdleDownloader(), 1);

    settle();
    EXPECT_TRUE(ZelvoCrossAds::isLoaded(unitName(1)));
    EXPECT_EQ(busySlots(), 0);
    EXPECT_EQ(ZelvoCrossAds::getIdleDownloader(), 0);
    // A finished slot keeps its downloader until the slot is used again.
    EXPECT_NE(ZelvoCrossAds::_downloader[0], nullptr);
}

TEST_F(CrossAdsTest, ThirtyUnitsLeaveOnlyThePicturesOfUnitsTwoToTwentyFiveAndThirty) {
    // Units 1 to 25 fill slots 0 to 24. With none idle, getIdleDownloader() answers 0, so unit 26
    // pushes out unit 1, 27 pushes out 26, and so on until 30 holds slot 0.
    const auto cancelled = [](int unit) { return unit == 1 || (unit >= 26 && unit <= 29); };
    for (int unit = 1; unit <= 30; ++unit) {
        // The transfers that a later one takes over could not finish before it, whatever the timing.
        if (cancelled(unit)) {
            server.stallAfter(unitPath(unit), "x", 100);
        } else {
            server.answer(unitPath(unit), crossads::pngOf(unit, 1));
        }
    }
    launchWith(listOf(30, base()));

    ASSERT_EQ(busySlots(), 25);
    ASSERT_TRUE(support::pumpUntil([&] {
        for (int unit = 2; unit <= 25; ++unit)
            if (!ZelvoCrossAds::isLoaded(unitName(unit))) return false;
        return ZelvoCrossAds::isLoaded(unitName(30));
    }));
    // Whatever was not cancelled would now fail and report.
    server.releaseStalls();
    settle();

    for (int unit = 1; unit <= 30; ++unit) {
        const std::string url = server.url(unitPath(unit));
        // Even the five units that lost their slot were started once; a takeover leaves neither a
        // done record nor a failure.
        EXPECT_EQ(recordsOf("download", "start " + url + " -> internal/unit_" + unitName(unit) + "_ads.png"), 1u)
            << unit;
        EXPECT_EQ(ZelvoCrossAds::isLoaded(unitName(unit)), !cancelled(unit)) << unit;
        EXPECT_EQ(recordsOf("download", "done " + url), cancelled(unit) ? 0u : 1u) << unit;
        EXPECT_EQ(failuresOf(url), 0u) << unit;
        if (!cancelled(unit)) {
            EXPECT_EQ(crossads::readFile(picturePath(unitName(unit))), crossads::pngOf(unit, 1)) << unit;
        }
    }
    EXPECT_EQ(ZelvoCrossAds::adsVector.size(), 30u);
    EXPECT_EQ(busySlots(), 0);
}

TEST_F(CrossAdsTest, TwentySixthTransferTakesSlotZeroFromTheBusyOnes) {
    for (int unit = 1; unit <= 26; ++unit) server.answer(unitPath(unit), crossads::pngOf(unit, 2));
    launchWith(listOf(25, base()));
    // Busy until the frame loop takes their results, however fast the pictures come.
    ASSERT_EQ(busySlots(), 25);
    // Here 0 means that no slot is idle, while after settle() the same answer means slot 0 is
    // free; only the busy flags tell them apart.
    EXPECT_EQ(ZelvoCrossAds::getIdleDownloader(), 0);

    // No frame may run between the checks above and this call, or unit 1 could finish and free its
    // slot. Unit 26 is not in the list: a download needs only a name and an address.
    ZelvoCrossAds::downloadImage(unitName(26), server.url(unitPath(26)));
    settle();

    EXPECT_EQ(recordsOf("download", "done " + server.url(unitPath(1))), 0u);
    EXPECT_EQ(failuresOf(server.url(unitPath(1))), 0u);
    for (int unit = 2; unit <= 26; ++unit) {
        EXPECT_EQ(recordsOf("download", "done " + server.url(unitPath(unit))), 1u) << unit;
        EXPECT_TRUE(ZelvoCrossAds::isLoaded(unitName(unit))) << unit;
    }
    EXPECT_EQ(busySlots(), 0);
}

}  // namespace
