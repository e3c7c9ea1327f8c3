/*
 * Builds a template under a parent and drops the position, rotation and scale its root came with,
 * before a widget root is made to fill the parent.
 */
#include "core/ui/child_template.h"

Ref<SceneObject> TemplateUtils::createAndPlaceTemplate(Widget& parent,
                                                       const LayoutTemplate& layoutTemplate) {
    const Ref<SceneObject> instance = layoutTemplate.create(parent);
    instance->setPosition({});
    instance->setRotation(0);
    instance->setScale(1);
    if (Widget* widget = instance->asWidget()) {
        widget->fill();
    }
    return instance;
}
