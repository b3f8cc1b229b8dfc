// The real JVM for tests of host calls: started once per process with a host profile (which
// stand-in classes it lacks) and -Xcheck:jni, with the stand-ins' journal to read, their answers to
// set, and the ad callbacks to fire from Java. Only in builds with the JVM (STORYBOOK_WITH_JVM).
#pragma once

#ifdef STORYBOOK_WITH_JVM

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace support {

struct JvmProfile {
    // Class paths the host lacks; "*" for every stand-in class.
    std::vector<std::string> absent;

    static JvmProfile full() { return {}; }
    static JvmProfile bare() { return {{"*"}}; }
};

class Jvm {
public:
    // Starts the VM the first time; true when it runs. A failure is reported to the test.
    static bool start(const JvmProfile& profile = JvmProfile::full());

    // The stand-ins' journal: "CLASS.METHOD SIGNATURE ARGUMENTS", texts in double quotes.
    static std::vector<std::string> journal();
    static void clearJournal();

    // Answers by "CLASS.METHOD", e.g. ("com/zelvoworks/wrapper/RozediviWrapper.getPackageName",
    // "com.example.book"): "true"/"false", a number or a text, read as the method's result kind.
    static void answer(const std::string& key, const std::string& value);
    static void answerNull(const std::string& key);
    static void failWith(const std::string& key, const std::string& message);
    // The method, called on the Java thread of this name, waits for release(key).
    static void hold(const std::string& key, const std::string& threadName);
    static bool awaitHeld(const std::string& key, int milliseconds = 10000);
    static void release(const std::string& key);

    // Fires a native callback from Java: the empty text, or what went wrong.
    static std::string fire(const std::string& className, const std::string& event);
    // On a new Java thread named "host-events"; awaitThreads joins them and tells what went wrong.
    static void fireOnNewThread(const std::string& className, const std::string& event);
    static std::string awaitThreads();

    // Calls a static String -> String method of a stand-in class, as a test probe.
    static std::string callText(const std::string& className, const std::string& method, const std::string& text);

    // What the VM printed itself, and its JNI warnings ("WARNING" lines of -Xcheck:jni).
    static std::string output();
    static std::vector<std::string> jniWarnings();
};

// A test with the JVM started, the journal and the records cleared, and no JNI warning at its end.
class JvmTest : public ::testing::Test {
protected:
    virtual JvmProfile profile() const { return JvmProfile::full(); }
    void SetUp() override;
    void TearDown() override;
};

}  // namespace support

#endif  // STORYBOOK_WITH_JVM
