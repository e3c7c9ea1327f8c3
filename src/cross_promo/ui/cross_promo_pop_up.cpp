/*
 * Presents a promoted game as a pop-up or as a task row, each with a button whose text depends on
 * whether the app is installed. The route checks that a promotion may show, draws a game, counts
 * the showing and opens the pop-up. It ends through the pop-up's hide signal or its drop callback;
 * a click opens the game or its store page but does not itself end the route.
 */
#include "cross_promo/ui/cross_promo_pop_up.h"

#include "app/icons/global_icon_storage.h"
#include "core/text/translation.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(CrossPromoPopUp);
REGISTER_COMPONENT(CrossPromoItemOneRow);

namespace {

std::string buttonTextFor(bool isInstalled) {
    return isInstalled ? Translation::_("Play") : Translation::_("Install");
}

void showPicture(SpriteWidget& widget, const std::string& sprite) {
    // When no sprite has that name, the widget keeps the picture it already had.
    if (const Ref<Sprite> picture = Sprite::find(sprite)) {
        widget.setSprite(picture);
    }
}

} // namespace

void CrossPromoPopUp::showPopUp(const CrossPromoPackage& package,
                                Callback<void(CrossPromoPopUp&)> callback, CallbackVoid onDropped) {
    // The opening callback holds its own copy of `package`, so the caller's object need not last
    // until the pop-up opens.
    PopUp::openInActiveScene<CrossPromoPopUp>(
        SCENE_NAME,
        [package, callback](CrossPromoPopUp& popUp) {
            popUp.init(package);
            callback(popUp);
        },
        std::move(onDropped));
}

void CrossPromoPopUp::init(const CrossPromoPackage& package) {
    setTitle(package.gameName);
    showPicture(*background_, package.assets().popupBackground);
    button_->signalOnClick().AddListener(this, [this] { signalOnButtonClick.Invoke(); });
    setButtonText(package.isAppInstalled());
}

void CrossPromoPopUp::setButtonText(bool isInstalled) {
    button_->setButtonText(buttonTextFor(isInstalled));
}

void CrossPromoRoute::startRoute(CallbackVoid callback) {
    // Wraps the callback so that each way out can call it, even when the caller passed an empty
    // one.
    const auto done = [callback] {
        if (callback) {
            callback();
        }
    };
    // `hasInstance` comes first, so that `Instance` is not reached when there is no manager.
    if (!CrossPromoManager::hasInstance() || !CrossPromoManager::Instance().canShowPromo()) {
        done();
        return;
    }
    const std::optional<CrossPromoPackage> package =
        CrossPromoManager::Instance().getRandomPromoGame();
    if (!package) {
        done();
        return;
    }
    const auto route = makeRef<CrossPromoRoute>();
    route->crossPromoPackage = *package;
    route->start(done);
}

void CrossPromoRoute::performFirstAction() {
    // The callbacks below share this reference and so keep the route alive after `startRoute` has
    // let go of its own.
    const Ref<CrossPromoRoute> self(this);
    // Counted now: a pop-up that fails to load uses up the showing as well.
    CrossPromoManager::Instance().setPromoShown();
    CrossPromoPopUp::showPopUp(
        crossPromoPackage,
        [self](CrossPromoPopUp& popUp) {
            popUp.signalOnHide.AddListener(&popUp, [self] { self->callCallback(); });
            popUp.signalOnButtonClick.AddListener(&popUp,
                                                  [self] { handleClick(self->crossPromoPackage); });
        },
        [self] { self->callCallback(); });
}

void CrossPromoRoute::handleClick(const CrossPromoPackage& package) {
    CrossPromotion::openOrInstall(package);
}

void CrossPromoItemOneRow::createRow() {
    // A row given a task of another type hides itself and leaves its labels, picture and button
    // unset.
    const auto* promoted = dynamic_cast<const CrossPromoTask*>(task_.get());
    if (!promoted) {
        sceneObject().setActive(false);
        return;
    }
    const CrossPromoPackage& package = promoted->crossPromoPackage;
    gameName_->setText(package.gameName);
    showPicture(*backgroundSprite_, package.assets().crossPromoItemBackground);
    installButton_->setButtonText(buttonTextFor(package.isAppInstalled()));
    connectDoItButton(*installButton_);
}
