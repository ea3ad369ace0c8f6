// The scripts' regular-expression service: one process-wide helper in front of the
// platform's engine, created on first use and kept until the process ends.
#pragma once

class QorRegexImpl;

class QorRegexHelper {
 public:
  static QorRegexHelper* getInstance();
  virtual ~QorRegexHelper();
  // The pattern's number, or -1 when it does not compile.
  int compileReg(const char* pattern);
  bool matchReg(int index, const char* text);

 private:
  explicit QorRegexHelper(QorRegexImpl* impl) : _impl(impl) {}
  QorRegexImpl* _impl;
};
