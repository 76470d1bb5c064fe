/*
 * Defines the one argument type that carries an action's data to the store. A value enters through
 * an implicit constructor, is held under its exact type, and is read back by asking for that same
 * type. Types that are not listed are refused at compile time, while a reader that asks for the
 * wrong one finds out only at run time.
 */
#pragma once

#include "app/state/actions/AnnotationRequests.h"
#include "app/state/records/ApplicationStateData.h"
#include "app/state/records/DragStateData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "app/state/records/RoomConnectionStateData.h"
#include "app/state/records/StatusMessageData.h"
#include "app/state/records/UIARStateData.h"
#include "app/state/records/UIDebugStateData.h"
#include "app/state/records/UIProjectStateData.h"
#include "app/state/records/UISessionStateData.h"
#include "app/state/records/UIStateData.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <any>

namespace Quarn {

// Compares exact types, without conversions, so a new kind of data must itself be added to the
// list below.
template <class T, class... Choices>
concept OneOf = (std::is_same_v<T, Choices> || ...);

/// The values that an action can carry.
template <class T>
concept ActionValue =
    OneOf<T, bool, std::string, Vec3, AnnotationUIData, ArchitectureScale, ARMode, ARPlacementStateData,
          ARToolStateData, CameraOptionData, DebugOptionsData, DialogMode, DialogType, DisplayData, DragStateData,
          EnvironmentInfo, FilterItemInfo, HelpModeEntryID, HighlightFilterInfo, InstructionUIState, LinkPermission,
          MeasureToolStateData, NavigationState, NetworkUserData, ObjectSelectionInfo, OptionDialogType, PlacementRule,
          ProgressData, ProjectListFilterData, ProjectListSortData, QualityState, SceneOptionData,
          SettingsToolStateData, StatsInfoData, StatusMessageData, SunStudyData, ToolbarType, ToolState,
          UIProjectStateData, UserInfoDialogData, CreateAnnotationTopicData, EditAnnotationTopicData,
          ResolveAnnotationTopicData, UnresolveAnnotationTopicData, DeleteAnnotationTopicData,
          CreateAnnotationCommentData, EditAnnotationCommentData, DeleteAnnotationCommentData>;

/// An action's argument: nothing, an `ActionValue`, or a pointer to a project, a placement flow or a picker.
///
/// It is no `std::variant` because one of fifty alternatives doubles the time to compile each file that dispatches.
class ActionData {
public:
    ActionData() = default;
    template <ActionValue T>
    ActionData(T value) : m_Value(std::move(value)) {}
    // Text is copied into a `std::string`, so a literal or a view is found by
    // `Find<std::string>()`. The pointer must not be null.
    ActionData(const char* text) : m_Value(std::string(text)) {}
    ActionData(std::string_view text) : m_Value(std::string(text)) {}
    // A plain `nullptr` counts as no data. A null `shared_ptr` does not: it is stored, `IsEmpty`
    // is false, and `Find` returns the address of a null pointer.
    ActionData(std::nullptr_t) {}
    template <class T>
    ActionData(std::shared_ptr<T> object) : m_Value(AsBase(std::move(object))) {}

    bool IsEmpty() const { return !m_Value.has_value(); }

    /// None unless it holds a `T`.
    template <class T>
    const T* Find() const {
        // Answers null on another type instead of throwing. The result points into this object, so
        // it must not outlive it.
        return std::any_cast<T>(&m_Value);
    }

private:
    // These overloads turn a pointer to a derived class into the base pointer that readers ask
    // for; stored under its own type, it would not be found.
    static RuntimeProjectPtr AsBase(RuntimeProjectPtr project) { return project; }
    static std::shared_ptr<IInstructionUI> AsBase(std::shared_ptr<IInstructionUI> flow) { return flow; }
    static std::shared_ptr<SpatialSelector> AsBase(std::shared_ptr<SpatialSelector> picker) { return picker; }

    std::any m_Value;
};

} // namespace Quarn
