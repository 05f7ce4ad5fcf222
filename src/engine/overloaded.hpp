#pragma once

namespace korvel {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded{...}, value).
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

}  // namespace korvel
