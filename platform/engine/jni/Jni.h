// The engine's JNI helper: the one way from native code into the host's Java side. It keeps the
// Java VM, gives each thread its environment, looks static methods up and calls them. Every call
// records itself as a "host" record (class, method, signature, arguments, result).
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

namespace engine {

// What a static-method lookup found: the calling thread's environment, a local reference to the
// class (the caller deletes it) and the method id.
struct JavaMethod {
    JNIEnv* env = nullptr;
    jclass type = nullptr;
    jmethodID method = nullptr;
};

// One argument of a static call: a text (UTF-8, a null pointer is the empty text), an int or a bool.
class JniArg {
public:
    enum class Kind { Text, Int, Bool };

    JniArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
    JniArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    JniArg(int value) : _kind(Kind::Int), _int(value) {}
    JniArg(bool value) : _kind(Kind::Bool), _bool(value) {}

    Kind kind() const { return _kind; }
    const std::string& text() const { return _text; }
    int intValue() const { return _int; }
    bool boolValue() const { return _bool; }

private:
    Kind _kind;
    std::string _text;
    int _int = 0;
    bool _bool = false;
};

class Jni {
public:
    static void setJavaVm(JavaVM* vm);
    static JavaVM* getJavaVm();

    // The calling thread's environment, attaching the thread when it is not yet attached (it is
    // detached again when the thread ends); nullptr, with a log line, when there is no VM.
    static JNIEnv* getEnv();

    // Finds the class by its path ("com/zelvoworks/library/FirebaseWrapper") and the static method
    // by name and signature. Each failed step is logged and its pending exception cleared.
    static bool findStaticMethod(JavaMethod& info, const char* className, const char* methodName,
                                 const char* signature);

    // Real UTF-8 both ways: characters outside the basic plane travel as surrogate pairs, and
    // broken UTF-8 becomes U+FFFD instead of reaching the VM.
    static std::string readString(JNIEnv* env, jstring text);
    static jstring newString(JNIEnv* env, const std::string& utf8);

    // Static calls. The signature is composed from the arguments' kinds and the result's kind.
    // A call that cannot be made (no environment, no class, no method) logs the failure and an
    // error naming class, method and signature; a method that throws is logged and its exception
    // cleared. Either way the result is the kind's default (false, 0, 0.0, the empty text). Every
    // local reference that a call makes is released before it returns.
    template <class... Args>
    static void callVoid(const std::string& className, const std::string& methodName, const Args&... args) {
        invokeVoid(className, methodName, {JniArg(args)...});
    }
    template <class... Args>
    static bool callBool(const std::string& className, const std::string& methodName, const Args&... args) {
        return invokeBool(className, methodName, {JniArg(args)...});
    }
    template <class... Args>
    static int callInt(const std::string& className, const std::string& methodName, const Args&... args) {
        return invokeInt(className, methodName, {JniArg(args)...});
    }
    template <class... Args>
    static float callFloat(const std::string& className, const std::string& methodName, const Args&... args) {
        return invokeFloat(className, methodName, {JniArg(args)...});
    }
    template <class... Args>
    static std::string callString(const std::string& className, const std::string& methodName, const Args&... args) {
        return invokeString(className, methodName, {JniArg(args)...});
    }

    // "(" + the arguments' codes + ")" + result code, e.g. "(Ljava/lang/String;I)V".
    static std::string signature(std::initializer_list<JniArg> args, const char* resultCode);

private:
    static void invokeVoid(const std::string& className, const std::string& methodName,
                           std::initializer_list<JniArg> args);
    static bool invokeBool(const std::string& className, const std::string& methodName,
                           std::initializer_list<JniArg> args);
    static int invokeInt(const std::string& className, const std::string& methodName,
                         std::initializer_list<JniArg> args);
    static float invokeFloat(const std::string& className, const std::string& methodName,
                             std::initializer_list<JniArg> args);
    static std::string invokeString(const std::string& className, const std::string& methodName,
                                    std::initializer_list<JniArg> args);
};

}  // namespace engine
