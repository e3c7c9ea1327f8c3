#pragma once

#include "core/json/json.h"

#include <functional>
#include <string>
#include <string_view>

/// A key of the `state` that scripts print and test. Defining one anywhere in this program adds it:
///
///     const StateKey coins{"coins", [] { return CoinsManager::Instance().balance(); }};
///
/// The function may return anything that JSON can hold. It is asked only once the game has loaded,
/// unless the key says `When::Always`; before that the key is null.
class StateKey {
public:
    enum class When { Loaded, Always };

    template <class F>
    StateKey(std::string name, F read, When when = When::Loaded)
        : name_(std::move(name)), read_([read] { return JSONType::of(read()); }), when_(when) {
        enlist();
    }
    StateKey(const StateKey&) = delete;

    const std::string& name() const { return name_; }
    JSONType read() const;

private:
    void enlist() const;

    std::string name_;
    std::function<JSONType()> read_;
    When when_;
};

/// What the game is like now.
namespace GameState {

JSONObject all();
/// The value at a dotted path, in which a list has `count` and the indexes of its elements. Null
/// where the path leads nowhere; an unknown first key throws.
JSONType at(std::string_view path);
/// Whether the player's record and the managers are there to be asked.
bool isLoaded();

} // namespace GameState
