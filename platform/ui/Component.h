// Component: the root of the model. A component has a name and an owner; the owner destroys
// the components it owns, last created first. Owned components live on the heap (create them
// with Create<T>); a component without owner belongs to whoever created it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/common/Export.h"
#include "platform/ui/Peer.h"

namespace korvo::ui {

// How a driver renders a component. Each model class reports its own kind; a screen's derived
// class keeps its base's kind, so a driver's peer for a kind serves every class derived from it.
enum class Kind {
  NonVisual,
  Form,
  Panel,
  Label,
  Bevel,
  Image,
  SpeedButton,
  ToolButton,
  ToolBar,
  Edit,
  Memo,
  CheckBox,
  RadioButton,
  ComboBox,
  PopupMenu,
  MenuItem,
  DBEdit,
  DBMemo,
  DBComboBox,
  DBLookupComboBox,
  DBGrid,
  DBCtrlGrid,
  DBNavigator,
  Custom,  // a control of another platform part (e.g. the grid pack); drivers cast to it
};

class KORVO_API Component {
 public:
  explicit Component(Component* owner = nullptr);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name as the screens test it ("TSpeedButton", "TDBGrid", ...). A derived class
  // that is a kind of its own overrides it.
  virtual std::string ClassName() const { return "TComponent"; }
  virtual Kind GetKind() const { return Kind::NonVisual; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }

  // Owned components in creation order.
  const std::vector<Component*>& Components() const { return components_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // A directly owned component by name (case-insensitive), or nullptr.
  Component* FindComponent(const std::string& name) const;
  // Searches owned components and what they own in turn.
  Component* FindComponentDeep(const std::string& name) const;

  // Runs once, before the destructor chain starts, while the most-derived object is whole:
  // a form fires its destroy event here. Owners call it before deleting an owned component.
  virtual void BeforeDestruction() {}
  // BeforeDestruction, then delete. For heap components only.
  void Free();

  ComponentPeer* Peer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<ComponentPeer> peer);
  // Tells the peer, if any, that an aspect changed.
  void Notify(Aspect aspect) const;

 protected:
  // Destroys the owned components, last first. Destructors of visual classes call it before
  // dropping their own peer, so children's peers go before their parent's.
  void DestroyComponents();
  void DropPeer() { peer_.reset(); }

 private:
  void Insert(Component* component) { components_.push_back(component); }
  void Remove(Component* component);

  std::string name_;
  Component* owner_ = nullptr;
  std::vector<Component*> components_;
  std::unique_ptr<ComponentPeer> peer_;
  bool freeing_ = false;
};

// Creates a component of type T owned by owner and named name.
template <class T, class... Args>
T* Create(Component* owner, std::string name, Args&&... args) {
  auto* component = new T(owner, std::forward<Args>(args)...);
  component->SetName(std::move(name));
  return component;
}

}  // namespace korvo::ui
