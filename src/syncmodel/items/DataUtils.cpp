/*
 * Converts vectors, matrices and rotations between protobuf messages and the engine's math types,
 * component by component. The matrix conversion builds on the Vec4 one and uses Require to refuse
 * incomplete input.
 */
#include "syncmodel/items/DataUtils.h"

#include "Mathematics.pb.h"

#include <stdexcept>
#include <string>

namespace Quarn::DataUtils {

void Require(bool isPresent, const char* field) {
    if (!isPresent)
        throw std::invalid_argument(std::string("The required field ") + field + " is missing");
}

Vec2 FromData(const Morvane::Float2Data& data) {
    return {data.x(), data.y()};
}

Vec3 FromData(const Morvane::Float3Data& data) {
    return {data.x(), data.y(), data.z()};
}

Vec4 FromData(const Morvane::Float4Data& data) {
    return {data.x(), data.y(), data.z(), data.w()};
}

Mat4 FromData(const Morvane::MatrixData& data) {
    // The four parts are checked together before any is read, so the error names the whole group
    // and not the missing part.
    Require(data.has_c0() && data.has_c1() && data.has_c2() && data.has_c3(), "MatrixData.c0 to c3");
    return {FromData(data.c0()), FromData(data.c1()), FromData(data.c2()), FromData(data.c3())};
}

Morvane::Float2Data ToData(Vec2 vector) {
    Morvane::Float2Data data;
    data.set_x(vector.x);
    data.set_y(vector.y);
    return data;
}

Morvane::Float3Data ToData(Vec3 vector) {
    Morvane::Float3Data data;
    data.set_x(vector.x);
    data.set_y(vector.y);
    data.set_z(vector.z);
    return data;
}

Morvane::Float4Data ToData(Vec4 vector) {
    Morvane::Float4Data data;
    data.set_x(vector.x);
    data.set_y(vector.y);
    data.set_z(vector.z);
    data.set_w(vector.w);
    return data;
}

Morvane::Float4Data ToData(Quat rotation) {
    // The components are named one by one, so w goes last into the message, whatever order the
    // quaternion type stores them in.
    return ToData(Vec4(rotation.x, rotation.y, rotation.z, rotation.w));
}

} // namespace Quarn::DataUtils
