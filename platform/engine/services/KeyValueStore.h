// The engine's key-value store: bools, ints, floats and strings under string keys, kept in one file
// ("KeyValueStore.store") in the writable folder. Every change replaces the file atomically, so a crash
// leaves the old value or the new one. A file that is read and fails its checks is set aside and a
// fresh store starts; one that cannot be read at all (no file handle free, say) stays as it is and is
// read again before the next change is saved. Keys and values may hold any bytes. Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "KeyValueStore.store";

    // Made on first use, from the writable folder the host has set by then.
    static KeyValueStore* getInstance();
    // Drops the store (the file stays); the next getInstance reads the file again.
    static void destroyInstance();

    // A missing key, or a value that is not of the asked type, gives the default.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Writes the file now; false when it could not be written.
    bool flush();

    const std::string& getFilePath() const { return _path; }

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    explicit KeyValueStore(std::string path);
    void load();
    void readFile();
    void setAside(const std::string& problem);
    void set(const std::string& key, std::string value);
    bool write();

    std::string _path;
    std::map<std::string, std::string> _values;
    // False when an unreadable store file could not be set aside: it is then never written over.
    bool _canWrite = true;
    // True while the store file is there but could not be read: it is never written over unread.
    bool _unread = false;
    bool _unwritten = false;
};

}  // namespace engine
