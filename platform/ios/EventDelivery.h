// Delivery of the events file's events as the OS delivers them: touches to the key window's views,
// life-cycle messages to the delegate, rotation questions to the window's view controller, typed
// text to the key window's first responder.
#pragma once

#include <map>

#include "platform/ios/EventsFile.h"

class UIApplication;
class UITouch;
class UIViewController;

namespace ios {

class EventDelivery {
 public:
  explicit EventDelivery(UIApplication* application) : _application(application) {}
  ~EventDelivery();
  EventDelivery(const EventDelivery&) = delete;
  EventDelivery& operator=(const EventDelivery&) = delete;

  // Sends the launch message, then (as the OS does once launching is done) becoming active.
  // Gives what the delegate's launch handler gave.
  bool launch();
  // Quit is not delivered here: it ends the loop.
  void deliver(const Event& event);
  void terminate();

  // The controller that answers for the window: the root view controller, or before iOS 6 the
  // one whose view is the window's first subview.
  UIViewController* windowController() const;

 private:
  void deliverTouches(const Event& event);
  void rotate(int orientation);
  void type(const Event& event);
  void resignActive();
  void becomeActive();

  UIApplication* _application;
  std::map<long, UITouch*> _touches;  // the fingers down, by their ID in the events file
};

}  // namespace ios
