// Delegate protocols of UIKit that a class may list without implementing any of their
// methods, all of which are optional; nothing here calls them.
#pragma once

class UIAccelerometerDelegate {
 public:
  virtual ~UIAccelerometerDelegate() = default;
};

class UIAlertViewDelegate {
 public:
  virtual ~UIAlertViewDelegate() = default;
};

class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
};
