#pragma once

#include "board/model/table_areas.h"
#include "core/callbacks/signal.h"
#include "platform/scene/component.h"

class GGButton;
class Label;
class SpriteWidget;
class StateLayout;
struct TableRenderingInfo;

/// A cloud over locked cells. It shows the level that it needs, then asks to be tapped, and is
/// then blown away.
class CloudRenderer : public Component {
public:
    void init(const TableCloudInfo& cloud, const TableRenderingInfo& info);
    void showCanUnlockAnimation();
    void runDestroyAnimation();

    const TableCloudInfo& cloudInfo() const { return cloudInfo_; }
    /// It covers the whole cloud.
    GGButton& button() const { return *button_; }

    /// A tap on a cloud that can be unlocked.
    Signal<TableCloudInfo> signalUnlockCloud;

private:
    void showPicture(std::string_view look);
    void onLockClick();

    Child<GGButton> button_{this};
    Child<StateLayout> states_{this};
    Child<SpriteWidget> background_{this, "background"};
    Child<Label> experienceLevel_{this, "experienceLevel"};
    TableCloudInfo cloudInfo_;
    bool lockActive_ = false;
};
