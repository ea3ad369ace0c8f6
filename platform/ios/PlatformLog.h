// The platform log: what the device would show or play to a person (an opened URL, an alert,
// a sound), one line an act, "FRAME KIND FIELD...", so that a headless run can be checked.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ios {

// Starts writing to path (truncated). False, with a message, when it cannot be written.
bool openPlatformLog(const std::string& path, std::string& error);
// False, with a message, when the log that was open lost lines: one that could not be written
// whole, and every line after it, is not in the file.
bool closePlatformLog(std::string& error);
// The loop tick that later lines carry; 0 until the loop's first tick.
void setPlatformLogFrame(long frame);

// Writes one line, whole, from any thread: the frame, the kind, then each field. A field
// that is empty or holds a blank, a quote, a backslash or a control byte is written in double
// quotes with C escapes (\" \\ \n \t \xHH), so that a line splits back into its fields; bytes
// from 0x80 up (UTF-8 text) stay as they are. Nothing happens while no log is open.
void platformLog(std::string_view kind, std::initializer_list<std::string_view> fields = {});

// One field as platformLog writes it (for readers of the log).
std::string platformLogField(std::string_view field);

}  // namespace ios
