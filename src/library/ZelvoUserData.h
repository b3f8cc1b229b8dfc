// The maker's scrambled store: entries in the engine's key-value store whose names and values are
// XOR-scrambled with a byte key, so neither reads as plain text. The key is set up once at launch
// from the package's key files (or the fallback key); every Save and Load needs it.
#pragma once

#include <string>

class ZelvoUserData {
public:
    // The scrambling key: 103 bytes from the key archive, or the fallback key.
    static std::string _raw;
    // The separator alphabet; random separators come from its first 41 letters.
    static std::string _alphabets;

    // The launch's set-up of the key.
    static void init();
    static void _setSuperKey();
    static void _setKey();
    // True once the key is set; otherwise sets it up, logs and throws std::invalid_argument.
    static bool _checkSuperKey();

    static std::string _EncryptString(const std::string& text, bool fixedSeparator);
    static std::string _DecryptString(const std::string& scrambled);
    static std::string _EncryptInt(int value);
    static std::string _EncryptFloat(float value);
    static std::string _EncryptBool(bool value);
    static int _DecryptInt(const std::string& scrambled);
    static float _DecryptFloat(const std::string& scrambled);
    static bool _DecryptBool(const std::string& scrambled);

    static void SaveStringData(const std::string& key, const std::string& value);
    static void SaveIntData(const std::string& key, int value);
    static void SaveBoolData(const std::string& key, bool value);
    static void SaveFloatData(const std::string& key, float value);

    static std::string LoadStringData(const std::string& key, const std::string& defaultValue);
    static int LoadIntData(const std::string& key, int defaultValue);
    static bool LoadBoolData(const std::string& key, bool defaultValue);
    static float LoadFloatData(const std::string& key, float defaultValue);

    // The package's key files and the copy of their archive in the writable folder.
    static constexpr const char* kKeyFileFirst = "internal/data/aadt.zelvo";
    static constexpr const char* kKeyFileSecond = "internal/data/abdt.zelvo";
    static constexpr const char* kKeyArchive = "rado.zip";
    // Separator of scrambled key names, so a name always gives the same entry.
    static constexpr char kFixedSeparator = 'X';

private:
    static bool fitsKey(const std::string& text, const std::string& key);
    static void decode(const std::string& scrambled, std::string& plain);
    static bool readStored(const std::string& key, const std::string& defaultText, std::string& plain, bool& found);
    static void store(const std::string& key, const std::string& valueText);
};
