#pragma once

#include <string>

class SerGroup;
class SerObject;

/// A room as the map shows it, for the rules that place the camera on what a task names. The world
/// view's renderer is one.
class IShownRoom {
public:
    /// Null for an unknown id.
    virtual SerGroup* getStateGroup(const std::string& groupId) const = 0;
    virtual SerObject* getIsoById(const std::string& objectId) const = 0;

protected:
    ~IShownRoom() = default;
};
