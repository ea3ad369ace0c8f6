// The regular-expression engine interface; its destructor anchors the interface here.
#include "client/QorRegexImpl.h"

QorRegexImpl::~QorRegexImpl() = default;
