#include "engine/core/component_index.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"

namespace hh {

namespace {
auto order_key(const Component& c) {
    return std::make_tuple(c.object().id(), c.serial());
}
}  // namespace

ComponentIndex::Belongs& ComponentIndex::belongs_of(const Component& c) {
    Belongs& b = by_own_type_[std::type_index(typeid(c))];
    // Lists made since this type was last seen are asked once, with this component.
    for (; b.checked < lists_.size(); ++b.checked)
        if (lists_[b.checked]->matches(c)) b.lists.push_back(lists_[b.checked]);
    return b;
}

void ComponentIndex::insert_in_order(std::vector<Component*>& found, Component& c) {
    // Components mostly arrive in scene order: at the end.
    if (found.empty() || order_key(*found.back()) < order_key(c)) {
        found.push_back(&c);
        return;
    }
    const auto at = std::lower_bound(
        found.begin(), found.end(), &c,
        [](const Component* a, const Component* b) { return order_key(*a) < order_key(*b); });
    found.insert(at, &c);
}

const std::vector<Component*>& ComponentIndex::of(
    std::type_index type, Matcher matches,
    const std::vector<std::unique_ptr<GameObject>>& objects) {
    auto it = by_query_.find(type);
    if (it != by_query_.end()) return it->second->found;
    auto owned = std::make_unique<List>();
    List& list = *owned;
    list.matches = matches;
    by_query_.emplace(type, std::move(owned));
    lists_.push_back(&list);
    // The one walk over the scene for this type; belongs_of asks the new list too.
    for (const auto& o : objects)
        for (const auto& c : o->components()) {
            const Belongs& b = belongs_of(*c);
            if (!b.lists.empty() && b.lists.back() == &list) list.found.push_back(c.get());
        }
    return list.found;
}

void ComponentIndex::added(Component& c) {
    if (lists_.empty()) return;
    for (List* list : belongs_of(c).lists) insert_in_order(list->found, c);
}

void ComponentIndex::forget(const std::vector<GameObject*>& doomed) {
    std::vector<List*> touched;
    for (const GameObject* o : doomed)
        for (const auto& c : o->components()) {
            const Component& component = *c;  // typeid of a plain reference: no side effects
            auto it = by_own_type_.find(std::type_index(typeid(component)));
            if (it == by_own_type_.end()) continue;
            for (List* list : it->second.lists)
                if (std::find(touched.begin(), touched.end(), list) == touched.end())
                    touched.push_back(list);
        }
    // Every object marked destroyed leaves the scene with DOOMED.
    for (List* list : touched)
        std::erase_if(list->found, [](const Component* c) { return c->object().destroyed(); });
}

}  // namespace hh
