/*
 * Runs a rotary dial: dragging the ring turns it, and its angle stands for the selected value.
 * Each change of value goes through `SetSelectedValue`, which clamps it, writes the label and
 * rotates the ring; the scaler converts between value and angle everywhere. Setters that affect
 * the marks only raise a flag, and `OnUpdate` then rebuilds marks and fine scale once and
 * refreshes the label fades when the ring has turned. During a drag, the handlers share the
 * centre, last angle, time and snap state that `OnBeginDrag` resets, so it must come before
 * `OnDrag`. Snapping works on the cached entries of the last rebuild.
 */
#include "touch_ui/dial/DialControl.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "platform/Log.h"
#include "touch_ui/controls/Utilities.h"
#include "touch_ui/dial/CircleRaycastFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quarn {
namespace {

// Zero counts as positive, so the result is never 0 and a pointer exactly above or below the
// centre still turns the dial.
float SignOf(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// Most refinements end within a few steps; this many halvings reach below a float's precision.
constexpr int k_MostRefinements = 64;

} // namespace

// The widget must have a child "Ring", which is used without a test; "Ring/Scale", "Selector
// Background" and "Arrow" may be absent.
DialControl::DialControl(DialSettings settings, Ui::Element markTemplate)
    : m_Settings(std::move(settings)),
      m_MarkTemplate(std::move(markTemplate)),
      m_Rect(GetWidget().Find("Ring")),
      m_ScaleGraphic(GetWidget().Find("Ring/Scale") ? GetWidget().Find("Ring/Scale")->Owner().Find<Picture>()
                                                    : nullptr) {
    const bool left = m_Settings.orientation == Orientation::Left;
    if (Widget* background = GetWidget().Find("Selector Background")) {
        background->SetAnchoredPosition(
            {left ? -m_Settings.markedEntryRadius : m_Settings.markedEntryRadius, background->AnchoredPosition().y});
        m_SelectedEntryLabel = background->Owner().FindInChildren<Label>(Inactive::Include);
    }
    if (Widget* arrow = GetWidget().Find("Arrow")) {
        const float half = GetWidget().Size().x / 2;
        arrow->SetAnchoredPosition({left ? -half : half, arrow->AnchoredPosition().y});
        arrow->SetAngle(left ? 0.0f : 180.0f);
    }
    if (m_ScaleGraphic) {
        m_ScaleGraphic->GetWidget().SetAngle(left ? m_Settings.angularRange - 90 : m_Settings.angularRange + 90);
        // Until the graduation's material is made the picture would be a plain square.
        m_ScaleGraphic->SetEnabled(false);
    }
    // `RebuildEntries` takes the first and last manual entry as the limits, so the list must be in
    // ascending order.
    std::ranges::sort(m_Settings.markedEntries);

    // Only the disc of the ring takes the pointer, not the corners of its rectangle.
    m_Rect->Owner().FindOrAdd<CircleRaycastFilter>();
    Widget& ring = *m_Rect;
    m_Triggers += ring.On(PointerAction::BeginDrag).Subscribe([this](const PointerEvent& e) { OnBeginDrag(e); });
    m_Triggers += ring.On(PointerAction::Drag).Subscribe([this](const PointerEvent& e) { OnDrag(e); });
    m_Triggers += ring.On(PointerAction::EndDrag).Subscribe([this](const PointerEvent& e) { OnEndDrag(e); });
    // Brings the starting value within the limits and puts label and ring in step with it.
    SetSelectedValue(m_SelectedValue);
}

DialControl::~DialControl() {
    m_CircularGraduation.Dispose();
}

void DialControl::OnEnable() {
    SetSelectedValue(m_SelectedValue);
}

float DialControl::ValueToAngle(float value) const {
    return m_Scaler->ValueToAngle(m_Settings.minimumValue, m_Settings.maximumValue, m_Settings.angularRange, value);
}

float DialControl::AngleToValue(float angle) const {
    return m_Scaler->AngleToValue(m_Settings.minimumValue, m_Settings.maximumValue, m_Settings.angularRange, angle);
}

// Neither raises `onSelectedValueChanged` nor marks the entries for a rebuild; `OnDrag` raises the
// event itself. The minimum must not exceed the maximum, as `std::clamp` requires.
void DialControl::SetSelectedValue(float value) {
    m_SelectedValue = std::clamp(value, m_Settings.minimumValue, m_Settings.maximumValue);
    if (m_SelectedEntryLabel) {
        m_SelectedEntryLabel->SetText(m_LabelConverter->ConvertSelectedValLabel(
            m_SelectedValue, m_Settings.displayNumberType == NumberType::Int));
    }
    const float angle = ValueToAngle(m_SelectedValue);
    // The ring turns against the mark angles set in `RebuildEntries`. On a left dial a value at 30
    // degrees has its mark at 30 and the ring at -30, so the two cancel and the mark stands at the
    // pointer.
    m_Rect->SetAngle(m_Settings.orientation == Orientation::Left ? -angle : angle);
}

// In manual mode the limits come from the entries, so a minimum set here would be overwritten at
// the next rebuild. To move from 0..10 to 20..30, set the maximum first, so that the limits never
// cross.
void DialControl::SetMinimumValue(float value) {
    if (m_Settings.markedEntryType == MarkedEntryType::Manual) {
        Log::Warning("DialControl uses Manual mode, minimum value is ignored.");
        return;
    }
    if (value != m_Settings.minimumValue)
        m_EntriesNeedUpdate = true;
    m_Settings.minimumValue = value;
    // Runs even when the value stays within the limits, because the same value lies at another
    // angle once a limit moves.
    SetSelectedValue(m_SelectedValue);
}

void DialControl::SetMaximumValue(float value) {
    if (m_Settings.markedEntryType == MarkedEntryType::Manual) {
        Log::Warning("DialControl uses Manual mode, maximum value is ignored.");
        return;
    }
    if (value != m_Settings.maximumValue)
        m_EntriesNeedUpdate = true;
    m_Settings.maximumValue = value;
    SetSelectedValue(m_SelectedValue);
}

// The new list shows at the next `OnUpdate`, not at once. Outside manual mode the entries are
// computed, so a list is refused with an exception.
void DialControl::SetMarkedEntries(std::vector<float> entries) {
    if (m_Settings.markedEntryType != MarkedEntryType::Manual)
        throw std::logic_error("Entries can only be set in manual mode.");
    std::ranges::sort(entries);
    m_Settings.markedEntries = std::move(entries);
    m_EntriesNeedUpdate = true;
}

// Only the address is kept, so the scaler must outlive the dial or be replaced before it goes.
void DialControl::SetScaler(IScaler& scaler) {
    m_Scaler = &scaler;
    m_EntriesNeedUpdate = true;
}

// Kept by address like the scaler. The mark texts change at the next rebuild, the selection's
// label at the next `SetSelectedValue`.
void DialControl::SetLabelConverter(ILabelConverter& converter) {
    m_LabelConverter = &converter;
    m_EntriesNeedUpdate = true;
}

// Manual mode returns the sorted list and throws if it is empty. Otherwise the result is the
// minimum, n marks at equal angles and the maximum, n + 2 in all: with a range of 90 and n = 3,
// the inner marks start out at 45, 0 and -45 degrees. A negative count is taken as 0 and leaves
// just the two limits.
std::vector<float> DialControl::CurrentEntries() const {
    if (m_Settings.markedEntryType == MarkedEntryType::Manual) {
        if (m_Settings.markedEntries.empty())
            throw std::out_of_range("DialControl: entries list is empty.");
        return m_Settings.markedEntries;
    }
    const int n = std::max(0, m_Settings.markedEntrySegmentCount);
    const float range = m_Settings.angularRange;
    std::vector<float> entries{m_Settings.minimumValue};
    for (int i = 1; i <= n; ++i)
        entries.push_back(AngleToValue(range - static_cast<float>(i) * 2 * range / static_cast<float>(n + 1)));
    entries.push_back(m_Settings.maximumValue);
    // The loop spares both ends, so the limits stay exact. Each gap runs from the left neighbour,
    // already rounded, to the right one, not yet rounded.
    for (std::size_t j = 1; j + 1 < entries.size(); ++j)
        entries[j] = RoundNumberHeuristic(entries[j], std::abs(entries[j + 1] - entries[j - 1]));
    return entries;
}

// Finds a round number near `value`, trying coarse steps first and refining until the mark would
// shift by less than a tolerated angle. The error is judged in degrees, not in units of the value,
// so it looks equally small wherever the scale is stretched or squeezed.
float DialControl::RoundNumberHeuristic(float value, float gap) const {
    const float range = m_Settings.angularRange;
    // Without a gap or an arc no rounding is ever close enough; such a mark keeps its value.
    if (!(gap > 0.0f) || !(range > 0.0f) || !std::isfinite(gap) || !std::isfinite(value))
        return value;
    const float l = std::log10(gap);
    const float f = std::floor(l);
    // Picks the series of steps from the leading digits of the gap. A gap of 60 starts from 50 and
    // tries 10, 2, 0.4, so 33.3 becomes 30, 34, 33.2 in turn. A gap of 40 starts from 10 and tries
    // 5, 2.5, 1.25, giving 35, 32.5, 33.75.
    const bool big = l - f > std::log10(5.0f);
    float step = std::pow(10.0f, f) * (big ? 5.0f : 1.0f);
    const float divisor = big ? 5.0f : 2.0f;
    const int n = std::max(0, m_Settings.markedEntrySegmentCount);
    // A fixed share of the angle between neighbouring marks, which is 45 degrees for a range of 90
    // and n = 3. More marks therefore demand closer rounding.
    const float tolerance = 2 * range * k_relativeAngleErrorMargin / static_cast<float>(n + 1);
    const float reference = ValueToAngle(value);
    for (int i = 0; i < k_MostRefinements; ++i) {
        step /= divisor;
        const float rounded = step * std::nearbyint(value / step);
        if (std::abs(reference - ValueToAngle(rounded)) < tolerance)
            return rounded;
    }
    return value;
}

// The angle between the pointer and a fixed axis through `m_CenterPoint`, from 0 to 180 and
// without a sign; `OnDrag` supplies the sign from the side the pointer is on.
float DialControl::PointerAngle(Vec2 pointer) const {
    const Vec2 reference = m_Settings.orientation == Orientation::Left ? Vec2(0, 1) : Vec2(0, -1);
    const Vec2 offset = pointer - m_CenterPoint;
    const float lengths = glm::length(offset) * glm::length(reference);
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(reference, offset) / lengths, -1.0f, 1.0f)));
}

void DialControl::OnBeginDrag(const PointerEvent& event) {
    // Must come before `PointerAngle` below, which measures from this point. It stays fixed for
    // the whole drag.
    m_CenterPoint = m_Rect->LocalToScreen(m_Rect->LocalRect().Center());
    m_LastSelectedValue = m_SelectedValue;
    m_LastDialAngle = m_LastSnapDialAngle = PointerAngle(event.position);
    m_LastMotionTime = Time().unscaledNow;
    m_Snapped = false;
    m_AngularVelocity = 0.0f;
    m_SnapKineticEnergy = 0.0f;
    m_LastSnapDirection = 0.0f;
}

void DialControl::OnDrag(const PointerEvent& event) {
    const double now = Time().unscaledNow;
    // Two events with the same time would otherwise divide by zero in the velocity below.
    const float dt = std::max(std::numeric_limits<float>::denorm_min(), static_cast<float>(now - m_LastMotionTime));
    const float a = PointerAngle(event.position);
    // Near the centre a tiny movement swings the angle widely, so the value holds still there.
    // Angle and time are still recorded, so leaving the zone does not add the turn made inside it.
    if (glm::distance(event.position, m_CenterPoint) < m_Settings.deadZoneRadius) {
        m_LastDialAngle = a;
        m_LastMotionTime = now;
        return;
    }
    // The unsigned angle grows in opposite turning directions on the two sides of the centre. On a
    // left dial, going from offset (10, 0) to (10, -10) takes it from 90 to 135 and gives +45;
    // from (-10, 0) to (-10, -10) it gives -45.
    const float s = SignOf(event.position.x - m_CenterPoint.x);
    const float delta = (a - m_LastDialAngle) * s;
    const float candidate = AngleToValue(ValueToAngle(m_SelectedValue) + delta);
    if (!m_Settings.snapOnPointerDrag) {
        SetSelectedValue(candidate);
    } else {
        const float threshold = m_Settings.snapKineticEnergyThreshold;
        // The velocity takes a tenth of each new reading, which smooths out jitter. From rest, 1
        // degree in 0.02 s is 50 degrees a second, so the velocity becomes 5 and the energy grows
        // by 25 * 0.01 = 0.25. A fast spin soon exceeds the threshold and runs past the marks.
        m_AngularVelocity = Lerp(m_AngularVelocity, delta / dt, 0.1f);
        m_SnapKineticEnergy += m_AngularVelocity * m_AngularVelocity * 0.01f;
        // While held on a mark the value does not move, yet `m_LastDialAngle` below still follows
        // the pointer. After the release the dial goes on from the mark and does not catch up on
        // the turn made meanwhile.
        if (m_Snapped) {
            const float direction = SignOf(candidate - m_SelectedValue) * m_LastSnapDirection;
            const float turned = std::abs(DeltaAngle(m_LastSnapDialAngle, a));
            // On leaving, the value still sits exactly on the mark, which would catch it again at
            // the next event. Energy above the threshold prevents that until `OnFixedStep` has let
            // it decay: without further motion, 1.2 times the threshold falls to 1.08 and then
            // 0.972.
            if (direction < 0 || turned > m_Settings.exitSnapAngularThreshold)
                m_SnapKineticEnergy = threshold * 1.2f;
            m_Snapped =
                turned <= m_Settings.exitSnapAngularThreshold && direction >= 0 && m_SnapKineticEnergy <= threshold;
        } else {
            if (m_SnapKineticEnergy < threshold) {
                const auto [target, found] = TrySnap(candidate, m_Settings.angularSnapThreshold);
                const auto [low, high] = std::minmax({m_SelectedValue, candidate});
                // The mark must lie between the present value and the candidate, ends included.
                // One merely near but not reached by this movement does not pull the dial toward
                // it.
                if (found && target >= low && target <= high) {
                    m_Snapped = true;
                    m_SnapKineticEnergy = 0.0f;
                    m_LastSnapDirection = SignOf(candidate - m_SelectedValue);
                    m_LastSnapDialAngle = a;
                    SetSelectedValue(target);
                }
            }
            if (!m_Snapped)
                SetSelectedValue(candidate);
        }
    }
    // Turning on against a limit leaves the clamped value unchanged, so listeners are not called
    // again there.
    if (m_SelectedValue != m_LastSelectedValue)
        onSelectedValueChanged.Raise(m_SelectedValue);
    m_LastDialAngle = a;
    m_LastMotionTime = now;
    m_LastSelectedValue = m_SelectedValue;
}

// Restriction to the entries wins over snapping and takes the nearest mark however far it is;
// snapping moves the value only if a mark lies within the threshold.
void DialControl::OnEndDrag(const PointerEvent&) {
    if (m_Settings.restrictSelectionToEntries)
        SetSelectedValue(NearestEntry(m_SelectedValue));
    else if (m_Settings.snapOnPointerUp)
        SetSelectedValue(TrySnap(m_SelectedValue, m_Settings.angularSnapThreshold).first);
}

// Drains a tenth of the energy each step, so a drag that slows down can snap again. It is kept
// while held on a mark, where the energy gathered helps to break free.
void DialControl::OnFixedStep() {
    if (!m_Snapped)
        m_SnapKineticEnergy *= 0.9f;
}

// Searches the entries of the last rebuild, and gives 0 if there are none. On a tie the earlier,
// lower entry wins: between 0 and 10, the value 5 goes to 0.
float DialControl::NearestEntry(float value) const {
    float nearest = 0.0f;
    float distance = std::numeric_limits<float>::infinity();
    for (const float entry : m_CachedCurrentEntries) {
        if (std::abs(entry - value) < distance) {
            distance = std::abs(entry - value);
            nearest = entry;
        }
    }
    return nearest;
}

// The window reaches `threshold` degrees to either side of `value`, but the mark tried is the one
// nearest to the current selection. Without a match the value comes back unchanged, so a caller
// may use `first` without looking at `second`.
std::pair<float, bool> DialControl::TrySnap(float value, float threshold) const {
    const float angle = ValueToAngle(value);
    // Sorted because the value may fall as the angle rises. The braces matter: this overload
    // returns copies, while the one for two arguments would return references to temporaries that
    // are already gone.
    const auto [low, high] = std::minmax({AngleToValue(angle - threshold), AngleToValue(angle + threshold)});
    const float nearest = NearestEntry(m_SelectedValue);
    if (nearest >= low && nearest <= high)
        return {nearest, true};
    return {value, false};
}

void DialControl::OnUpdate() {
    bool rebuilt = false;
    if (m_EntriesNeedUpdate || m_Scaler->isDirty()) {
        m_EntriesNeedUpdate = false;
        RebuildEntries();
        m_Scaler->MarkClean();
        rebuilt = true;
    }
    const float angle = ValueToAngle(m_SelectedValue);
    // A rebuild always refreshes the fades, because its marks are new or reused with other texts.
    // Otherwise a turn of up to 0.01 degrees is skipped.
    if (rebuilt || !m_CachedAngleForLabelAlphaUpdate ||
        std::abs(DeltaAngle(angle, *m_CachedAngleForLabelAlphaUpdate)) > 0.01f) {
        m_CachedAngleForLabelAlphaUpdate = angle;
        UpdateLabelFades();
    }
}

// Retires the old marks to a pool, works out the entries and limits, then places one mark per
// entry and redraws the fine scale. The limits must be settled before any mark is placed, since
// every angle depends on them.
void DialControl::RebuildEntries() {
    for (EntryObject& entry : m_ActiveEntryObjects) {
        // Drops the old tap listener before the mark is pooled; otherwise a reused mark would
        // still jump to its former value as well.
        entry.tap = {};
        if (!entry.object)
            continue;
        entry.object->SetActive(false);
        m_EntryObjectPool.push_back(entry.object);
    }
    m_ActiveEntryObjects.clear();

    m_CachedCurrentEntries = CurrentEntries();
    if (m_Settings.markedEntryType == MarkedEntryType::Manual) {
        // Relies on the ascending order kept by the constructor and `SetMarkedEntries`. The
        // selection is then clamped to the new limits.
        m_Settings.minimumValue = m_CachedCurrentEntries.front();
        m_Settings.maximumValue = m_CachedCurrentEntries.back();
        SetSelectedValue(m_SelectedValue);
    }
    const bool left = m_Settings.orientation == Orientation::Left;
    for (const float value : m_CachedCurrentEntries) {
        SceneObject* object = nullptr;
        // A pooled object may have been destroyed in the meantime, so empty handles are discarded
        // until a live one turns up or the pool runs out.
        while (!object && !m_EntryObjectPool.empty()) {
            object = m_EntryObjectPool.back().Get();
            m_EntryObjectPool.pop_back();
        }
        if (!object)
            object = &m_MarkTemplate.Build(*m_Rect).Owner();
        object->SetActive(true);
        Widget& mark = object->Get<Widget>();
        // The mark template must contain a child "Button" with a label at or below it; both are
        // used without a test.
        Widget& button = *mark.Find("Button");
        mark.SetAnchoredPosition({0, 0});
        const float angle = ValueToAngle(value);
        mark.SetAngle(left ? angle : -angle);
        button.SetAnchoredPosition({left ? -m_Settings.markedEntryRadius : m_Settings.markedEntryRadius, 0});
        // Everything a reused mark shows is set again from here on, since it still carries the
        // text of its former entry.
        Label& text = *button.Owner().FindInChildren<Label>(Inactive::Include);
        text.SetText(m_LabelConverter->ConvertTickLabels(value));
        text.SetFontSize(m_Settings.markedEntryFontSize);
        text.SetAlign(left ? TextAlign::Left : TextAlign::Right);
        Subscription tap;
        if (m_Settings.tapToJumpToEntry)
            tap = button.On(PointerAction::Click).Subscribe([this, value] { SetSelectedValue(value); });
        if (Visual* visual = button.parts.visual.Get())
            visual->SetTakesHits(m_Settings.tapToJumpToEntry);
        // The entry owns the tap subscription, so the listener lives just as long as the mark is
        // in use.
        m_ActiveEntryObjects.push_back({object, &text, std::move(tap)});
    }
    if (m_ScaleGraphic) {
        const CircularGraduation::Parameters parameters{.radiusMinMax = m_Settings.scaleRadiusMinMax,
                                                        .antialiasing = m_Settings.scaleAntialiasing,
                                                        .color = m_Settings.scaleColor,
                                                        .angularRange = m_Settings.angularRange,
                                                        .orientation = m_Settings.orientation,
                                                        .scaleDensityHint = m_Settings.scaleDensityHint,
                                                        .entryLineWidth = 4,
                                                        .lineWidth = 2};
        std::shared_ptr<Material> material = m_CircularGraduation.Update(
            parameters, m_CachedCurrentEntries, m_Settings.minimumValue, m_Settings.maximumValue, *m_Scaler);
        // Tested before the move on the next line, after which `material` would be null. Without a
        // material the picture stays hidden.
        m_ScaleGraphic->SetEnabled(material != nullptr);
        m_ScaleGraphic->SetMaterial(std::move(material));
    }
}

// Fades out the marks near the pointer, where the selection's own label stands.
void DialControl::UpdateLabelFades() {
    const float dial = m_Rect->Angle();
    const std::string* selected = m_SelectedEntryLabel ? &m_SelectedEntryLabel->Text() : nullptr;
    for (const EntryObject& entry : m_ActiveEntryObjects) {
        if (!entry.text || !entry.object)
            continue;
        // A mark that reads as the selection does, as the month of a late day does, would show it twice.
        if (selected && !selected->empty() && entry.text->Text() == *selected) {
            entry.text->SetAlpha(0.0f);
            continue;
        }
        const float markAngle = entry.object->Get<Widget>().Angle();
        // Ring and mark angle cancel at the selected value, so the sum is the mark's distance from
        // the pointer in degrees. Up to 5 degrees the text is invisible, at 7.5 half faded, and
        // from 10 fully shown.
        entry.text->SetAlpha(Utilities::Smoothstep(5.0f, 10.0f, std::abs(DeltaAngle(0.0f, dial + markAngle))));
    }
}

} // namespace Quarn
