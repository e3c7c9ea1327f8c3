/*
 * Sorts script steps by whether they change a state or ask for a choice, and stores their general
 * values as JSON. SerTask relies on this sorting to find its choice step.
 */
#include "world/content/ser_task_action.h"

#include "core/json/json.h"

bool SerTaskAction::isChoice() const {
    return type == TaskActionType::ChangeStateChoose || type == TaskActionType::ChooseAvatarState;
}

// Builds on isChoice, so a new kind of choice added there counts here too.
bool SerTaskAction::changesState() const {
    return isChoice() || type == TaskActionType::ChangeState ||
           type == TaskActionType::ChangeStateTemporary;
}

JSONObject SerTaskAction::toJSON() const {
    JSONObject json{{"t", type}};
    json.setIfAny("f1", valFloat1).setIfAny("f2", valFloat2);
    json.setIfAny("i1", valInt1).setIfAny("i2", valInt2);
    json.setIfAny("i3", valInt3).setIfAny("i4", valInt4);
    json.setIfAny("s1", valString1).setIfAny("s2", valString2).setIfAny("s3", valString3);
    json.setIfAny("b1", int{valBool1}).setIfAny("b2", int{valBool2}).setIfAny("b3", int{valBool3});
    return json;
}

// For the flags the key's presence is the value, whatever number it holds: "b1": 0 also reads as
// true. toJSON must therefore leave false flags out.
void SerTaskAction::fromJSON(const JSONObject& json) {
    json.read("t", type).read("f1", valFloat1).read("f2", valFloat2);
    json.read("i1", valInt1).read("i2", valInt2).read("i3", valInt3).read("i4", valInt4);
    json.read("s1", valString1).read("s2", valString2).read("s3", valString3);
    valBool1 = json.hasKey("b1");
    valBool2 = json.hasKey("b2");
    valBool3 = json.hasKey("b3");
}
