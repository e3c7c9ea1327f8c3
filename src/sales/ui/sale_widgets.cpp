#include "sales/ui/sale_widgets.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "core/text/translation.h"
#include "core/tween/easing.h"
#include "core/tween/tween_manager.h"
#include "economy/payments/price_list.h"
#include "platform/base/log.h"
#include "sales/sale_value_calculator.h"

REGISTER_COMPONENT(SaleIcon);
REGISTER_COMPONENT(SaleValueSticker);
REGISTER_COMPONENT(SalePopUpStickersHolder);
REGISTER_COMPONENT(SaleSticker);

namespace {

constexpr float APPEAR_SECONDS = 0.25f;

} // namespace

Ref<SaleIcon> SaleIcon::create(SceneObject& parent, const Sale& sale) {
    const TemplateStorage& buttons = GlobalIconStorage::Instance().saleButtons;
    const Ref<SaleIcon> icon =
        buttons.getExtensionTemplateObject(sale.info->buttonTemplateId()).create<SaleIcon>(parent);
    if (icon) {
        icon->init(sale);
    }
    return icon;
}

void SaleIcon::onCreated() {
    sceneObject().getOrAddComponent<UTweenable>();
}

void SaleIcon::onFirstFrame() {
    if (!button_) {
        Log::error("button is null");
    } else {
        button_->signalOnClick().AddListener(this, [this] { signalOnClick.Invoke(); });
    }
    sceneObject().setScale(0);
    UTweenManager::of(*this).runAction(
        this, UTweenAction::ScaleTo(APPEAR_SECONDS, 1).eased(Easing::EaseOut));
}

void SaleIcon::init(const Sale& sale) {
    concreteSale_ = sale;
    if (!sale.info) {
        Log::error("saleInfo is null");
        return;
    }
    signalOnClick.AddListener(this, [this] {
        if (concreteSale_) {
            concreteSale_->startSaleRoute(true, [] {});
        }
    });
    timerScript_->startTimer(sale.endTime);
    timerScript_->signalOnTimeUp.AddListener(this, [this] { onTimeUp(); });
}

void SaleIcon::onTimeUp() {
    if (!concreteSale_ || !concreteSale_->info) {
        hide();
        return;
    }
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return;
    }
    const Sale sale = *concreteSale_;
    scene->planInGameRoute([sale] { sale.startSaleRoute(true, [] {}); });
}

Task<void> SaleIcon::hide() {
    const Ref<SaleIcon> self(this);
    co_await UTweenManager::of(*self).runActionAndWait(
        self.get(), UTweenAction::ScaleTo(APPEAR_SECONDS, 0).eased(Easing::EaseIn));
    if (!self->isGone()) {
        self->sceneObject().destroy();
    }
}

void SaleValueSticker::configure(const Attributes& attributes) {
    attributes.read("customValue", customValue_);
}

bool SaleValueSticker::init(const std::optional<TransactionBenefit>& benefit,
                            const std::string& productId) {
    if (!valueLabel_) {
        sceneObject().setActive(false);
        return false;
    }
    if (!customValue_) {
        const int dollars = PricelistManager::Instance().getDollarPrice(productId);
        const int value =
            !benefit || dollars == 0
                ? SaleValueCalculator::DEFAULT_SALE_VALUE
                : SaleValueCalculator::calculateValue(*benefit, static_cast<float>(dollars));
        valueLabel_->setText(Translation::_("{0}%", {{"0", value}}));
    }
    return true;
}

void SalePopUpStickersHolder::init(const std::optional<TransactionBenefit>& benefit,
                                   const PaymentProductId& productId) {
    // TODO(weekend sale): its bonus sticker comes first, while the sale runs.
    if (saleValueSticker_ && saleValueSticker_->init(benefit, productId.productId)) {
        stickersLayout_->setState(SalePopUpStickersLayout::SaleValue);
    } else {
        stickersLayout_->setState(SalePopUpStickersLayout::None);
    }
}

void SaleSticker::setStyle(SaleStickerState state, Color color) {
    layout_->setState(state);
    discountLabel_->setEffectColor(color);
}

void SaleSticker::initContent(std::string_view discount) {
    discountLabel_->setText(discount);
}
