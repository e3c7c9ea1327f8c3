#pragma once

#include "core/callbacks/signal.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "platform/ui/table.h"

#include <unordered_map>

class Label;
class PopUp;
struct TransactionBenefit;

/// A row of prize viewers, or several rows, filled from a reward: `<prizeHolder>` in layouts. It
/// makes its viewers from a template, sized to share its width. With `isManual` it only fills the
/// ones that stand below it, and hides those left over.
class PrizeViewersHolder : public Component {
public:
    /// False, with nothing changed, when there is nothing to show.
    bool init(const TransactionBenefit& gift);
    bool init(const TransactionItems& transactionItems);

    std::vector<Ref<PrizeViewer>> activeViewers() const;
    int GetMaxPrizesPerLine() const { return maxPrizesPerLine_; }
    /// How tall its rows of prizes are; with `isManual`, its own height.
    float contentHeight() const;
    /// Fits the card of `popUp` to its rows of prizes, with a margin above and below them: the box
    /// around it and the frame grow or shrink together.
    void fitFrame(PopUp& popUp) const;

    /// Both end when the last piece has landed.
    Task<void> launchFlyAnimations(int msInterval = 0) const;
    Task<void> launchReverseFlyAnimations(int msInterval = 0) const;

private:
    void configure(const Attributes& attributes) override;
    bool fill(const TransactionItems& items);
    /// The names that show a translation, each given back the size its layout gave it.
    std::vector<Label*> namesAtTheirSize();
    void evenNameSizes(const std::vector<Label*>& names);
    void buildGrid(int count);
    Vec2 cellSize(int count, Vec2 templateSize) const;

    Child<Widget> widget_{this};
    LayoutTemplate prizeTemplate_;
    bool isManual_ = false;
    /// The size that each name lowered by `evenNameSizes` had from its layout.
    std::unordered_map<const Label*, float> designedSizes_;
    int maxPrizesPerLine_ = 4;
    /// Around each viewer.
    Vec2 padding_;
    Vec2 maxRenderGiftSize_{200, 240};
    std::vector<Ref<PrizeViewer>> prizeViewers_;
    Weak<Table> rows_;
};

/// A bubble that shows what is in a reward, and grows to hold it. Its size in the layout is that of
/// one prize.
class PrizeViewersInfoWidget : public Component {
public:
    /// The side to which it grows.
    enum class Alignment { Center, Right, Left };

    void init(const TransactionBenefit& gift, Alignment alignment);
    void init(const TransactionItems& transactionItems, Alignment alignment);
    void hide() { sceneObject().destroy(); }

    SignalVoid signalOnDestroy;

private:
    void configure(const Attributes& attributes) override;
    void onDestroyed() override { signalOnDestroy.Invoke(); }

    Child<Widget> widget_{this};
    Child<PrizeViewersHolder> prizeHolder_{this};
    OptionalChild<Label> quantityLabel_{this, "onlyQuantity"};
    bool showOnlyQuantityForOneItem_ = true;
};
