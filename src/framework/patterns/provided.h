#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

/// The implementation of an interface that a lower folder owns and a higher one provides, as when
/// the board's rules ask for a screen. The roof sets each once at start-up (`GameWiring::connect`),
/// and it outlives the resets of the tests' processes.
template <class Interface>
class Provided {
public:
    static void set(Interface& implementation) { implementation_ = &implementation; }

    /// Throws until the roof has set it.
    static Interface& get() {
        if (!implementation_) {
            throw std::logic_error(std::string("Nothing provides ") + typeid(Interface).name());
        }
        return *implementation_;
    }

private:
    static inline Interface* implementation_ = nullptr;
};
