#include "library/ZelvoAudio.h"

#include "library/ZelvoRes.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/jni/Jni.h"
#include "engine/scene/Layer.h"
#include "engine/services/Files.h"
#include "engine/services/SoundEngine.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <utility>

int ZelvoAudio::_LAST_MUSIC = -1;
float ZelvoAudio::targetVolume = 1.0f;
float ZelvoAudio::volumeNow = 1.0f;
float ZelvoAudio::difPerUpdate = 0.0f;
int ZelvoAudio::totalUpdate = 0;
std::vector<int> ZelvoAudio::_arrMelody;
int ZelvoAudio::_idxArrMelody = 0;

namespace {
constexpr double kFadeStep = 0.06;
// More steps than any fade of a day needs; keeps the count inside an int.
constexpr double kMostFadeSteps = 1e7;

void playTheme(const std::string& name) {
    if (!ZelvoAudio::isMusicEnabled()) return;
    if (ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::playBackgroundMusic(name, true);
}
}  // namespace

// --- game themes -------------------------------------------------------------------------------

void ZelvoAudio::playGameTheme() { playTheme("sfx/gameplay"); }

void ZelvoAudio::playGameTheme(int number) { playTheme("sfx/gameplay" + std::to_string(number)); }

void ZelvoAudio::playGameTheme(int low, int high) {
    if (!isMusicEnabled()) return;
    if (low > high) std::swap(low, high);
    int number = low;
    // A range of one number has nothing else to offer: it plays again rather than draw for ever.
    if (low != high) {
        do number = engine::Random::nextInt(low, high);
        while (number == _LAST_MUSIC);
    }
    _LAST_MUSIC = number;
    playTheme("sfx/gameplay" + std::to_string(number));
}

// --- music fade --------------------------------------------------------------------------------

void ZelvoAudio::setVolume(engine::Layer* layer, float duration, float target) {
    if (!layer) return;
    targetVolume = target;
    // A negative (or not a number) duration fades in one step, like a duration of 0.
    const double steps = duration > 0 ? std::min(double(duration) / kFadeStep, kMostFadeSteps) : 0;
    totalUpdate = std::max(1, int(steps));
    volumeNow = engine::SoundEngine::getInstance()->getMusicVolume();
    difPerUpdate = std::fabs(volumeNow - targetVolume) / float(totalUpdate);
    layer->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::Wait::create(kFadeStep), engine::Call::create(&fadeVolumeStep)}),
        totalUpdate));
}

void ZelvoAudio::fadeVolumeStep() {
    if (targetVolume < volumeNow) volumeNow -= difPerUpdate;
    // A step down past the target is taken back here, so the volume then stays where it was.
    if (targetVolume > volumeNow) volumeNow += difPerUpdate;
    volumeNow = std::clamp(volumeNow, 0.0f, 1.0f);
    engine::SoundEngine::getInstance()->setMusicVolume(volumeNow);
}

// --- the rest of the sound front ---------------------------------------------------------------

float ZelvoAudio::getDuration(const std::string& name) {
    return engine::Jni::callFloat("com/zelvoworks/wrapper/RozediviWrapper", "getSoundDuration", name + ".ogg");
}

void ZelvoAudio::setAutoLanguage(bool enabled) { _autoLanguage = enabled; }

unsigned int ZelvoAudio::playEffectLoop(const std::string& name, bool raw) { return playEffect(name, 1.0f, true, raw); }

unsigned int playEffect(const std::string& name, bool loop, bool raw) {
    return ZelvoAudio::playEffect(name, 1.0f, loop, raw);
}

// --- button melody -----------------------------------------------------------------------------

void ZelvoAudio::setButtonMelodyData(const std::string& file) {
    std::vector<unsigned char> bytes;
    if (!engine::Files::readFile(file, bytes)) {
        engine::log("ZelvoAudio::setButtonMelodyData : %s cannot be read", file.c_str());
        return;
    }
    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log("ZelvoAudio::setButtonMelodyData : %s is not a JSON object", file.c_str());
        return;
    }
    // Read through a const view: a mutable document's member iterators compare ambiguously in C++20.
    const rapidjson::Value& root = document;
    auto song = root.FindMember("song");
    if (song == root.MemberEnd() || !song->value.IsArray()) {
        engine::log("ZelvoAudio::setButtonMelodyData : %s has no array \"song\"", file.c_str());
        return;
    }
    // Only whole numbers are notes; anything else in the tune is skipped.
    for (const auto& note : song->value.GetArray())
        if (note.IsInt()) _arrMelody.push_back(note.GetInt());
}

bool ZelvoAudio::isNotePresent(const std::string& name) {
    // Only under the resource root, never in the voice folder; and only the file that playEffect
    // plays counts, so a note kept only as .mp3 or .aac gives the touch sound.
    return engine::Files::exists(ZelvoRes::getResourcesPath() + getFullPath(name));
}

void ZelvoAudio::playButtonEffect() {
    if (_idxArrMelody < 0 || std::size_t(_idxArrMelody) >= _arrMelody.size()) _idxArrMelody = 0;
    if (_arrMelody.empty()) {
        playEffect("sfx/touch", 1.0f, false, false);
        return;
    }
    const std::string note = "sfx/melodi/" + std::to_string(_arrMelody[std::size_t(_idxArrMelody)]);
    if (!isNotePresent(note)) {
        playEffect("sfx/touch", 1.0f, false, false);
        return;
    }
    playEffect(note, 1.0f, false, false);
    ++_idxArrMelody;
}
