// The one front through which every scene plays sound: music, effects and narration voices over the
// engine's simple sound engine, under the stored settings "MUSIC" and "EFFECT". Sound names carry no
// extension and are relative to the resource root; an effect found only in the language's voice
// folder plays from there, and an effect that did not play has the id -1.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Layer;
}  // namespace engine

class ZelvoAudio {
public:
    // The id of an effect that was not played (all bits set).
    static constexpr unsigned int kNoEffect = ~0u;
    // Resolved paths are handed on through a buffer of this many bytes, the last one for its end.
    static constexpr std::size_t kPathBuffer = 1024;

    // Enables the existence test and the voice-folder fallback of the effects.
    static bool _autoLanguage;
    static std::vector<int> _EffectsID;

    // Settings.
    static bool isMusicEnabled();
    static void setMusicEnabled(bool enabled);
    static bool isEffectEnabled();
    static void setEffectEnabled(bool enabled);

    // Music.
    static void playBackgroundMusic(const std::string& name, bool loop);
    static void stopBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void playMainTheme();

    // Effects.
    static unsigned int playEffect(const std::string& name, float gain, bool loop, bool raw);
    static unsigned int playVoice(const std::string& name, bool raw);
    static void stop(unsigned int id);
    static void stopAllEffects();
    static void pause(unsigned int id);
    static void resume(unsigned int id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void preloadEffect(const std::string& name, bool raw);
    static void unloadEffect(const std::string& name, bool raw);
    static void removeEffect(int id);
    static void end();
    static void setMaxStream(int streams);

    // Paths.
    static std::string getFullPath(const std::string& name);
    // The path in the voice folder of the current language; empty for a language without one.
    static std::string getNewPath(const std::string& path);
    // 1: under the resource root (or no test); 2: only in the voice folder; 0: nowhere (logged).
    static int isSFXExist(const std::string& path);

    // --- game themes, music fade, button melody ---------------------------------------------------
    // The number of the last theme chosen at random.
    static int _LAST_MUSIC;
    // The fade: where the volume goes, where it is, the change per 0.06 s step and the steps.
    static float targetVolume;
    static float volumeNow;
    static float difPerUpdate;
    static int totalUpdate;
    // The melody's note numbers and the next one to play.
    static std::vector<int> _arrMelody;
    static int _idxArrMelody;

    // Each stops the music playing and plays its theme looped, when music is on.
    static void playGameTheme();
    static void playGameTheme(int number);
    // A number drawn from the range, never the last one drawn unless the range holds one number.
    static void playGameTheme(int low, int high);
    // Fades the music volume to the target in 0.06 s steps, as an action of the layer.
    static void setVolume(engine::Layer* layer, float duration, float target);
    static void fadeVolumeStep();
    // The sound's length in seconds as the host tells it; 0 without the host.
    static float getDuration(const std::string& name);
    static void setAutoLanguage(bool enabled);
    static unsigned int playEffectLoop(const std::string& name, bool raw);
    // Appends the whole-number notes of the file's array "song" to the melody.
    static void setButtonMelodyData(const std::string& file);
    // The next note of the melody when its file is there, otherwise "sfx/touch".
    static void playButtonEffect();

private:
    static bool isNotePresent(const std::string& name);

    // The path an effect request plays, or empty when nothing is to be played.
    static std::string resolveEffect(const std::string& name, bool raw);
    static bool fitsBuffer(const std::string& path);
};

// ZelvoAudio::playEffect at gain 1.0.
unsigned int playEffect(const std::string& name, bool loop, bool raw);
