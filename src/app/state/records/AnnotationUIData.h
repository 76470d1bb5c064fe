#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quarn {

struct AnnotationData;

/// The state of the annotation tool.
class AnnotationUIData {
public:
    enum class ToolState { On, Off, NotAvailable };
    enum class FilterType { All, ForYou, ResolvedComments };

    /// The topics that pass the filter, with their comments, in the same order. "For you" are the open topics that the
    /// user started or replied to.
    static AnnotationData Filter(FilterType filter, const AnnotationData& data, const std::string& userId);
    /// Comments oldest first, and topics by their latest activity, newest first.
    static AnnotationData Sort(const AnnotationData& data);

    /// The topic whose view the camera should go to.
    std::optional<std::int64_t> gotoViewTopic() const { return m_GotoViewTopic; }
    /// Asking for the same topic again counts as a change.
    void SetGotoViewTopic(std::optional<std::int64_t> topicId);
    bool hasGotoViewTopicChanged(const AnnotationUIData& other) const;

    bool operator==(const AnnotationUIData& other) const;

    ToolState toolState = ToolState::Off;
    /// The topic that is open in the panel.
    std::optional<std::int64_t> selectedTopic;
    /// Not compared.
    bool editingTopic = false;
    FilterType filterIndex = FilterType::All;

private:
    std::optional<std::int64_t> m_GotoViewTopic;
    std::uint64_t m_GotoCounter = 0;
};

} // namespace Quarn
