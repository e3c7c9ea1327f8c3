/*
 * Fills the two framed pop-ups around a season, one for its start and one for its end, and the
 * small reward cell. Both pop-ups open over the active scene, are initialised first and only then
 * handed to the caller's callback, which can listen for continue. If the conditions for opening
 * fail, the caller gets the dropped callback instead.
 */
#include "season/ui/battle_pass_frame_pop_ups.h"

#include "core/text/translation.h"
#include "season/battle_pass_manager.h"

REGISTER_COMPONENT(BattlePassEnterEventPopUp);
REGISTER_COMPONENT(FinalBattlePassPopUp);
REGISTER_COMPONENT(BattlePassRewardOneItem);

void BattlePassRewardOneItem::init(std::string_view icon, int amount) {
    rewardIcon_->setImage(icon);
    // The label is switched both ways, so a cell filled again with another amount shows correctly:
    // 0 hides it, 5 brings it back with "5".
    amountLabel_->sceneObject().setActive(amount != 0);
    if (amount != 0) {
        amountLabel_->setText(std::to_string(amount));
    }
}

void BattlePassEnterEventPopUp::createPopUp(const Ref<BattlePassSeason>& season,
                                            Callback<void(BattlePassEnterEventPopUp&)> callback,
                                            CallbackVoid onDropped) {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !season) {
        return onDropped ? onDropped() : void();
    }
    openPopUp<BattlePassEnterEventPopUp>(
        *scene, "BattlePassEnterEventPopUp",
        [season, callback](BattlePassEnterEventPopUp& popUp) {
            popUp.init(*season);
            callback(popUp);
        },
        std::move(onDropped));
}

void BattlePassEnterEventPopUp::init(const BattlePassSeason& season) {
    setTitle(season.battlePassDisplayName());
    battlePassLayout_->setState(season.battlePassType());
    continueButton_->signalOnClick().AddListener(this, [this] { signalOnContinue.Invoke(); });
    // The countdown is for display here: nothing in this class listens for its end.
    timer_->startTimer(BattlePassManager::Instance().getEnd());
}

void FinalBattlePassPopUp::createPopUp(Callback<void(FinalBattlePassPopUp&)> callback,
                                       CallbackVoid onDropped) {
    GameScene* scene = GameScene::activeScene();
    // The season must still be active here, so this pop-up has to be opened before the season is
    // stopped.
    if (!scene || !BattlePassManager::Instance().getActiveBattlePassEvent()) {
        return onDropped ? onDropped() : void();
    }
    openPopUp<FinalBattlePassPopUp>(
        *scene, "FinalBattlePassPopUp",
        [callback](FinalBattlePassPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void FinalBattlePassPopUp::init() {
    // Asked for again because the pop-up is filled in a later callback. Without a season the title
    // and layout stay as they are, yet the button below still works, so the player can go on.
    const Ref<BattlePassSeason> season = BattlePassManager::Instance().getActiveBattlePassEvent();
    if (season) {
        setTitle(Translation::_(season->battlePassDisplayName()));
        currentEventLayout_->setState(season->battlePassType());
    }
    continueButton_->signalOnClick().AddListener(this, [this] { signalOnContinue.Invoke(); });
}
