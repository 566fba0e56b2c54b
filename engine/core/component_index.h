#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hh {

class Component;
class GameObject;

// The components of one scene by the type they are looked up as, so a look-up by type costs
// what it finds. A list is made the first time its type is asked for and kept up to date as
// components come and go; each list is in scene order (objects in creation order, then the
// components of each in the order they were added), as a walk over the scene would give.
class ComponentIndex {
  public:
    using Matcher = bool (*)(const Component&);

    // Every component that MATCHES says is a TYPE, destroyed and inactive ones included.
    // OBJECTS is the scene, read only the first time TYPE is asked for.
    const std::vector<Component*>& of(std::type_index type, Matcher matches,
                                      const std::vector<std::unique_ptr<GameObject>>& objects);
    template <class T>
    const std::vector<Component*>& of(const std::vector<std::unique_ptr<GameObject>>& objects) {
        return of(std::type_index(typeid(T)), &is_a<T>, objects);
    }

    void added(Component& c);
    // Drops the components of the objects in DOOMED, which are all the objects marked
    // destroyed, before they are deleted.
    void forget(const std::vector<GameObject*>& doomed);

  private:
    template <class T>
    static bool is_a(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    struct List {
        Matcher matches;
        std::vector<Component*> found;
    };
    // For a component's own type: the lists it belongs to, out of the first CHECKED lists made.
    struct Belongs {
        std::vector<List*> lists;
        size_t checked = 0;
    };
    Belongs& belongs_of(const Component& c);
    static void insert_in_order(std::vector<Component*>& found, Component& c);

    std::unordered_map<std::type_index, std::unique_ptr<List>> by_query_;
    std::vector<List*> lists_;  // in the order they were made
    std::unordered_map<std::type_index, Belongs> by_own_type_;
};

}  // namespace hh
