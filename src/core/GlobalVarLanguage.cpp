#include "core/GlobalVar.h"

#include "library/ZelvoRes.h"

#include "engine/jni/JniHelper.h"
#include "engine/services/UserDefault.h"

namespace {
// Indexed by LANG_ID.
constexpr const char* kLanguageCodes[] = {"IN", "EN", "PT", "VI", "ES", "FR", "KO",
                                          "JA", "RU", "AR", "MS", "TH", "ZH_rHK", "ZH_rTW"};
constexpr int kLanguages = int(std::size(kLanguageCodes));
static_assert(kLanguages == LANG_ZH_rTW + 1);

// The table's code, "EN" for an id outside it; never asks for the stored language.
std::string codeOf(int id) { return id >= 0 && id < kLanguages ? kLanguageCodes[id] : "EN"; }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
}  // namespace

std::string GlobalVar::getLanguageCode(int id) {
    if (id == -1) id = getLanguage();
    return codeOf(id);
}

int GlobalVar::getLanguage() {
    language = store()->getIntegerForKey("USER_LANG", defaultLang);
    ZelvoRes::prefixLang = codeOf(language);
    return language;
}

bool GlobalVar::isEqualLanguageCode(const std::string& code) {
    return engine::JniHelper::callStaticBooleanMethod("com/zelvoworks/wrapper/RozediviWrapper", "isEqualLanguageCode",
                                                      code);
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
    store()->setBoolForKey("SET_LANG", true);
    language = id;
    store()->setIntegerForKey("USER_LANG", id);
}
