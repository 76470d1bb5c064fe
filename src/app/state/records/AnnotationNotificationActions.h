#pragma once

#include "app/state/records/AnnotationData.h"

namespace Quarn {

/// A change that the annotation service announced, waiting to be applied.
class IAnnotationNotificationAction {
public:
    virtual ~IAnnotationNotificationAction() = default;
    virtual void ApplyTo(AnnotationData& data) const = 0;
};

/// One of the two lists of the annotation record.
template <class Item>
using AnnotationList = SharedList<std::shared_ptr<const Item>> AnnotationData::*;

/// Replaces the item that has the same id, or appends it.
template <class Item, AnnotationList<Item> List>
class AnnotationItemReceived final : public IAnnotationNotificationAction {
public:
    explicit AnnotationItemReceived(std::shared_ptr<const Item> item) : m_Item(std::move(item)) {}

    void ApplyTo(AnnotationData& data) const override {
        auto items = (data.*List).ToVector();
        if (const auto known = std::ranges::find(items, m_Item->Id, &Item::Id); known != items.end())
            *known = m_Item;
        else
            items.push_back(m_Item);
        data.*List = std::move(items);
    }

private:
    std::shared_ptr<const Item> m_Item;
};

/// Removes the item with the id, if there is one. A topic's comments stay.
template <class Item, AnnotationList<Item> List>
class AnnotationItemRemoved final : public IAnnotationNotificationAction {
public:
    explicit AnnotationItemRemoved(std::int64_t id) : m_Id(id) {}

    void ApplyTo(AnnotationData& data) const override {
        auto items = (data.*List).ToVector();
        if (const auto known = std::ranges::find(items, m_Id, &Item::Id); known != items.end()) {
            items.erase(known);
            data.*List = std::move(items);
        }
    }

private:
    std::int64_t m_Id;
};

using AnnotationNotificationActionTopicReceived = AnnotationItemReceived<Topic, &AnnotationData::topics>;
using AnnotationNotificationActionTopicRemoved = AnnotationItemRemoved<Topic, &AnnotationData::topics>;
using AnnotationNotificationActionCommentReceived = AnnotationItemReceived<TopicComment, &AnnotationData::comments>;
using AnnotationNotificationActionCommentRemoved = AnnotationItemRemoved<TopicComment, &AnnotationData::comments>;

} // namespace Quarn
