#pragma once

#include "platform/base/ordered.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite_widget.h"

#include <string>
#include <vector>

/// A map that a layout gives as "key: value; key: value". A repeated key is an error.
template <class T1, class T2>
struct TemplateDictionary {
    OrderedMap<T1, T2> dictionary;
};

template <class T1, class T2>
void parseAttribute(const Attribute& attribute, TemplateDictionary<T1, T2>& map) {
    map.dictionary.clear();
    for (const auto& [keyText, valueText] : attribute.pairs()) {
        T1 key{};
        parseAttribute(keyText, key);
        if (map.dictionary.contains(key)) {
            keyText.fail("is given twice");
        }
        parseAttribute(valueText, map.dictionary[key]);
    }
}

using DictionaryStringInt = TemplateDictionary<std::string, int>;
using DictionaryStringFloat = TemplateDictionary<std::string, float>;
using TemplateDictionarySprite = TemplateDictionary<std::string, Ref<Sprite>>;
/// Sounds go by their names.
using TemplateDictionaryAudioClip = TemplateDictionary<std::string, std::string>;
using TemplateDictionarySceneObject = TemplateDictionary<std::string, LayoutTemplate>;

/// Tells which keys a dictionary in a layout has.
class ITemplateDictionaryBuilder {
public:
    virtual ~ITemplateDictionaryBuilder() = default;
    virtual std::vector<std::string> getKeys() const = 0;
};

/// A component that only holds the `dictionary` of its element.
template <class Dictionary>
class TemplateDictionaryBuilder : public Component, public ITemplateDictionaryBuilder {
public:
    std::vector<std::string> getKeys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : dictionary.dictionary) {
            keys.push_back(key);
        }
        return keys;
    }

    Dictionary dictionary;

private:
    void configure(const Attributes& attributes) override {
        attributes.read("dictionary", dictionary);
    }
};

using TemplateDictionaryBuilder_Sprite = TemplateDictionaryBuilder<TemplateDictionarySprite>;
using TemplateDictionaryBuilder_AudioClip = TemplateDictionaryBuilder<TemplateDictionaryAudioClip>;
using TemplateDictionaryBuilder_SceneObject =
    TemplateDictionaryBuilder<TemplateDictionarySceneObject>;
