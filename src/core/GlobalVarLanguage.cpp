#include "core/GlobalVar.h"

#include "library/ZelvoRes.h"

#include "engine/jni/Jni.h"
#include "engine/services/KeyValueStore.h"

namespace {
// Indexed by LANG_ID.
constexpr const char* kLanguageCodes[] = {"IN", "EN", "PT", "VI", "ES", "FR",     "KO",
                                          "JA", "RU", "AR", "MS", "TH", "ZH_rHK", "ZH_rTW"};
constexpr int kLanguages = int(std::size(kLanguageCodes));
static_assert(kLanguages == LANG_ZH_rTW + 1);

// The table's code, "EN" for an id outside it; never asks for the stored language.
std::string codeOf(int id) { return id >= 0 && id < kLanguages ? kLanguageCodes[id] : "EN"; }

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
}  // namespace

std::string GlobalVar::getLanguageCode(int id) {
    if (id == -1) id = getLanguage();
    return codeOf(id);
}

int GlobalVar::getLanguage() {
    language = store()->getInt("USER_LANG", defaultLang);
    ZelvoRes::prefixLang = codeOf(language);
    return language;
}

bool GlobalVar::isEqualLanguageCode(const std::string& code) {
    return engine::Jni::callBool("com/zelvoworks/wrapper/RozediviWrapper", "isEqualLanguageCode", code);
}

void GlobalVar::initLanguage() {
    // Table order: the first code the device matches wins, so "IN" comes before "EN".
    for (int id = 0; id < kLanguages; ++id) {
        if (isEqualLanguageCode(codeOf(id))) {
            defaultLang = id;
            language = id;
            break;
        }
    }
    ZelvoRes::prefixLang = codeOf(language);
}

void GlobalVar::setLanguage(LANG_ID id) {
    store()->setBool("SET_LANG", true);
    language = id;
    store()->setInt("USER_LANG", id);
}
