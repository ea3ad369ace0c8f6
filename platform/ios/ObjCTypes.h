// The few Objective-C spellings that the client's code keeps: BOOL, YES, NO, nil and the
// integer types. nil is a constant, not a macro, so that members named nil elsewhere stay untouched.
#pragma once

#include <cstddef>

using BOOL = bool;
constexpr BOOL YES = true;
constexpr BOOL NO = false;
constexpr std::nullptr_t nil = nullptr;
using NSUInteger = size_t;
using NSInteger = ptrdiff_t;
