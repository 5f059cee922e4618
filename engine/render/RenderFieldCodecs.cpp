/*
 * Turns scene JSON into the render value types. Each Read parses into locals and assigns `out`
 * only on success, so a false return leaves the caller's value untouched. Gradient and FloatCurve
 * share ReadKeys and differ only in the value key and its codec. Lists of keys and bursts are
 * lenient inside: a bad entry is warned about through the context while the rest is still read.
 */
#include "engine/render/RenderFieldCodecs.h"

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystem.h"

namespace Engine {

namespace {

// Reads {"time": t, <valueKey>: v} entries of a key list with `readValue`.
template <class Key, class ReadValue>
bool ReadKeys(const Json& value, const char* valueKey, std::vector<Key>& out, FieldContext& ctx, ReadValue readValue) {
    if (!value.is_array()) return false;
    std::vector<Key> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& e = value[i];
        Key k;
        // The order matters: operator[] on a const Json must not be given a missing key, so
        // contains() runs before either lookup.
        if (!e.is_object() || !e.contains("time") || !e.contains(valueKey) ||
            !FieldCodec<float>::Read(e["time"], k.time, ctx) || !readValue(e[valueKey], k)) {
            ctx.Warn("key " + std::to_string(i) + ": expected {\"time\": t, \"" + valueKey + "\": ...}, got " +
                     JsonShort(e));
            // Only this entry is dropped. Of three keys with a bad second one, the first and third
            // are kept, in list order.
            continue;
        }
        keys.push_back(k);
    }
    // An empty list, or one whose entries were all bad, still succeeds and replaces `out` with no
    // keys.
    out = std::move(keys);
    return true;
}

}  // namespace

bool FieldCodec<MinMaxFloat>::Read(const Json& value, MinMaxFloat& out, FieldContext& ctx) {
    float a = 0, b = 0;
    // A single number takes the one-value constructor: 3 becomes MinMaxFloat(3), while [1, 2]
    // becomes MinMaxFloat(1, 2). The two ends are passed on as written, without sorting.
    if (value.is_number()) {
        if (!FieldCodec<float>::Read(value, a, ctx)) return false;
        out = MinMaxFloat(a);
        return true;
    }
    if (!value.is_array() || value.size() != 2) return false;
    if (!FieldCodec<float>::Read(value[0], a, ctx) || !FieldCodec<float>::Read(value[1], b, ctx)) return false;
    out = MinMaxFloat(a, b);
    return true;
}
std::string FieldCodec<MinMaxFloat>::Expected() { return "a number or [min, max]"; }

bool FieldCodec<MinMaxColor>::Read(const Json& value, MinMaxColor& out, FieldContext& ctx) {
    Color a, b;
    // Two colours, each a string or a list, pick between them.
    if (value.is_array() && value.size() == 2 && !value[0].is_number()) {
        if (!FieldCodec<Color>::Read(value[0], a, ctx) || !FieldCodec<Color>::Read(value[1], b, ctx)) return false;
        out = MinMaxColor(a, b);
        return true;
    }
    if (!FieldCodec<Color>::Read(value, a, ctx)) return false;
    out = MinMaxColor(a);
    return true;
}
std::string FieldCodec<MinMaxColor>::Expected() { return "a colour or a list of two colours"; }

bool FieldCodec<Gradient>::Read(const Json& value, Gradient& out, FieldContext& ctx) {
    std::vector<Gradient::Key> keys;
    if (!ReadKeys(value, "color", keys, ctx,
                  [&](const Json& v, Gradient::Key& k) { return FieldCodec<Color>::Read(v, k.value, ctx); }))
        return false;
    out.SetKeys(std::move(keys));
    return true;
}
std::string FieldCodec<Gradient>::Expected() { return "a list of {\"time\": t, \"color\": c}"; }

bool FieldCodec<FloatCurve>::Read(const Json& value, FloatCurve& out, FieldContext& ctx) {
    std::vector<FloatCurve::Key> keys;
    if (!ReadKeys(value, "value", keys, ctx,
                  [&](const Json& v, FloatCurve::Key& k) { return FieldCodec<float>::Read(v, k.value, ctx); }))
        return false;
    out.SetKeys(std::move(keys));
    return true;
}
std::string FieldCodec<FloatCurve>::Expected() { return "a list of {\"time\": t, \"value\": v}"; }

bool FieldCodec<ParticleBurst>::Read(const Json& value, ParticleBurst& out, FieldContext& ctx) {
    if (!value.is_object()) return false;
    // Starts from the struct's defaults, not from what `out` held, so a key left out resets that
    // field to its default.
    ParticleBurst b;
    for (auto& [key, v] : value.items()) {
        float f = 0.0f;
        int n = 0;
        bool ok = true;
        if (key == "time") {
            ok = FieldCodec<float>::Read(v, f, ctx);
            if (ok) b.time = f;
        } else if (key == "count") {
            // The range check is part of `ok`: a count of -3 parses as an int but is warned about
            // below and never stored. Zero is allowed here, whereas cycles must be at least 1.
            ok = FieldCodec<int>::Read(v, n, ctx) && n >= 0;
            if (ok) b.count = n;
        } else if (key == "cycles") {
            ok = FieldCodec<int>::Read(v, n, ctx) && n >= 1;
            if (ok) b.cycles = n;
        } else if (key == "interval") {
            ok = FieldCodec<float>::Read(v, f, ctx) && f >= 0.0f;
            if (ok) b.interval = f;
        } else {
            // `ok` stays true, so an unknown key gets this warning alone and not the bad-value one
            // as well.
            ctx.Warn("burst: unknown key '" + key + "'");
        }
        if (!ok) ctx.Warn("burst: bad " + key + " " + JsonShort(v) + ", the default is kept");
    }
    // Reached even when some keys were bad; only a value that is not an object makes the whole
    // read fail.
    out = b;
    return true;
}
std::string FieldCodec<ParticleBurst>::Expected() { return "{\"time\": t, \"count\": n, \"cycles\": n, \"interval\": s}"; }

}  // namespace Engine
