/*
 * Hangs a badge on a host layer: a button to the other games with a changing icon and, when all
 * four icon ads are loaded, a strip with an app icon for each. add builds everything in one pass,
 * working out sizes first because the later positions depend on them, and ends by sliding the
 * badge in. The badge is found again by its name, so the visibility and z-order methods need just
 * the host. Each app icon carries its own unit, which lets one static callback serve all four.
 */
#include "monetisation/ZelvoCrossAdsSide.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoCrossAds.h"
#include "shell/SceneMore.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <utility>

using engine::Vec2;

namespace {

const char* const kBadgeName = "SIDE_ADS";
const char* const kMoreGamesA = "internal/MoreButton/PanelMoreGamesA.png";
const char* const kMoreGamesB = "internal/MoreButton/PanelMoreGamesB.png";
const char* const kMoreIcons[] = {"internal/MoreButton/IconMore1.png", "internal/MoreButton/IconMore2.png",
                                  "internal/MoreButton/IconMore3.png"};
const char* const kIconPanel = "internal/PanelIconAds.png";
const char* const kBackPicture = "internal/data/PanelGameAd.png";
const char* const kBackPictureSd = "internal/data/PanelGameAd_sd.png";
const char* const kUnits[] = {"icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4"};

constexpr float kStripWidth = 130;
constexpr float kSlide = 130;
constexpr float kIconSpacing = 20;
// The device capability code that asks for standard-definition pictures.
constexpr int kStandardDefinition = 1;

// The unit an app icon opens, kept on the icon as its user object, and whether its picture shows:
// an icon whose picture did not decode is an empty frame and opens nothing.
class UnitName : public engine::RefCounted {
public:
    explicit UnitName(std::string name) : text(std::move(name)) {}
    const std::string text;
    bool shown = false;
};

engine::Node* badgeOf(engine::Layer* layer) { return layer ? layer->getChildByName(kBadgeName) : nullptr; }

// Unset stands for a director without a view, so add then uses the full window height.
engine::FitPolicy fitPolicy() {
    engine::View* view = engine::Director::getInstance()->getView();
    return view ? view->getFitPolicy() : engine::FitPolicy::Unset;
}

// Expects a node at scale 0; it overshoots the target slightly before settling.
engine::TimedAction* popIn(double delay, float scale) {
    return engine::Sequence::create(
        engine::Wait::create(delay),
        engine::Eased::create(engine::ScaleTo::create(0.5, scale), engine::Easing::backOut()));
}

}  // namespace

void ZelvoCrossAdsSide::add(engine::Layer* layer, Position position, int zOrder) {
    if (!layer) return;
    const bool fixedWidth = fitPolicy() == engine::FitPolicy::FixedWidth;
    const float windowHeight = engine::Director::getInstance()->getWindowSize().height;
    // With a fixed width, a margin of relativeSize.y is left out at both ends: a window height of
    // 1000 and a margin of 100 give 800. The badge itself is raised by that margin, so y = 0
    // inside it is the lower end of the usable height.
    const float H = fixedWidth ? windowHeight - 2 * GlobalVar::relativeSize.y : windowHeight;
    const bool edgeStrip = position == Top || position == Bottom;
    const bool tablet = GlobalVar::jniIsTablet();
    // On tablets, strips along the top or bottom shrink to 0.7, and so does a left strip under the
    // fixed-width policy. Sizes and gaps below are multiplied by s to stay in step.
    const float s = ((edgeStrip && tablet) || (fixedWidth && tablet)) ? 0.7f : 1.0f;
    bool allLoaded = true;
    // isLoaded stands first in the condition, so each unit is asked even after one was found
    // missing.
    for (const char* unit : kUnits) allLoaded = ZelvoCrossAds::isLoaded(unit) && allLoaded;

    engine::Layer* badge = engine::Layer::create();
    badge->setName(kBadgeName);
    badge->setPosition(-layer->getPositionX(), GlobalVar::relativeSize.y);
    layer->addChild(badge, zOrder);

    engine::GradientLayer* strip = engine::GradientLayer::create({0, 0, 0, 255}, {102, 51, 51, 255}, {1, 0});
    strip->setContentSize({kStripWidth, H});
    strip->setOpacity(0);
    // Without the full set of ads the strip fades to 0, which means it stays invisible behind the
    // button.
    strip->runAction(
        engine::Sequence::create(engine::Wait::create(0.15), engine::FadeTo::create(0.26, allLoaded ? 155 : 0)));
    badge->addChild(strip);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    badge->addChild(menu);

    ButtonCallback moreGames = [layer](engine::RefCounted* sender) { ButtonMoreGamesCallback(layer, sender); };
    engine::ButtonItem* moreButton = position == Bottom ? ZelvoRes::createButton(kMoreGamesB, moreGames, 6, 1)
                                                        : ZelvoRes::createButton(kMoreGamesA, moreGames, 8, 1);
    const float mw = moreButton->getContentSize().width, mh = moreButton->getContentSize().height;
    // Drawn at the scale its place is worked out with, so its corner meets the strip's.
    moreButton->setScale(s);
    moreButton->setPosition(position == Bottom ? Vec2(s * mw / 2, s * mh / 2) : Vec2(s * mw / 2, H - s * mh / 2));
    menu->addChild(moreButton);

    engine::Sprite* icon = ZelvoRes::createSprite(kMoreIcons[0], true);
    // Brings the first picture to a width of 100. The cycle below swaps pictures without working
    // out the scale again.
    if (icon->getContentSize().width > 0) icon->setScale(100 / icon->getContentSize().width);
    GlobalVar::addChildNodeToButton(icon, moreButton, false, -2, 23);
    // The action runs on the icon itself, so the captured pointer is valid whenever the call
    // happens; the picture names are literals and need no copy.
    auto show = [icon](const char* picture) {
        return engine::Call::create(
            std::function<void()>([icon, picture] { ZelvoRes::initSprite(icon, picture, true); }));
    };
    icon->runAction(engine::Forever::create(engine::Sequence::create({
        engine::Wait::create(1.0),
        show(kMoreIcons[1]),
        engine::Wait::create(1.0),
        show(kMoreIcons[2]),
        engine::Wait::create(1.0),
        show(kMoreIcons[0]),
    })));

    // Fewer than four ads leave the button alone, in place and without the slide. Ads that load
    // later appear only through another call of add.
    if (!allLoaded) return;

    const float ph = ZelvoRes::createSprite(kIconPanel, true)->getContentSize().height;
    // Shares the height left below the button among five gaps, each then cut by 3. With H = 800, s
    // = 1, a button 150 high and panels 100 high, (650 - 400) / 5 - 3 = 47. The icon centres come
    // to 553, 406, 259 and 112. If the height is too small, g turns negative and the icons
    // overlap.
    float g = ((H - s * mh) - 4 * s * ph) / 5 - 3;
    float stripWidth = kStripWidth, stripHeight = H;
    for (int i = 0; i < 4; ++i) {
        engine::ButtonItem* iconButton = ZelvoRes::createButton(kIconPanel, ButtonAdIconCallback, 0, 1);
        auto* unit = new UnitName(kUnits[i]);
        iconButton->setUserObject(unit);
        // Gives up the reference from new, leaving the button's. The write to unit->shown further
        // down relies on the button keeping the object alive.
        unit->release();
        iconButton->setScale(0);
        // The icons start at 0.40, 0.45, 0.50 and 0.55 s, the first just as the slide below ends
        // at 0.25 + 0.15 s.
        iconButton->runAction(popIn(0.4 + 0.05 * i, s));
        const float iw = iconButton->getContentSize().width, ih = iconButton->getContentSize().height;
        if (edgeStrip) {
            // Button and icons in one row. With a button 200 wide, icons 100 wide and s = 1, the
            // strip is 200 + 4 * 120 = 680 long. The icons are centred at 270, 390, 510 and 630,
            // so the last one ends exactly at 680.
            stripWidth = (mw + 4 * (iw + kIconSpacing)) * s;
            stripHeight = kStripWidth * s;
            strip->setContentSize({stripWidth, stripHeight});
            const float x = s * mw / 2 + s * (mw / 2 + iw / 2 + kIconSpacing) + i * (iw + kIconSpacing) * s;
            iconButton->setPosition(x, position == Top ? H - stripHeight / 2 : stripHeight / 2);
            // Changes only the place of the back picture after the loop, as the icons of an edge
            // strip do not use g.
            g = kIconSpacing;
        } else {
            iconButton->setPosition(kStripWidth / 2, (H - s * mh / 2) - s * mh / 2 - s * ih / 2 - g - i * (s * ih + g));
        }
        engine::Sprite* picture = ZelvoCrossAds::getSprite(kUnits[i]);
        unit->shown = picture->getTexture() != nullptr;
        if (GlobalVar::jniGetDeviceCapabilityCode() == kStandardDefinition) picture->setScale(0.5f);
        GlobalVar::addChildNodeToButton(picture, iconButton, false, 0, 0);
        menu->addChild(iconButton);
    }

    const bool standard = GlobalVar::jniGetDeviceCapabilityCode() == kStandardDefinition;
    engine::Sprite* back = ZelvoRes::createSprite(standard ? kBackPictureSd : kBackPicture, true);
    back->setPosition(stripWidth / 2, (moreButton->getPositionY() - mh / 2) - g - 3 * (g + 80) - 207);
    strip->addChild(back);

    if (edgeStrip) {
        // Begins with the colour and opacity at which the strip ends and runs out to clear, so the
        // strip has no hard edge.
        engine::GradientLayer* endFade = engine::GradientLayer::create({102, 51, 51, 155}, {102, 51, 51, 0}, {1, 0});
        endFade->setContentSize({40 * s, stripHeight});
        endFade->setPosition(stripWidth, 0);
        strip->addChild(endFade);
        // Moved last; the back picture and the end fade are children of the strip and go with it.
        if (position == Top) strip->setPositionY(H - stripHeight);
    }

    Vec2 move;
    switch (position) {
        case Left: move = {kSlide, 0}; break;
        case Top: move = {0, -kSlide}; break;
        case Bottom: move = {0, kSlide}; break;
        default: return;
    }
    // Set back by the whole move first, so that MoveBy ends at the place worked out above. A left
    // badge starts 130 to the left, a top one 130 higher and a bottom one 130 lower.
    badge->setPosition(badge->getPosition() - move);
    badge->runAction(
        engine::Sequence::create(engine::Wait::create(0.25),
                                 engine::Eased::create(engine::MoveBy::create(0.15, move), engine::Easing::sineOut())));
}

void ZelvoCrossAdsSide::setZOrder(engine::Layer* layer, int zOrder) {
    if (engine::Node* badge = badgeOf(layer)) badge->setLocalZOrder(zOrder);
}

void ZelvoCrossAdsSide::setVisible(engine::Layer* layer, bool visible) {
    if (engine::Node* badge = badgeOf(layer)) badge->setVisible(visible);
}

int ZelvoCrossAdsSide::getZOrder(engine::Layer* layer) {
    engine::Node* badge = badgeOf(layer);
    // 0 also stands for a host without a badge, so it does not prove that one is there.
    return badge ? badge->getLocalZOrder() : 0;
}

bool ZelvoCrossAdsSide::isVisible(engine::Layer* layer) {
    engine::Node* badge = badgeOf(layer);
    return badge && badge->isVisible();
}

void ZelvoCrossAdsSide::ButtonMoreGamesCallback(engine::Layer* layer, engine::RefCounted*) {
    // The stop precedes the touch sound, so that it cannot silence it.
    ZelvoAudio::stopAllEffects();
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    GlobalVar::layerCleanup(layer);
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, SceneMore::scene()));
}

void ZelvoCrossAdsSide::ButtonAdIconCallback(engine::RefCounted* sender) {
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node, or that carries no UnitName, ends as null here and gets just the
    // touch sound.
    auto* unit = item ? dynamic_cast<UnitName*>(item->getUserObject()) : nullptr;
    if (unit && unit->shown) ZelvoCrossAds::open(unit->text);
}
