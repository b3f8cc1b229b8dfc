/*
 * Holds the shared story settings; choosing a mode overwrites the three switches and leaves the
 * page count alone.
 */
#include "core/CustomVar.h"

int CustomVar::numScene = 9;
bool CustomVar::showNaration = true;
bool CustomVar::playVoice = false;
bool CustomVar::autoPlay = false;

void CustomVar::setStoryMode(bool automatic) {
    autoPlay = automatic;
    showNaration = !automatic;
    playVoice = true;
}
