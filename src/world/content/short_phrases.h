#pragma once

#include "framework/patterns/manager.h"
#include "world/content/ser_dialogs.h"

/// Things that the heroine may say in one situation. A "/" in a phrase separates its lines.
struct ShortPhraseList {
    /// Translation keys.
    std::vector<std::string> phrases;

    /// One phrase at random, translated; nothing if there are none.
    std::optional<SerDialog> getDialog() const;
};

/// The heroine's small talk, by situation.
class ShortPhrasesHolder : public Singleton<ShortPhrasesHolder> {
public:
    static constexpr char Hero_Welcome_Day1[] = "hero_welcome_day1";
    static constexpr char Hero_Welcome[] = "hero_welcome";
    static constexpr char Hero_Watering[] = "hero_watering";
    static constexpr char Hero_PlayTablet[] = "hero_play_tablet";
    static constexpr char Hero_MakeSelfie[] = "hero_make_selfie";
    static constexpr char Hero_BushesTrees[] = "hero_bushes_trees";
    static constexpr char Hero_Flowers[] = "hero_flowers";
    static constexpr char Hero_Book[] = "hero_book";
    static constexpr char Hero_Fountains[] = "hero_fountains";
    static constexpr char Hero_Bench[] = "hero_bench";
    static constexpr char Hero_Phoning[] = "hero_phoning";
    static constexpr char Hero_Sofas[] = "hero_sofas";
    static constexpr char Hero_Photos[] = "hero_photos";
    static constexpr char Hero_Clocks[] = "hero_clocks";
    static constexpr char Hero_Table[] = "hero_table";

    /// Reads story/short_phrases.json.
    ShortPhrasesHolder();

    const ShortPhraseList* getDialogs(const std::string& id) const;
    void addList(const std::string& id, std::vector<std::string> phrases);

private:
    OrderedMap<std::string, ShortPhraseList> lists_;
};

/// The ids of the tasks that a list has shown.
struct ShownTasksState {
    std::vector<std::string> visibleTasks;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};
