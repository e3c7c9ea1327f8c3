/*
 * Builds nested place prefixes on copies of the collector, such as "a: b: ", and reports non-empty
 * sprite names that are not found.
 */
#include "world_view/tools/story_findings.h"

#include "platform/render/sprite.h"

StoryFindings StoryFindings::at(const std::string& place) const {
    StoryFindings inner = *this;
    inner.place_ += place + ": ";
    return inner;
}

void StoryFindings::checkSprite(const std::string& name) const {
    if (!name.empty() && !Sprite::find(name)) {
        add(R"(there is no sprite "{}")", name);
    }
}
