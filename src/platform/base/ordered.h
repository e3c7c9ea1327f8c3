#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

/// Finds keys by their position in a list. Keys that `std::hash` knows are told apart by a scan of
/// their hashes, which beats a tree or a table at the sizes that the game has; others need only ==.
template <class Key>
class KeyIndex {
public:
    template <class KeyAt>
    std::size_t find(const Key& key, KeyAt keyAt) const {
        const std::size_t hash = hashOf(key);
        const std::size_t* hashes = hashes_.data();
        const std::size_t count = hashes_.size();
        std::size_t i = 0;
        while (i < count && !(hashes[i] == hash && keyAt(i) == key)) {
            ++i;
        }
        return i;
    }
    void append(const Key& key) { hashes_.push_back(hashOf(key)); }
    void erase(std::size_t position) { hashes_.erase(hashes_.begin() + position); }
    void clear() { hashes_.clear(); }

private:
    static std::size_t hashOf(const Key& key) {
        if constexpr (std::is_default_constructible_v<std::hash<Key>>) {
            return std::hash<Key>()(key);
        } else {
            return 0;
        }
    }

    std::vector<std::size_t> hashes_;
};

/// A map that iterates in the order of insertion. As with a vector, adding or erasing an entry
/// invalidates references to the others.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using value_type = Entry;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            set(entry.first, entry.second);
        }
    }

    /// Null when the key is absent.
    const Value* find(const Key& key) const {
        const std::size_t i = positionOf(key);
        return i < size() ? &entries_[i].second : nullptr;
    }
    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    Value valueOr(const Key& key, Value fallback = {}) const {
        const Value* value = find(key);
        return value ? *value : fallback;
    }
    const Value& at(const Key& key) const { return entries_.at(positionOf(key)).second; }
    Value& at(const Key& key) { return entries_.at(positionOf(key)).second; }
    Value& operator[](const Key& key) {
        Value* value = find(key);
        return value ? *value : append(key, Value());
    }

    /// A key that is present keeps its place.
    Value& set(const Key& key, Value value) {
        Value* present = find(key);
        return present ? *present = std::move(value) : append(key, std::move(value));
    }
    bool erase(const Key& key) {
        const std::size_t i = positionOf(key);
        if (i == size()) {
            return false;
        }
        entries_.erase(entries_.begin() + i);
        index_.erase(i);
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// Values may be changed through these, keys may not.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::size_t positionOf(const Key& key) const {
        return index_.find(key, [this](std::size_t i) -> const Key& { return entries_[i].first; });
    }
    Value& append(const Key& key, Value value) {
        index_.append(key);
        return entries_.emplace_back(key, std::move(value)).second;
    }

    std::vector<Entry> entries_;
    KeyIndex<Key> index_;
};

/// A set that iterates in the order of insertion.
template <class Key>
class OrderedSet {
public:
    using value_type = Key;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys) {
        for (const Key& key : keys) {
            insert(key);
        }
    }

    bool contains(const Key& key) const { return positionOf(key) < size(); }
    /// Tells whether the key was new.
    bool insert(const Key& key) {
        if (contains(key)) {
            return false;
        }
        index_.append(key);
        keys_.push_back(key);
        return true;
    }
    bool erase(const Key& key) {
        const std::size_t i = positionOf(key);
        if (i == size()) {
            return false;
        }
        keys_.erase(keys_.begin() + i);
        index_.erase(i);
        return true;
    }
    void clear() {
        keys_.clear();
        index_.clear();
    }

    const std::vector<Key>& items() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    auto begin() const { return keys_.begin(); }
    auto end() const { return keys_.end(); }

    bool operator==(const OrderedSet& other) const { return keys_ == other.keys_; }

private:
    std::size_t positionOf(const Key& key) const {
        return index_.find(key, [this](std::size_t i) -> const Key& { return keys_[i]; });
    }

    std::vector<Key> keys_;
    KeyIndex<Key> index_;
};
