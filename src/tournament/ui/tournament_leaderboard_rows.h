#pragma once

#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "social/friends/ui/friend_full_avatar.h"

struct TournamentPlayer;

NAMED_ENUM(RowLayout, Player, Opponent);

/// One entry of the leaderboard: avatar, name, place, points, and the chest of its place, which
/// opens a small panel with that place's reward.
class TournamentPlayerRow : public Component {
public:
    void createRow(const TournamentPlayer& entry);
    void init(SceneObject& infoPlace, ScrollView& scrollView, CallbackVoid onAvatarClick);
    int place() const { return place_; }

private:
    void configure(const Attributes& attributes) override;
    void onUpdate() override;
    void showChestPrizes();
    void closeInfo();

    Child<StateLayout> layout_{this};
    Child<FriendFullAvatar> avatar_{this, "avatar"};
    Child<GGButton> avatarButton_{this, "avatarButton"};
    Child<CandyLabel> playerName_{this, "playerName"};
    Child<SpriteWidget> placeBackground_{this, "placeBackground"};
    Child<CandyLabel> placeLabel_{this, "placeLabel"};
    Child<CandyLabel> completedTasksLabel_{this, "completedTasksLabel"};
    Child<SpriteWidget> prizeChest_{this, "prizeChest"};
    Child<GGButton> prizeChestButton_{this, "prizeChestButton"};
    /// Entry i is the background of place i + 1.
    std::vector<std::string> placeBackgroundSprites_;
    Vec2 infoWidgetOffset_{12, 160};

    int place_ = 0;
    Weak<SceneObject> infoPlace_;
    Weak<ScrollView> scrollView_;
    Weak<SceneObject> infoWidget_;
    bool isInfoShown_ = false;
};

/// Keeps the player's row in sight: scrolled past an edge of the list, it is parked in that edge's
/// holder and a placeholder takes its slot, until the slot comes back into view. While it is parked
/// the other rows are shown only beside it, so that none passes under it.
class StickyWidget : public Component {
public:
    void init(SceneObject& row, ScrollView& scroll, SceneObject& table);
    bool isPlayerInTopHolder() const { return isPlayerInTopHolder_; }
    bool isPlayerInBottomHolder() const { return isPlayerInBottomHolder_; }

private:
    void onUpdate() override;
    void checkPlacement();
    void moveRowToHolder(SceneObject& holder);
    /// The part of the list's window that a parked row and its gap leave free.
    Rect rowsOutsideHolder() const;

    /// Clips the list to what `rowsOutsideHolder` leaves.
    Child<Panel> rowsInView_{this, "rowsInView"};
    Child<Widget> topHolder_{this, "topHolder"};
    Child<Widget> bottomHolder_{this, "bottomHolder"};
    Child<Widget> placeholder_{this, "placeholder"};
    Weak<ScrollView> scroll_;
    Weak<SceneObject> table_;
    Weak<SceneObject> rowInTable_;
    Weak<SceneObject> rowInHolder_;
    int playerIndex_ = 0;
    /// Kept between a parked row and the rows beside it, as between any two rows.
    float rowGap_ = 0;
    bool isInit_ = false;
    bool isPlayerInTopHolder_ = false;
    bool isPlayerInBottomHolder_ = false;
    Vec2 lastScroll_;
};
