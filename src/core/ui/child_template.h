#pragma once

#include "platform/base/weak.h"
#include "platform/scene/layouts.h"
#include "platform/ui/widget.h"

namespace TemplateUtils {

/// Builds a template under `parent`. If its root is a widget, that fills the parent from then on.
Ref<SceneObject> createAndPlaceTemplate(Widget& parent, const LayoutTemplate& layoutTemplate);

/// The same, answering the `T` on its root.
template <class T>
Ref<T> createAndPlaceTemplate(Widget& parent, const LayoutTemplate& layoutTemplate) {
    return createAndPlaceTemplate(parent, layoutTemplate)->component<T>();
}

} // namespace TemplateUtils

/// A template together with the place that it will fill.
struct ChildTemplate {
    bool isValid() const { return layoutTemplate && parent; }

    template <class T = SceneObject>
    Ref<T> create() const {
        return TemplateUtils::createAndPlaceTemplate<T>(*parent, layoutTemplate);
    }

    LayoutTemplate layoutTemplate;
    Weak<Widget> parent;
};
