// An event slot: at most one handler, which can be read, cleared and put back. Screens detach a
// handler for a while (the detail screen's read-only mode parks its show handler) and restore
// it later, so the slot hands out the handler itself, not a connection id.
#pragma once

#include <functional>
#include <utility>

namespace korvo::ui {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;

  // Binds a member function; a virtual one resolves on the most-derived class, which is how a
  // derived screen replaces a base handler of the same name.
  template <class T, class Base>
  void Bind(T* object, void (Base::*method)(Args...)) {
    handler_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
  }

  Event& operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  void Set(Handler handler) { handler_ = std::move(handler); }
  const Handler& Get() const { return handler_; }
  void Clear() { handler_ = nullptr; }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Runs the handler, if any. Exceptions pass to the caller (the application's dispatcher).
  void operator()(Args... args) const {
    if (handler_) {
      Handler keep = handler_;  // the handler may reassign this very slot while it runs
      keep(std::forward<Args>(args)...);
    }
  }

 private:
  Handler handler_;
};

}  // namespace korvo::ui
