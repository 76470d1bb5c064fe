#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Quarn {

class Scene;

/// Whether a search looks at inactive objects too.
enum class Inactive { Skip, Include };

/// What stays the same when an object changes parent.
enum class Keep { Local, World };

/// A named node of the scene tree, with a transform and components. The scene owns it; others hold a `Handle`.
class SceneObject final : public Trackable {
public:
    class ChildRange;

    Scene& GetScene() const { return m_Scene; }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::string_view Tag() const;
    void SetTag(std::string_view tag);
    Layer GetLayer() const { return m_Layer; }
    void SetLayer(Layer layer);

    /// The object's own flag.
    bool IsActiveSelf() const { return m_ActiveSelf; }
    /// True when the object and all its ancestors are switched on.
    bool IsActive() const { return m_Active; }
    void SetActive(bool active);
    /// Several parties may want the object switched off, each with a bit of its own: its flag is on while none does.
    /// The bits are kept in the object, not in a component of their own, because streaming shows and hides thousands
    /// of objects a frame. A copy starts with none.
    void SetSwitchedOffBy(std::uint8_t party, bool off) {
        m_SwitchedOffBy = static_cast<std::uint8_t>(off ? m_SwitchedOffBy | party : m_SwitchedOffBy & ~party);
        SetActive(m_SwitchedOffBy == 0);
    }

    // Lifetime

    SceneObject& CreateChild(std::string name);
    /// A deep copy, as the last child of `parent` (or at the top), with the same local transform.
    SceneObject& Clone(SceneObject* parent) const;
    /// Destroys the object and its descendants at the end of the frame.
    void Destroy();
    /// Destroys them at once. That is safe inside their lifecycle calls and routines, but not in their event handlers.
    void DestroyNow();
    void DestroyChildrenNow();

    // The tree

    /// None at the top of the scene.
    SceneObject* Parent() const { return m_Parent && m_Parent->m_Parent ? m_Parent : nullptr; }
    /// Makes this the last child of `parent`, or a top object.
    void SetParent(SceneObject* parent, Keep keep = Keep::Local);
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;

    /// In order. The loop's body may detach or destroy the child it is at, but no other.
    ChildRange Children() const;
    int ChildCount() const { return m_ChildCount; }
    SceneObject* FirstChild() const { return m_FirstChild; }
    SceneObject* LastChild() const { return m_LastChild; }
    SceneObject* NextSibling() const { return m_Next; }
    SceneObject* PreviousSibling() const { return m_Previous; }
    /// These three walk the siblings. An index out of range gives none, or the nearer end.
    SceneObject* ChildAt(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The first descendant of that name, depth first.
    SceneObject* FindDescendant(std::string_view name, Inactive inactive = Inactive::Include) const;

    /// Visits this object and its descendants, parents first. The visitor must not change the tree.
    template <class Visitor>
    void Visit(Visitor&& visit, Inactive inactive = Inactive::Include) {
        for (SceneObject* object = FirstInWalk(inactive); object; object = object->NextInWalk(*this, inactive))
            visit(*object);
    }

    // Transform

    const Placement& Local() const { return m_Local; }
    const Vec3& LocalPosition() const { return m_Local.position; }
    const Quat& LocalRotation() const { return m_Local.rotation; }
    const Vec3& LocalScale() const { return m_Local.scale; }
    void SetLocal(const Placement& local);
    void SetLocalPosition(const Vec3& position) { SetLocal({position, m_Local.rotation, m_Local.scale}); }
    void SetLocalRotation(const Quat& rotation) { SetLocal({m_Local.position, Normalized(rotation), m_Local.scale}); }
    void SetLocalScale(const Vec3& scale) { SetLocal({m_Local.position, m_Local.rotation, scale}); }

    /// These are in world space.
    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    /// Exact unless a non-uniform scale lies above a rotation.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * k_Right; }
    Vec3 Up() const { return Rotation() * k_Up; }
    Vec3 Forward() const { return Rotation() * k_Forward; }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Vec3& position, const Quat& rotation);
    /// Keeps the old rotation when the target is where the object is.
    void LookAt(const Vec3& target, const Vec3& up = k_Up);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 PointToWorld(const Vec3& point) const { return TransformPoint(LocalToWorld(), point); }
    Vec3 PointToLocal(const Vec3& point) const { return TransformPoint(WorldToLocal(), point); }

    /// Makes this object a space: its descendants keep their matrices relative to it, so moving it costs the same
    /// however many they are, and they hear no `OnMoved` for it.
    void MakeSpace();
    bool IsSpace() const { return m_IsSpace; }
    /// The nearest ancestor that is a space; none stands for the world.
    SceneObject* Space() const;
    /// From this object's coordinates to those of its `Space`.
    const Mat4& SpaceMatrix() const;

    // Components. `T` may be a base class or an interface.

    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        s_Adopter = this;
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Adopt(std::move(component), Component::CallsOverriddenBy<T>());
        return added;
    }

    template <class T>
    T* Find() const {
        for (const auto& component : m_Components) {
            if (T* found = As<T>(component.get()))
                return found;
        }
        return nullptr;
    }

    /// Throws `MissingObjectError` if there is none.
    template <class T>
    T& Get() const {
        if (T* found = Find<T>())
            return *found;
        throw MissingObjectError("\"" + m_Name + "\" lacks a component that is needed");
    }

    template <class T>
    T& FindOrAdd() {
        T* found = Find<T>();
        return found ? *found : Add<T>();
    }

    /// The searches up and down the tree start with this object itself.
    template <class T>
    T* FindInParents(Inactive inactive = Inactive::Skip) const {
        for (const SceneObject* object = this; object; object = object->m_Parent) {
            if (T* found = object->Passes(inactive) ? object->Find<T>() : nullptr)
                return found;
        }
        return nullptr;
    }

    template <class T>
    T* FindInChildren(Inactive inactive = Inactive::Skip) const {
        for (SceneObject* object = FirstInWalk(inactive); object; object = object->NextInWalk(*this, inactive)) {
            if (T* found = object->Find<T>())
                return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        for (SceneObject* object = FirstInWalk(inactive); object; object = object->NextInWalk(*this, inactive)) {
            for (const auto& component : object->m_Components) {
                if (T* found = As<T>(component.get()))
                    all.push_back(found);
            }
        }
        return all;
    }

    /// In the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Component;
    friend class Scene;
    friend struct std::default_delete<SceneObject>;

    /// Keeps an object's memory in place while it is calling out to components.
    class Busy {
    public:
        explicit Busy(SceneObject& object) : m_Object(object) { ++object.m_BusyCount; }
        Busy(const Busy&) = delete;
        ~Busy() { --m_Object.m_BusyCount; }

    private:
        SceneObject& m_Object;
    };

    SceneObject(Scene& scene, std::string name);
    ~SceneObject();

    /// A component of a final class is that class exactly, which is quicker to tell than a cast through the
    /// hierarchy; streamed models look up their components by such classes many thousand times a frame.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T> && std::derived_from<T, Component>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    static SceneObject& TakeAdopter();
    void Adopt(std::unique_ptr<Component> component, uint8_t calls);
    std::unique_ptr<Component> Release(Component& component);
    template <class Action>
    void ForEachComponent(Action action);
    void Notify(Component::LifecycleCall call);
    bool IsBusy() const;

    void Link(SceneObject& parent, SceneObject* before);
    void Unlink();
    void RefreshActive();
    void CopyContentTo(SceneObject& clone) const;
    void MarkMoved();
    void RefreshMatrix() const;

    bool Passes(Inactive inactive) const { return m_Active || inactive == Inactive::Include; }
    SceneObject* FirstInWalk(Inactive inactive) const;
    SceneObject* NextInWalk(const SceneObject& top, Inactive inactive) const;

    /// Tells the constructor of `Component` which object it is being added to.
    static inline SceneObject* s_Adopter = nullptr;

    Scene& m_Scene;
    std::string m_Name;
    std::vector<std::unique_ptr<Component>> m_Components;
    SceneObject* m_Parent = nullptr;
    SceneObject* m_FirstChild = nullptr;
    SceneObject* m_LastChild = nullptr;
    SceneObject* m_Next = nullptr;
    SceneObject* m_Previous = nullptr;
    mutable SceneObject* m_Space = nullptr;
    mutable Mat4 m_SpaceMatrix{1.0f};
    Placement m_Local;
    int m_ChildCount = 0;
    uint16_t m_BusyCount = 0;
    uint16_t m_Tag = 0;
    uint8_t m_Layer = k_DefaultLayer;
    std::uint8_t m_SwitchedOffBy = 0;
    bool m_ActiveSelf = true;
    bool m_Active = true;
    bool m_IsSpace = false;
    bool m_Dying = false;
    mutable bool m_MatrixStale = true;
};

class SceneObject::ChildRange {
public:
    explicit ChildRange(SceneObject* first) : m_At(first), m_Next(first ? first->m_Next : nullptr) {}

    ChildRange begin() const { return *this; }
    std::nullptr_t end() const { return nullptr; }
    SceneObject& operator*() const { return *m_At; }
    ChildRange& operator++() { return *this = ChildRange(m_Next); }
    bool operator==(std::nullptr_t) const { return m_At == nullptr; }

private:
    SceneObject* m_At;
    SceneObject* m_Next;
};

inline SceneObject::ChildRange SceneObject::Children() const {
    return ChildRange(m_FirstChild);
}

} // namespace Quarn
