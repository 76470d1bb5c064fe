#pragma once

#include "streaming/runtime/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

/// Counted caches of engine resources. An item is active while someone holds it; after that it is inactive, and is
/// kept for reuse until memory runs short. Main thread only.
///
/// Misuse throws `std::logic_error` and changes nothing. Pointers to values last until their item is destroyed.
class MemoryTracker {
public:
    /// Names a cache of `V` by `K`.
    template <class K, class V>
    struct Handle {
        int id = 0;

        bool operator==(const Handle&) const = default;
    };

    explicit MemoryTracker(const Clock& clock) : m_Clock(clock) {}

    /// The destructor is called for each value that leaves the cache, unless it is replaced.
    template <class K, class V>
    Handle<K, V> CreateCache(std::function<void(const V&)> destructor) {
        m_Caches.emplace(++m_NextId, std::make_shared<Cache<K, V>>(std::move(destructor)));
        return {m_NextId};
    }

    template <class K, class V>
    void DestroyCache(Handle<K, V> handle) {
        Cache<K, V>& cache = Find(handle);
        for (const auto* items : {&cache.ActiveItems, &cache.InactiveItems}) {
            for (const auto& [key, item] : *items)
                cache.Destructor(item.value);
        }
        m_Caches.erase(handle.id);
    }

    /// The key must be new.
    template <class K, class V>
    void AddAndAcquire(Handle<K, V> handle, const K& key, V value) {
        if (ContainsKey(handle, key))
            ThrowDuplicateKey();
        SetAndAcquire(handle, key, std::move(value));
    }

    /// An active item keeps its count; any other becomes inactive as of now.
    template <class K, class V>
    void Set(Handle<K, V> handle, const K& key, V value) {
        Cache<K, V>& cache = Find(handle);
        if (const auto active = cache.ActiveItems.find(key); active != cache.ActiveItems.end())
            active->second.value = std::move(value);
        else
            cache.InactiveItems.insert_or_assign(key, Item<V>{std::move(value), 0, m_Clock.FrameTime()});
    }

    template <class K, class V>
    void SetAndAcquire(Handle<K, V> handle, const K& key, V value) {
        if (Item<V>* item = Find(handle).Acquire(key))
            item->value = std::move(value);
        else
            Find(handle).ActiveItems.emplace(key, Item<V>{std::move(value), 1});
    }

    template <class K, class V>
    bool ContainsKey(Handle<K, V> handle, const K& key) const {
        return TryGetValue(handle, key) != nullptr;
    }

    /// Null for an absent key. The item's state does not change.
    template <class K, class V>
    const V* TryGetValue(Handle<K, V> handle, const K& key) const {
        const Cache<K, V>& cache = Find(handle);
        for (const auto* items : {&cache.ActiveItems, &cache.InactiveItems}) {
            if (const auto found = items->find(key); found != items->end())
                return &found->second.value;
        }
        return nullptr;
    }

    /// Null for an absent key.
    template <class K, class V>
    const V* TryAcquire(Handle<K, V> handle, const K& key) {
        const Item<V>* item = Find(handle).Acquire(key);
        return item ? &item->value : nullptr;
    }

    template <class K, class V>
    const V& Acquire(Handle<K, V> handle, const K& key) {
        const V* value = TryAcquire(handle, key);
        if (!value)
            ThrowMissingKey(key, handle.id);
        return *value;
    }

    /// False when the key is not active.
    template <class K, class V>
    bool TryRelease(Handle<K, V> handle, const K& key) {
        Cache<K, V>& cache = Find(handle);
        const auto active = cache.ActiveItems.find(key);
        if (active == cache.ActiveItems.end())
            return false;
        if (--active->second.count == 0) {
            active->second.releaseTime = m_Clock.FrameTime();
            cache.InactiveItems.insert(cache.ActiveItems.extract(active));
        }
        return true;
    }

    template <class K, class V>
    void Release(Handle<K, V> handle, const K& key) {
        if (!TryRelease(handle, key))
            ThrowMissingKey(key, handle.id);
    }

    /// As `Release`, but the last holder destroys the item.
    template <class K, class V>
    void ReleaseAndDestroy(Handle<K, V> handle, const K& key) {
        Release(handle, key);
        if (const auto unused = Find(handle).InactiveItems.extract(key))
            Find(handle).Destructor(unused.mapped().value);
    }

    template <class K, class V>
    std::vector<V> GetActiveItems(Handle<K, V> handle) const {
        return ValuesOf(Find(handle).ActiveItems);
    }

    template <class K, class V>
    std::vector<V> GetInactiveItems(Handle<K, V> handle) const {
        return ValuesOf(Find(handle).InactiveItems);
    }

    template <class K, class V>
    void ClearInactiveItems(Handle<K, V> handle) {
        ClearInactiveItemsOlderThan(handle, Duration::zero());
    }

    /// Destroys the items that have been inactive for at least that long.
    template <class K, class V>
    void ClearInactiveItemsOlderThan(Handle<K, V> handle, Duration expirationTime) {
        Cache<K, V>& cache = Find(handle);
        std::erase_if(cache.InactiveItems, [&](const auto& entry) {
            const bool expired = m_Clock.FrameTime() - entry.second.releaseTime >= expirationTime;
            if (expired)
                cache.Destructor(entry.second.value);
            return expired;
        });
    }

private:
    template <class V>
    struct Item {
        V value;
        int count = 0;
        Duration releaseTime{};
    };

    template <class K, class V>
    struct Cache {
        explicit Cache(std::function<void(const V&)> destructor) : Destructor(std::move(destructor)) {}

        Item<V>* Acquire(const K& key) {
            auto active = ActiveItems.find(key);
            if (active == ActiveItems.end()) {
                auto inactive = InactiveItems.extract(key);
                if (!inactive)
                    return nullptr;
                active = ActiveItems.insert(std::move(inactive)).position;
            }
            ++active->second.count;
            return &active->second;
        }

        std::function<void(const V&)> Destructor;
        std::unordered_map<K, Item<V>> ActiveItems;
        std::unordered_map<K, Item<V>> InactiveItems;
    };

    template <class K, class V>
    Cache<K, V>& Find(Handle<K, V> handle) const {
        return *static_cast<Cache<K, V>*>(FindCache(handle.id));
    }

    template <class K, class V>
    static std::vector<V> ValuesOf(const std::unordered_map<K, Item<V>>& items) {
        std::vector<V> values;
        values.reserve(items.size());
        for (const auto& [key, item] : items)
            values.push_back(item.value);
        return values;
    }

    /// A key is a text or has a `ToString`.
    template <class K>
    [[noreturn]] static void ThrowMissingKey(const K& key, int id) {
        if constexpr (std::convertible_to<K, std::string>)
            ThrowMissingKeyNamed(key, id);
        else
            ThrowMissingKeyNamed(key.ToString(), id);
    }

    void* FindCache(int id) const;
    [[noreturn]] static void ThrowMissingKeyNamed(const std::string& key, int id);
    [[noreturn]] static void ThrowDuplicateKey();

    const Clock& m_Clock;
    std::map<int, std::shared_ptr<void>> m_Caches;
    int m_NextId = 0;
};

} // namespace Quarn
