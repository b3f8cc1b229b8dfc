// Screen and action reports through the host's Firebase wrapper; on a host without it the report
// is lost with a log line and the scene goes on.
#ifdef STORYBOOK_WITH_JVM

#include "monetisation/ZelvoAnalytics.h"

#include "support/JvmFixture.h"

#include "engine/base/Log.h"

using support::Jvm;

namespace {
// Reports made through ZelvoAnalytics are checked at the Java boundary: on a full host by the
// journal of calls, on a bare one by the captured log. The two fixtures differ only in the host
// profile, so the same calls run against both. Neither report returns a result that the tests look
// at.
class Analytics : public support::JvmTest {};
class AnalyticsOnABareHost : public support::JvmTest {
protected:
    support::JvmProfile profile() const override { return support::JvmProfile::bare(); }
};
}  // namespace

// SceneMenu comes twice on purpose, so dropping repeated screens would fail here. The star takes
// three bytes in UTF-8, which also shows that text beyond ASCII reaches Java intact.
TEST_F(Analytics, ReportsEveryScreenEveryTimeInOrder) {
    for (const char* screen : {"SceneMenu", "SceneRead05", "SceneMenu", "SceneBermainTepatCepat"})
        ZelvoAnalytics::logScreen(screen);
    ZelvoAnalytics::logAction("Permainan", "Selesai ★");
    EXPECT_EQ(Jvm::journal(),
              (std::vector<std::string>{
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneMenu\"",
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneRead05\"",
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneMenu\"",
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneBermainTepatCepat\"",
                  "com/zelvoworks/library/FirebaseWrapper.logEvent (Ljava/lang/String;Ljava/lang/String;)V "
                  "\"Permainan\" \"Selesai ★\"",
              }));
}

TEST_F(AnalyticsOnABareHost, LosesTheReportWithALogLine) {
    // Must exist before the reports are made, since it can only hold lines logged during its
    // lifetime.
    engine::LogCapture log;
    ZelvoAnalytics::logScreen("SceneMenu");
    ZelvoAnalytics::logAction("a", "b");
    // Each lost report names its own method and signature, so both lines are looked for
    // separately.
    EXPECT_TRUE(log.contains("cannot call com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V"));
    EXPECT_TRUE(log.contains(
        "cannot call com/zelvoworks/library/FirebaseWrapper.logEvent (Ljava/lang/String;Ljava/lang/String;)V"));
}

#endif  // STORYBOOK_WITH_JVM
