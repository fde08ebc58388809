// PathComponent.hpp - the one check for a name taken from data (a device or
// preference identifier, a bundle, module, resource or localisation name)
// before it becomes a single path component: joined to a folder it must
// name an entry of that folder, never the folder itself, its parent or a
// deeper path, and a NUL would cut the path short at the system call.
#pragma once

#include <string_view>

namespace path_component {

template <class Char>
constexpr bool isSafe(std::basic_string_view<Char> name) noexcept {
    constexpr Char kDot = Char('.');
    if (name.empty()) return false;
    if (name.size() == 1 && name[0] == kDot) return false;
    if (name.size() == 2 && name[0] == kDot && name[1] == kDot) return false;
    for (Char c : name) {
        if (c == Char('/') || c == Char('\0')) return false;
    }
    return true;
}

constexpr bool isSafe(std::string_view name) noexcept { return isSafe<char>(name); }
constexpr bool isSafe(std::u16string_view name) noexcept { return isSafe<char16_t>(name); }

}  // namespace path_component
