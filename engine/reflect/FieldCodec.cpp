// The field codecs of the scalar, vector and colour types declared in
// FieldCodec.h, and the resource path reader.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/reflect/FieldCodec.h"

namespace Engine {
namespace {

// Integers and floats both pass, but a boolean or a quoted number does not, so true and "3" are
// refused.
bool ReadNumber(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out);
}

// A fixed-size list of numbers.
template <int N>
bool ReadNumbers(const Json& value, float (&out)[N]) {
    // The length must match exactly, so a Vec3 given two or four numbers fails instead of being
    // padded or cut.
    if (!value.is_array() || value.size() != static_cast<size_t>(N)) return false;
    for (int i = 0; i < N; ++i) {
        double d = 0;
        // A bad element fails after earlier ones were stored, as in [1, "a", 3], so callers read
        // into a local array and assign their value only on success.
        if (!ReadNumber(value[static_cast<size_t>(i)], d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Value of one hex digit in either case, so 'b' and 'B' both give 11; -1 marks any other
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<float>::Read(const Json& value, float& out, FieldContext&) {
    double d = 0;
    if (!ReadNumber(value, d)) return false;
    out = static_cast<float>(d);
    return true;
}
std::string FieldCodec<float>::Expected() { return "a number"; }

bool FieldCodec<double>::Read(const Json& value, double& out, FieldContext&) { return ReadNumber(value, out); }
std::string FieldCodec<double>::Expected() { return "a number"; }

bool FieldCodec<int>::Read(const Json& value, int& out, FieldContext&) {
    double d = 0;
    // 3.0 passes as a whole number, 3.5 does not.
    if (!ReadNumber(value, d) || d != std::floor(d)) return false;
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(d);
    return true;
}
std::string FieldCodec<int>::Expected() { return "a whole number"; }

bool FieldCodec<bool>::Read(const Json& value, bool& out, FieldContext&) {
    // 0 and 1 are numbers in JSON, so they are refused here.
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}
std::string FieldCodec<bool>::Expected() { return "true or false"; }

bool FieldCodec<std::string>::Read(const Json& value, std::string& out, FieldContext&) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}
std::string FieldCodec<std::string>::Expected() { return "a string"; }

bool FieldCodec<Vec2>::Read(const Json& value, Vec2& out, FieldContext&) {
    float v[2];
    if (!ReadNumbers<2>(value, v)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}
std::string FieldCodec<Vec2>::Expected() { return "[x, y]"; }

bool FieldCodec<Vec3>::Read(const Json& value, Vec3& out, FieldContext&) {
    float v[3];
    if (!ReadNumbers<3>(value, v)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}
std::string FieldCodec<Vec3>::Expected() { return "[x, y, z]"; }

bool FieldCodec<Vec4>::Read(const Json& value, Vec4& out, FieldContext&) {
    float v[4];
    if (!ReadNumbers<4>(value, v)) return false;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
}
std::string FieldCodec<Vec4>::Expected() { return "[x, y, z, w]"; }

bool FieldCodec<Quat>::Read(const Json& value, Quat& out, FieldContext&) {
    float v[3];
    if (!ReadNumbers<3>(value, v)) return false;
    // The list holds three angles, not quaternion components; a list of four has already failed in
    // ReadNumbers.
    out = QuatFromEuler(Vec3(v[0], v[1], v[2]));
    return true;
}
std::string FieldCodec<Quat>::Expected() { return "Euler degrees [x, y, z]"; }

bool FieldCodec<Color>::Read(const Json& value, Color& out, FieldContext&) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Both lengths count the '#', which leaves three or four whole digit pairs, so s[i + 1]
        // below stays inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {0, 0, 0, 1};
        // i steps over digit pairs and k over channels: "#FF8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0, while alpha keeps its default of 1.
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        double d = 0;
        if (!ReadNumber(value[i], d)) return false;
        // List values are stored as given, neither clamped nor divided by 255.
        c[i] = static_cast<float>(d);
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}
std::string FieldCodec<Color>::Expected() { return "a colour [r, g, b(, a)] from 0 to 1 or \"#RRGGBB(AA)\""; }

// Both null and "" return true with isNull set, and ResourceFieldCodec then stores a null pointer
// without asking the context to load anything. False is left for values of other types.
bool ReadResourcePath(const Json& value, std::string& path, bool& isNull) {
    isNull = value.is_null();
    if (isNull) return true;
    if (!value.is_string()) return false;
    path = value.get<std::string>();
    isNull = path.empty();
    return true;
}

}  // namespace Engine
