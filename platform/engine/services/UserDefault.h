// The engine's key-value store: bools, ints, floats and strings under string keys, kept in one file
// ("UserDefault.store") in the writable folder. Every change replaces the file atomically, so a crash
// leaves the old value or the new one. Keys and values may hold any bytes. Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.store";

    // Made on first use, from the writable folder the host has set by then.
    static UserDefault* getInstance();
    // Drops the store (the file stays); the next getInstance reads the file again.
    static void destroyInstance();

    // A missing key, or a value that is not of the asked type, gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Writes the file now; false when it could not be written.
    bool flush();

    const std::string& getFilePath() const { return _path; }

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(std::string path);
    void load();
    void set(const std::string& key, std::string value);
    bool write();

    std::string _path;
    std::map<std::string, std::string> _values;
    // False when an unreadable store file could not be set aside: it is then never written over.
    bool _canWrite = true;
    bool _unwritten = false;
};

}  // namespace engine
