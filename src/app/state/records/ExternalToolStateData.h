#pragma once

#include "app/state/records/AnnotationUIData.h"
#include "app/state/records/MeasureToolStateData.h"

namespace Quarn {

/// The record of the tools that keep a state of their own.
struct ExternalToolStateData {
    MeasureToolStateData measureToolStateData;
    AnnotationUIData annotationUIData;

    bool operator==(const ExternalToolStateData&) const = default;
};

} // namespace Quarn
