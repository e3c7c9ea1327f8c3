/*
 * Fills and runs the leaderboard's rows, and keeps the player's own row visible while the list
 * scrolls. A row takes its data in createRow and its surroundings in init; the place stored by the
 * first decides which reward the chest opens. StickyWidget swaps two objects, the player's row and
 * a placeholder, between the table and a holder at the edge. Both components watch the scroll view
 * in onUpdate and hold outside objects weakly, so they check that these still exist before using
 * them.
 */
#include "tournament/ui/tournament_leaderboard_rows.h"

#include "app/icons/global_icon_storage.h"
#include "backend/player/player_short.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/ui/table.h"
#include "tournament/weekend_tournament_manager.h"
#include "tournament/weekend_tournament_rewards.h"

#include <algorithm>

REGISTER_COMPONENT(TournamentPlayerRow);
REGISTER_COMPONENT(StickyWidget);

namespace {

constexpr const char* INFO_TEMPLATE = "prizeBubble";

} // namespace

void TournamentPlayerRow::configure(const Attributes& attributes) {
    attributes.read("placeBackgroundSprites", placeBackgroundSprites_);
    attributes.read("infoWidgetOffset", infoWidgetOffset_);
}

void TournamentPlayerRow::createRow(const TournamentPlayer& entry) {
    layout_->setState(entry.isMainPlayer() ? RowLayout::Player : RowLayout::Opponent);
    avatar_->setPlayer(*entry.player);
    playerName_->setText(entry.player->getFriendName());
    place_ = entry.place;
    // Places count from 1 and sprites from 0. With three sprites, place 3 uses entry 2, while
    // place 4 and place 0 show no background.
    const bool hasBackground =
        place_ >= 1 && place_ <= static_cast<int>(placeBackgroundSprites_.size());
    placeBackground_->setActive(hasBackground);
    if (hasBackground) {
        placeBackground_->setImage(placeBackgroundSprites_[place_ - 1]);
    }
    placeLabel_->setText(std::to_string(place_));
    const auto chest = WeekendTournamentRewards::getChestSpriteByPlace(place_);
    // A player without a finished task sees no chest, even on a place that has one. The button is
    // switched together with the picture, so a hidden chest cannot be clicked.
    const bool showsChest = entry.completedTasks > 0 && chest;
    prizeChest_->setActive(showsChest);
    prizeChestButton_->sceneObject().setActive(showsChest);
    if (showsChest) {
        prizeChest_->setSprite(
            GlobalIconStorage::Instance().weekendTournamentIcons.getIcon(*chest));
    }
    completedTasksLabel_->setText(std::to_string(entry.completedTasks));
}

void TournamentPlayerRow::init(SceneObject& infoPlace, ScrollView& scrollView,
                               CallbackVoid onAvatarClick) {
    infoPlace_ = &infoPlace;
    scrollView_ = &scrollView;
    avatarButton_->signalOnClick().AddListener(this, [onAvatarClick] {
        if (onAvatarClick) {
            onAvatarClick();
        }
    });
    prizeChestButton_->signalOnClick().AddListener(this, [this] { showChestPrizes(); });
}

void TournamentPlayerRow::closeInfo() {
    // The panel may already be gone, in which case the lock gives nothing and only the state is
    // reset.
    if (const Ref<SceneObject> info = infoWidget_.lock()) {
        info->destroy();
    }
    infoWidget_ = nullptr;
    isInfoShown_ = false;
}

void TournamentPlayerRow::showChestPrizes() {
    // The chest works as a toggle: a click while the panel is open closes it.
    if (isInfoShown_) {
        closeInfo();
        return;
    }
    const Ref<SceneObject> place = infoPlace_.lock();
    const auto gift = WeekendTournamentRewards::getGiftByPlace(place_);
    if (!place || !gift) {
        return;
    }
    // Clears any panel still standing there, so the place holds one at a time.
    place->destroyChildren();
    place->setWorldPosition(sceneObject().toWorld(infoWidgetOffset_));
    const Ref<PrizeViewersInfoWidget> info =
        instantiate<PrizeViewersInfoWidget>(INFO_TEMPLATE, *place);
    if (!info) {
        return;
    }
    info->init(*gift, PrizeViewersInfoWidget::Alignment::Center);
    // The panel can also be destroyed from elsewhere. Without this the flag would stay set, and
    // the next click would be spent on closing a panel that no longer exists.
    info->signalOnDestroy.AddListener(this, [this] { isInfoShown_ = false; });
    infoWidget_ = &info->sceneObject();
    isInfoShown_ = true;
}

void TournamentPlayerRow::onUpdate() {
    const Ref<ScrollView> scroll = scrollView_.lock();
    // The panel is positioned once, when it opens, and would not follow its row while the list is
    // dragged.
    if (isInfoShown_ && scroll && scroll->isDragging()) {
        closeInfo();
    }
}

void StickyWidget::init(SceneObject& row, ScrollView& scroll, SceneObject& table) {
    scroll_ = &scroll;
    table_ = &table;
    rowInTable_ = &row;
    rowInHolder_ = placeholder_.get();
    // Read while the row is still in the table; every later swap puts an object back at this
    // index.
    playerIndex_ = row.siblingIndex();
    const auto* rows = dynamic_cast<const Arrangement*>(&table);
    rowGap_ = rows ? rows->gap().y : 0;
    lastScroll_ = scroll.scrollPosition();
    // A row that starts out of view is parked at once, without waiting for a scroll. It comes
    // before the clipping, which depends on the holder flags.
    checkPlacement();
    rowsInView_->setClipRegion(rowsOutsideHolder());
    isInit_ = true;
}

void StickyWidget::onUpdate() {
    const Ref<ScrollView> scroll = scroll_.lock();
    if (isInit_ && scroll && scroll->scrollPosition() != lastScroll_) {
        lastScroll_ = scroll->scrollPosition();
        checkPlacement();
    }
    // Each frame, as the list's window follows the screen's size.
    rowsInView_->setClipRegion(rowsOutsideHolder());
}

Rect StickyWidget::rowsOutsideHolder() const {
    Rect free = rowsInView_->rect();
    if (isPlayerInTopHolder_) {
        // In a window from 0 to 1000, a top holder whose lower edge is at 900 and a gap of 10
        // leave the rows 0 to 890. The std::max keeps the rectangle from turning inside out when
        // the holder covers the whole window.
        free.max.y = std::max(free.min.y, topHolder_->rectIn(*rowsInView_).min.y - rowGap_);
    } else if (isPlayerInBottomHolder_) {
        free.min.y = std::min(free.max.y, bottomHolder_->rectIn(*rowsInView_).max.y + rowGap_);
    }
    return free;
}

void StickyWidget::checkPlacement() {
    const Ref<SceneObject> inSlot = rowInTable_.lock();
    if (!inSlot) {
        return;
    }
    // Measures whatever stands in the slot. While the row is parked that is the placeholder, which
    // scrolls with the list and so shows when the slot is back in view.
    const float y = inSlot->worldPosition().y;
    const float top = topHolder_->worldPosition().y;
    const float bottom = bottomHolder_->worldPosition().y;
    // With the top holder at 800, a slot at 801 parks the row and one at 800 brings it back, so
    // the two conditions never hold together. A call makes one move at most, and a row leaves one
    // holder for the table before it can enter the other.
    if (y > top && !isPlayerInTopHolder_ && !isPlayerInBottomHolder_) {
        moveRowToHolder(*topHolder_);
        isPlayerInTopHolder_ = true;
    } else if (y < bottom && !isPlayerInBottomHolder_ && !isPlayerInTopHolder_) {
        moveRowToHolder(*bottomHolder_);
        isPlayerInBottomHolder_ = true;
    } else if (y <= top && isPlayerInTopHolder_) {
        moveRowToHolder(table_->childHost());
        isPlayerInTopHolder_ = false;
    } else if (y >= bottom && isPlayerInBottomHolder_) {
        moveRowToHolder(table_->childHost());
        isPlayerInBottomHolder_ = false;
    }
}

void StickyWidget::moveRowToHolder(SceneObject& holder) {
    const Ref<SceneObject> inSlot = rowInTable_.lock();
    const Ref<SceneObject> parked = rowInHolder_.lock();
    if (!inSlot || !parked) {
        return;
    }
    // Taken before the slot's object is moved, as its position is reset in the new parent.
    const Vec2 slotPosition = inSlot->position();
    // Parking: the slot's object goes into the holder and the parked one takes the slot. Coming
    // back, the two change places the same way.
    SceneObject& parking = &holder == &table_->childHost() ? *parked->parent() : holder;
    // On the way back the argument is the table itself, so the holder is found as the parent of
    // the parked object.
    inSlot->attachTo(parking);
    inSlot->setPosition({});
    parked->attachTo(table_->childHost());
    // Restores the order of the rows, since attaching alone does not put the object at the
    // player's index.
    parked->setSiblingIndex(playerIndex_);
    parked->setPosition(slotPosition);
    for (SceneObject* moved : {inSlot.get(), parked.get()}) {
        moved->setScale(1);
        moved->setActive(false);
        moved->setActive(true);
    }
    // The roles change with every swap: after parking, rowInTable_ is the placeholder and
    // rowInHolder_ the player's row; after the return it is the other way round.
    rowInTable_ = parked;
    rowInHolder_ = inSlot;
}
