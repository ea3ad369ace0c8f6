// What the kit would let a person hear or notice (a project loaded, a bank file opened, an
// event started, paused, finished or released), handed to a hook that the OS side installs.
#pragma once

#include <initializer_list>
#include <string_view>

namespace FMOD {

// Receives one act: its kind and its fields, from whichever thread acted.
using ActivityHook = void (*)(std::string_view kind, std::initializer_list<std::string_view> fields);

// Installs hook (nullptr removes it). Safe from any thread.
void setActivityHook(ActivityHook hook);
// Hands one act to the hook; nothing happens while none is installed.
void logActivity(std::string_view kind, std::initializer_list<std::string_view> fields);

}  // namespace FMOD
