#include "platform/ui/Component.h"

#include <algorithm>
#include <exception>
#include <strings.h>

namespace korvo::ui {

ComponentPeer::~ComponentPeer() = default;
void ComponentPeer::Changed(Aspect) {}

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->Insert(this);
}

Component::~Component() {
  DestroyComponents();
  peer_.reset();
  if (owner_) owner_->Remove(this);
}

Component* Component::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Component* component : components_) {
    if (strcasecmp(component->name_.c_str(), name.c_str()) == 0) return component;
  }
  return nullptr;
}

Component* Component::FindComponentDeep(const std::string& name) const {
  if (Component* direct = FindComponent(name)) return direct;
  for (Component* component : components_) {
    if (Component* found = component->FindComponentDeep(name)) return found;
  }
  return nullptr;
}

void Component::Free() {
  if (freeing_) return;
  freeing_ = true;
  struct Delete {
    Component* component;
    ~Delete() { delete component; }
  } deleteAfterwards{this};
  if (std::uncaught_exceptions() > 0) {
    // Freed while another exception unwinds: a second one would end the process.
    try {
      BeforeDestruction();
    } catch (...) {
    }
  } else {
    BeforeDestruction();
  }
  // Owned components and then the peer go while this object is still whole, so a peer can
  // read its component to the end.
  DestroyComponents();
  peer_.reset();
}

void Component::SetPeer(std::unique_ptr<ComponentPeer> peer) { peer_ = std::move(peer); }

void Component::Notify(Aspect aspect) const {
  if (peer_) peer_->Changed(aspect);
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    // Free removes the component from this list through its destructor. A failing destroy
    // handler cannot stop the owner's own destruction.
    try {
      last->Free();
    } catch (...) {
    }
    if (!components_.empty() && components_.back() == last) components_.pop_back();
  }
}

void Component::Remove(Component* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}

}  // namespace korvo::ui
