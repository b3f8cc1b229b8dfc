// The sound of a press or a step, as every scene plays it: an effect by name, once, at full gain,
// through ZelvoAudio (so under the "EFFECT" setting and with the voice-folder fallback).
#pragma once

#include "library/ZelvoAudio.h"

#include <string>

// The effect's id, or ZelvoAudio::kNoEffect when it did not play.
inline unsigned int playOneShot(const std::string& name) { return ZelvoAudio::playEffect(name, 1.0f, false, false); }
