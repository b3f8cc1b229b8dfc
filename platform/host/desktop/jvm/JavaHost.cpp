#include "jvm/JavaHost.h"

#include "engine/jni/Jni.h"
#include "engine/jni/LoadEntry.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#if defined(STORYBOOK_SANITIZE_ADDRESS)
// The VM takes SIGSEGV for its own null checks and never frees much of what it allocates: a
// program that embeds it under AddressSanitizer leaves those signals and leaks to the VM.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

namespace {

std::mutex hostMutex;
JavaVM* runningVM = nullptr;

std::mutex outputMutex;
std::string& vmOutput() {
    static std::string* text = new std::string;
    return *text;
}

jint JNICALL printFromVM(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return 0;
    std::string text(std::size_t(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        vmOutput() += text;
    }
    std::fputs(text.c_str(), stream == stdout ? stderr : stream);
    return length;
}

bool exists(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string libjvmPath(const JavaHostOptions& options) {
    std::vector<std::string> homes;
    if (!options.javaHome.empty()) homes.push_back(options.javaHome);
    if (const char* env = std::getenv("JAVA_HOME"); env && *env) homes.push_back(env);
    homes.push_back(STORYBOOK_JAVA_HOME);
    for (const std::string& home : homes) {
        for (const char* inside : {"/lib/server/libjvm.so", "/jre/lib/amd64/server/libjvm.so"}) {
            if (exists(home + inside)) return home + inside;
        }
    }
    return {};
}

// The file of the libstorybook.so that this process runs, found from one of its own symbols.
std::string libraryPath() {
    Dl_info info{};
    std::string path = STORYBOOK_LIBRARY_PATH;
    if (dladdr(reinterpret_cast<void*>(&engine::runLoadEntry), &info) && info.dli_fname) path = info.dli_fname;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) path = resolved;
    return path;
}

std::string pendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described) text = engine::Jni::readString(env, described);
        env->ExceptionClear();
        if (described) env->DeleteLocalRef(described);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

// The folder for the VM's crash report: the one asked for, else the system's temporary folder.
// The VM reads "%p" in the option as its process id, so a "%" of the path is doubled.
std::string crashReportFile(const JavaHostOptions& options, const char* name) {
    std::string folder = options.crashReportFolder;
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        folder = tmp && tmp[0] == '/' ? tmp : "/tmp";
    }
    if (folder.back() != '/') folder += '/';
    std::string escaped;
    for (char c : folder) escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped + name;
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool startJavaHost(const JavaHostOptions& options, std::string* error) {
    std::lock_guard<std::mutex> lock(hostMutex);
    if (runningVM) return fail(error, "a Java host already runs in this process");

    std::string jvm = libjvmPath(options);
    if (jvm.empty()) return fail(error, "no Java runtime found (set JAVA_HOME to a JDK or JRE)");
    if (!exists(options.jar)) return fail(error, "the host's Java classes are missing: " + options.jar);

    void* handle = dlopen(jvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) return fail(error, std::string("cannot open ") + jvm + ": " + dlerror());
    using CreateVM = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateVM>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) return fail(error, jvm + " has no JNI_CreateJavaVM");

    std::string absent;
    for (const std::string& name : options.absentClasses) absent += (absent.empty() ? "" : ",") + name;
    std::vector<std::string> texts = {
        "-Djava.class.path=" + options.jar,
        "-Djava.system.class.loader=com.zelvoworks.host.HostClassLoader",
        "-Dstorybook.host.absent=" + absent,
        "-Xrs",  // the VM leaves SIGINT, SIGTERM and SIGQUIT to the program
        "-Xmx256m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
        "-XX:-PrintWarnings",  // silences the notice that our class loader turns class sharing off; JNI checks still
                               // print
        // A fatal error of the VM itself is reported away from the current folder.
        "-XX:ErrorFile=" + crashReportFile(options, "hs_err_pid%p.log"),
        "-XX:ReplayDataFile=" + crashReportFile(options, "replay_pid%p.log"),
    };
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions;
    for (std::string& text : texts) vmOptions.push_back({text.data(), nullptr});
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&printFromVM)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint created = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (created != JNI_OK) return fail(error, "the JVM did not start (error " + std::to_string(created) + ")");
    runningVM = vm;

    // Java loads the library, as the phone's activity does: the VM runs its JNI_OnLoad.
    std::string library = libraryPath();
    jclass host = env->FindClass("com/zelvoworks/host/Host");
    jmethodID load = host ? env->GetStaticMethodID(host, "loadLibrary", "(Ljava/lang/String;)V") : nullptr;
    if (!load)
        return fail(error,
                    "the host's Java classes have no com/zelvoworks/host/Host.loadLibrary: " + pendingException(env));
    jstring path = engine::Jni::newString(env, library);
    env->CallStaticVoidMethod(host, load, path);
    std::string thrown = pendingException(env);
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(host);
    if (!thrown.empty()) return fail(error, "Java could not load " + library + ": " + thrown);
    if (engine::Jni::getJavaVm() != vm) return fail(error, "Java loaded another copy of the library than " + library);
    return true;
}

JavaVM* javaHostVM() {
    std::lock_guard<std::mutex> lock(hostMutex);
    return runningVM;
}

std::string javaHostOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return vmOutput();
}
