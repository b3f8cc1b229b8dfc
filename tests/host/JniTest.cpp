// The JNI helper against the real JVM: text both ways, failed lookups, throwing methods, local
// references on attached threads, and the helper without any VM.
#include "engine/jni/Jni.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifdef STORYBOOK_WITH_JVM
#include "support/ChildProcess.h"
#include "support/JvmFixture.h"
#include "support/TempFolder.h"

#include "jvm/JavaHost.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#endif

using engine::Jni;

namespace {

// Both names use the slashes that JNI class lookup expects, and they appear in this form in the
// log and in the records.
const char* const kProbe = "com/zelvoworks/host/Probe";
const char* const kHelper = "com/zelvoworks/wrapper/RozediviWrapper";

// The details keep the order of the calls, so back() is the record of the latest one.
std::vector<std::string> hostRecords() {
    std::vector<std::string> details;
    for (const engine::Record& r : engine::Recorder::ofKind("host")) details.push_back(r.detail);
    return details;
}

// Every result kind, each answering its default when the call cannot be made or throws.
struct KindCase {
    const char* kind;
    const char* method;  // of RozediviWrapper
    const char* signature;
    std::function<std::string()> call;
    const char* fallback;
};
// The rows hold functions, not results: each c.call() makes a new call, so the same table serves
// the test without a VM and the one with throwing methods.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        // clang-format off
        {"void", "showRate", "()V", [] { Jni::callVoid(kHelper, "showRate"); return std::string(); }, ""},
        {"bool", "isTablet", "()Z", [] { return std::string(Jni::callBool(kHelper, "isTablet") ? "true" : "false"); }, "false"},
        {"int", "getVersionSDK", "()I", [] { return std::to_string(Jni::callInt(kHelper, "getVersionSDK")); }, "0"},
        {"float", "getAvailableMemory", "()F", [] { return std::to_string(Jni::callFloat(kHelper, "getAvailableMemory")); }, "0.000000"},
        {"text", "getPackageName", "()Ljava/lang/String;", [] { return "\"" + Jni::callString(kHelper, "getPackageName") + "\""; }, "\"\""},
        // clang-format on
    };
    return cases;
}

}  // namespace

TEST(JniSignature, IsComposedFromTheArgumentsAndTheResult) {
    struct Case {
        std::string composed;
        const char* expected;
    } cases[] = {
        {Jni::signature({}, "V"), "()V"},
        {Jni::signature({"text", 3}, "V"), "(Ljava/lang/String;I)V"},
        {Jni::signature({7, "a", std::string("b")}, "V"), "(ILjava/lang/String;Ljava/lang/String;)V"},
        {Jni::signature({true}, "Z"), "(Z)Z"},
        {Jni::signature({}, "Ljava/lang/String;"), "()Ljava/lang/String;"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.composed, c.expected);
}

// This has to run before a test starts the VM in this process. It does in order of declaration,
// since the tests that need Java stand below it.
TEST(JniWithoutVM, EveryCallAnswersItsDefaultAndSaysWhy) {
    engine::LogCapture log;
    for (const KindCase& c : kindCases()) {
        EXPECT_EQ(c.call(), c.fallback) << c.kind;
        std::string detail = std::string(kHelper) + "." + c.method + " " + c.signature + " missing";
        EXPECT_EQ(hostRecords().back(), detail) << c.kind;
        EXPECT_TRUE(log.contains(std::string("cannot call ") + kHelper + "." + c.method + " " + c.signature)) << c.kind;
    }
    // Each call looks for the environment anew and logs the reason anew, so five calls give five
    // lines.
    EXPECT_EQ(log.count("no Java environment"), kindCases().size());
    EXPECT_EQ(Jni::getEnv(), nullptr);
}

#ifdef STORYBOOK_WITH_JVM

using support::Jvm;
using support::JvmTest;

TEST(JavaHost, LoadsThisProcessCopyOfTheLibraryAndRunsItsLoadEntry) {
    std::string error;
    // The attempt that must fail comes first: it has to leave no VM behind, or the real start
    // below would be refused.
    JavaHostOptions broken;
    broken.jar = "/nonexistent/storybook-host.jar";
    EXPECT_FALSE(startJavaHost(broken, &error));
    EXPECT_NE(error.find("/nonexistent/storybook-host.jar"), std::string::npos) << error;
    EXPECT_EQ(javaHostVM(), nullptr);

    ASSERT_TRUE(Jvm::start());
    // The load entry ran in the copy of the library that this test links.
    EXPECT_EQ(Jni::getJavaVm(), javaHostVM());
    EXPECT_NE(Jni::getEnv(), nullptr);

    // A process can hold only one VM, so a second start has to answer with an error and leave the
    // first running.
    EXPECT_FALSE(startJavaHost({}, &error));
    EXPECT_NE(error.find("already"), std::string::npos) << error;
}

#if !defined(STORYBOOK_SANITIZE_ADDRESS)
// A crash that no handler of the program takes is the VM's fatal error: its report goes to the
// folder asked for (a "%" in its name kept as it is), never to the current folder, and the VM
// says where it is.
TEST(JavaHost, AFatalErrorOfTheVmIsReportedInTheCrashFolder) {
    support::TempFolder folder;
    // HotSpot replaces %p in the path of its error file by the process id. A folder that really
    // has those two characters in its name shows whether they reach the VM escaped.
    const std::string here = folder.file("here"), reports = folder.file("reports%p");
    ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(reports.c_str(), 0755), 0);
    const std::string printed = folder.file("printed");
    // The crash ends the whole process, so it happens in a child, and the test judges what the
    // child leaves on disk.
    support::ChildProcess child([&](support::ChildProcess& self) {
        // Without this the abort could leave a core file in the current folder and upset the check
        // that it stays empty.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // HotSpot writes its report to the current folder by default, so a folder option that was
        // ignored would show up in here. Both outputs are redirected before the VM starts, so that
        // its message lands in the file read below.
        if (::chdir(here.c_str()) != 0) return;
        const int output = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        JavaHostOptions options;
        options.crashReportFolder = reports;
        // Returning without tell leaves the parent with an empty pid, which it reports as a VM
        // that did not start.
        if (!startJavaHost(options)) return;
        // The pid goes out before the signal because the report is named after it and nothing can
        // be told after the crash.
        self.tell(std::to_string(::getpid()));
        ::kill(::getpid(), SIGSEGV);
        // A signal sent to the process may be taken by any of its threads, so this one waits here;
        // returning could end the child before the report is written.
        self.hear();
    });
    const std::string pid = child.listen(60);
    ASSERT_FALSE(pid.empty()) << "the VM did not start";
    const int status = child.wait();
    // SIGSEGV went in, but HotSpot's own handler writes the report and then aborts. An end by
    // SIGSEGV would mean that the handler never had it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;

    // A child with pid 4321 would leave hs_err_pid4321.log.
    const std::string report = reports + "/hs_err_pid" + pid + ".log";
    struct stat info;
    EXPECT_EQ(::stat(report.c_str(), &info), 0) << report;
    std::ifstream file(printed);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(report), std::string::npos) << text.str();
    DIR* dir = ::opendir(here.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> names;
    // Names that start with a dot are skipped, which covers the entries "." and ".." that every
    // folder has.
    while (dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    ::closedir(dir);
    EXPECT_EQ(names, std::vector<std::string>());
}
#endif

class JniText : public JvmTest {};

// JNI's own UTF functions use a modified form that writes a character beyond U+FFFF as two
// surrogates of three bytes each, whereas real UTF-8 uses four bytes. The rows with emoji would
// come out wrong if the two were mixed up.
TEST_F(JniText, CrossesAsRealUtf8BothWays) {
    struct Case {
        const char* name;
        std::string text;
        const char* javaCodePoints;
    } cases[] = {
        {"plain", "Tazu", "54 61 7a 75"},
        {"accents", "Qélum ñü", "51 e9 6c 75 6d 20 f1 fc"},
        {"outside the basic plane", "😀𝄞", "1f600 1d11e"},
        {"mixed", "é☕😀", "e9 2615 1f600"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // Java's view of the text is checked before the round trip, because echo alone would also
        // pass if both directions made the same mistake.
        EXPECT_EQ(Jni::callString(kProbe, "codePoints", c.text), c.javaCodePoints) << c.name;
        EXPECT_EQ(Jni::callString(kProbe, "echo", c.text), c.text) << c.name;
    }
    // This call passes no text in, so it tests the way out of Java by itself.
    EXPECT_EQ(Jni::callString(kProbe, "sample"), "Qélum 😀");
    // The record keeps the text as it went.
    EXPECT_EQ(hostRecords().back(), "com/zelvoworks/host/Probe.sample ()Ljava/lang/String; -> \"Qélum 😀\"");
}

// A sequence of the right shape but a forbidden value becomes one mark: ed a0 80 gives one fffd,
// as does f4 90 80 80. In c0 af the first byte can never begin a character and the second is then
// a stray, which makes two.
TEST_F(JniText, BrokenTextBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string text;
        const char* javaCodePoints;
    } cases[] = {
        // clang-format off
        {"stray byte", "a\xff" "b", "61 fffd 62"},
        {"cut short at the end", "a\xf0\x9f", "61 fffd"},
        {"overlong slash", "\xc0\xaf", "fffd fffd"},
        {"encoded surrogate", "\xed\xa0\x80x", "fffd 78"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "fffd"},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(Jni::callString(kProbe, "codePoints", c.text), c.javaCodePoints) << c.name;
    // The bytes ef bf bd are U+FFFD in UTF-8. The literal is split because the b is a hex digit
    // and would otherwise be read as part of the escape before it.
    EXPECT_EQ(Jni::callString(kProbe, "brokenSample"),
              "a\xef\xbf\xbd"
              "b");
    // A null C string must not crash the call. The cast is needed to pass it as text, since a bare
    // nullptr has no character type.
    EXPECT_EQ(Jni::callString(kProbe, "echo", static_cast<const char*>(nullptr)), "");
    Jvm::answerNull(std::string(kHelper) + ".getUUID");
    EXPECT_EQ(Jni::callString(kHelper, "getUUID"), "");
}

class JniLookup : public JvmTest {};

// The last row names a method that exists, but with the wrong result: JNI matches the whole
// signature, so it is not found either.
TEST_F(JniLookup, AFailedStepIsLoggedAndItsExceptionCleared) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        const char* step;
    } cases[] = {
        // clang-format off
        {"com/zelvoworks/library/NoSuchWrapper", "showBanner", "()V", "class not found: com/zelvoworks/library/NoSuchWrapper"},
        {kHelper, "noSuchMethod", "()V", "static method not found: com/zelvoworks/wrapper/RozediviWrapper.noSuchMethod ()V"},
        {kHelper, "getPackageName", "()I", "static method not found: com/zelvoworks/wrapper/RozediviWrapper.getPackageName ()I"},
        // clang-format on
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::JavaMethod info;
        EXPECT_FALSE(Jni::findStaticMethod(info, c.className, c.method, c.signature)) << c.step;
        EXPECT_TRUE(log.contains(c.step)) << c.step;
        // A failed class or method lookup leaves a Java exception pending, and most JNI functions
        // may not be called until it is cleared. Left in place, it would spoil the next call.
        EXPECT_FALSE(Jni::getEnv()->ExceptionCheck()) << c.step;
    }
    engine::LogCapture log;
    Jni::callVoid("com/zelvoworks/library/NoSuchWrapper", "showBanner", 5, "x");
    EXPECT_TRUE(log.contains("cannot call com/zelvoworks/library/NoSuchWrapper.showBanner (ILjava/lang/String;)V"));
    // The record keeps the arguments even though no method was found to take them.
    EXPECT_EQ(hostRecords().back(),
              "com/zelvoworks/library/NoSuchWrapper.showBanner (ILjava/lang/String;)V 5 \"x\" missing");
    // Nothing reached the Java side, so its journal is empty.
    EXPECT_EQ(Jvm::journal(), std::vector<std::string>{});
}

class JniThrowing : public JvmTest {};

TEST_F(JniThrowing, AThrowingMethodAnswersTheDefaultAndLeavesNoExceptionPending) {
    for (const KindCase& c : kindCases()) {
        std::string key = std::string(kHelper) + "." + c.method;
        // The text names the kind, so a message left from the row before could not pass for this
        // one.
        Jvm::failWith(key, "boom " + std::string(c.kind));
        engine::LogCapture log;
        EXPECT_EQ(c.call(), c.fallback) << c.kind;
        EXPECT_FALSE(Jni::getEnv()->ExceptionCheck()) << c.kind;
        EXPECT_TRUE(log.contains(key + " " + c.signature + " threw java.lang.RuntimeException: boom " + c.kind))
            << c.kind;
        EXPECT_EQ(hostRecords().back(), key + " " + c.signature + " threw java.lang.RuntimeException: boom " + c.kind);
    }
    // The method was reached each time, and the host goes on answering.
    EXPECT_EQ(Jvm::journal().size(), kindCases().size());
    EXPECT_EQ(Jni::callString(kProbe, "echo", "still here"), "still here");
}

class JniReferences : public JvmTest {};

TEST_F(JniReferences, ManyCallsFromAnAttachedThreadLeaveNoLocalReferenceBehind) {
    // On a thread that native code attaches, no return to Java frees the local references; they
    // last until the thread detaches. A helper that kept even one per call would pile up thousands
    // here.
    std::thread second([] {
        for (int i = 0; i < 2000; ++i) {
            std::string text = "call " + std::to_string(i) + " é😀";
            if (Jni::callString(kProbe, "echo", text) != text) ADD_FAILURE() << text;
            Jni::callVoid(kHelper, "showToast", text, i);
            Jni::callBool(kHelper, "isAppInstalled", text);
        }
        // A cheap JNI call on this thread, so that -Xcheck:jni counts what the calls left.
        JNIEnv* env = Jni::getEnv();
        env->ExceptionCheck();
        // No local frame of a call is left open either: with none pushed, the VM's PopLocalFrame
        // hands its argument back unchanged.
        jstring marker = env->NewStringUTF("marker");
        // Had a call left a frame open, this would pop that frame instead and answer with a new
        // reference to the string, so the comparison would fail.
        if (env->PopLocalFrame(marker) != marker) ADD_FAILURE() << "a call left its local frame open";
        env->DeleteLocalRef(marker);
    });
    second.join();
    // The fixture's end finds no "JNI local refs" warning; the thread was detached as it ended.
    EXPECT_EQ(Jvm::callText(kProbe, "liveThreads", "native"), "0");
}

// This starts the VM itself and does not use the JvmTest fixture, whose end looks for the very
// warning that is provoked here.
TEST(JniReferenceCheck, SeesACallerThatLeaksLocalReferences) {
    // The check that the test above relies on: a thread that keeps its references is reported.
    ASSERT_TRUE(Jvm::start());
    std::thread leaking([] {
        JNIEnv* env = Jni::getEnv();
        // JNI promises room for 16 local references unless more are asked for, so 100 kept ones
        // are far beyond it.
        for (int i = 0; i < 100; ++i) env->NewStringUTF("kept");
        env->ExceptionCheck();
    });
    leaking.join();
    EXPECT_NE(Jvm::output().find("JNI local refs"), std::string::npos) << Jvm::output();
}

// A JNIEnv belongs to one thread. The two prefixes make a result that strayed to the other thread
// differ from the text sent, so it is counted as wrong.
TEST_F(JniReferences, CallsOnTwoThreadsAtOnceKeepTheirOwnResults) {
    auto run = [](const std::string& who, int* wrong) {
        for (int i = 0; i < 500; ++i) {
            std::string text = who + std::to_string(i) + "ü";
            if (Jni::callString(kProbe, "echo", text) != text) ++*wrong;
        }
    };
    // Each counter is written by one thread only and read after the join, so neither needs a lock.
    int wrongHere = 0, wrongThere = 0;
    std::thread other(run, "other ", &wrongThere);
    run("main ", &wrongHere);
    other.join();
    EXPECT_EQ(wrongHere, 0);
    EXPECT_EQ(wrongThere, 0);
}

#endif  // STORYBOOK_WITH_JVM
