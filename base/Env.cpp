/*
 * Looks a name up among the overrides first and then in the process environment, one path shared
 * by both queries.
 */
#include "base/Env.h"

#include <cstdlib>
#include <map>

namespace base {
namespace {

std::map<std::string, std::optional<std::string>, std::less<>>& overrides() {
    static std::map<std::string, std::optional<std::string>, std::less<>> m;
    return m;
}

std::optional<std::string> lookup(std::string_view name) {
    auto& m = overrides();
    // An entry holding nullopt also ends the search here, so it hides a variable the real
    // environment has.
    if (auto it = m.find(name); it != m.end()) return it->second;
    // getenv needs a null-terminated string, which a string_view does not promise.
    const std::string key(name);
    if (const char* v = std::getenv(key.c_str())) return std::string(v);
    return std::nullopt;
}

}  // namespace

std::string get_env(std::string_view name) { return lookup(name).value_or(std::string()); }

bool env_is_set(std::string_view name) { return lookup(name).has_value(); }

void set_env_override(std::string_view name, std::optional<std::string> value) {
    overrides()[std::string(name)] = std::move(value);
}

void clear_env_overrides() { overrides().clear(); }

}  // namespace base
