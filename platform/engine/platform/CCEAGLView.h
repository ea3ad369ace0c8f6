// The engine's OpenGL ES view: a view whose drawable is an EAGLContext pbuffer of its frame's
// size in pixels, which hands the touches on it to the engine's GL view in pixels. It belongs
// to the engine, which builds on the OS stand-in; the OS sees it only as a UIView.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

#include "platform/ios/EAGLContext.h"
#include "platform/ios/UIView.h"

class EAGLSharegroup;

extern const char* const kEAGLColorFormatRGBA8;
extern const char* const kEAGLColorFormatRGB565;

class CCEAGLView : public UIView {
 public:
  // Autoreleased. The drawable is frame's size times the main screen's scale, always RGBA8 with
  // 24-bit depth and 8-bit stencil here; the formats asked for are kept for those who look.
  // Without an OpenGL ES context there is no way on, and the process ends with status 1.
  static CCEAGLView* viewWithFrame(const CGRect& frame, const char* pixelFormat, GLuint depthFormat,
                                   BOOL preserveBackbuffer, EAGLSharegroup* sharegroup, BOOL multiSampling,
                                   unsigned int numberOfSamples);

  EAGLContext* context() const { return _context; }
  EAGLContext* drawableContext() const override { return _context; }
  const std::string& pixelFormat() const { return _pixelFormat; }
  GLuint depthFormat() const { return _depthFormat; }
  // Size in points.
  int getWidth() const { return static_cast<int>(frame().size.width); }
  int getHeight() const { return static_cast<int>(frame().size.height); }
  void swapBuffers();
  // Frames presented so far.
  long swapCount() const { return _swapCount; }

  // As the first responder it takes the keyboard's typing for the engine's input-method
  // dispatcher, which hands it to the text field attached to the keyboard.
  BOOL canBecomeFirstResponder() const override { return YES; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;

  // A touch on the GL view ends the editing of a native text field over it (an edit box's).
  void touchesBegan(const UITouchList& touches, UIEvent* event) override;
  void touchesMoved(const UITouchList& touches, UIEvent* event) override;
  void touchesEnded(const UITouchList& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

 protected:
  ~CCEAGLView() override;

 private:
  CCEAGLView() = default;
  EAGLContext* _context = nullptr;
  std::string _pixelFormat;
  GLuint _depthFormat = 0;
  long _swapCount = 0;
};
