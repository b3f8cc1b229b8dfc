#include "support/JvmFixture.h"

#ifdef STORYBOOK_WITH_JVM

#include "engine/base/Recorder.h"
#include "engine/jni/Jni.h"

#include "jvm/JavaHost.h"

#include <sstream>

namespace support {

namespace {

const char* const kJournal = "com/zelvoworks/host/Journal";
const char* const kEvents = "com/zelvoworks/host/Events";

// GetEnv succeeds on a thread the VM already knows. A native thread seen for the first time is
// attached instead, so helpers may be called from either. Null means there is no VM or the attach
// failed.
JNIEnv* currentEnv() {
    JavaVM* vm = javaHostVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

// One raw call into the host's support classes, outside the helper under test: it records nothing.
class RawCall {
public:
    RawCall(const char* className, const char* method, const char* signature) : _env(currentEnv()) {
        if (!_env) {
            ADD_FAILURE() << "no JVM: call support::Jvm::start first";
            return;
        }
        // A native thread does not return to Java, so its local references would pile up until it
        // detaches. The frame frees the class, the arguments and the result of one call together.
        _env->PushLocalFrame(16);
        _type = _env->FindClass(className);
        if (_type) _method = _env->GetStaticMethodID(_type, method, signature);
        // A failed FindClass or GetStaticMethodID leaves a Java exception pending, and hardly any
        // JNI call is allowed until it is cleared.
        if (!_method) {
            _env->ExceptionClear();
            ADD_FAILURE() << "the host's support classes lack " << className << "." << method << " " << signature;
        }
    }
    ~RawCall() {
        // Popping with null keeps no reference, so a jobject from callObject is valid only while
        // its RawCall lives.
        if (_env) _env->PopLocalFrame(nullptr);
    }
    bool ready() const { return _method != nullptr; }
    JNIEnv* env() const { return _env; }
    jstring text(const std::string& value) { return engine::Jni::newString(_env, value); }

    void callVoid(const jvalue* args) {
        if (!ready()) return;
        _env->CallStaticVoidMethodA(_type, _method, args);
        check();
    }
    bool callBoolean(const jvalue* args) {
        if (!ready()) return false;
        bool result = _env->CallStaticBooleanMethodA(_type, _method, args) == JNI_TRUE;
        // check() comes first because the returned value means nothing when the method threw.
        return check() && result;
    }
    jobject callObject(const jvalue* args) {
        if (!ready()) return nullptr;
        jobject result = _env->CallStaticObjectMethodA(_type, _method, args);
        return check() ? result : nullptr;
    }

private:
    bool check() {
        if (!_env->ExceptionCheck()) return true;
        // Describe has to precede clear: it prints the pending exception, which is gone
        // afterwards.
        _env->ExceptionDescribe();
        _env->ExceptionClear();
        ADD_FAILURE() << "a Java exception in the host's support classes";
        return false;
    }
    JNIEnv* _env;
    jclass _type = nullptr;
    jmethodID _method = nullptr;
};

// Calls a void method whose parameters are all strings. The texts must match the signature in
// number and order, as CallStaticVoidMethodA reads the jvalue array without knowing its length.
void callWithTexts(const char* className, const char* method, const char* signature,
                   std::initializer_list<std::string> texts) {
    RawCall call(className, method, signature);
    if (!call.ready()) return;
    std::vector<jvalue> args;
    for (const std::string& t : texts) args.push_back(jvalue{.l = call.text(t)});
    call.callVoid(args.data());
}

std::string textOf(RawCall& call, jobject object) {
    return engine::Jni::readString(call.env(), static_cast<jstring>(object));
}

// The absent classes of the running VM, joined by start(). It is compared when a later test asks
// for a VM, as the first profile stays in force for the whole process.
std::string startedProfile;

}  // namespace

bool Jvm::start(const JvmProfile& profile) {
    std::string wanted;
    // Absent classes "a" and "b" give "a,b,", the full profile gives "" and the bare one "*,".
    // Order counts: the same classes listed the other way round are taken for another profile.
    for (const std::string& name : profile.absent) wanted += name + ",";
    if (javaHostVM()) {
        // A mismatch marks the test as failed but still returns true, because a VM is running and
        // can be used.
        EXPECT_EQ(wanted, startedProfile) << "one JVM per process: this one runs another host profile";
        return true;
    }
    JavaHostOptions options;
    options.absentClasses = profile.absent;
    options.vmOptions = {"-Xcheck:jni"};
    std::string error;
    if (!startJavaHost(options, &error)) {
        ADD_FAILURE() << "the JVM did not start: " << error;
        return false;
    }
    startedProfile = wanted;
    return true;
}

std::vector<std::string> Jvm::journal() {
    RawCall call(kJournal, "entries", "()[Ljava/lang/String;");
    auto entries = static_cast<jobjectArray>(call.callObject(nullptr));
    std::vector<std::string> lines;
    if (!entries) return lines;
    jsize count = call.env()->GetArrayLength(entries);
    for (jsize i = 0; i < count; ++i) {
        jobject entry = call.env()->GetObjectArrayElement(entries, i);
        lines.push_back(textOf(call, entry));
        // The frame was requested for 16 references and a journal can be longer, so each entry is
        // dropped once its text is copied.
        call.env()->DeleteLocalRef(entry);
    }
    return lines;
}

void Jvm::clearJournal() {
    RawCall call(kJournal, "clear", "()V");
    call.callVoid(nullptr);
}

void Jvm::answer(const std::string& key, const std::string& value) {
    callWithTexts(kJournal, "answer", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

void Jvm::answerNull(const std::string& key) { callWithTexts(kJournal, "answerNull", "(Ljava/lang/String;)V", {key}); }

void Jvm::failWith(const std::string& key, const std::string& message) {
    callWithTexts(kJournal, "failWith", "(Ljava/lang/String;Ljava/lang/String;)V", {key, message});
}

void Jvm::hold(const std::string& key, const std::string& threadName) {
    callWithTexts(kJournal, "hold", "(Ljava/lang/String;Ljava/lang/String;)V", {key, threadName});
}

bool Jvm::awaitHeld(const std::string& key, int milliseconds) {
    RawCall call(kJournal, "awaitHeld", "(Ljava/lang/String;J)Z");
    // Must come before text(), which needs the env that a RawCall without a VM does not have.
    if (!call.ready()) return false;
    jvalue args[2];
    args[0].l = call.text(key);
    // The Java parameter is a long (J in the signature), so the int goes into the j member, not i.
    args[1].j = milliseconds;
    return call.callBoolean(args);
}

void Jvm::release(const std::string& key) { callWithTexts(kJournal, "release", "(Ljava/lang/String;)V", {key}); }

std::string Jvm::fire(const std::string& className, const std::string& event) {
    RawCall call(kEvents, "fire", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    // An empty text stands for success, so this case has to return words.
    if (!call.ready()) return "no JVM";
    jvalue args[2];
    args[0].l = call.text(className);
    args[1].l = call.text(event);
    return textOf(call, call.callObject(args));
}

void Jvm::fireOnNewThread(const std::string& className, const std::string& event) {
    callWithTexts(kEvents, "fireOnNewThread", "(Ljava/lang/String;Ljava/lang/String;)V", {className, event});
}

std::string Jvm::awaitThreads() {
    RawCall call(kEvents, "awaitThreads", "()Ljava/lang/String;");
    if (!call.ready()) return "no JVM";
    return textOf(call, call.callObject(nullptr));
}

// The class name goes straight to FindClass, so it is written with slashes, as in kJournal. Only a
// method taking one String and returning a String is found.
std::string Jvm::callText(const std::string& className, const std::string& method, const std::string& text) {
    RawCall call(className.c_str(), method.c_str(), "(Ljava/lang/String;)Ljava/lang/String;");
    if (!call.ready()) return {};
    jvalue args[1];
    args[0].l = call.text(text);
    return textOf(call, call.callObject(args));
}

std::string Jvm::output() { return javaHostOutput(); }

std::vector<std::string> Jvm::jniWarnings() {
    std::vector<std::string> warnings;
    std::istringstream lines(output());
    for (std::string line; std::getline(lines, line);)
        if (line.find("WARNING") != std::string::npos) warnings.push_back(line);
    return warnings;
}

void JvmTest::SetUp() {
    // The assertion leaves SetUp when there is no VM, so clearJournal does not add a second
    // failure.
    ASSERT_TRUE(Jvm::start(profile()));
    Jvm::clearJournal();
    engine::Recorder::clear();
}

void JvmTest::TearDown() {
    // googletest runs TearDown even after a fatal failure in SetUp, so the VM may be absent here.
    if (!javaHostVM()) return;
    EXPECT_EQ(Jvm::jniWarnings(), std::vector<std::string>{}) << Jvm::output();
}

}  // namespace support

#endif  // STORYBOOK_WITH_JVM
