/*
 * Lays out one prize viewer per reward item and keeps the names beside each other at one size. A
 * reward is first expanded into items; fill then either collects viewers placed in the layout or
 * builds a grid from the template, gives the viewers their items, runs the layout and evens the
 * names. The fly methods work on the viewers that fill left active, so init has to come first.
 * PrizeViewersInfoWidget wraps a holder in a bubble, sizes itself by the item count and may show a
 * single quantity in place of the holder.
 */
#include "economy/rewards/ui/prize_viewers_holder.h"

#include "app/scenes/pop_up.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/ui/label.h"

#include <cmath>
#include <limits>

REGISTER_COMPONENT(PrizeViewersHolder);
REGISTER_COMPONENT(PrizeViewersInfoWidget);

namespace {

Ref<Table> addTable(SceneObject& parent, Table::Direction direction, Vec2 padding) {
    const auto table = makeRef<Table>(direction);
    table->attachTo(parent);
    // Padding lies on both sides of a viewer, so two neighbours are two paddings apart; cellSize
    // subtracts the same amount.
    table->setGap(padding * 2);
    return table;
}

} // namespace

bool PrizeViewersHolder::init(const TransactionBenefit& gift) {
    return init(TransactionBenefitProcessor::Instance().getTransactionItems(gift));
}

bool PrizeViewersHolder::init(const TransactionItems& transactionItems) {
    bool isShown = false;
    // If fill throws, isShown keeps its false, so the caller sees the same result as for an empty
    // reward.
    Log::guard([&] { isShown = fill(transactionItems); },
               "[Caught] Exception in PrizeViewersHolder initialization: ");
    return isShown;
}

std::vector<Ref<PrizeViewer>> PrizeViewersHolder::activeViewers() const {
    std::vector<Ref<PrizeViewer>> active = prizeViewers_;
    std::erase_if(active, [](const Ref<PrizeViewer>& viewer) {
        // Both tests matter in manual mode: a viewer left over from a larger reward is still
        // initialised, but hidden.
        return !viewer->isInit() || !viewer->sceneObject().isActive();
    });
    return active;
}

Task<void> PrizeViewersHolder::launchFlyAnimations(int msInterval) const {
    return PrizeViewersExtensions::startAnimations(activeViewers(), msInterval, false);
}

Task<void> PrizeViewersHolder::launchReverseFlyAnimations(int msInterval) const {
    return PrizeViewersExtensions::startAnimations(activeViewers(), msInterval, true);
}

void PrizeViewersHolder::configure(const Attributes& attributes) {
    attributes.read("prizeTemplate", prizeTemplate_);
    attributes.read("isManual", isManual_);
    attributes.read("maxPrizesPerLine", maxPrizesPerLine_);
    attributes.read("prizePadding", padding_);
    attributes.read("maxRenderGiftSize", maxRenderGiftSize_);
}

float PrizeViewersHolder::contentHeight() const {
    return rows_ ? rows_->height() : widget_->height();
}

void PrizeViewersHolder::fitFrame(PopUp& popUp) const {
    constexpr float MARGIN = 30;
    SceneObject* parent = sceneObject().parent();
    if (Widget* box = parent ? parent->asWidget() : nullptr) {
        // What the box holds beyond this holder is kept: with a box of 400, a holder of 320 and
        // rows of 300, the frame is asked for 300 + 60 + 80 = 440.
        const float boxMargins = box->height() - widget_->height();
        popUp.resizeFrameAround(*box, contentHeight() + 2 * MARGIN + boxMargins);
    }
}

bool PrizeViewersHolder::fill(const TransactionItems& items) {
    if (items.empty()) {
        return false;
    }
    if (isManual_) {
        const std::vector<PrizeViewer*> placed = sceneObject().findAll<PrizeViewer>(true);
        prizeViewers_.assign(placed.begin(), placed.end());
    } else {
        buildGrid(Lists::count(items));
    }
    // Can happen in manual mode alone, since buildGrid makes one viewer per item.
    if (prizeViewers_.size() < items.size()) {
        Log::error("BonusGift items count more than can be shown");
        return false;
    }
    for (std::size_t i = 0; i < prizeViewers_.size(); ++i) {
        prizeViewers_[i]->sceneObject().setActive(i < items.size());
        if (i < items.size()) {
            prizeViewers_[i]->init(items[i]);
        }
    }
    // The order matters: sizes lowered by an earlier fill are restored, the layout then fits the
    // text, and after that the fitted sizes can be compared.
    const std::vector<Label*> names = namesAtTheirSize();
    widget_->layOut();
    evenNameSizes(names);
    return true;
}

std::vector<Label*> PrizeViewersHolder::namesAtTheirSize() {
    std::vector<Label*> names;
    for (const Ref<PrizeViewer>& viewer : activeViewers()) {
        for (const std::string_view labelName : {"nameLabel", "quantityLabel"}) {
            Label* label = viewer->sceneObject().find<Label>(labelName);
            // An amount is not a name: it shows no translation.
            if (label && label->isActive() && !label->textKey().empty()) {
                names.push_back(label);
            }
        }
    }
    for (Label* name : names) {
        if (const auto designed = designedSizes_.find(name); designed != designedSizes_.end()) {
            // Without this, a manual holder filled again would keep the size lowered for earlier,
            // longer names.
            name->setFontSize(designed->second);
        }
    }
    return names;
}

/// Names side by side read at one size: the others take the size of the one that shrank the
/// most, which keeps its own, so that how far it shrank still shows.
void PrizeViewersHolder::evenNameSizes(const std::vector<Label*>& names) {
    if (names.size() < 2) {
        return;
    }
    float smallest = std::numeric_limits<float>::max();
    for (const Label* name : names) {
        smallest = std::min(smallest, name->block().fittedFontSize());
    }
    for (Label* name : names) {
        // With fitted sizes 24, 18 and 21, the first and third are set to 18 and the second is
        // left alone. try_emplace does not overwrite a size already recorded.
        if (name->block().fittedFontSize() > smallest) {
            designedSizes_.try_emplace(name, name->fontSize());
            name->setFontSize(smallest);
        }
    }
}

void PrizeViewersHolder::buildGrid(int count) {
    // Must be cleared along with the children: the keys are raw label pointers, and a new label at
    // a reused address would be given an old size.
    designedSizes_.clear();
    sceneObject().destroyChildren();
    prizeViewers_.clear();
    widget_->updateAnchors();

    const Ref<Table> rows = addTable(sceneObject(), Table::Direction::Column, padding_);
    rows->setPosition(widget_->rect().center());
    rows_ = rows;
    Ref<Table> row;
    for (int i = 0; i < count; ++i) {
        // Six items at four per line open rows at 0 and 4, which gives rows of four and two. The
        // limit must be at least 1, as it is the divisor.
        if (i % maxPrizesPerLine_ == 0) {
            row = addTable(*rows, Table::Direction::Row, padding_);
        }
        const auto viewer = prizeTemplate_.create<PrizeViewer>(*row);
        viewer->setSize(cellSize(count, viewer->sceneObject().asWidget()->size()));
        prizeViewers_.push_back(viewer);
    }
}

Vec2 PrizeViewersHolder::cellSize(int count, Vec2 templateSize) const {
    const auto perLine = static_cast<float>(std::min(count, maxPrizesPerLine_));
    // Six items at four per line, a width of 600 and a padding of 10 give 600 / 4 - 20 = 130; a
    // 100 by 120 template then gets a height of 156. A single prize starts from the maximum width,
    // whatever the holder's own width.
    const float share =
        count == 1 ? maxRenderGiftSize_.x : widget_->width() / perLine - 2 * padding_.x;
    const float width = Math::clamp(std::floor(share), 1.0f, maxRenderGiftSize_.x);
    const float height = std::round(width * templateSize.y / templateSize.x);
    return {width, Math::clamp(height, 1.0f, maxRenderGiftSize_.y)};
}

void PrizeViewersInfoWidget::init(const TransactionBenefit& gift, Alignment alignment) {
    init(TransactionBenefitProcessor::Instance().getTransactionItems(gift), alignment);
}

void PrizeViewersInfoWidget::init(const TransactionItems& transactionItems, Alignment alignment) {
    const int count = Lists::count(transactionItems);
    const int perLine = prizeHolder_->GetMaxPrizesPerLine();
    const auto columns = static_cast<float>(std::min(count, perLine));
    // Rounds up: six items at four per line make (6 + 3) / 4 = 2 rows.
    const auto rows = static_cast<float>((count + perLine - 1) / perLine);
    const Vec2 cell = widget_->size();
    widget_->setSize({cell.x * columns, cell.y * rows});
    if (alignment != Alignment::Center) {
        // Half of the added width: four columns of 100 add 300 and shift the bubble by 150.
        const float shift = cell.x * (columns - 1) / 2;
        widget_->moveBy({alignment == Alignment::Right ? shift : -shift, 0});
    }

    // The label is optional, so a layout without it shows the holder even for one item.
    const bool onlyQuantity = count == 1 && showOnlyQuantityForOneItem_ && quantityLabel_;
    prizeHolder_->sceneObject().setActive(!onlyQuantity);
    if (quantityLabel_) {
        quantityLabel_->setActive(onlyQuantity);
    }
    if (onlyQuantity) {
        quantityLabel_->setText(
            PrizeViewerQuantity::formatLabel(*transactionItems[0], PrizeLabelStyle::Common));
    } else {
        // Filled after the bubble is resized, since cellSize reads the holder's width at this
        // point.
        prizeHolder_->init(transactionItems);
    }
}

void PrizeViewersInfoWidget::configure(const Attributes& attributes) {
    attributes.read("showOnlyQuantityForOneItem", showOnlyQuantityForOneItem_);
}
