// The desktop host's Java side: starts a JVM in this process with the host's Java stand-ins and
// has Java load the libstorybook.so that this process already uses, so that the VM runs the
// engine's load entry and links the ad callbacks against that same copy. One VM per process.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

struct JavaHostOptions {
    std::string jar = STORYBOOK_HOST_JAR;
    // The JDK or JRE whose lib/server/libjvm.so is opened; empty: $JAVA_HOME, then the build's JDK.
    std::string javaHome;
    // Class paths ("com/zelvoworks/library/AdMobBannerWrapper") that this host lacks; "*" for every
    // stand-in class, a host with none of the maker's library.
    std::vector<std::string> absentClasses;
    // Where the VM writes the report of a fatal error of its own (hs_err_pid<N>.log) and its
    // compiler's replay file; empty: the system's temporary folder, never the current one. The VM
    // prints the report's path on standard output, then aborts.
    std::string crashReportFolder;
    // Further JVM options, such as "-Xcheck:jni".
    std::vector<std::string> vmOptions;
};

// False, with the reason in error, when no JVM could be started or the library not loaded. When
// the machine has no Java runtime at all, the reason begins "no Java runtime found".
// The VM takes SIGSEGV, SIGBUS, SIGFPE and SIGILL for its own use and chains to the handlers that
// the process installed before this call, for the signals that are not its own: a program that
// wants its crash handler to run installs it first. SIGINT, SIGTERM and SIGQUIT stay the
// program's: the VM installs no handler of its own for them.
bool startJavaHost(const JavaHostOptions& options = {}, std::string* error = nullptr);

// The running VM, or nullptr before a successful start.
JavaVM* javaHostVM();

// Everything the VM has printed itself (warnings of -Xcheck:jni among them); it goes to standard
// error as well.
std::string javaHostOutput();
