#pragma once

#include "platform/scene/attributes.h"

#include <optional>
#include <string>
#include <vector>

struct LayoutElement;

/// An element with its templates, parameters and styles worked out: what gets built.
struct LayoutNode {
    /// The node of a file's element, or of a `<template>` with its default parameters.
    static LayoutNode expand(const LayoutElement& element);

    std::string tag;
    /// What the object and its components read.
    Attributes attributes;
    /// The words of `with`.
    std::vector<Attribute> components;
    /// The attributes written "State:name".
    std::vector<Attribute> variantChanges;
    /// The attribute `in`.
    std::optional<Attribute> visibleIn;
    std::vector<LayoutNode> children;
};
