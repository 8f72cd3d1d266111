// Environment variables, with overrides for tests.
//
// Environment variables, test overrides.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// The variable's value; "" when it is not set.
std::string get_env(std::string_view name);
bool env_is_set(std::string_view name);
// Test hook: value for name (nullopt: treat as unset); clear_env_overrides() ends them.
void set_env_override(std::string_view name, std::optional<std::string> value);
void clear_env_overrides();

}  // namespace base
