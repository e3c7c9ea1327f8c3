#pragma once

#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/sprite_widget.h"

NAMED_ENUM(EventGoalState, ToAchieve = 1, Achieved = 2);

/// One mark along an event's bar: an amount, still to reach or reached. The Gems Bank, Christmas
/// and Halloween put theirs along their bars.
class PiggyEventGoal : public Component {
public:
    void initCrystalsLabel(int crystalsAmount);
    void changeGoalState(bool isClaimed);
    float getIconSize() const { return widget_->rect().width(); }
    Ref<Sprite> getItemSprite() const { return itemSprite_->sprite(); }
    GGButton* button() const { return button_.get(); }
    /// Where the goal's info widget goes; may be missing.
    SceneObject* infoWidgetPlace() const { return infoWidgetPlace_.get(); }

private:
    Child<StateLayout> eventGoalStateLayout_{this};
    Child<Widget> widget_{this, "widget"};
    Child<SpriteWidget> itemSprite_{this, "itemSprite"};
    OptionalChild<CandyLabel> crystalsLabel_{this, "crystalsLabel"};
    OptionalChild<GGButton> button_{this, "button"};
    OptionalChild<SceneObject> infoWidgetPlace_{this, "infoWidgetPlace"};
};

/// Where a mark stands along an event's bar: in proportion to its amount out of the bar's full one.
namespace EventBarPositions {

float positionAlongBar(int amount, int fullAmount, float barSize);
/// Moves the mark to its place on a bar that starts at `startPos`.
void placeAlongBar(SceneObject& item, int amount, int fullAmount, float barWidth, float startPos);

} // namespace EventBarPositions
