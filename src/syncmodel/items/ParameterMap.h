/*
 * Implements a small map on a sorted vector. Lookups and insertions share one binary search,
 * LowerBound, and emplace is the way in for new entries, so names stay sorted and unique. An
 * insertion shifts the entries behind it and may move the whole block, so iterators and references
 * don't outlive it.
 */
#pragma once

#include "syncmodel/items/SyncParameter.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quarn {

/// An object's parameters sorted by name, in one block: a model holds tens of thousands of these, each of about ten
/// parameters, and a tree's node per parameter cost a third again as much.
class ParameterMap {
public:
    using value_type = std::pair<std::string, SyncParameter>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<value_type> parameters) { Assign(parameters); }
    ParameterMap& operator=(std::initializer_list<value_type> parameters) {
        // The old entries must go first, or they would win over new ones of the same name.
        m_Parameters.clear();
        Assign(parameters);
        return *this;
    }

    /// The first of equal names stays, as in a map.
    std::pair<iterator, bool> emplace(std::string name, SyncParameter parameter) {
        const auto place = LowerBound(name);
        if (place != m_Parameters.end() && place->first == name)
            return {place, false};
        return {m_Parameters.emplace(place, std::move(name), std::move(parameter)), true};
    }
    // A missing name is added with a default parameter, so reading this way can grow the map. Use
    // find or at for a plain lookup.
    SyncParameter& operator[](std::string_view name) { return emplace(std::string(name), {}).first->second; }

    iterator find(std::string_view name) {
        const auto place = LowerBound(name);
        return place != m_Parameters.end() && place->first == name ? place : m_Parameters.end();
    }
    // The cast is harmless because the other overload changes nothing, and the result becomes a
    // const_iterator.
    const_iterator find(std::string_view name) const { return const_cast<ParameterMap&>(*this).find(name); }
    bool contains(std::string_view name) const { return find(name) != end(); }
    const SyncParameter& at(std::string_view name) const {
        const auto found = find(name);
        if (found == end())
            throw std::out_of_range("No parameter " + std::string(name));
        return found->second;
    }

    void reserve(std::size_t count) { m_Parameters.reserve(count); }
    std::size_t size() const { return m_Parameters.size(); }
    bool empty() const { return m_Parameters.empty(); }
    // Callers may change a parameter through this but not its name, since the search relies on the
    // order.
    iterator begin() { return m_Parameters.begin(); }
    iterator end() { return m_Parameters.end(); }
    const_iterator begin() const { return m_Parameters.begin(); }
    const_iterator end() const { return m_Parameters.end(); }

    // Sorting makes this independent of the order in which parameters were added.
    bool operator==(const ParameterMap&) const = default;

private:
    // Finds the first entry whose name is not less than the given one. With "Area" and "Level"
    // stored, "Height" leads to "Level", so callers still have to compare the name and check for
    // the end.
    iterator LowerBound(std::string_view name) {
        return std::ranges::lower_bound(m_Parameters, name, std::less<>(),
                                        [](const value_type& entry) -> std::string_view { return entry.first; });
    }
    void Assign(std::initializer_list<value_type> parameters) {
        m_Parameters.reserve(parameters.size());
        // For b=1, a=2, b=3 the result is a=2, b=1.
        for (const value_type& parameter : parameters)
            emplace(parameter.first, parameter.second);
    }

    std::vector<value_type> m_Parameters;
};

} // namespace Quarn
