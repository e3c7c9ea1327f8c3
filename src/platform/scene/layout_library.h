#pragma once

#include "platform/scene/attributes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An element of a layout file, as it is written.
struct LayoutElement {
    std::string tag;
    Attributes attributes;
    std::vector<LayoutElement> children;
};

/// Reads each layout file once, and looks definitions up as a file sees them: its own first, then
/// the shared ones. What it answers lives as long as the process.
namespace LayoutLibrary {

/// The names of all layouts, such as "board/task_panel".
const std::vector<std::string>& fileNames();
bool hasFile(std::string_view file);
void define(std::string file, std::string xml);

/// The element of a file, or null when it holds only definitions.
const LayoutElement* findRoot(std::string_view file);
std::vector<std::string> templateNames(std::string_view file);
/// A `<template>`, whose attributes are its parameters and whose one child is its root.
const LayoutElement* findTemplate(std::string_view name, std::string_view fromFile);
const LayoutElement* findStyle(std::string_view name, std::string_view fromFile);
std::optional<Color> findColor(std::string_view name, std::string_view fromFile);

} // namespace LayoutLibrary
