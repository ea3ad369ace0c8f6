// The regular-expression engine interface behind QorRegexHelper: patterns compiled into a
// numbered list that lives as long as the process, and texts tested against them by number.
#pragma once

class QorRegexImpl {
 public:
  virtual ~QorRegexImpl();
  // The pattern's number, counted from 0 in compile order; -1 when it does not compile.
  virtual int compileReg(const char* pattern) = 0;
  // Whether the pattern of that number matches somewhere in text; false for unknown numbers.
  virtual bool matchReg(int index, const char* text) = 0;
};
