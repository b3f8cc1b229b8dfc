// The simple sound engine: one background music track and any number of effects. Nothing is
// heard; each track "plays" on the frame clock for its real length, read from the Ogg file, and a
// looping track never ends. Every call is recorded ("music" and "effect" records) for tests and the
// player's timeline. After end() calls are still recorded but do nothing. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class SoundEngine {
public:
    // Stands for an effect that was not played; never handed out as an id.
    static constexpr unsigned kNoEffect = ~0u;

    static SoundEngine* getInstance();
    // Stops everything (recorded as "effect end"); the engine stays ended for the life of the process.
    static void end();

    // Music. A relative path resolves against the resource root.
    void playMusic(const std::string& path, bool loop = false);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    // Paused music is not playing.
    bool isMusicPlaying();
    float getMusicVolume() const { return _musicVolume; }
    void setMusicVolume(float volume);

    // Effects. Ids count from 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void pauseEffects();
    void resumeEffect(unsigned id);
    void resumeEffects();
    void stopEffect(unsigned id);
    void stopEffects();
    void preload(const std::string& path);
    void unload(const std::string& path);
    float getEffectVolume() const { return _effectsVolume; }
    void setEffectVolume(float volume);
    // At most this many effects play at once; a new one beyond it ends the oldest. 0: no limit.
    void setMaxStream(int streams);

    // A track's length in seconds from its Ogg file, cached per file; 0 when it does not decode.
    double getTrackLength(const std::string& path);

    // What a listener would hear now, for tests.
    struct EffectState {
        unsigned id = 0;
        std::string path;  // as recorded: relative to the resource root when under it
        bool loop = false;
        bool paused = false;
        float pitch = 1, pan = 0, gain = 1;
    };
    struct MusicState {
        std::string path;  // empty when no track was played since the last stop
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };
    // Effects that are playing or paused, oldest first; ended ones are gone.
    std::vector<EffectState> effects();
    bool isEffectLive(unsigned id);
    MusicState music();
    bool isEnded() const { return _ended; }

    // Lets a test reach the wrap-around of ids without playing four billion effects.
    void setNextEffectIdForTesting(unsigned id) { _nextId = id; }

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

private:
    SoundEngine() = default;

    // One playing track on the frame clock: it has been heard for (now - start - pausedFor).
    struct Track {
        std::string path;
        double length = 0;
        bool loop = false;
        double start = 0;
        double pausedFor = 0;
        bool paused = false;
        double pausedAt = 0;
        bool finished(double now) const;
        void pause(double now);
        void resume(double now);
    };
    struct Effect {
        unsigned id = 0;
        Track track;
        float pitch = 1, pan = 0, gain = 1;
    };

    void record(const char* kind, const std::string& detail) const;
    std::string shown(const std::string& path) const;
    void dropFinished();
    unsigned takeId();

    bool _ended = false;
    bool _musicActive = false;
    Track _music;
    std::vector<Effect> _effects;
    std::map<std::string, double> _lengths;
    unsigned _nextId = 1;
    int _maxStreams = 0;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace engine
