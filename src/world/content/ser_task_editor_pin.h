#pragma once

#include "platform/base/geometry.h"

#include <string>

class JSONObject;
enum class GroupStateProperty;

/// Where a task's pin stands, in a room or on a hero, and what it shows.
struct SerTaskEditorPin {
    Vec2 position;
    /// Degrees; the icon stays upright.
    float rotationAngle = 0;
    /// In a room: the icon's name among the room sprites.
    std::string spriteName;
    /// On a hero: the icon's art name, and which of the group's tasks the pin is for.
    std::string sprite;
    GroupStateProperty groupProperty{};

    static SerTaskEditorPin readHeroPin(const JSONObject& json);

    /// The room's form.
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};
