// The squash that most buttons of the book run when pressed: up to 1.3, down to 0.5, back to 1,
// down to 0.7 and back to 1, in 0.5 s. Scenes put their button's action after it.
#pragma once

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"

inline engine::TimedAction* pressBounce() {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.15, 1.3f),
        engine::ScaleTo::create(0.1, 0.5f),
        engine::ScaleTo::create(0.1, 1.0f),
        engine::ScaleTo::create(0.075, 0.7f),
        engine::ScaleTo::create(0.075, 1.0f),
    });
}
