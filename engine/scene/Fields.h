#pragma once

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/DataError.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Limits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Engine {

class SceneObject;
class Component;

using Json = nlohmann::json;

// Where a field reader is in one data file (for the message of a bad file) and how it finds
// the file's objects: all that a reference waiting for the end of the file needs to keep.
struct ReadPlace {
    std::string file;
    std::string object;
    std::string component;
    std::string field;
    // Data files keep their fields within the limits the fields name. Saved values have
    // ranges of their own, which the record that restores them checks and reports.
    bool checkLimits = true;
    std::function<SceneObject*(const std::string&)> lookup;
    // Checks a template that a field names; unset where no builder reads the file.
    std::function<void(const Template&)> checkTemplate;

    [[noreturn]] void Fail(std::string_view what) const;
    SceneObject* FindById(const std::string& id) const;
};

// What a field reader knows while it reads one data file: its place, and the references to
// resolve once every object of the file exists. (A deferred reference keeps only the place:
// keeping the whole context would copy every reference deferred before it, and each of those
// its own list again.)
class ReadContext : public ReadPlace {
public:
    // Resolves {"ref": id} later, when every object of the file exists.
    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }

    std::vector<std::function<void()>> deferred;
};

// Enumerations may be written by name in data files: specialise EnumNames for them.
template <class E>
struct EnumNames {
    static constexpr std::span<const std::string_view> names{};
};

#define SIEGEDROP_ENUM_NAMES(Type, ...)                                                                                \
    template <>                                                                                                        \
    struct Engine::EnumNames<Type> {                                                                                   \
        static constexpr std::array<std::string_view, std::initializer_list<const char*>{__VA_ARGS__}.size()> storage{ \
            __VA_ARGS__};                                                                                              \
        static constexpr std::span<const std::string_view> names{storage};                                             \
    }

class FieldVisitor;
class ReadContext;

// A check of a field's whole value once it is read; fails through the context.
template <class Check, class T>
concept FieldCheck = std::invocable<Check, const T&, ReadContext&>;

template <class T>
concept Reflected = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsTemplateRef : std::false_type {};
template <class T>
struct IsTemplateRef<TemplateRef<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsNameMap : std::false_type {};
template <class T>
struct IsNameMap<std::map<std::string, T>> : std::true_type {};

// Reads a value of type T from JSON, failing with the context's message.
// Field types whose numbers can be limited.
template <class T>
constexpr bool HasLimitableNumbers() {
    if constexpr (IsVector<T>::value || IsOptional<T>::value) {
        return HasLimitableNumbers<typename T::value_type>();
    } else if constexpr (IsNameMap<T>::value) {
        return HasLimitableNumbers<typename T::mapped_type>();
    } else {
        return (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, glm::vec2> ||
               std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat> || std::is_same_v<T, LayerMask>;
    }
}
template <class T>
concept Limitable = HasLimitableNumbers<T>();

template <class T>
void ReadField(const Json& j, T& value, ReadContext& ctx, const Limits& limits);
template <class T>
void ReadField(const Json& j, T& value, ReadContext& ctx) {
    ReadField(j, value, ctx, Limits{});
}
template <class T>
Json WriteField(const T& value);

// Fails naming the first of the names that the object lacks.
void RequireFields(const Json& object, std::initializer_list<std::string_view> names, ReadContext& ctx);
// Fails unless the list has at most `most` entries (before any of them is read).
void RequireAtMost(const Json& list, std::size_t most, ReadContext& ctx);

// Lists the editor-set fields of a component or record, under the names of the data files.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        static_assert(!Limitable<T>,
                      "a number field needs its limits: v(name, value, limits), or Engine::Unbounded where every "
                      "finite value is right");
        Visit(
            name, [&value](const Json& j, ReadContext& ctx) { ReadField(j, value, ctx); },
            [&value]() { return WriteField(value); });
    }

    template <Limitable T>
    void operator()(std::string_view name, T& value, const Limits& limits) {
        Visit(
            name, [&value, limits](const Json& j, ReadContext& ctx) { ReadField(j, value, ctx, limits); },
            [&value]() { return WriteField(value); });
    }

    template <class T, FieldCheck<T> Check>
    void operator()(std::string_view name, T& value, Check check) {
        Visit(
            name,
            [&value, check](const Json& j, ReadContext& ctx) {
                ReadField(j, value, ctx);
                check(std::as_const(value), ctx);
            },
            [&value]() { return WriteField(value); });
    }

    virtual void Visit(std::string_view name, const std::function<void(const Json&, ReadContext&)>& read,
                       const std::function<Json()>& write) = 0;
    // Fields that a data file must give (the others keep their defaults when left out).
    virtual void Require(std::initializer_list<std::string_view>) {}
};

// Sets the fields named in a JSON object; a name that is not a field is an error.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const Json& fields, ReadContext& ctx) : fields_(fields), ctx_(ctx) {}
    void Visit(std::string_view name, const std::function<void(const Json&, ReadContext&)>& read,
               const std::function<Json()>& write) override;
    void Require(std::initializer_list<std::string_view> names) override { RequireFields(fields_, names, ctx_); }
    // Fails on the first field of the data that no visit named.
    void CheckAllUsed() const;

private:
    const Json& fields_;
    ReadContext& ctx_;
    std::vector<std::string> used_;
};

// Collects every field's current value as JSON.
class JsonFieldWriter : public FieldVisitor {
public:
    void Visit(std::string_view name, const std::function<void(const Json&, ReadContext&)>&,
               const std::function<Json()>& write) override {
        result[std::string(name)] = write();
    }
    Json result = Json::object();
};

namespace Detail {
// A colour as data files write it: [r, g, b] or [r, g, b, a] with channels from 0 to 16
// (brighter than white for glows), "#rrggbb" or "#rrggbbaa", or the name of a colour of the
// palette.
std::optional<glm::vec4> ParseColour(const Json& j);
// The number as T, failing unless it is finite, fits T and is within the limits.
template <class T>
T ReadNumber(const Json& j, const Limits& limits, ReadContext& ctx);
void FailOutsideEnumeration(const Json& j, std::span<const std::string_view> names, ReadContext& ctx);
glm::vec4 ReadColour(const Json& j, ReadContext& ctx);
}  // namespace Detail

namespace Detail {
template <class T>
T ReadNumber(const Json& j, const Limits& limits, ReadContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        const bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) {
            ctx.Fail(fmt::format("must be a whole number from {} to {}, got {}", std::numeric_limits<T>::min(),
                                 std::numeric_limits<T>::max(), Quoted(j.dump())));
        }
        const T v =
            j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
        if (ctx.checkLimits && !limits.Accepts(static_cast<double>(v))) {
            ctx.Fail(fmt::format("must be {}, got {}", limits.Describe(), Quoted(j.dump())));
        }
        return v;
    } else {
        if (!j.is_number()) ctx.Fail("expected a number");
        const double v = j.get<double>();
        // A restored record reports a value that is not finite as out of its range itself.
        if (!ctx.checkLimits && !std::isfinite(v)) return static_cast<T>(v);
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Fail(fmt::format("must be a finite number, got {}", Quoted(j.dump())));
        }
        if (ctx.checkLimits && !limits.Accepts(v))
            ctx.Fail(fmt::format("must be {}, got {}", limits.Describe(), Quoted(j.dump())));
        return static_cast<T>(v);
    }
}
}  // namespace Detail

template <class T>
void ReadField(const Json& j, T& value, ReadContext& ctx, const Limits& limits) {
    if constexpr (std::is_same_v<T, Json>) {
        value = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        const auto names = EnumNames<T>::names;
        static_assert(!EnumNames<T>::names.empty(), "give the enumeration its names with SIEGEDROP_ENUM_NAMES");
        if (j.is_number_integer()) {
            const bool known =
                j.is_number_unsigned()
                    ? j.get<std::uint64_t>() < names.size()
                    : j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < static_cast<std::int64_t>(names.size());
            if (!known) Detail::FailOutsideEnumeration(j, names, ctx);
            value = static_cast<T>(j.get<int>());
        } else if (j.is_string()) {
            const std::string text = j.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == text) {
                    value = static_cast<T>(i);
                    return;
                }
            }
            Detail::FailOutsideEnumeration(j, names, ctx);
        } else {
            ctx.Fail("expected an enumeration name or number");
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = Detail::ReadNumber<T>(j, limits, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Fail("expected a text");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
        constexpr int n = T::length();
        if (!j.is_array() || j.size() != n) ctx.Fail(fmt::format("expected an array of {} numbers", n));
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) ctx.Fail(fmt::format("expected an array of {} numbers", n));
            value[i] = Detail::ReadNumber<float>(j[i], limits, ctx);
        }
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        value = Detail::ReadColour(j, ctx);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        glm::vec3 euler;
        ReadField(j, euler, ctx, limits);
        value = EulerDegrees(euler);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        if (j.is_number_integer()) {
            value.value = Detail::ReadNumber<std::uint32_t>(j, limits, ctx);
        } else if (j.is_array()) {
            value.value = 0;
            for (const auto& name : j) {
                auto layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : std::nullopt;
                if (!layer) ctx.Fail(fmt::format("{} is not a layer name", Quoted(name.dump())));
                value.value |= 1u << *layer;
            }
        } else {
            ctx.Fail("expected a layer mask number or a list of layer names");
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ctx.Fail("expected an array");
        value.clear();
        value.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string field = ctx.field;
            ctx.field = fmt::format("{}[{}]", field, i);
            if constexpr (Limitable<typename T::value_type>) {
                ReadField(j[i], value[i], ctx, limits);
            } else {
                ReadField(j[i], value[i], ctx);
            }
            ctx.field = field;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return;
        }
        value.emplace();
        if constexpr (Limitable<typename T::value_type>) {
            ReadField(j, *value, ctx, limits);
        } else {
            ReadField(j, *value, ctx);
        }
    } else if constexpr (IsNameMap<T>::value) {
        if (!j.is_object()) ctx.Fail("expected an object of named entries");
        value.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string field = ctx.field;
            ctx.field = field.empty() ? it.key() : fmt::format("{}.{}", field, it.key());
            if constexpr (Limitable<typename T::mapped_type>) {
                ReadField(*it, value[it.key()], ctx, limits);
            } else {
                ReadField(*it, value[it.key()], ctx);
            }
            ctx.field = field;
        }
    } else if constexpr (IsTemplateRef<T>::value) {
        if (j.is_null()) {
            value.asset = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the path of a template");
        try {
            value.asset = Assets::LoadTemplate(j.get<std::string>());
            if (ctx.checkTemplate) ctx.checkTemplate(*value.asset);
        } catch (const DataError& e) {
            ctx.Fail(e.what());
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Raw())>;
        if (j.is_null()) {
            value.Reset();
            return;
        }
        const std::string id =
            j.is_object() && j.contains("ref") && j["ref"].is_string() ? j["ref"].get<std::string>() : "";
        if (id.empty()) ctx.Fail("expected {\"ref\": \"<object id>\"} or null");
        ctx.Defer([&value, id, where = static_cast<const ReadPlace&>(ctx)]() mutable {
            SceneObject* object = where.FindById(id);
            if (!object) where.Fail(fmt::format("no object with id \"{}\" in this file", id));
            if constexpr (std::is_same_v<Target, SceneObject>) {
                value.Reset(object);
            } else if constexpr (std::is_same_v<Target, Transform>) {
                value.Reset(&object->GetTransform());
            } else {
                auto* component = object->template GetComponent<Target>();
                if (!component) where.Fail(fmt::format("object \"{}\" has no component of the field's type", id));
                value.Reset(component);
            }
        });
    } else if constexpr (Reflected<T>) {
        if (!j.is_object()) ctx.Fail("expected an object of fields");
        JsonFieldReader reader(j, ctx);
        value.VisitFields(reader);
        reader.CheckAllUsed();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from data files");
    }
}

template <class T>
Json WriteField(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        Json a = Json::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(value[i]);
        return a;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return WriteField(ToEulerDegrees(value));
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return value.value;
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& v : value) a.push_back(WriteField(v));
        return a;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteField(*value) : Json();
    } else if constexpr (IsNameMap<T>::value) {
        Json o = Json::object();
        for (const auto& [name, v] : value) o[name] = WriteField(v);
        return o;
    } else if constexpr (IsTemplateRef<T>::value) {
        return value.asset ? Json(value.asset->path) : Json();
    } else if constexpr (IsRef<T>::value) {
        return value.Exists() ? Json("<reference>") : Json();
    } else if constexpr (Reflected<T>) {
        JsonFieldWriter writer;
        const_cast<T&>(value).VisitFields(writer);
        return writer.result;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written");
    }
}

}  // namespace Engine
