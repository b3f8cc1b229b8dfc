/*
 * Builds and runs a story page from the Content its subclass returns: pictures, four narration
 * lines, buttons and tap animations. init() creates everything and ends with playOpening(), which
 * starts the music, the timed reading and, under autoplay, the ring of tap animations. Touches,
 * buttons and the end of the reading come back in through callbacks, and every way out leads
 * through afterClosing(), which lets only one hand-over happen. The choices in CustomVar (voice,
 * narration text, autoplay) are shared by the pages, so a change here also shapes the next page.
 */
#include "story/StoryPage.h"

#include "core/CustomVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/PressBounce.h"
#include "scenekit/ScenePictures.h"
#include "shell/SceneMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/action/PlayFrames.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/ToggleItem.h"

#include <vector>

using engine::Vec2;

namespace {

// Where the narration panel, its lines and the two toggles stand with the text shown and hidden:
// hidden, the panel and lines sit 129 points higher, above the frame, and the toggles 120.
struct Place {
    // Both are absolute positions, used for placing at once and as the targets of a slide.
    Vec2 shown;
    Vec2 hidden;
    Vec2 at(bool textShown) const { return textShown ? shown : hidden; }
};
const Place kPanel{{558, 704}, {558, 833}};
const Place kLines[4] = {
    {{558, 747}, {558, 876}},
    {{558, 721}, {558, 850}},
    {{558, 695}, {558, 824}},
    {{558, 669}, {558, 798}},
};
const Place kVoiceToggle{{870, 590}, {870, 710}};
const Place kNarationToggle{{970, 590}, {970, 710}};
// Home at the top; previous and next 120 points up from the bottom edge, leaving the banner room.
constexpr Vec2 kHome{50, 718};
constexpr Vec2 kPrev{60, 170};
constexpr Vec2 kNext{964, 170};

constexpr const char* kFont = "fonts/Arial.ttf";
constexpr float kFontSize = 20;
const engine::Rgb kLineColour = engine::Rgb::BLACK;
const engine::Rgb kReadingColour{255, 0, 0};

// Seconds: the slide of the narration, the change of scene, and the pause before the first line is
// read.
constexpr double kSlide = 1.0;
constexpr double kTurn = 1.0;
constexpr double kFirstLine = 1.0;

}  // namespace

// The order matters: sprites, narration and controls have to exist before beforeMenu() uses them,
// and playOpening() comes last because autoplay may start a tap animation at once. If the base
// layer fails, nothing is built.
bool StoryPage::init() {
    if (!engine::Layer::init()) return false;
    const Content& page = content();
    ZelvoAnalytics::logScreen(describe().c_str());

    // _ready and _zone run parallel to page.taps, so one index serves all three. Every region
    // starts out free.
    _ready.assign(page.taps.size(), true);
    _zone.clear();
    for (const TapRegion& tap : page.taps) _zone.push_back(tap.zone);

    buildSprites(page);
    buildNarration(page);
    buildControls();
    beforeMenu();

    // At layer 1 the buttons lie above the sprites, panel and text, which are all added at 0.
    _menu = engine::Menu::create(_buttonHome, _buttonPrev, _buttonNext, _buttonVoice, _buttonNaration);
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    listenToTouchesAndKeys(this);

    _navTarget = kToMenu;
    playOpening();
    return true;
}

// Works in passes: create all sprites, then place them, then set their look and add them. The
// creation order can differ from the row order, but the children are always added in row order.
void StoryPage::buildSprites(const Content& page) {
    const std::size_t count = page.sprites.size();
    std::vector<std::size_t> order;
    if (!page.creationOrder.empty()) {
        // The listed rows count from 1, so row 1 is index 0. The list has to name every row,
        // because the passes below use each row's member.
        for (int row : page.creationOrder) order.push_back(std::size_t(row - 1));
    } else {
        // Without a list, rows with a picture of their own come first and rows cut from a sheet
        // second, each group in table order.
        for (std::size_t i = 0; i < count; ++i)
            if (page.sprites[i].picture) order.push_back(i);
        for (std::size_t i = 0; i < count; ++i)
            if (!page.sprites[i].picture) order.push_back(i);
    }
    for (std::size_t i : order) {
        const PageSprite& row = page.sprites[i];
        this->*row.member = row.picture ? ZelvoRes::createSprite(row.picture, false)
                                        : ScenePictures::frame(row.frame.sheet, row.frame.rect);
    }
    for (const PageSprite& row : page.sprites) (this->*row.member)->setPosition(row.position);
    for (const PageSprite& row : page.sprites) (this->*row.member)->setAnchorPoint(row.anchor);
    for (const PageSprite& row : page.sprites) {
        engine::Sprite* sprite = this->*row.member;
        sprite->setScale(row.look.scale);
        sprite->setOpacity(row.look.opacity);
        sprite->setVisible(row.look.visible);
        addChild(sprite, 0);
    }
}

void StoryPage::buildNarration(const Content& page) {
    _panelStory = ZelvoRes::createSprite("PanelStory.png", false);
    // Pointers to the four label members, so that one loop can fill them and another can place
    // them.
    engine::LabelTTF** slots[4] = {&_labelNaration1, &_labelNaration2, &_labelNaration3, &_labelNaration4};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = ZelvoRes::createLabelTTF(page.lines[std::size_t(i)], kFont, kFontSize, engine::Size(),
                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        (*slots[i])->setColor(kLineColour);
    }
    // The text starts where the reader left it on the page before, without a slide.
    const bool shown = CustomVar::showNaration;
    _panelStory->setPosition(kPanel.at(shown));
    for (int i = 0; i < 4; ++i) (*slots[i])->setPosition(kLines[i].at(shown));
    addChild(_panelStory, 0);
    for (engine::LabelTTF* label : labels()) addChild(label, 0);
}

void StoryPage::buildControls() {
    // All buttons share this callback, which tells them apart by the sender.
    auto callback = [this](engine::RefCounted* sender) { defaultButtonCallback(sender); };
    _buttonHome = ZelvoRes::createButton("ButtonHome.png", callback, 0, 0);
    _buttonPrev = ZelvoRes::createButton("ButtonPrev.png", callback, 0, 0);
    _buttonNext = ZelvoRes::createButton("ButtonNext.png", callback, 0, 0);
    _buttonVoice = engine::ToggleItem::createWithCallback(callback, ZelvoRes::createButton("ButtonVoice1.png", 0, 0),
                                                          ZelvoRes::createButton("ButtonVoice2.png", 0, 0));
    _buttonNaration =
        engine::ToggleItem::createWithCallback(callback, ZelvoRes::createButton("ButtonNaration1.png", 0, 0),
                                               ZelvoRes::createButton("ButtonNaration2.png", 0, 0));

    const bool shown = CustomVar::showNaration;
    _buttonHome->setPosition(kHome);
    _buttonPrev->setPosition(kPrev);
    _buttonNext->setPosition(kNext);
    _buttonVoice->setPosition(kVoiceToggle.at(shown));
    _buttonNaration->setPosition(kNarationToggle.at(shown));
    // The two toggles count in opposite ways: for the narration index 1 means shown, while for the
    // voice index 0 means reading and 1 means off.
    _buttonNaration->setSelectedIndex(shown ? 1 : 0);
}

std::array<engine::LabelTTF*, 4> StoryPage::labels() const {
    return {_labelNaration1, _labelNaration2, _labelNaration3, _labelNaration4};
}

// --- opening and the voice schedule ------------------------------------------------------------

void StoryPage::playOpening() {
    openingSteps();
    const Content& page = content();
    if (ZelvoAudio::isMusicEnabled()) ZelvoAudio::playBackgroundMusic(page.music, true);
    if (CustomVar::playVoice) {
        sVoice();
    } else {
        // No reading is scheduled in this case, so the toggle has to show its off state.
        _buttonVoice->setSelectedIndex(1);
    }
    if (CustomVar::autoPlay) {
        _buttonVoice->setVisible(false);
        // One call is enough to start the ring: each animation's finishTap() starts the next. The
        // check keeps a page without taps from indexing an empty table.
        if (!page.taps.empty()) (this->*page.taps[std::size_t(page.ringStart)].play)();
    }
}

// The schedule runs on the page itself, so stopAllActions() on the page cancels it as a whole.
// Each delay counts from the start of a line, not from the end of its sound, so the delays have to
// suit the recordings.
void StoryPage::sVoice() {
    const Content& page = content();
    runAction(engine::Sequence::create({
        engine::Wait::create(kFirstLine),
        engine::Call::create(this, &StoryPage::sVoice1),
        engine::Wait::create(page.delays[0]),
        engine::Call::create(this, &StoryPage::sVoice2),
        engine::Wait::create(page.delays[1]),
        engine::Call::create(this, &StoryPage::sVoice3),
        engine::Wait::create(page.delays[2]),
        engine::Call::create(this, &StoryPage::sVoice4),
        engine::Wait::create(page.delays[3]),
        engine::Call::create(this, &StoryPage::cekOtomatis),
    }));
}

void StoryPage::sVoice1() { voiceLine(0); }
void StoryPage::sVoice2() { voiceLine(1); }
void StoryPage::sVoice3() { voiceLine(2); }
void StoryPage::sVoice4() { voiceLine(3); }

void StoryPage::voiceLine(int line) {
    // Switching the voice off does not cancel the schedule; the lines still to come just end here,
    // without sound or colour.
    if (!CustomVar::playVoice) return;
    const std::array<engine::LabelTTF*, 4> all = labels();
    for (int i = 0; i < 4; ++i) all[std::size_t(i)]->setColor(i == line ? kReadingColour : kLineColour);
    // An effect that did not play keeps the id -1.
    _voiceId[line] = int(playOneShot(content().voices[std::size_t(line)]));
}

// Ends the reading. Under autoplay this turns the page. Otherwise the toggle goes to its off
// state, so that the next press brings it to 0 and reads the page again; CustomVar::playVoice is
// left alone, so the next page still reads aloud.
void StoryPage::cekOtomatis() {
    if (CustomVar::autoPlay) {
        _navTarget = kToNext;
        afterClosing();
    }
    _buttonVoice->setSelectedIndex(1);
    _labelNaration4->setColor(kLineColour);
}

// --- the controls ------------------------------------------------------------------------------

void StoryPage::defaultButtonCallback(engine::RefCounted* sender) {
    playOneShot("sfx/touch");
    if (sender == _buttonHome || sender == _buttonPrev || sender == _buttonNext) {
        _navTarget = sender == _buttonHome ? kToMenu : sender == _buttonPrev ? kToPrevious : kToNext;
        // The bounce and the closing run on the button, so stopping the page's own actions in the
        // meantime does not cancel them.
        static_cast<engine::Node*>(sender)->runAction(
            engine::Sequence::create(pressBounce(), engine::Call::create(this, &StoryPage::afterClosing)));
    } else if (sender == _buttonNaration) {
        // Ends a slide still under way, so that two slides never pull the same node towards
        // different places.
        _panelStory->stopAllActions();
        for (engine::LabelTTF* label : labels()) label->stopAllActions();
        _buttonVoice->stopAllActions();
        _buttonNaration->stopAllActions();
        const unsigned index = _buttonNaration->getSelectedIndex();
        // The index already shows the new state here. Comparing it with CustomVar::showNaration
        // skips the slide if the text is already where it should be.
        if (index == 1 && !CustomVar::showNaration) {
            slideNarration(true);
        } else if (index == 0 && CustomVar::showNaration) {
            slideNarration(false);
        }
    } else if (sender == _buttonVoice) {
        if (_buttonVoice->getSelectedIndex() == 0) {
            // The old schedule may still be running silently after the voice was switched off;
            // left alive, it would read alongside the new one. The reading starts over from the
            // first line.
            stopAllActions();
            CustomVar::playVoice = true;
            sVoice();
        } else {
            CustomVar::playVoice = false;
            // Only voices this page started: an entry that never played names nobody's effect.
            for (int id : _voiceId)
                if (id > 0) ZelvoAudio::stop(unsigned(id));
        }
    }
}

// The targets are absolute, so a slide cut short halfway still ends in the right place when
// reversed. The flag changes at the start of the slide, which lets a quick second press turn it
// round at once.
void StoryPage::slideNarration(bool shown) {
    _panelStory->runAction(engine::MoveTo::create(kSlide, kPanel.at(shown)));
    const std::array<engine::LabelTTF*, 4> all = labels();
    for (std::size_t i = 0; i < 4; ++i) all[i]->runAction(engine::MoveTo::create(kSlide, kLines[i].at(shown)));
    _buttonVoice->runAction(engine::MoveTo::create(kSlide, kVoiceToggle.at(shown)));
    _buttonNaration->runAction(engine::MoveTo::create(kSlide, kNarationToggle.at(shown)));
    CustomVar::showNaration = shown;
}

void StoryPage::afterClosing() {
    // One hand-over per page: a second press, the back key or the end of the reading while a
    // press bounce or the transition runs is refused.
    if (!_handOver.begin()) return;
    ZelvoAudio::stopAllEffects();
    ZelvoAudio::stopBackgroundMusic();
    // Stops the voice schedule, so no further line is read while the transition runs.
    stopAllActions();
    // Under autoplay the end of the reading is what turns the page, so the next page must read
    // aloud or the run would stop there.
    if (CustomVar::autoPlay) CustomVar::playVoice = true;

    engine::Director* director = engine::Director::getInstance();
    const Content& page = content();
    switch (_navTarget) {
        case kToMenu: director->replaceScene(engine::FadeTransition::create(kTurn, SceneMenu::scene())); break;
        case kToPrevious:
            director->setDepthTest(true);
            // The neighbour is built only now, by calling the function from the page's table.
            director->replaceScene(engine::PageTurnTransition::create(kTurn, page.previous(), true));
            break;
        case kToNext:
            director->setDepthTest(true);
            director->replaceScene(engine::PageTurnTransition::create(kTurn, page.next(), false));
            break;
        default: break;
    }
}

// --- touches and keys --------------------------------------------------------------------------

bool StoryPage::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 location = touch->getLocation();
    // Under autoplay the ring alone starts the animations; returning false leaves the touch
    // unclaimed.
    if (CustomVar::autoPlay) return false;
    const Content& page = content();
    for (std::size_t i = 0; i < _zone.size(); ++i) {
        // A region whose animation still runs is passed over, so a later one under the finger can start.
        if (_zone[i].containsPoint(location) && _ready[i]) {
            (this->*page.taps[i].play)();
            return true;
        }
    }
    // The touch is claimed even when it hits no free region.
    return true;
}

void StoryPage::onTouchMoved(engine::Touch*, engine::Event*) {}
void StoryPage::onTouchEnded(engine::Touch*, engine::Event*) {}

void StoryPage::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key acts as a press on the home button, with the same sound, bounce and closing.
    if (key == engine::KeyCode::BACK) defaultButtonCallback(_buttonHome);
}

// --- what the tap animations share -------------------------------------------------------------

void StoryPage::startTap(int index, const char* name) {
    _ready[std::size_t(index)] = false;
    if (name) playSound(name);
}

// Belongs at the end of the animation's longest sequence; called sooner, it would let a second run
// start on sprites still moving. Frees the region before going on, so a ring of one can start
// itself again.
void StoryPage::finishTap(int index) {
    _ready[std::size_t(index)] = true;
    continueRing(index);
}

void StoryPage::continueRing(int index) {
    // A leaving page's sprites may still finish their moves during the transition; they start nothing.
    if (!CustomVar::autoPlay || _handOver.begun()) return;
    const Content& page = content();
    // Wraps round after the last row: with five taps, 4 leads to (4 + 1) % 5 = 0.
    const std::size_t next = (std::size_t(index) + 1) % page.taps.size();
    (this->*page.taps[next].play)();
}

void StoryPage::playSound(const char* name) {
    if (!_handOver.begun()) playOneShot(name);
}

// The displacement is zero, so the sprite lands where it took off. A negative height makes it dip
// instead of hop.
engine::TimedAction* StoryPage::jump(double seconds, float height, int jumps) {
    return engine::JumpBy::create(seconds, Vec2(0, 0), height, jumps);
}

engine::TimedAction* StoryPage::turns(double each, std::initializer_list<float> angles) {
    std::vector<engine::TimedAction*> steps;
    for (float angle : angles) steps.push_back(engine::RotateBy::create(each, angle));
    return engine::Sequence::create(steps);
}

engine::TimedAction* StoryPage::sheetFrames(const char* sheet, std::initializer_list<engine::Rect> frames,
                                            float delay) {
    std::vector<engine::SpriteFrame*> cut;
    if (engine::Texture* texture = engine::TextureCache::getInstance()->load(sheet))
        for (const engine::Rect& rect : frames) cut.push_back(engine::SpriteFrame::createWithTexture(texture, rect));
    // With no frames to show, a wait of the same length takes their place, such as 2 x 0.2 = 0.4
    // s, so the steps after it in a sequence, the finishing call among them, still come on time.
    if (cut.empty()) return engine::Wait::create(double(delay) * double(frames.size()));
    return engine::PlayFrames::create(engine::Animation::create(cut, delay, 1));
}
