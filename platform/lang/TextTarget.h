// Where a language component writes its texts: the components of its form, by name.
#pragma once

#include <string>

namespace korvo::lang {

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Each returns false when the form has no component of that name that takes the text;
  // the text is then skipped (a derived screen may drop an element of its base).
  virtual bool SetCaption(const std::string& component, const std::string& text) = 0;
  virtual bool SetHint(const std::string& component, const std::string& text) = 0;
};

}  // namespace korvo::lang
