/*
 * Turns bare sound names into file paths and passes them to the engine's sound engine. Requests to
 * play, preload or unload an effect all go through resolveEffect, which looks under the resource
 * root, then in the language's voice folder, and returns an empty path when nothing is to be done.
 * Music takes a shorter way: its path is built under the resource root without an existence test.
 * Stopping, pausing and resuming need no path and go to the engine directly.
 */
#include "library/ZelvoAudio.h"

#include "core/GlobalVar.h"
#include "library/ZelvoRes.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SoundEngine.h"

#include <algorithm>

bool ZelvoAudio::_autoLanguage = true;
std::vector<int> ZelvoAudio::_EffectsID;

namespace {
engine::SoundEngine* sound() { return engine::SoundEngine::getInstance(); }

// The folder of the language's own voices; none for a language without one.
std::string voiceFolder() {
    switch (GlobalVar::language) {
        case LANG_IN: return "sfx/voices_id";
        case LANG_EN: return "sfx/voices_en";
        default: return "";
    }
}
}  // namespace

// --- settings ----------------------------------------------------------------------------------

bool ZelvoAudio::isMusicEnabled() { return engine::KeyValueStore::getInstance()->getBool("MUSIC", true); }
void ZelvoAudio::setMusicEnabled(bool enabled) { engine::KeyValueStore::getInstance()->setBool("MUSIC", enabled); }
bool ZelvoAudio::isEffectEnabled() { return engine::KeyValueStore::getInstance()->getBool("EFFECT", true); }
void ZelvoAudio::setEffectEnabled(bool enabled) { engine::KeyValueStore::getInstance()->setBool("EFFECT", enabled); }

// --- paths -------------------------------------------------------------------------------------

std::string ZelvoAudio::getFullPath(const std::string& name) { return name + ".ogg"; }

// Swaps the leading "sfx" for the voice folder by dropping three characters, without checking what
// they are. In Indonesian "sfx/star.ogg" leaves "/star", which becomes "sfx/voices_id/star.ogg"
// under the resource root.
std::string ZelvoAudio::getNewPath(const std::string& path) {
    const std::string folder = voiceFolder();
    // Without a folder the path would point at the file system's root.
    if (folder.empty()) return "";
    std::string rest = path.size() > 3 ? path.substr(3) : std::string();
    // Cuts a three-letter extension so that ".ogg" is not added twice. With _autoLanguage off
    // nothing is cut, so the path must then come without one.
    if (_autoLanguage && rest.size() > 4 && rest[rest.size() - 4] == '.') rest.resize(rest.size() - 4);
    return ZelvoRes::getResourcesPath() + folder + rest + ".ogg";
}

int ZelvoAudio::isSFXExist(const std::string& path) {
    if (!_autoLanguage) return 1;
    // The resource root wins: a sound present in both places plays from here, whatever the
    // language.
    if (engine::Files::exists(ZelvoRes::getResourcesPath() + path)) return 1;
    const std::string voice = getNewPath(path);
    if (!voice.empty() && engine::Files::exists(voice)) return 2;
    engine::log("path/format SALAH!");
    return 0;
}

bool ZelvoAudio::fitsBuffer(const std::string& path) {
    // A path of 1023 characters passes and one of 1024 does not, as the end mark needs the last
    // byte.
    if (path.size() < kPathBuffer) return true;
    // Cutting the path would name another file; the sound is refused instead.
    engine::log("ZelvoAudio: path of %zu characters refused, at most %zu fit: %.80s...", path.size(), kPathBuffer - 1,
                engine::oneLine(path).c_str());
    return false;
}

// A raw request gets only the extension and the length test: its name is not placed under the
// resource root, and it plays even when effects are switched off.
std::string ZelvoAudio::resolveEffect(const std::string& name, bool raw) {
    std::string path = getFullPath(name);
    if (!raw) {
        const int found = isSFXExist(path);
        // The file is looked up before the setting is read, so a missing sound is logged even with
        // effects off. The empty answer makes preloading and unloading do nothing as well.
        if (found == 0 || !isEffectEnabled()) return "";
        // getNewPath already includes the resource root, so it is added only in the other case.
        path = found == 2 ? getNewPath(path) : ZelvoRes::getResourcesPath() + path;
    }
    return fitsBuffer(path) ? path : "";
}

// --- music -------------------------------------------------------------------------------------

void ZelvoAudio::playBackgroundMusic(const std::string& name, bool loop) {
    // The music setting is not read here; callers such as playMainTheme test it first.
    const std::string path = ZelvoRes::getResourcesPath() + getFullPath(name);
    if (fitsBuffer(path)) sound()->playMusic(path, loop);
}

void ZelvoAudio::stopBackgroundMusic() { sound()->stopMusic(false); }
bool ZelvoAudio::isBackgroundMusicPlaying() { return sound()->isMusicPlaying(); }
void ZelvoAudio::pauseBackgroundMusic() { sound()->pauseMusic(); }
void ZelvoAudio::resumeBackgroundMusic() { sound()->resumeMusic(); }

void ZelvoAudio::playMainTheme() {
    // Any music already playing is left alone, so repeated calls do not restart the theme.
    if (!isBackgroundMusicPlaying() && isMusicEnabled()) playBackgroundMusic("sfx/theme", true);
}

// --- effects -----------------------------------------------------------------------------------

unsigned int ZelvoAudio::playEffect(const std::string& name, float gain, bool loop, bool raw) {
    const std::string path = resolveEffect(name, raw);
    // The caller can pass this id on to stop, pause or resume without testing it.
    if (path.empty()) return kNoEffect;
    return sound()->playEffect(path, loop, 1.0f, 0.0f, gain);
}

unsigned int ZelvoAudio::playVoice(const std::string& name, bool raw) { return playEffect(name, 1.0f, false, raw); }

// -1 was never handed out: stopping, pausing or resuming it does nothing.
void ZelvoAudio::stop(unsigned int id) {
    if (id != kNoEffect) sound()->stopEffect(id);
}
void ZelvoAudio::pause(unsigned int id) {
    if (id != kNoEffect) sound()->pauseEffect(id);
}
void ZelvoAudio::resume(unsigned int id) {
    if (id != kNoEffect) sound()->resumeEffect(id);
}

void ZelvoAudio::stopAllEffects() { sound()->stopEffects(); }
void ZelvoAudio::pauseAllEffects() { sound()->pauseEffects(); }
void ZelvoAudio::resumeAllEffects() { sound()->resumeEffects(); }

void ZelvoAudio::preloadEffect(const std::string& name, bool raw) {
    const std::string path = resolveEffect(name, raw);
    if (!path.empty()) sound()->preload(path);
}

void ZelvoAudio::unloadEffect(const std::string& name, bool raw) {
    // Resolves the path just as preloadEffect does, so the name and the raw flag must be the same
    // to reach the same sound.
    const std::string path = resolveEffect(name, raw);
    if (!path.empty()) sound()->unload(path);
}

void ZelvoAudio::removeEffect(int id) {
    auto found = std::find(_EffectsID.begin(), _EffectsID.end(), id);
    // An unknown id is ignored, since erasing the end iterator is undefined; of equal ids only the
    // first goes.
    if (found != _EffectsID.end()) _EffectsID.erase(found);
}

void ZelvoAudio::end() { engine::SoundEngine::end(); }
void ZelvoAudio::setMaxStream(int streams) { sound()->setMaxStream(streams); }
