// The events file, in which the user and the OS act: one event a line, "FRAME KIND ARGS",
// checked as a whole so that it only asks for what the device could do.
#pragma once

#include <string>
#include <vector>

namespace ios {

enum class EventKind {
  TouchBegan, TouchMoved, TouchEnded, TouchCancelled,
  ResignActive, BecomeActive, Background, Foreground,
  MemoryWarning, Rotate, Quit,
  TextInput, TextDelete,
};

struct TouchPoint {
  long id = 0;
  double x = 0;  // screen points, origin top left
  double y = 0;
};

struct Event {
  long frame = 0;  // the loop tick before whose display links the event arrives
  EventKind kind = EventKind::Quit;
  std::vector<TouchPoint> touches;  // touch kinds only
  int orientation = 0;              // rotate only: the interface orientation's number
  std::string text;                 // text-input only: what is typed, UTF-8
};

// Reads the events of text, in order. Frames never go back; a finger goes down before it moves
// and lifts; touches need an active application, and it cannot resign with fingers down; it does
// not rotate in the background; the life-cycle kinds come in the order the OS gives them
// (resign-active from active, become-active from inactive, background from active or inactive,
// foreground from the background); typing needs an active application too. A text-input
// line types the rest of its line after one blank, '#' included. A refused line gives false and "line N: what is wrong".
bool parseEvents(const std::string& text, std::vector<Event>& events, std::string& error);
// The same for a file; the message then names the file too.
bool loadEventsFile(const std::string& path, std::vector<Event>& events, std::string& error);

}  // namespace ios
