/*
 * Keeps the tree of objects as raw parent and sibling links, and carries activity, moves, cloning
 * and destruction through it. m_ActiveSelf is an object's own switch and m_Active the result with
 * its ancestors, which RefreshActive passes down. Component calls may alter the tree or the
 * component lists, so the code around them holds Busy guards or Handles, and Scene::Dispose keeps
 * a busy object's memory until a later Settle. DestroyNow has to unlink an object before it hands
 * the family to Dispose.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace Quarn {

SceneObject::SceneObject(Scene& scene, std::string name) : m_Scene(scene), m_Name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Later components may rely on earlier ones, as members do.
    while (!m_Components.empty())
        Release(*m_Components.back());
}

/// Components may add and remove components, their own included, while they are being called.
template <class Action>
void SceneObject::ForEachComponent(Action action) {
    const Busy busy(*this);
    // The index moves on only if the slot still holds the component just called. In a list A, B, C
    // where B removes itself, C slides into slot 1 and is called next. Components added at the end
    // are reached in the same pass.
    for (size_t index = 0; index < m_Components.size();) {
        Component* component = m_Components[index].get();
        const Component::Busy componentBusy(*component);
        action(*component);
        if (index < m_Components.size() && m_Components[index].get() == component)
            ++index;
    }
}

std::string_view SceneObject::Tag() const {
    // The view stays valid when later tags are added, because a deque does not move its strings
    // when it grows at the end.
    return m_Scene.m_Tags[m_Tag];
}

void SceneObject::SetTag(std::string_view tag) {
    m_Tag = static_cast<uint16_t>(Scene::Intern(m_Scene.m_Tags, tag));
}

void SceneObject::SetLayer(Layer layer) {
    if (layer < 0 || layer >= k_LayerCount)
        throw std::out_of_range("There is no layer " + std::to_string(layer));
    if (layer == m_Layer)
        return;
    m_Layer = static_cast<uint8_t>(layer);
    Notify(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    if (active == m_ActiveSelf)
        return;
    const Busy busy(*this);
    m_ActiveSelf = active;
    RefreshActive();
    // RefreshActive may have led to this object's destruction; Dispose then cleared m_Parent, and
    // the guard above kept the memory readable.
    if (m_Parent)
        m_Parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::RefreshActive() {
    const bool active = m_ActiveSelf && m_Parent && m_Parent->m_Active;
    if (active == m_Active)
        return;

    const auto tell = [](SceneObject& object) {
        object.ForEachComponent([&object](Component& component) {
            if (!object.m_Active)
                component.StopRoutines();
            component.RefreshLive();
        });
    };
    m_Active = active;
    if (!m_FirstChild) {
        tell(*this);
        return;
    }

    // Every flag is right before any component hears of it, so a parent can start routines on its children.
    std::vector<Handle<SceneObject>> changed{*this};
    // The walk meets parents before children, so the parent's m_Active is already up to date at
    // each step.
    for (auto* object = m_FirstChild; object; object = object->NextInWalk(*this, Inactive::Include)) {
        const bool inherited = object->m_ActiveSelf && object->m_Parent->m_Active;
        if (std::exchange(object->m_Active, inherited) != inherited && !object->m_Components.empty())
            changed.emplace_back(object);
    }
    for (const auto& object : changed) {
        if (object)
            tell(*object);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto& child = *new SceneObject(m_Scene, std::move(name));
    child.m_Active = m_Active;
    // A child made while its parent is being destroyed is dying from birth; Dispose walks the tree
    // again and takes it along.
    child.m_Dying = m_Dying;
    child.Link(*this, nullptr);
    ++m_Scene.m_ObjectCount;
    Notify(&Component::OnChildrenChanged);
    return child;
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    // A clone placed below its source would be met by the loop over the source's children and
    // copied in turn.
    if (parent && parent->IsWithin(*this))
        throw std::invalid_argument("\"" + m_Name + "\" cannot be cloned into itself");
    SceneObject& clone = parent ? parent->CreateChild(m_Name) : m_Scene.Create(m_Name);
    CopyContentTo(clone);
    return clone;
}

void SceneObject::CopyContentTo(SceneObject& clone) const {
    clone.m_Local = m_Local;
    clone.m_Tag = m_Tag;
    clone.m_Layer = m_Layer;
    clone.m_IsSpace = m_IsSpace;
    // Set before the components are added, so that those of an inactive object do not come to life
    // first.
    clone.SetActive(m_ActiveSelf);
    clone.m_Components.reserve(m_Components.size());
    for (const auto& component : m_Components) {
        const size_t count = clone.m_Components.size();
        component->CopyTo(clone);
        // CopyTo may add nothing, and then the last component is a different one or there is none.
        if (clone.m_Components.size() > count)
            clone.m_Components.back()->SetEnabled(component->IsEnabled());
    }
    for (const SceneObject& child : Children())
        child.CopyContentTo(clone.CreateChild(child.m_Name));
}

void SceneObject::Destroy() {
    m_Scene.m_DoomedObjects.emplace_back(*this);
}

void SceneObject::DestroyNow() {
    if (m_Dying)
        return;
    std::vector<SceneObject*> family;
    Visit([&family](SceneObject& object) {
        object.m_Dying = true;
        family.push_back(&object);
    });
    // Raised for the whole family first, so that if a Retire call destroys an ancestor, Dispose
    // parks these objects and the pointers in the family list stay valid.
    for (SceneObject* object : family)
        ++object->m_BusyCount;
    for (SceneObject* object : family)
        object->ForEachComponent([](Component& component) { component.Retire(); });
    for (SceneObject* object : family)
        --object->m_BusyCount;

    // An ancestor destroyed by one of those calls has already taken this family with it.
    if (!m_Parent)
        return;
    // Dispose may free this object, so afterwards only the local handle is used.
    const Handle<SceneObject> parent(m_Parent);
    Unlink();
    m_Scene.Dispose(*this);
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::DestroyChildrenNow() {
    const Busy busy(*this);
    std::vector<Handle<SceneObject>> children;
    for (SceneObject* child = m_LastChild; child; child = child->m_Previous)
        children.emplace_back(child);
    for (const auto& child : children) {
        if (child)
            child->DestroyNow();
    }
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    SceneObject& target = parent ? *parent : *m_Scene.m_Top;
    if (m_Dying || target.m_Dying || &target == m_Parent)
        return;
    if (target.IsWithin(*this))
        throw std::invalid_argument("\"" + m_Name + "\" cannot become its own descendant");

    // Must come before Unlink, as the world placement depends on the old parent.
    if (keep == Keep::World) {
        const Quat rotation = glm::conjugate(target.Rotation()) * Rotation();
        const Mat4 local = target.WorldToLocal() * LocalToWorld();
        // Taking the rotation out of the local matrix leaves the scale on its diagonal. An
        // unrotated object at x = 5 with scale 1, moved under an unrotated parent at x = 3 with
        // scale 2, gets local x = 1 and scale 0.5. Skew, which the three parts cannot hold, is
        // dropped.
        const Mat3 unrotated = glm::transpose(Mat3(Placement{.rotation = rotation}.ToMatrix())) * Mat3(local);
        m_Local = {Vec3(local[3]), Normalized(rotation), {unrotated[0].x, unrotated[1].y, unrotated[2].z}};
    }
    SceneObject& former = *m_Parent;
    const Busy busy(*this);
    const Busy formerBusy(former);
    const Busy targetBusy(target);
    Unlink();
    Link(target, nullptr);
    MarkMoved();
    RefreshActive();
    Notify(&Component::OnParentChanged);
    former.Notify(&Component::OnChildrenChanged);
    target.Notify(&Component::OnChildrenChanged);
}

// An object counts as within itself, which makes SetParent and Clone refuse the object as its own
// target.
bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    const SceneObject* object = this;
    while (object && object != &ancestor)
        object = object->m_Parent;
    return object != nullptr;
}

SceneObject* SceneObject::ChildAt(int index) const {
    SceneObject* child = index < 0 ? nullptr : m_FirstChild;
    for (; child && index > 0; --index)
        child = child->m_Next;
    return child;
}

int SceneObject::SiblingIndex() const {
    int index = 0;
    for (const SceneObject* sibling = m_Previous; sibling; sibling = sibling->m_Previous)
        ++index;
    return index;
}

void SceneObject::SetSiblingIndex(int index) {
    if (m_Dying)
        return;
    SceneObject& parent = *m_Parent;
    const SceneObject* formerNext = m_Next;
    Unlink();
    // With this object unlinked, the index counts the other siblings: A moved to 1 in A, B, C goes
    // before C and gives B, A, C. An index past the end appends, and a negative one goes first.
    Link(parent, index >= parent.m_ChildCount ? nullptr : parent.ChildAt(std::max(index, 0)));
    if (m_Next == formerNext)
        return;
    const Busy parentBusy(parent);
    Notify(&Component::OnParentChanged);
    parent.Notify(&Component::OnChildrenChanged);
}

SceneObject* SceneObject::FindDescendant(std::string_view name, Inactive inactive) const {
    SceneObject* object = NextInWalk(*this, inactive);
    while (object && object->m_Name != name)
        object = object->NextInWalk(*this, inactive);
    return object;
}

SceneObject& SceneObject::TakeAdopter() {
    if (!s_Adopter)
        throw std::logic_error("Components are made by SceneObject::Add");
    // Reading the slot empties it, so one adopter serves a single call.
    return *std::exchange(s_Adopter, nullptr);
}

void SceneObject::Adopt(std::unique_ptr<Component> component, uint8_t calls) {
    Component& adopted = *m_Components.emplace_back(std::move(component));
    adopted.m_FrameCalls = calls;
    adopted.m_Adopted = !m_Dying;
    adopted.RefreshLive();
}

// Takes the component off the list before it can be destroyed and hands ownership to the caller;
// null if it is not on this object.
std::unique_ptr<Component> SceneObject::Release(Component& component) {
    const auto found = std::ranges::find(m_Components, &component, &std::unique_ptr<Component>::get);
    if (found == m_Components.end())
        return nullptr;
    auto released = std::move(*found);
    m_Components.erase(found);
    return released;
}

void SceneObject::Notify(Component::LifecycleCall call) {
    ForEachComponent([call](Component& component) {
        if (!component.m_Retired)
            component.InvokeGuarded(call);
    });
}

bool SceneObject::IsBusy() const {
    return m_BusyCount > 0 || std::ranges::any_of(m_Components, [](const auto& c) { return c->m_BusyCount > 0; });
}

// Expects an object that is in no list; the sibling to go before must be a child of the parent, or
// null to append.
void SceneObject::Link(SceneObject& parent, SceneObject* before) {
    m_Parent = &parent;
    m_Next = before;
    m_Previous = before ? before->m_Previous : parent.m_LastChild;
    (m_Previous ? m_Previous->m_Next : parent.m_FirstChild) = this;
    (m_Next ? m_Next->m_Previous : parent.m_LastChild) = this;
    ++parent.m_ChildCount;
}

void SceneObject::Unlink() {
    (m_Previous ? m_Previous->m_Next : m_Parent->m_FirstChild) = m_Next;
    (m_Next ? m_Next->m_Previous : m_Parent->m_LastChild) = m_Previous;
    --m_Parent->m_ChildCount;
    m_Parent = m_Next = m_Previous = nullptr;
}

SceneObject* SceneObject::FirstInWalk(Inactive inactive) const {
    return Passes(inactive) ? const_cast<SceneObject*>(this) : nullptr;
}

// Goes depth first, parents before children, without a stack. Below a top with A, its child A1,
// and B, the order is A, A1, B, null.
SceneObject* SceneObject::NextInWalk(const SceneObject& top, Inactive inactive) const {
    const SceneObject* at = this;
    SceneObject* next = m_FirstChild;
    while (!next || !next->Passes(inactive)) {
        // An object that does not pass becomes the point to go on from, so its children are
        // skipped along with it and its next sibling is tried.
        if (next)
            at = next;
        while (at != &top && !at->m_Next)
            at = at->m_Parent;
        if (at == &top)
            return nullptr;
        next = at->m_Next;
    }
    return next;
}

} // namespace Quarn
