#pragma once

#include "platform/base/named_enum.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

/// Switches a tree between the named looks that its layout declares with `variants="A B"`.
///
/// Until a state is set the tree looks like its first variant.
class StateLayout : public Component {
public:
    /// Shows that variant: at once after the first frame, and otherwise in it.
    void setState(std::string_view state);
    /// Shows the variant named like the enumerator.
    template <NamedEnum Enum>
    void setState(Enum state) {
        setState(enumName(state));
    }
    /// Empty until a state is set.
    const std::string& activeState() const { return activeState_; }
    /// Applies the state again, and now, even before the first frame, which then leaves it and
    /// whatever was changed after it as they are.
    void flush();

    std::vector<std::string> variantNames() const;
    bool hasVariant(std::string_view state) const;

private:
    friend class LayoutBuilder;

    struct Change {
        Ref<SceneObject> node;
        Attributes attributes;
    };
    struct Variant {
        std::string id;
        std::vector<Ref<SceneObject>> visibleNodes;
        std::vector<Ref<SceneObject>> hideNodes;
        std::vector<Change> changes;
    };

    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;
    void onDestroyed() override;
    const Variant* findVariant(std::string_view state) const;
    void apply(const Variant& variant) const;

    std::vector<Variant> variants_;
    std::string activeState_;
    std::string appliedState_;
    bool isStartCalled_ = false;
    bool debugOnlyVisibility_ = false;
};
