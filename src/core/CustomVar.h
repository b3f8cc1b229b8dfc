// The story mode: set by the menu when a story starts, changed by the pages' voice and text toggles,
// and carried from page to page for the life of the process.
#pragma once

class CustomVar {
public:
    CustomVar() = delete;

    // The number of story pages.
    static int numScene;
    // The narration text panel is shown.
    static bool showNaration;
    // The narration voice plays and the line being read lights up.
    static bool playVoice;
    // The pages read, animate and turn by themselves.
    static bool autoPlay;

    // The story mode of the menu's automatic button (true) or its read button: the voice reads
    // either way, and the text panel shows only when the child reads.
    static void setStoryMode(bool automatic);
};
