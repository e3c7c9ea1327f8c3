/*
 * Turns a booster into a title, a description and a picture for two pop-ups. Both get their texts
 * from explain, so the wording is the same whether the booster is being described or offered. They
 * differ in the picture: one switches a layout state by name, the other asks BoosterManager for a
 * sprite.
 */
#include "popups/store/ui/booster_pop_ups.h"

#include "board/rules/booster_manager.h"
#include "core/text/translation.h"
#include "platform/base/log.h"

REGISTER_COMPONENT(BoosterInfoPopUp);
REGISTER_COMPONENT(BuyBoosterPopUp);

namespace {

struct Explanation {
    // A view of a string literal, which outlives the struct; a string built at run time would
    // dangle here.
    std::string_view variant;
    std::string title;
    std::string description;
};

Explanation explain(Booster booster) {
    switch (booster) {
    case Booster::Breakdown:
        return {"Breakdown", Translation::_("Split"),
                Translation::_("Split the chosen object into three previous-level objects")};
    case Booster::Supercharger:
        return {"Supercharger", Translation::_("Supercharger"),
                Translation::_("The generator produces twice as many items")};
    case Booster::CommonDuplicate:
    case Booster::RareDuplicate:
    case Booster::EpicDuplicate:
        return {"Duplicate", Translation::_("Duplicate"),
                Translation::_("Creates a copy of the same item on the board")};
    }
    // Reached by a value that no case handles; the pop-up then shows placeholder texts.
    Log::error("Unknown booster type got in Booster Info Pop Up. Check booster type or add new "
               "states for new boosters.");
    return {"Unknown", Translation::_("Unknown"),
            Translation::_("Sorry, this booster is unknown right now")};
}

} // namespace

void BoosterInfoPopUp::init(Booster booster) {
    const Explanation explanation = explain(booster);
    setTitle(explanation.title);
    boosterDescription_->setText(explanation.description);
    boosterInfoImagesLayout_->setState(explanation.variant);
}

void BuyBoosterPopUp::init(Booster booster) {
    const Explanation explanation = explain(booster);
    setTitle(explanation.title);
    boosterDescription_->setText(explanation.description);
    boosterIcon_->setSprite(BoosterManager::getSpriteByBooster(booster));
}
