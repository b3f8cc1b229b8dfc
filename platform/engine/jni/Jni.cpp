/*
 * Calls static Java methods from native code, and converts text between UTF-8 and Java's UTF-16 on
 * the way. Each invoke function builds a StaticCall, which composes the signature, obtains the
 * thread's environment, pushes a local frame, looks up the method and converts the arguments. If
 * that succeeds, the invoke function makes the JNI call and passes the outcome to finish, which
 * clears an exception or records the result. The VM pointer is shared by all threads and must be
 * stored before the first call; until then calls fail and return false, zero or an empty string.
 */
#include "engine/jni/Jni.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Atomic because one thread may store the pointer while others read it in getEnv.
std::atomic<JavaVM*> storedVM{nullptr};

// A thread that this helper attached is detached again when it ends, so the VM does not keep a
// Java thread for a native thread that is gone.
struct Attachment {
    // Stays null on threads that Java made or that were attached elsewhere, so the destructor
    // leaves those alone. Detaching a thread that still has Java frames below it would be an
    // error.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

constexpr char16_t kReplacement = 0xFFFD;

// Decodes strictly: malformed input never fails the conversion but turns into U+FFFD. JNI's own
// UTF functions expect modified UTF-8, which encodes zero and characters above U+FFFF differently,
// hence the route through UTF-16.
std::u16string utf8ToUtf16(const std::string& in) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes (four bytes give
    // at most two units).
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    std::size_t n = in.size(), i = 0;
    auto continuation = [&](std::size_t at) { return at < n && (s[at] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        std::size_t length;
        if (c < 0x80) {
            cp = c;
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F;
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            length = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07;
            length = 4;
        } else {
            // A stray continuation byte or an impossible lead byte (80 to C1, F5 to FF) costs one
            // byte and gives one replacement.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        // Stops at the first byte that is not a continuation, so k counts the bytes that really
        // belong to this sequence.
        for (; k < length && continuation(i + k); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (k < length || overlong || surrogate || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Skips only the bytes consumed, so the one that broke the sequence is decoded afresh:
            // E2 82 41 becomes U+FFFD followed by "A".
            i += k;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair. For U+1F600 the remainder is F600, whose top ten bits
            // give D83D and low ten bits DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += length;
    }
    return out;
}

// Expects a valid code point; utf16ToUtf8 replaces lone surrogates before calling it.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string utf16ToUtf8(const std::u16string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t u = in[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            // Reverses the split: D83D DE00 gives 10000 + F400 + 200 = 1F600. The extra increment
            // below steps over the low half.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (char32_t(in[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);  // a lone surrogate
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// The JNI type descriptor of an argument, as signature strings it together.
const char* code(JniArg::Kind kind) {
    switch (kind) {
        case JniArg::Kind::Text: return "Ljava/lang/String;";
        case JniArg::Kind::Int: return "I";
        case JniArg::Kind::Bool: return "Z";
    }
    return "";
}

std::string describe(const JniArg& arg) {
    switch (arg.kind()) {
        case JniArg::Kind::Text: return quoted(arg.text());
        case JniArg::Kind::Int: return std::to_string(arg.intValue());
        case JniArg::Kind::Bool: return arg.boolValue() ? "true" : "false";
    }
    return "";
}

// Takes the pending exception, clears it, and returns its text.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below, as most JNI functions may not be called while an
    // exception is pending. The local reference in thrown stays valid after the clear.
    env->ExceptionClear();
    std::string text = "an exception";
    if (!thrown) return text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            // toString can itself throw; that second exception is dropped and the default text
            // kept.
            env->ExceptionClear();
        } else if (described) {
            text = Jni::readString(env, described);
        }
        if (described) env->DeleteLocalRef(described);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

// Used for the record only, with six significant digits: 0.1f gives "0.1" and 1234567 gives
// "1.23457e+06". The caller of invokeFloat gets the unrounded value.
std::string formatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

// One static call from lookup to release. Its local frame holds every local reference that the
// call makes (class, text arguments, text result), so popping it releases them all, and calls on
// other threads or nested inside this one keep frames of their own.
class StaticCall {
public:
    // Leaves the object either ready to call or with a null method, in which case the failure has
    // been logged and recorded and no exception is left pending by the steps here. Callers must
    // test ready() before using the other accessors.
    StaticCall(const std::string& className, const std::string& methodName, std::initializer_list<JniArg> args,
               const char* resultCode)
        : _className(className), _methodName(methodName), _signature(Jni::signature(args, resultCode)) {
        _detail = _className + "." + _methodName + " " + _signature;
        for (const JniArg& arg : args) _detail += " " + describe(arg);

        JNIEnv* env = Jni::getEnv();
        // Room for one reference per argument plus four for the class, the result and the like;
        // two arguments ask for six.
        if (env && env->PushLocalFrame(jint(args.size()) + 4) == JNI_OK) {
            // Noted before the lookup, because the frame must be popped even when the class or
            // method is not found and _info stays empty.
            _framed = env;
            if (Jni::findStaticMethod(_info, className.c_str(), methodName.c_str(), _signature.c_str())) {
                for (const JniArg& arg : args) _values.push_back(convert(env, arg));
                // A text the VM could not make (out of memory) leaves an exception: no call then.
                if (env->ExceptionCheck()) {
                    log("Jni: the arguments of %s.%s %s could not be made: %s", _className.c_str(), _methodName.c_str(),
                        _signature.c_str(), takeException(env).c_str());
                    // Makes ready() false, so the failure is reported below like a missing method.
                    _info.method = nullptr;
                }
            }
        } else if (env) {
            // A failed push leaves an OutOfMemoryError pending, which must not leak into later JNI
            // calls.
            takeException(env);
        }
        if (!_info.method) {
            androidLogPrint(ANDROID_LOG_ERROR, "Jni", "cannot call %s.%s %s", _className.c_str(), _methodName.c_str(),
                            _signature.c_str());
            Recorder::add("host", _detail + " missing");
        }
    }

    ~StaticCall() {
        // Ends the life of the class, arguments and any returned string, so nothing taken from
        // this call as a JNI reference may outlive it.
        if (_framed) _framed->PopLocalFrame(nullptr);
    }

    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    bool ready() const { return _info.method != nullptr; }
    JNIEnv* env() const { return _info.env; }
    jclass type() const { return _info.type; }
    jmethodID method() const { return _info.method; }
    const jvalue* values() const { return _values.data(); }

    // False, with a log line and a record, when the method threw; its exception is cleared.
    bool finish(const std::string& result) {
        if (_info.env->ExceptionCheck()) {
            std::string thrown = takeException(_info.env);
            log("Jni: %s.%s %s threw %s", _className.c_str(), _methodName.c_str(), _signature.c_str(), thrown.c_str());
            Recorder::add("host", _detail + " threw " + thrown);
            return false;
        }
        Recorder::add("host", result.empty() ? _detail : _detail + " -> " + result);
        return true;
    }

private:
    jvalue convert(JNIEnv* env, const JniArg& arg) {
        jvalue value{};
        switch (arg.kind()) {
            // The new string is a local reference owned by the frame, so it is not deleted here.
            case JniArg::Kind::Text: value.l = Jni::newString(env, arg.text()); break;
            case JniArg::Kind::Int: value.i = arg.intValue(); break;
            case JniArg::Kind::Bool: value.z = arg.boolValue() ? JNI_TRUE : JNI_FALSE; break;
        }
        return value;
    }

    std::string _className, _methodName, _signature, _detail;
    JavaMethod _info;
    std::vector<jvalue> _values;
    JNIEnv* _framed = nullptr;  // the environment whose local frame this call pushed
};

}  // namespace

void Jni::setJavaVm(JavaVM* vm) { storedVM.store(vm); }

JavaVM* Jni::getJavaVm() { return storedVM.load(); }

// Returns the environment of the calling thread, which must not be handed to another thread. A
// detached native thread is attached on first use; later calls on it then take the JNI_OK path.
JNIEnv* Jni::getEnv() {
    JavaVM* vm = storedVM.load();
    if (!vm) {
        log("Jni: no Java environment for this thread (no Java VM)");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED) {
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("native"), nullptr};
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) == JNI_OK) {
            // Arms the thread-local destructor, which detaches when this thread ends.
            attachment.vm = vm;
            return env;
        }
        log("Jni: no Java environment for this thread (it could not be attached)");
        return nullptr;
    }
    log("Jni: no Java environment for this thread (version not supported)");
    return nullptr;
}

// On success info.type is a local reference, valid only on this thread and until its frame is
// popped or it is deleted. On failure info is left reset and the lookup exception is cleared.
bool Jni::findStaticMethod(JavaMethod& info, const char* className, const char* methodName, const char* signature) {
    info = {};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass type = env->FindClass(className);
    if (!type || env->ExceptionCheck()) {
        env->ExceptionClear();
        log("Jni: class not found: %s (for %s %s)", className, methodName, signature);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(type, methodName, signature);
    if (!method || env->ExceptionCheck()) {
        env->ExceptionClear();
        // The class was found but will not be handed out, so its reference is released here for
        // callers without a frame of their own.
        env->DeleteLocalRef(type);
        log("Jni: static method not found: %s.%s %s", className, methodName, signature);
        return false;
    }
    info.env = env;
    info.type = type;
    info.method = method;
    return true;
}

std::string Jni::readString(JNIEnv* env, jstring text) {
    // A null Java string reads as empty, so callers cannot tell the two apart.
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(std::size_t(length), u'\0');
    // Copies the units into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

// The caller owns the returned local reference. It is null, with an exception pending, when the VM
// cannot make the string. The length is passed explicitly, so embedded zeros survive.
jstring Jni::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

// For a text and an int with result code "V" this gives "(Ljava/lang/String;I)V".
std::string Jni::signature(std::initializer_list<JniArg> args, const char* resultCode) {
    std::string composed = "(";
    for (const JniArg& arg : args) composed += code(arg.kind());
    return composed + ")" + resultCode;
}

void Jni::invokeVoid(const std::string& className, const std::string& methodName, std::initializer_list<JniArg> args) {
    StaticCall call(className, methodName, args, "V");
    if (!call.ready()) return;
    call.env()->CallStaticVoidMethodA(call.type(), call.method(), call.values());
    call.finish("");
}

bool Jni::invokeBool(const std::string& className, const std::string& methodName, std::initializer_list<JniArg> args) {
    StaticCall call(className, methodName, args, "Z");
    if (!call.ready()) return false;
    bool result = call.env()->CallStaticBooleanMethodA(call.type(), call.method(), call.values()) == JNI_TRUE;
    // A throwing method gives false whatever the call returned, since the value is meaningless
    // then.
    return call.finish(result ? "true" : "false") && result;
}

int Jni::invokeInt(const std::string& className, const std::string& methodName, std::initializer_list<JniArg> args) {
    StaticCall call(className, methodName, args, "I");
    if (!call.ready()) return 0;
    jint result = call.env()->CallStaticIntMethodA(call.type(), call.method(), call.values());
    return call.finish(std::to_string(result)) ? int(result) : 0;
}

float Jni::invokeFloat(const std::string& className, const std::string& methodName,
                       std::initializer_list<JniArg> args) {
    StaticCall call(className, methodName, args, "F");
    if (!call.ready()) return 0.0f;
    jfloat result = call.env()->CallStaticFloatMethodA(call.type(), call.method(), call.values());
    return call.finish(formatFloat(result)) ? float(result) : 0.0f;
}

std::string Jni::invokeString(const std::string& className, const std::string& methodName,
                              std::initializer_list<JniArg> args) {
    StaticCall call(className, methodName, args, "Ljava/lang/String;");
    if (!call.ready()) return {};
    auto returned =
        static_cast<jstring>(call.env()->CallStaticObjectMethodA(call.type(), call.method(), call.values()));
    // Checked before readString, which makes JNI calls that are not allowed with an exception
    // pending; finish then logs and clears it.
    if (call.env()->ExceptionCheck()) {
        call.finish("");
        return {};
    }
    // Copied into a native string while the frame still holds the Java one.
    std::string result = readString(call.env(), returned);
    call.finish(quoted(result));
    return result;
}

}  // namespace engine
