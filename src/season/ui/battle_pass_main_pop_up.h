#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "season/ui/battle_pass_rows.h"

class Tutorial_BattlePassMilestone;
class BattlePassMilestoneRow;
class ScrollView;
class Table;

/// The last child of the season's list: a box that opens once for every 500 merges past the last
/// stage, and grants one of the season's grand prizes each time.
class GrandPrize : public Component {
public:
    void init(BattlePassMainPopUp& popUp);
    void setClaimBtnState();

private:
    void onClaim();
    Task<void> showPrizeAnimation();

    Child<Widget> boxSprite_{this, "boxSprite"};
    Child<PrizeViewer> prizeViewer_{this, "grandPrizeViewer"};
    Child<GGButton> claimButton_{this, "claimButton"};
    Weak<BattlePassMainPopUp> battlePassMainPopUp_;
};

/// The season pass's main screen: a row for every stage with its free and Gold rewards, the
/// milestone rows, a bar under the stage reached and the grand prize last, with the season's title,
/// countdown, information and Gold pass above. It builds the list once when it opens and then
/// scrolls to what matters, or starts the milestone lesson. Of the list, the rows in view are built
/// in the opening frame, and the rest a few a frame while the pop-up moves in, each in the place
/// that an empty widget of its size held for it.
class BattlePassMainPopUp : public PopUp {
public:
    static constexpr int DELAY_BEFORE_SCROLL_MS = 3000;
    static constexpr float SLOW_SCROLL_STRENGTH = 3;
    /// Of the rows out of view at the opening, how many are built in each frame after it.
    static constexpr int ROWS_A_FRAME = 4;

    /// Over the active scene.
    static void createPopUp(Callback<void(BattlePassMainPopUp&)> callback,
                            CallbackVoid onDropped = {});

    static BattlePassActive currentBattlePassActive();
    ScrollView& popUpScrollView() const { return *scroll_; }
    /// Both empty until every row is built.
    const std::vector<Ref<BattlePassOneRow>>& prizesRows() const { return prizesRows_; }
    const std::vector<Ref<BattlePassMilestoneRow>>& milestoneRows() const { return milestoneRows_; }
    /// Builds the rows that are still to come, at once.
    void buildAllRows();
    /// The scroll at the end of the milestone lesson: to the grand prize and back to the top.
    Task<void> onMilestoneTutorialEnd();
    /// A milestone or a Gold cell asks for the Gold pass.
    void onRoyalTicketRequested();
    /// After the grand prize has flown: the pop-up hides for good.
    void onGrandPrizeShown();

    SignalVoid onInfoClick;
    /// Every Gold pass button and request; nothing follows once the pass is active.
    SignalVoid onGoldenTicketClick;
    /// The countdown has hidden the pop-up.
    SignalVoid signalOnTimeUp;
    SignalVoid signalOnGrandPrizeTaken;

private:
    /// A stage's row or milestone row: until it is built, the widget that holds its place.
    struct ListRow {
        int stage = 0;
        bool isMilestone = false;
        Ref<Widget> place;
        Ref<BattlePassOneRow> row;
        Ref<BattlePassMilestoneRow> milestone;

        bool isBuilt() const { return row || milestone; }
    };

    void init();
    void startTimer();
    void initPurchaseButton(const BattlePassSeason& season);
    void initRows();
    void holdPlace(int stage, bool isMilestone);
    void buildRow(ListRow& row);
    void collectBuiltRows();
    void buildRowsInView();
    Routine buildRowsOutOfView();
    void initGrandPrize();
    void selectRowToCenterScroll();
    bool canStartMilestoneTutorial() const;
    bool tryStartMilestoneTutorial();
    Task<void> scrollToCenterRow();
    void configure(const Attributes& attributes) override;
    void onPopUpFullyVisible() override;

    Child<GGButton> infoButton_{this, "infoButton"};
    Child<CandyButton> goldenTicketButton_{this, "goldenTicketButton"};
    Child<GGButton> goldenTicketActivateButton_{this, "goldenTicketActivateButton"};
    Child<StateLayout> goldenTicketStateLayout_{this, "goldenTicketStateLayout"};
    Child<ScrollView> scroll_{this, "scroll"};
    Child<Table> prizesTable_{this, "prizesTable"};
    Child<BackwardTimer> timer_{this, "timer"};
    std::string battlePassMainPopUpOneRowTemplate_ = "stageRow";
    std::string grandPrizeContainerTemplate_ = "grandPrize";
    std::string separatorTemplate_ = "separator";
    std::string milestoneRowTemplate_ = "milestoneRow";
    int currentStage_ = 0;
    Weak<SceneObject> centerRow_;
    Weak<GrandPrize> grandPrizeObject_;
    std::vector<Ref<BattlePassOneRow>> prizesRows_;
    std::vector<Ref<BattlePassMilestoneRow>> milestoneRows_;
    /// In their order in the list; emptied once every one is built and listed above.
    std::vector<ListRow> listRows_;
    BattlePassActive activeLook_ = BattlePassActive::Inactive;
    bool isOnceOpened_ = false;
    /// Lives as long as the pop-up.
    Ref<Tutorial_BattlePassMilestone> milestoneLesson_;
};
