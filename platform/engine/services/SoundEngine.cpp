/*
 * Plays sounds only as arithmetic on the frame clock: a track stores when it began and how long it
 * was paused, and whether it is over is worked out when asked. The calls that control playback
 * write a record, leave if the engine has ended, and otherwise change the music track or the list
 * of effects. Effects that ran out stay in that list until dropFinished() sweeps it, so
 * playEffect() and effects() sweep before they count or list. Lengths come from getTrackLength(),
 * which keeps its answers by full path.
 */
#include "engine/services/SoundEngine.h"

#include "engine/base/FrameClock.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Times closer than this count as reached, so a track ends on the frame it should even when the
// clock is a sum of many small float steps.
constexpr double kTimeEpsilon = 1e-6;

// kNoEffect has all bits set and would otherwise be printed as a huge number.
std::string idText(unsigned id) { return id == SoundEngine::kNoEffect ? "-1" : std::to_string(id); }

std::string volumeText(float volume) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "volume %.2f", double(volume));
    return buffer;
}

float clampVolume(float volume) {
    // Written as a negated comparison because NaN fails every comparison; "volume < 0" would let
    // it through.
    if (!(volume >= 0.0f)) return 0.0f;  // NaN too
    return std::min(volume, 1.0f);
}

double decodeLength(const std::string& fullPath) {
    OggVorbis_File file;
    // ov_fopen closes the file itself when it fails.
    if (ov_fopen(fullPath.c_str(), &file) != 0) return 0;
    // -1 asks for the whole file rather than one logical stream. A failure comes back as a
    // negative number, which ends as length 0 below.
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return seconds;
}
}  // namespace

// The length is tested before loop, so a looping track that did not decode is over instead of
// living forever. While paused, time stands still at pausedAt. A 3-second track started at 10 and
// paused for 2 seconds ends at 15.
bool SoundEngine::Track::finished(double now) const {
    if (length <= 0) return true;
    if (loop) return false;
    double heard = (paused ? pausedAt : now) - start - pausedFor;
    return heard >= length - kTimeEpsilon;
}

void SoundEngine::Track::pause(double now) {
    // A second pause must not move pausedAt, or the time between the two would count as heard.
    if (paused) return;
    paused = true;
    pausedAt = now;
}

void SoundEngine::Track::resume(double now) {
    if (!paused) return;
    paused = false;
    // Adds up over several pauses; start itself never moves.
    pausedFor += now - pausedAt;
}

SoundEngine* SoundEngine::getInstance() {
    // Never destroyed: scenes may stop their sounds while the process exits.
    static SoundEngine* instance = new SoundEngine;
    return instance;
}

void SoundEngine::end() {
    SoundEngine* engine = getInstance();
    // Recorded before _ended is set, so the first end carries no "(ended)" mark and a repeated one
    // does.
    engine->record("effect", "end");
    engine->_ended = true;
    engine->_musicActive = false;
    engine->_music = Track();
    engine->_effects.clear();
    engine->_lengths.clear();
}

void SoundEngine::record(const char* kind, const std::string& detail) const {
    Recorder::add(kind, _ended ? detail + " (ended)" : detail);
}

// Cuts the resource root off the front of the full path, so records do not depend on where the
// resources lie. A path outside the root stays whole.
std::string SoundEngine::shown(const std::string& path) const {
    std::string full = Files::fullPath(path);
    std::string root = Files::getResourceRoot();
    if (full.size() > root.size() && full.compare(0, root.size(), root) == 0) return full.substr(root.size());
    return full;
}

void SoundEngine::dropFinished() {
    double now = FrameClock::now();
    std::erase_if(_effects, [now](const Effect& e) { return e.track.finished(now); });
}

double SoundEngine::getTrackLength(const std::string& path) {
    std::string full = Files::fullPath(path);
    auto found = _lengths.find(full);
    if (found != _lengths.end()) return found->second;
    double length = decodeLength(full);
    // A length of 0 is kept too, so a file that does not decode is not opened again until unload()
    // or end() drops the entry.
    _lengths[full] = length;
    return length;
}

// --- music ---------------------------------------------------------------------------------

void SoundEngine::playMusic(const std::string& path, bool loop) {
    record("music", "play " + shown(path) + (loop ? " loop" : " once"));
    if (_ended) return;
    // A fresh Track, so no pause of the previous music carries over.
    _music = Track();
    _music.path = shown(path);
    _music.length = getTrackLength(path);
    _music.loop = loop;
    _music.start = FrameClock::now();
    _musicActive = true;
}

// The argument is ignored: the cached length stays either way.
void SoundEngine::stopMusic(bool) {
    record("music", "stop");
    if (_ended) return;
    _musicActive = false;
    _music = Track();
}

void SoundEngine::pauseMusic() {
    record("music", "pause");
    // A track that has run out is not marked as paused.
    if (_ended || !_musicActive || _music.finished(FrameClock::now())) return;
    _music.pause(FrameClock::now());
}

void SoundEngine::resumeMusic() {
    record("music", "resume");
    if (_ended || !_musicActive) return;
    _music.resume(FrameClock::now());
}

bool SoundEngine::isMusicPlaying() {
    return !_ended && _musicActive && !_music.paused && !_music.finished(FrameClock::now());
}

void SoundEngine::setMusicVolume(float volume) {
    float clamped = clampVolume(volume);
    // The record shows the volume after clamping: 1.5 is written as "volume 1.00".
    record("music", volumeText(clamped));
    if (_ended) return;
    _musicVolume = clamped;
}

SoundEngine::MusicState SoundEngine::music() {
    MusicState state;
    if (_ended || !_musicActive) return state;
    // Music that ran out by itself still reports its path, with playing false, until it is stopped
    // or replaced.
    state.path = _music.path;
    state.loop = _music.loop;
    state.paused = _music.paused && !_music.finished(FrameClock::now());
    state.playing = isMusicPlaying();
    return state;
}

// --- effects -------------------------------------------------------------------------------

unsigned SoundEngine::takeId() {
    // Ids skip 0 and all bits set, and an id still in use after the counter wraps.
    for (;;) {
        // Unsigned arithmetic wraps by definition: after the highest value comes 0, both are
        // skipped, and 1 is tried next.
        unsigned id = _nextId++;
        if (id == 0 || id == kNoEffect) continue;
        if (isEffectLive(id)) continue;
        return id;
    }
}

unsigned SoundEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (_ended) {
        record("effect", "play " + shown(path) + " id=-1");
        return kNoEffect;
    }
    // Swept first, so effects that are already over do not use up the stream limit.
    dropFinished();
    // Taken before older effects are pushed out, so the new effect cannot get the id of one it is
    // about to end. With a limit of 2 and effects 1 and 2 playing, the new one gets 3, and 2 and 3
    // remain.
    unsigned id = takeId();
    record("effect", "play " + shown(path) + " id=" + idText(id));
    while (_maxStreams > 0 && _effects.size() >= std::size_t(_maxStreams)) _effects.erase(_effects.begin());
    Effect effect;
    effect.id = id;
    effect.track.path = shown(path);
    effect.track.length = getTrackLength(path);
    effect.track.loop = loop;
    effect.track.start = FrameClock::now();
    effect.pitch = pitch;
    effect.pan = pan;
    effect.gain = gain;
    // Adding at the back keeps the list oldest first, which the eviction above relies on.
    _effects.push_back(std::move(effect));
    // A track that does not decode plays for length 0: its id is handed out and it is over at once.
    dropFinished();
    return id;
}

void SoundEngine::pauseEffect(unsigned id) {
    record("effect", "pause id=" + idText(id));
    if (_ended) return;
    dropFinished();
    for (Effect& e : _effects)
        if (e.id == id) e.track.pause(FrameClock::now());
}

void SoundEngine::pauseEffects() {
    record("effect", "pause all");
    if (_ended) return;
    dropFinished();
    for (Effect& e : _effects) e.track.pause(FrameClock::now());
}

void SoundEngine::resumeEffect(unsigned id) {
    record("effect", "resume id=" + idText(id));
    if (_ended) return;
    // Needs no sweep: a paused track's time stands still, so it cannot run out while it waits.
    for (Effect& e : _effects)
        if (e.id == id) e.track.resume(FrameClock::now());
}

void SoundEngine::resumeEffects() {
    record("effect", "resume all");
    if (_ended) return;
    for (Effect& e : _effects) e.track.resume(FrameClock::now());
}

void SoundEngine::stopEffect(unsigned id) {
    record("effect", "stop id=" + idText(id));
    if (_ended) return;
    std::erase_if(_effects, [id](const Effect& e) { return e.id == id; });
}

void SoundEngine::stopEffects() {
    record("effect", "stop all");
    if (_ended) return;
    _effects.clear();
}

void SoundEngine::preload(const std::string& path) {
    record("effect", "preload " + shown(path));
    if (_ended) return;
    // Called only to fill the length cache.
    getTrackLength(path);
}

void SoundEngine::unload(const std::string& path) {
    record("effect", "unload " + shown(path));
    if (_ended) return;
    // Playing effects keep their length; the next play reads the file again.
    _lengths.erase(Files::fullPath(path));
}

void SoundEngine::setEffectVolume(float volume) {
    float clamped = clampVolume(volume);
    record("effect", volumeText(clamped));
    if (_ended) return;
    _effectsVolume = clamped;
}

void SoundEngine::setMaxStream(int streams) {
    record("effect", "max-streams " + std::to_string(streams));
    if (_ended) return;
    // A negative number means no limit, like 0. A lower limit ends nothing now; the next
    // playEffect() removes as many of the oldest as it takes.
    _maxStreams = std::max(streams, 0);
}

// Checks the time itself instead of trusting the list, which may still hold effects that ran out
// since the last sweep. A paused effect counts as live.
bool SoundEngine::isEffectLive(unsigned id) {
    double now = FrameClock::now();
    for (const Effect& e : _effects)
        if (e.id == id && !e.track.finished(now)) return true;
    return false;
}

std::vector<SoundEngine::EffectState> SoundEngine::effects() {
    std::vector<EffectState> states;
    if (_ended) return states;
    dropFinished();
    for (const Effect& e : _effects)
        states.push_back({e.id, e.track.path, e.track.loop, e.track.paused, e.pitch, e.pan, e.gain});
    return states;
}

}  // namespace engine
