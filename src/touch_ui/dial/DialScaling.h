#pragma once

#include <string>

namespace Quarn {

enum class NumberType { Int = 0, Float = 1 };

/// Maps a dial's values to the angles of its ring, and back.
class IScaler {
public:
    virtual ~IScaler() = default;
    virtual float ValueToAngle(float minVal, float maxVal, float angularRange, float value) const = 0;
    virtual float AngleToValue(float minVal, float maxVal, float angularRange, float angle) const = 0;
    /// A scaler that changed says so, and the dial rebuilds its marks.
    virtual bool isDirty() const = 0;
    virtual void MarkClean() = 0;
};

/// Linear: the maximum at -range, the minimum at +range. Equal bounds give angle 0 and value 0.
class DefaultScaler final : public IScaler {
public:
    static DefaultScaler& Shared();

    float ValueToAngle(float minVal, float maxVal, float angularRange, float value) const override;
    float AngleToValue(float minVal, float maxVal, float angularRange, float angle) const override;
    bool isDirty() const override { return false; }
    void MarkClean() override {}
};

class ILabelConverter {
public:
    virtual ~ILabelConverter() = default;
    virtual std::string ConvertTickLabels(float value) const = 0;
    virtual std::string ConvertSelectedValLabel(float value, bool isInt) const = 0;
};

/// Marks with one decimal, the selection with two, or as a whole number rounded half to even.
class DefaultConverter final : public ILabelConverter {
public:
    static DefaultConverter& Shared();

    std::string ConvertTickLabels(float value) const override;
    std::string ConvertSelectedValLabel(float value, bool isInt) const override;
};

/// The signed shortest turn from one angle to another, in degrees, -180 to 180.
float DeltaAngle(float from, float to);

} // namespace Quarn
