#pragma once

#include "platform/base/object.h"
#include "platform/base/ordered.h"
#include "world/content/ser_task_action.h"

/// The side of the screen on which a speaker stands.
NAMED_ENUM(HeroPosition, Left, Right);
NAMED_ENUM(HeroAnimationType, Sprite, Skeleton);
NAMED_ENUM(DialogBackgroundType, HalfOfTheScreen = 1, FullScreen);

/// One line of a dialog. An empty name means none.
struct SerDialogPhrase {
    /// In phrase markup; a translation key unless `isTranslated`.
    std::string text;
    bool isTranslated = false;
    /// The speaker's id among the dialog heroes.
    std::string hero;
    std::string heroEmoji;
    std::string heroBackground;
    HeroPosition heroPosition = HeroPosition::Left;
    HeroAnimationType heroAnimationType = HeroAnimationType::Sprite;
    HeroTransitionAnimation heroAnimation{};
    std::vector<SerTaskAction> actions;

    std::string getTranslatedText() const;
    /// Turns line feeds into blanks, and drops carriage returns and tabs.
    static std::string removeLines(std::string text);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

struct SerDialog {
    std::string id;
    std::string comment;
    std::vector<SerDialogPhrase> phrases;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// A speaker as the dialogs file may describe one. The viewer draws from `MDialogHero` instead.
struct SerDialogHero {
    std::string id;
    std::string heroName;
    std::string defaultImage;
    OrderedMap<std::string, std::string> emojiImages;
    OrderedMap<std::string, std::string> backgroundImages;
    OrderedMap<std::string, DialogBackgroundType> backgroundTypes;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Every dialog of the story.
class SerAllDialogs : public Object {
public:
    const SerDialog* getDialog(const std::string& id) const { return dialogs.find(id); }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    OrderedMap<std::string, SerDialog> dialogs;
    OrderedMap<std::string, SerDialogHero> heroes;
};
