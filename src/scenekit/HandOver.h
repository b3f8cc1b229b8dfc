// The guard that lets a scene hand over at most once. Its leaving begins with a press, a key or the
// end of a round; from then on its presses, keys and timed hand-overs are refused. The hand-over
// itself may be reached by more than one road (a press bounce, a round's end) and goes through once.
// A scene whose choices stay open until the hand-over runs (the menu's choosers) only takes it: the
// first road to arrive wins.
#pragma once

#include <utility>

class HandOver {
public:
    // True for the call that begins the leaving, false once it has begun.
    bool begin() { return !std::exchange(_begun, true); }
    bool begun() const { return _begun; }

    // True for the call that hands the scene over, false for every later one; it begins the
    // leaving as well.
    bool take() {
        _begun = true;
        return !std::exchange(_taken, true);
    }

    // The hand-over found nowhere to go: the scene takes presses and keys again.
    void cancel() { _begun = _taken = false; }

private:
    bool _begun = false;
    bool _taken = false;
};
