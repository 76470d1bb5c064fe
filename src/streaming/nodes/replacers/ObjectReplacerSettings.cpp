/*
 * Decides whether a rule applies to an object, and if so hides its meshes and puts a fitted copy
 * of a template under it. TryReplace leads: it checks the metadata conditions, looks for an
 * earlier replacement, measures the object, picks the template closest in height, and clones and
 * places it. The copy's name is the only mark that an object has been replaced.
 */
#include "streaming/nodes/replacers/ObjectReplacerSettings.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/Metadata.h"
#include "streaming/import/SceneObjectExtension.h"

#include <algorithm>
#include <limits>

namespace Quarn {
namespace {

using Templates = std::vector<Handle<SceneObject>>;

// IsReplaced recognises a copy by this name alone, so renaming the copy or its template would let
// the object be replaced again.
std::string ReplacementName(const SceneObject& objectTemplate) {
    return objectTemplate.Name() + " (Replacement)";
}

/// Any of the templates counts: the replacement changes the object's bounds, and with them the best fit.
bool IsReplaced(const SceneObject& object, const Templates& templates) {
    for (const SceneObject& child : object.Children()) {
        if (std::ranges::any_of(templates, [&](const auto& used) { return child.Name() == ReplacementName(*used); }))
            return true;
    }
    return false;
}

// A single template is taken unmeasured. Otherwise half heights are compared: for an object of 2,
// templates of 1.5 and 3 miss by 0.5 and 1, so the first wins. A template without bounds comes
// last, and a tie goes to the earlier one.
const SceneObject& ChooseBestFitTemplate(const Templates& templates, const std::optional<Bounds>& bounds) {
    if (templates.size() == 1)
        return *templates.front();
    if (!bounds)
        throw std::invalid_argument("An object without a mesh cannot be matched to a template.");

    const auto misfit = [&](const Handle<SceneObject>& candidate) {
        const std::optional<Bounds> candidateBounds = CalculateBoundsInChildren(*candidate);
        return candidateBounds ? std::abs(candidateBounds->HalfSize().y - bounds->HalfSize().y)
                               : std::numeric_limits<float>::max();
    };
    return **std::ranges::min_element(templates, {}, misfit);
}

// With an object half height of 1 and a template's of 2, scaling halves the copy. Unscaled, Bottom
// raises it by 1 and Top lowers it by 1, so that those edges meet. This counts on a template
// centred on its origin.
void Fit(const ObjectReplacerSettings& rule, SceneObject& replacement, const Bounds& bounds,
         const std::optional<Bounds>& templateBounds) {
    using enum ObjectReplacerSettings::HeightAlign;
    Vec3 position = bounds.Center();
    if (templateBounds) {
        const float halfHeight = bounds.HalfSize().y;
        const float templateHalfHeight = templateBounds->HalfSize().y;
        if (rule.isScaled && templateHalfHeight > 0)
            replacement.SetLocalScale(replacement.LocalScale() * (halfHeight / templateHalfHeight));
        else if (!rule.isScaled && rule.heightAlign != Center)
            position.y +=
                rule.heightAlign == Bottom ? templateHalfHeight - halfHeight : halfHeight - templateHalfHeight;
    }
    replacement.SetPosition(position);
}

} // namespace

// An object without metadata, or a rule without conditions, does not match.
bool ObjectReplacerSettings::CheckConditions(const SceneObject& object) const {
    const auto* metadata = object.Find<Metadata>();
    return metadata && std::ranges::any_of(conditions, [&](const Condition& condition) {
               return metadata->HasParameter(condition.parameter) &&
                      StringOperationMatch(metadata->GetParameter(condition.parameter), condition.operation,
                                           condition.value);
           });
}

bool ObjectReplacerSettings::TryReplace(SceneObject& object) const {
    if (replacementObjectTemplates.empty() || !CheckConditions(object) ||
        IsReplaced(object, replacementObjectTemplates))
        return false;

    // Measured before the clone becomes a child, which would otherwise count toward the bounds.
    const std::optional<Bounds> bounds = CalculateBoundsInChildren(object);
    // This may throw, so it comes before any mesh is hidden: an object that fails here stays as it
    // was.
    const SceneObject& chosen = ChooseBestFitTemplate(replacementObjectTemplates, bounds);
    for (MeshVisual* visual : FindMeshVisuals(object))
        visual->SetEnabled(false);

    // Cloned only after the object's meshes were hidden, or the copy's own would be switched off
    // with them.
    SceneObject& replacement = chosen.Clone(&object);
    replacement.SetName(ReplacementName(chosen));
    replacement.SetActive(true);
    // An object without bounds gives nothing to fit to, so the copy stays as it was cloned.
    if (bounds)
        Fit(*this, replacement, *bounds, CalculateBoundsInChildren(chosen));
    return true;
}

} // namespace Quarn
