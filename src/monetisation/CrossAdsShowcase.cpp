/*
 * Builds a scene around one cross-promotion view, chosen by the factory that is called. The layer
 * first shows only a plain background and polls until no transfer or main-thread work is
 * outstanding, then stops polling and opens the view. While other transfers keep running, the view
 * stays unopened.
 */
#include "monetisation/CrossAdsShowcase.h"

#include "core/GlobalVar.h"
#include "monetisation/ZelvoCrossAds.h"
#include "monetisation/ZelvoCrossAdsDialog.h"
#include "monetisation/ZelvoCrossAdsInterstitial.h"
#include "monetisation/ZelvoCrossAdsSide.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Scene.h"
#include "engine/services/Transfer.h"

namespace {

const char* const kWaitKey = "CrossAdsShowcase.wait";
const char* const kPanelPicture = "CrossAdsShowcase/ExitPanel.png";
const char* const kClosePicture = "CrossAdsShowcase/ExitClose.png";
constexpr int kViewZOrder = 10;

}  // namespace

engine::Scene* CrossAdsShowcase::scene(View view) {
    engine::Scene* scene = engine::Scene::create();
    // When no layer is made, the caller still gets a scene, only an empty one.
    if (CrossAdsShowcase* layer = engine::makeAutoreleased<CrossAdsShowcase>(view)) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

engine::Scene* CrossAdsShowcase::sideLeft() { return scene(View::SideLeft); }
engine::Scene* CrossAdsShowcase::sideTop() { return scene(View::SideTop); }
engine::Scene* CrossAdsShowcase::sideBottom() { return scene(View::SideBottom); }
engine::Scene* CrossAdsShowcase::exitDialog() { return scene(View::ExitDialog); }
engine::Scene* CrossAdsShowcase::interstitial() { return scene(View::Interstitial); }

bool CrossAdsShowcase::init(View view) {
    if (!initWithColor({70, 130, 180, 255})) return false;
    _view = view;
    // The key names this callback so that waitForPictures can later cancel exactly this one.
    schedule([this](float dt) { waitForPictures(dt); }, kWaitKey);
    return true;
}

void CrossAdsShowcase::waitForPictures(float) {
    // Results of ended transfers reach their handlers before scheduled callbacks run, so a quiet
    // network here means the list and every picture it named have been dealt with; pictures of an
    // earlier run are not enough, since the units' ids come with the list.
    if (engine::Transfer::inFlight() != 0 || engine::MainThread::pending() != 0) return;
    // Polling ends before the view opens, so transfers started by the view cannot bring the wait
    // back.
    unschedule(kWaitKey);
    showView();
}

void CrossAdsShowcase::showView() {
    // Guards against a second call, which would otherwise stack another copy of the view on this
    // layer.
    if (_shown) return;
    _shown = true;
    switch (_view) {
        case View::SideLeft: ZelvoCrossAdsSide::add(this, ZelvoCrossAdsSide::Left, kViewZOrder); break;
        case View::SideTop: ZelvoCrossAdsSide::add(this, ZelvoCrossAdsSide::Top, kViewZOrder); break;
        case View::SideBottom: ZelvoCrossAdsSide::add(this, ZelvoCrossAdsSide::Bottom, kViewZOrder); break;
        case View::ExitDialog:
            // The closing callback captures nothing, so it does not depend on this layer still
            // existing when the dialog closes.
            ZelvoCrossAdsDialog::showExitAdsWithLocalCallback(
                this, kPanelPicture, kClosePicture,
                [](engine::RefCounted*) { engine::log("CrossAdsShowcase: the exit dialog has closed"); }, kViewZOrder);
            break;
        case View::Interstitial:
            // Unlike the other views, this one is given neither this layer as parent nor a
            // z-order.
            ZelvoCrossAdsInterstitial::showInterstitial(
                [](engine::RefCounted*) { engine::log("CrossAdsShowcase: the interstitial is over"); });
            break;
    }
}
