#pragma once

#include <cstdint>

namespace EventTables {

/// A constant of the game whose value is a figure of one of the tables, read when first asked:
/// `static constexpr EventTables::Figure<int> TICKETS_COUNT{"energy_lottery", "ticketsInASet"};`
/// reads like the number that it stands for. A key that the file lacks is a `ContentError`.
template <class T>
class Figure {
public:
    constexpr Figure(const char* file, const char* key) : file_(file), key_(key) {}

    T value() const;
    operator T() const { return value(); }

private:
    const char* file_;
    const char* key_;
};

extern template class Figure<int>;
extern template class Figure<std::int64_t>;
extern template class Figure<float>;

} // namespace EventTables
