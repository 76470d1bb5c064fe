#pragma once

#include "app/state/records/SunStudyData.h"

namespace Quarn {

/// The sun that the sun-study record drives.
class ISunStudyTarget {
public:
    /// In degrees.
    struct Angles {
        float altitude = 0;
        float azimuth = 0;
    };

    virtual ~ISunStudyTarget() = default;
    virtual void SetSunStudyData(const SunStudyData& data) = 0;
    /// Where the sun stands now. Static mode starts from there, so that the sun does not jump.
    virtual Angles CurrentAngles() const = 0;
};

} // namespace Quarn
