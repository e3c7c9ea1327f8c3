#pragma once

#include "app/routes/route.h"
#include "season/battle_pass_seasons.h"

class BattlePassEnterEventPopUp;
class BattlePassMainPopUp;
class PopUp;

/// The season pass's step of the map's start routes: it starts a new season, ends one whose time
/// is over, hands out the Gold pass's daily prize, or opens the season pop-up once a process when
/// rewards wait.
namespace BattlePassRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
void displayChildRoutes(MiniRouteParams& args, CallbackVoid callback);
/// Whether a season was started; its route then calls back.
bool startNewEvent(MiniRouteParams& args, CallbackVoid callback);

} // namespace BattlePassRoute

/// One run of a season's pop-ups, for one reason. It calls its continuation once, when its last
/// pop-up is gone.
class BattlePassRouteBase : public Object {
public:
    void start(MergeBattlePassRoutePlacement placement, CallbackVoid callback);

protected:
    void showStartPopUp();
    void onStartPlayClick(BattlePassEnterEventPopUp& popUp);
    void showInfoPopUp();
    void showFinishPopUp();
    virtual void openMainPopUp() = 0;
    void finish();

private:
    CallbackVoid callback_;
};

/// The route of every built-in season: the season pop-up, and its detours to the how-to-play and
/// the Gold pass offer, each of which leads back to it.
class BattlePassSeasonPassRoute final : public BattlePassRouteBase {
protected:
    void openMainPopUp() override;

private:
    void connect(BattlePassMainPopUp& popUp);
    void onInfoButtonClicked(BattlePassMainPopUp& popUp);
    void onGoldenTicketClicked(BattlePassMainPopUp& popUp);
};

/// Ends a season whose time is over: the season-end pop-up, then the stop, which pays what was
/// reached and not taken, and the pop-up that shows it.
class FinalBattlePassRoute final : public Object {
public:
    /// Calls back at once unless the season is still running past its time.
    static void tryToStartRoute(CallbackVoid callback);
    static void startRoute(CallbackVoid callback);

    explicit FinalBattlePassRoute(CallbackVoid callback) : callback_(std::move(callback)) {}

private:
    void showPopUp();
    void onClose(PopUp& popUp);
    void finish();

    CallbackVoid callback_;
    bool isClosed_ = false;
};
